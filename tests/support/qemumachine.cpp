// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/qemumachine.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>

#include <csignal>

#include <sys/prctl.h>

namespace {

// The monitor prints this when it is ready for the next command.
const QString monitorPrompt = QStringLiteral("(qemu) ");

// Maps one character to the key name that the monitor's sendkey command takes: "a" stays "a", "A"
// becomes "shift-a", "/" becomes "slash". The result is empty for a character outside these sets,
// and type() stops there.
QString keyName(QChar character)
{
    static const QHash<QChar, QString> names{
        {QLatin1Char(' '), QStringLiteral("spc")},       {QLatin1Char('/'), QStringLiteral("slash")},
        {QLatin1Char('-'), QStringLiteral("minus")},     {QLatin1Char('_'), QStringLiteral("shift-minus")},
        {QLatin1Char('>'), QStringLiteral("shift-dot")}, {QLatin1Char('.'), QStringLiteral("dot")},
        {QLatin1Char('\n'), QStringLiteral("ret")},
    };
    // Only the ASCII ranges pass. A letter such as "é" drops through to the table and comes back
    // empty.
    if ((character >= QLatin1Char('a') && character <= QLatin1Char('z')) ||
        (character >= QLatin1Char('0') && character <= QLatin1Char('9')))
        return QString(character);
    if (character >= QLatin1Char('A') && character <= QLatin1Char('Z'))
        return QStringLiteral("shift-") + character.toLower();
    return names.value(character);
}

} // namespace

QemuMachine::QemuMachine()
{
    // QEMU's error messages land in the same stream as the monitor's replies, so transcript() can
    // show both.
    process.setProcessChannelMode(QProcess::MergedChannels);
}

QemuMachine::~QemuMachine()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(10000);
}

bool QemuMachine::start(VirtualMachine machine, QString *error)
{
    const QString qemu = findQemu();
    // The serial log and the screenshots are written to the scratch folder, so nothing works
    // without it.
    if (qemu.isEmpty() || !folder.isValid()) {
        *error = QStringLiteral("QEMU is not installed, or no scratch folder");
        return false;
    }
    // The machine was passed by value, so these settings do not reach the caller's copy.
    machine.monitorOnStandardIo = true;
    machine.serialLog = folder.filePath(QStringLiteral("serial.log"));
    machine.windowTitle.clear();
    startedMs = QDateTime::currentMSecsSinceEpoch();
    // A test ended by CTest's time limit must not leave its machines running for minutes at full speed.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(qemu, machine.qemuArguments());
    if (!process.waitForStarted(10000)) {
        *error = QStringLiteral("QEMU did not start: ") + process.errorString();
        return false;
    }
    // The first prompt says the monitor is there.
    if (!command(QString())) {
        *error = QStringLiteral("QEMU's monitor did not answer: ") + transcript();
        return false;
    }
    return true;
}

bool QemuMachine::isRunning() const
{
    // A process that is still starting does not count as running.
    return process.state() == QProcess::Running;
}

double QemuMachine::uptime() const
{
    return (QDateTime::currentMSecsSinceEpoch() - startedMs) / 1000.0;
}

bool QemuMachine::command(const QString &line, int timeoutMs)
{
    if (!isRunning())
        return false;
    // The monitor echoes what it reads, redrawing the line at each character, and prints its prompt again once the
    // command is done: counting prompts is what tells that it has finished.
    output += QString::fromLocal8Bit(process.readAll());
    // An empty line sends nothing and is content with one prompt in all, even one read earlier. A
    // real command needs one more than already seen: after 3 prompts it waits for the fourth.
    const qsizetype wanted = line.isEmpty() ? 1 : output.count(monitorPrompt) + 1;
    if (!line.isEmpty())
        process.write(line.toLocal8Bit() + '\n');
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // Waiting in slices of 100 ms lets the loop notice the deadline and a QEMU that has
        // exited.
        process.waitForReadyRead(100);
        output += QString::fromLocal8Bit(process.readAll());
        if (output.count(monitorPrompt) >= wanted)
            return true;
        if (!isRunning())
            return false;
    }
    return false;
}

QImage QemuMachine::screenshot()
{
    const QString file = folder.filePath(QStringLiteral("shot-%1.ppm").arg(++shots));
    if (!command(QStringLiteral("screendump ") + file))
        return {};
    // The constructor reads the whole file, so it can be removed right after. An unreadable dump
    // gives a null image, which the conversion passes on as null.
    QImage image(file);
    QFile::remove(file);
    return image.convertToFormat(QImage::Format_RGB32);
}

bool QemuMachine::type(const QString &text)
{
    // Each key waits for the monitor's prompt before the next is sent. On failure, the characters
    // before the failing one have already been typed.
    for (const QChar character : text) {
        const QString key = keyName(character);
        if (key.isEmpty() || !command(QStringLiteral("sendkey ") + key))
            return false;
    }
    return true;
}

QByteArray QemuMachine::serialOutput() const
{
    QFile serial(folder.filePath(QStringLiteral("serial.log")));
    return serial.open(QIODevice::ReadOnly) ? serial.readAll() : QByteArray();
}

QString QemuMachine::transcript() const
{
    // The last 2000 characters, or everything when there are fewer.
    return output.right(2000);
}

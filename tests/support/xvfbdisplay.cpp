// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/xvfbdisplay.h"

#include "base/processrunner.h"
#include "imaging/imagemagick.h"

#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>

namespace {

// Shared by the X tools and ImageMagick, which all go through runTool().
const ProcessLimits toolLimits{10000, 20000};

} // namespace

XvfbDisplay::XvfbDisplay() = default;

XvfbDisplay::~XvfbDisplay()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    // SIGTERM lets Xvfb remove its lock file and socket. It is killed only if it has not gone
    // after 5 seconds.
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(2000);
    }
}

// Looks the tools up in PATH and names the first one it misses, so a second missing tool shows
// only once the first is there.
QString XvfbDisplay::unavailableReason()
{
    for (const QString &tool : {QStringLiteral("Xvfb"), QStringLiteral("xdotool"), QStringLiteral("xwd")}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool + QStringLiteral(" is not installed");
    }
    return QString();
}

bool XvfbDisplay::start(const QSize &size, QString *error)
{
    if (!m_folder.isValid()) {
        *error = QStringLiteral("Cannot create a scratch folder: ") + m_folder.errorString();
        return false;
    }
    m_size = size;
    // -displayfd: Xvfb takes the first free display itself and writes its number to standard output once it
    // accepts clients.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    // Standard output has to carry the display number alone, so the server's messages go to a
    // file.
    m_server.setStandardErrorFile(m_folder.filePath(QStringLiteral("xvfb.log")));
    // Each tool is a short-lived client. Without -noreset the server would reset itself whenever
    // the last of them disconnects.
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    // The number may arrive in pieces, such as "1" and then "2\n". Only the line feed shows that
    // it is complete.
    while (!number.endsWith('\n') && !deadline.hasExpired() && m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    bool isNumber = false;
    // If the server exits or the time runs out before any output, there is nothing to convert and
    // start() fails here.
    number.trimmed().toInt(&isNumber);
    if (!isNumber) {
        *error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
        return false;
    }
    // "12\n" becomes ":12", the form that DISPLAY takes.
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

bool XvfbDisplay::runTool(const QString &program, const QStringList &arguments, QString *error, QString *output) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Overrides the DISPLAY of the surrounding session, so the tools reach this server and not the
    // user's desktop. start() must have succeeded first, since it sets the name.
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    const Result<ProcessOutput> run = runProcess(program, arguments, toolLimits, environment);
    // Filled in before the success check, so a caller that asks for the output gets it on failure
    // too.
    if (output)
        *output = run.value().standardOutput;
    if (run.succeeded())
        return true;
    *error = program + QStringLiteral(" failed: ") + run.value().standardError;
    return false;
}

QImage XvfbDisplay::screenshot(QString *error)
{
    // The pointer goes down the diagonal in fifths: on a 1000x500 screen to (200,100), (400,200),
    // (600,300) and (800,400). Each stop is a new place, so each move brings its own event.
    for (int step = 1; step <= 4; ++step) {
        if (!runTool(QStringLiteral("xdotool"),
                     {QStringLiteral("mousemove"), QString::number(m_size.width() * step / 5),
                      QString::number(m_size.height() * step / 5)},
                     error))
            return QImage();
        QThread::msleep(30);
    }
    // Let plymouthd finish the redraw those events started before the screen is read.
    QThread::msleep(150);
    return screenshotAsIs(error);
}

QImage XvfbDisplay::screenshotAsIs(QString *error)
{
    const QString dump = m_folder.filePath(QStringLiteral("shot.xwd"));
    const QString picture = m_folder.filePath(QStringLiteral("shot.png"));
    // xwd writes its own dump format, which QImage does not read, so ImageMagick turns it into a
    // PNG. The conversion runs only if the dump succeeded. Both files are overwritten by the next
    // shot.
    if (!runTool(QStringLiteral("xwd"),
                 {QStringLiteral("-root"), QStringLiteral("-silent"), QStringLiteral("-out"), dump}, error) ||
        !runTool(findImageMagick(), {QStringLiteral("xwd:") + dump, QStringLiteral("PNG24:") + picture}, error))
        return QImage();
    QImage shot(picture);
    if (shot.isNull())
        *error = QStringLiteral("Cannot read the screenshot ") + picture;
    return shot;
}

QPoint XvfbDisplay::pointerPosition()
{
    QString output;
    QString error;
    if (!runTool(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")}, &error, &output))
        return QPoint(-1, -1);
    // "x:12 y:34 screen:0 window:567"
    const QStringList fields = output.split(QLatin1Char(' '));
    // The sample line splits into "x:12" and "y:34", and the part after each colon gives
    // QPoint(12, 34). Fewer than two fields cannot hold a position.
    if (fields.size() < 2)
        return QPoint(-1, -1);
    return QPoint(fields.at(0).section(QLatin1Char(':'), 1).toInt(), fields.at(1).section(QLatin1Char(':'), 1).toInt());
}

bool XvfbDisplay::pressKeys(const QStringList &keysyms, QString *error)
{
    // No key is sent if the pointer could not be moved, as the keys might then go to another
    // window. The "--" ends xdotool's options, so what follows is taken as keysyms.
    return runTool(
               QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QString::number(m_size.width() / 2), QString::number(m_size.height() / 2)},
               error) &&
           runTool(QStringLiteral("xdotool"),
                   QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40"),
                               QStringLiteral("--")} +
                       keysyms,
                   error);
}

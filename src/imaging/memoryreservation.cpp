// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/memoryreservation.h"

#include "base/runmark.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <limits>

Q_LOGGING_CATEGORY(lcMemoryReservation, "lumivane.imaging.memory", QtWarningMsg)

namespace {

// What the rest of the machine keeps: the desktop, and the other programs' own growth while we run.
constexpr qint64 keptForTheMachineBytes = 256 * 1024 * 1024;

const QString folderStem = QStringLiteral("lumivane-memory");
const QString bytesFile = QStringLiteral("reserved");

qint64 readNumber(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 value = file.readAll().trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

qint64 meminfoAvailable()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression available(QStringLiteral("^MemAvailable:\\s*(\\d+)\\s*kB"),
                                              QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = available.match(QString::fromLatin1(meminfo.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : 0;
}

// A control group's limit less what it uses (version 2, "max" for none); -1 when it sets none.
qint64 controlGroupFree()
{
    QFile membership(QStringLiteral("/proc/self/cgroup"));
    if (!membership.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : membership.readAll().split('\n')) {
        if (!line.startsWith("0::"))
            continue;
        const QString folder = QStringLiteral("/sys/fs/cgroup") + QString::fromUtf8(line.mid(3)).trimmed();
        const qint64 limit = readNumber(folder + QStringLiteral("/memory.max"));
        const qint64 used = readNumber(folder + QStringLiteral("/memory.current"));
        if (limit < 0 || used < 0)
            return -1;
        return qMax<qint64>(0, limit - used);
    }
    return -1;
}

// What the other runs going now have reserved; the folders of runs that were killed go.
qint64 reservedByOthers()
{
    qint64 total = 0;
    const QFileInfoList entries = QDir::temp().entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (RunMark::processInName(entry.fileName(), folderStem) == 0 || entry.isSymLink())
            continue;
        if (RunMark::isNamedLeftover(entry.filePath(), folderStem)) {
            qCDebug(lcMemoryReservation) << "removing" << entry.filePath() << "left by a killed run";
            QDir(entry.filePath()).removeRecursively();
            continue;
        }
        const qint64 bytes = readNumber(QDir(entry.filePath()).filePath(bytesFile));
        if (bytes <= 0)
            continue;
        total = bytes > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max() : total + bytes;
    }
    return total;
}

} // namespace

MemoryReservation::~MemoryReservation() = default;

qint64 MemoryReservation::machineFreeBytes()
{
    const qint64 available = meminfoAvailable();
    const qint64 group = controlGroupFree();
    if (group < 0)
        return available;
    return available > 0 ? qMin(available, group) : group;
}

void MemoryReservation::release()
{
    m_folder.reset();
    m_reserved = 0;
}

bool MemoryReservation::reserve(qint64 bytes)
{
    release();
    // One run at a time looks and reserves, so two that start together see each other.
    QLockFile lock(QDir::temp().filePath(QStringLiteral("lumivane-memory.lock")));
    const bool locked = lock.tryLock(10000);
    const qint64 machine = machineFreeBytes();
    // A machine that does not say what is free is not second-guessed.
    if (machine <= 0) {
        m_free = std::numeric_limits<qint64>::max();
        return true;
    }
    m_free = qMax<qint64>(0, machine - keptForTheMachineBytes - reservedByOthers());
    if (bytes > m_free)
        return false;
    auto folder = std::make_unique<QTemporaryDir>(
        QDir::temp().filePath(RunMark::markedName(folderStem, QStringLiteral("XXXXXX"))));
    // Without the folder this run counts for nothing in the others' sums, but it still fits what is free now.
    QFile reserved(folder->isValid() ? QDir(folder->path()).filePath(bytesFile) : QString());
    if (folder->isValid() && reserved.open(QIODevice::WriteOnly) && reserved.write(QByteArray::number(bytes)) > 0) {
        reserved.close();
        m_folder = std::move(folder);
    }
    m_reserved = bytes;
    if (locked)
        lock.unlock();
    return true;
}

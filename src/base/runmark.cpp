// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/runmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {

// Far longer than any mark: a large file of that name is not one.
constexpr qint64 longestMark = 256;

QString markPath(const QString &folder)
{
    return QDir(folder).filePath(RunMark::fileName());
}

bool isOwnedRealEntry(const QFileInfo &entry)
{
    return !entry.isSymLink() && entry.exists() && entry.ownerId() == uint(geteuid());
}

// A process id in use by any process, ours or not: kill() with no signal only asks.
bool isRunning(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

namespace RunMark {

QString fileName()
{
    return QStringLiteral(".lumivane-run");
}

Result<> mark(const QString &folder)
{
    QFile file(markPath(folder));
    const QByteArray content = "Lumivane run " + QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    // A new file only: whatever already has that name is not written through.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Result<>::failure(QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString()));
    if (file.write(content) == content.size() && file.flush())
        return Result<>::success();
    const QString reason = QStringLiteral("Cannot write %1: %2").arg(file.fileName(), file.errorString());
    file.close();
    file.remove();
    return Result<>::failure(reason);
}

void unmark(const QString &folder)
{
    if (markedBy(folder) == QCoreApplication::applicationPid())
        QFile::remove(markPath(folder));
}

qint64 markedBy(const QString &folder)
{
    const QFileInfo entry(folder);
    if (!isOwnedRealEntry(entry) || !entry.isDir())
        return 0;
    const QFileInfo markEntry(markPath(folder));
    if (!isOwnedRealEntry(markEntry) || !markEntry.isFile() || markEntry.size() > longestMark)
        return 0;
    QFile file(markEntry.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression form(QStringLiteral("^Lumivane run ([1-9][0-9]{0,9})\n$"));
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(file.read(longestMark)));
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

bool isLeftover(const QString &folder)
{
    const qint64 pid = markedBy(folder);
    // A live process of that id keeps the folder, even when it is not the one that made it.
    return pid > 0 && pid != QCoreApplication::applicationPid() && !isRunning(pid);
}

} // namespace RunMark

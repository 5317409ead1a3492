// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/runmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

// Qt follows a link when it reports existence and owner, so the link is ruled out explicitly. The
// owner is compared with the effective user id, the one the process acts under.
bool isOwnedRealEntry(const QFileInfo &entry)
{
    return !entry.isSymLink() && entry.exists() && entry.ownerId() == uint(geteuid());
}

// A process id in use by any process, ours or not: kill() with no signal only asks.
bool isRunning(qint64 pid)
{
    // The id must be positive: kill() takes 0 and negative numbers as process groups. EPERM means
    // the process exists but belongs to someone else, so it counts as running.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// The 0 that processInName() and markedBy() return for no mark is never a gone process, so an
// unmarked folder is never taken for a leftover.
bool isGoneProcess(qint64 pid)
{
    return pid > 0 && pid != QCoreApplication::applicationPid() && !isRunning(pid);
}

QString randomPart()
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString part;
    // Six characters from this alphabet are what the pattern in processInName() accepts; change
    // both together.
    for (int i = 0; i < 6; ++i)
        part += alphabet.at(QRandomGenerator::global()->bounded(int(alphabet.size())));
    return part;
}

} // namespace

namespace RunMark {

QString markedName(const QString &stem, const QString &unique)
{
    return QStringLiteral("%1-%2-%3")
        .arg(stem)
        .arg(QCoreApplication::applicationPid())
        .arg(unique.isEmpty() ? randomPart() : unique);
}

qint64 processInName(const QString &name, const QString &stem)
{
    // The stem is escaped so that its punctuation matches literally. With stem "theme",
    // "theme-4711-aB3xY9" gives 4711, while "theme-0-aB3xY9" gives 0 because an id cannot start
    // with a zero.
    const QRegularExpression form(
        QStringLiteral("^%1-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(stem)));
    const QRegularExpressionMatch match = form.match(name);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

bool isNamedLeftover(const QString &folder, const QString &stem)
{
    // A path ending in a slash has an empty fileName(), so it is not recognised as a leftover.
    const QFileInfo entry(folder);
    return isOwnedRealEntry(entry) && entry.isDir() && isGoneProcess(processInName(entry.fileName(), stem));
}

QString fileName()
{
    return QStringLiteral(".lumivane-run");
}

qint64 markedBy(const QString &folder)
{
    const QFileInfo entry(folder);
    if (!isOwnedRealEntry(entry) || !entry.isDir())
        return 0;
    // The mark file is held to the same test as its folder before it is opened.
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
    return isGoneProcess(markedBy(folder));
}

} // namespace RunMark

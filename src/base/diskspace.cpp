// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/diskspace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Less than this is no room for a single picture, nor for the small files a run writes first.
constexpr qint64 fullDiskBytes = 1024 * 1024;

} // namespace

QString diskProblem(const QString &folder)
{
    if (folder.isEmpty())
        return QString();
    const QFileInfo entry(folder);
    if (!entry.exists() && !entry.isSymLink())
        return QCoreApplication::translate(
                   "DiskSpace",
                   "The folder %1 was removed while Lumivane was writing into it: nothing was saved there. "
                   "Make sure it stays, then try again.")
            .arg(folder);
    struct statvfs status = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &status) != 0)
        return QString();
    if (status.f_flag & ST_RDONLY)
        return QCoreApplication::translate(
                   "DiskSpace",
                   "The folder %1 is on a read-only disk: choose a folder on a disk that can be written to, "
                   "then try again.")
            .arg(folder);
    // A file system with a fixed number of inodes (ext4, tmpfs) that has none left takes no new file, however much
    // space it has; one that makes them as needed reports 0 of 0.
    if (status.f_files > 0 && status.f_favail == 0)
        return QCoreApplication::translate(
                   "DiskSpace", "The disk of %1 has no free inodes left, so it takes no new file however much space it "
                                "has: remove some files from it, then try again.")
            .arg(folder);
    if (qint64(status.f_bavail) * qint64(status.f_frsize) < fullDiskBytes)
        return QCoreApplication::translate("DiskSpace",
                                           "There is no space left on the disk of %1: free some space, then try again.")
            .arg(folder);
    if (entry.isDir() && ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return QCoreApplication::translate(
                   "DiskSpace", "You may not write into the folder %1: choose another folder, then try again.")
            .arg(folder);
    return QString();
}

QString diskProblem(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString problem = diskProblem(folder);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

QString withDiskProblem(const QString &message, const QStringList &folders)
{
    const QString problem = diskProblem(folders);
    if (problem.isEmpty() || message.contains(problem))
        return message;
    return problem + QLatin1Char('\n') + message;
}

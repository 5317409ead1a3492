// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/disksync.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Result<> syncToDisk(const QString &path)
{
    const auto failure = [&path](int error) {
        return Result<>::failure(QCoreApplication::translate("DiskSync", "Cannot save %1 to the disk: %2")
                                     .arg(path, QString::fromLocal8Bit(strerror(error))));
    };
    // Non-blocking, so that a named pipe put there meanwhile cannot hold the run; never through a link.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return failure(errno);
    struct stat status = {};
    int result = ::fstat(fd, &status);
    if (result == 0)
        result = S_ISDIR(status.st_mode) ? ::fsync(fd) : ::fdatasync(fd);
    const int error = errno;
    ::close(fd);
    // EINVAL: a file system that has nothing to sync (or cannot), which is no failure of the data.
    if (result != 0 && error != EINVAL)
        return failure(error);
    return Result<>::success();
}

Result<> syncTreeToDisk(const QString &folder)
{
    QStringList folders;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            folders.prepend(entry.filePath());
        } else if (entry.isFile()) {
            const Result<> synced = syncToDisk(entry.filePath());
            if (!synced.succeeded())
                return synced;
        }
    }
    // Deepest first, each after the files in it.
    folders.append(folder);
    for (const QString &path : std::as_const(folders)) {
        const Result<> synced = syncToDisk(path);
        if (!synced.succeeded())
            return synced;
    }
    return Result<>::success();
}

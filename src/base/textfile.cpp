// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/textfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Writes the bytes into an open file, makes them reach the disk and closes it. The system's reason when not every
// byte reached it, taken at the moment of the failure: Qt's buffered writes report a full disk as "Unknown error".
QString writeWhole(QFile &file, const QByteArray &bytes)
{
    const auto failed = [&file](int error) {
        file.close();
        return QString::fromLocal8Bit(strerror(error));
    };
    const int fd = file.handle();
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t chunk = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (chunk < 0 && errno == EINTR)
            continue;
        if (chunk < 0)
            return failed(errno);
        if (chunk == 0)
            return failed(ENOSPC);
        written += chunk;
    }
    // A full disk may only show here, when the file system allocates the blocks it promised; EINVAL is a device
    // that has nothing to sync.
    if (::fdatasync(fd) != 0 && errno != EINVAL)
        return failed(errno);
    file.close();
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    // Read back, since a full disk may also show only as a file shorter than what was written.
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    if (file.readAll() != bytes)
        return QCoreApplication::translate("TextFile", "the file reads back different from what was written");
    return QString();
}

} // namespace

Result<> writeTextFile(const QString &path, const QString &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return Result<>::failure(QCoreApplication::translate("TextFile", "Cannot write: %1").arg(path));
    const QString reason = writeWhole(file, content.toUtf8());
    if (!reason.isEmpty())
        return Result<>::failure(QCoreApplication::translate("TextFile", "Write failed: %1: %2").arg(path, reason));
    return Result<>::success();
}

Result<> writeNewFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // NewOnly is O_CREAT | O_EXCL: it fails on anything at the path, a link included, and never follows one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return Result<>::failure(
            QCoreApplication::translate("TextFile", "Cannot create %1: %2").arg(path, file.errorString()));
    const QString reason = writeWhole(file, content);
    if (!reason.isEmpty())
        return Result<>::failure(QCoreApplication::translate("TextFile", "Write failed: %1: %2").arg(path, reason));
    return Result<>::success();
}

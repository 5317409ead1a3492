// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/textfile.h"

#include <QFile>

namespace {

// Writes the bytes into an open file and closes it; false when not every byte reached it.
bool writeWhole(QFile &file, const QByteArray &bytes)
{
    const bool written = file.write(bytes) == bytes.size();
    // The data may only reach the disk on close, so a full disk can show up here rather than in write().
    const bool flushed = file.flush();
    file.close();
    // Read back, since a full disk may also show only as a file shorter than what was written.
    return written && flushed && file.error() == QFileDevice::NoError && file.open(QIODevice::ReadOnly) &&
           file.readAll() == bytes;
}

} // namespace

Result<> writeTextFile(const QString &path, const QString &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result<>::failure(QStringLiteral("Cannot write: ") + path);
    if (!writeWhole(file, content.toUtf8()))
        return Result<>::failure(QStringLiteral("Write failed: ") + path);
    return Result<>::success();
}

Result<> writeNewFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // NewOnly is O_CREAT | O_EXCL: it fails on anything at the path, a link included, and never follows one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return Result<>::failure(QStringLiteral("Cannot create %1: %2").arg(path, file.errorString()));
    if (!writeWhole(file, content))
        return Result<>::failure(QStringLiteral("Write failed: %1: %2").arg(path, file.errorString()));
    return Result<>::success();
}

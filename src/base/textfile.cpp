// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/textfile.h"

#include <QFile>

bool writeTextFile(const QString &path, const QString &content, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("Cannot write: ") + path;
        return false;
    }
    const QByteArray bytes = content.toUtf8();
    const bool written = file.write(bytes) == bytes.size();
    // The data may only reach the disk on close, so a full disk can show up here rather than in write().
    const bool flushed = file.flush();
    file.close();
    // Read back, since a full disk may also show only as a file shorter than what was written.
    if (!written || !flushed || file.error() != QFileDevice::NoError || !file.open(QIODevice::ReadOnly) ||
        file.readAll() != bytes) {
        if (error)
            *error = QStringLiteral("Write failed: ") + path;
        return false;
    }
    return true;
}

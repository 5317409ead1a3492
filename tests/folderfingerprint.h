// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

// Everything of a folder tree that a run could change, one line per entry in path order: its type, a link's target
// (links are never followed), a file's size and the SHA-256 of its bytes. Equal fingerprints mean "byte for byte".
inline QStringList folderFingerprint(const QString &folder)
{
    QStringList lines;
    const QFileInfo root(folder);
    if (!root.exists() && !root.isSymLink())
        return {QStringLiteral("<absent>")};
    const QDir base(folder);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString path = base.relativeFilePath(entry.filePath());
        if (entry.isSymLink()) {
            lines << QStringLiteral("link %1 -> %2").arg(path, entry.symLinkTarget());
        } else if (entry.isDir()) {
            lines << QStringLiteral("folder %1").arg(path);
        } else {
            QFile file(entry.filePath());
            const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
            lines << QStringLiteral("file %1 %2 %3")
                         .arg(path, QString::number(entry.size()),
                              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
        }
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/diskspace.h"

#include <QStorageInfo>

QString fullDiskReason(const QStringList &folders)
{
    // Less than this is no room for a single picture, nor for the small files a run writes first.
    constexpr qint64 fullDiskBytes = 1024 * 1024;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        const QStorageInfo storage(folder);
        if (storage.isValid() && storage.bytesAvailable() < fullDiskBytes)
            return QStringLiteral("There is no space left on the disk of %1: free some space, then try again.")
                .arg(folder);
    }
    return QString();
}

QString withFullDiskReason(const QString &message, const QStringList &folders)
{
    const QString fullDisk = fullDiskReason(folders);
    return fullDisk.isEmpty() ? message : message + QStringLiteral(". ") + fullDisk;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootcheck/bootkernel.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString BootKernel::commandLine(bool splash) const
{
    // A serial console would take the keys away from Plymouth, and a machine with a serial port but none on the
    // command line gets the details splash unless Plymouth is told to ignore it.
    QString line = QStringLiteral("BOOT_IMAGE=") + image +
                   QStringLiteral(" root=/dev/nonexistent ro quiet plymouth.ignore-serial-consoles");
    if (splash)
        line += QStringLiteral(" splash");
    return line;
}

BootKernel newestInstalledKernel(const QString &bootFolder, const QString &modulesFolder)
{
    const QString prefix = QStringLiteral("vmlinuz-");
    QStringList versions;
    const QStringList images = QDir(bootFolder).entryList({prefix + QLatin1Char('*')}, QDir::Files);
    for (const QString &name : images) {
        const QString version = name.mid(prefix.size());
        if (QFileInfo(QDir(modulesFolder).filePath(version)).isDir())
            versions << version;
    }
    if (versions.isEmpty())
        return {};
    // "6.1.0-10" is newer than "6.1.0-9": numbers compare as numbers, as linux-version sort has them.
    QCollator collator;
    collator.setNumericMode(true);
    const QString newest =
        *std::max_element(versions.cbegin(), versions.cend(),
                          [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    return {newest, QDir(bootFolder).filePath(prefix + newest)};
}

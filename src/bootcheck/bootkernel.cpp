// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootcheck/bootkernel.h"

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

namespace {

// As "sort -V" and the boot loaders order kernels: runs of digits compare as numbers ("6.1.0-10" after "6.1.0-9"),
// everything else character by character. QCollator's numeric mode would do, but not in the C locale.
int compareVersions(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            const qsizetype startA = i;
            const qsizetype startB = j;
            while (i < a.size() && a.at(i).isDigit())
                ++i;
            while (j < b.size() && b.at(j).isDigit())
                ++j;
            const qulonglong numberA = a.mid(startA, i - startA).toULongLong();
            const qulonglong numberB = b.mid(startB, j - startB).toULongLong();
            if (numberA != numberB)
                return numberA < numberB ? -1 : 1;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i) < b.at(j) ? -1 : 1;
        ++i;
        ++j;
    }
    return int(a.size() - i) - int(b.size() - j);
}

} // namespace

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
    const QString newest =
        *std::max_element(versions.cbegin(), versions.cend(),
                          [](const QString &a, const QString &b) { return compareVersions(a, b) < 0; });
    return {newest, QDir(bootFolder).filePath(prefix + newest)};
}

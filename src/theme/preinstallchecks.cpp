// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/preinstallchecks.h"

#include "imaging/framelist.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStorageInfo>

namespace {

// Weighs a theme folder against the machine before an install. The free-space test comes first
// because it alone can return false; memory, plugin and password prompt are looked at only after
// it, and end in log lines. The helpers turn missing or unreadable input into 0, an empty string
// or false instead of an error, so runPreInstallChecks alone decides what is logged. Nothing is
// kept between calls: each one reads the disk again.
constexpr qint64 mebibyte = 1024 * 1024;
// Beyond this the animation's decoded frames take a noticeable share of a small machine's memory at boot.
constexpr qint64 bootMemoryWarningBytes = 150 * mebibyte;

// Adds up file lengths, not disk blocks, through all subfolders. Hidden files count and symbolic
// links are skipped; a missing or empty folder gives 0.
qint64 folderSize(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// Rounded up, so that a theme of a few KiB does not read as needing 0 MB.
qint64 toMegabytes(qint64 bytes)
{
    // 0 stays 0, 1 byte gives 1, and 1048577 bytes give 2. Free space is divided plainly instead,
    // so it rounds down and the logged figures err on the cautious side.
    return (bytes + mebibyte - 1) / mebibyte;
}

QString pluginFolderWithScript(const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("script.so"))))
            return folder;
    }
    return QString();
}

// Plymouth decodes every frame at boot and keeps it, four bytes a pixel.
qint64 animationMemoryBytes(const QString &themeFolder)
{
    const QStringList frames = listFrameFiles(QDir(themeFolder).filePath(QStringLiteral("frames")));
    if (frames.isEmpty())
        return 0;
    // Asks the reader for the size of the first frame only; the total holds when all frames share
    // that size.
    const QSize size = QImageReader(frames.first()).size();
    if (!size.isValid())
        return 0;
    // The cast comes first so that the whole product is worked out in 64 bits: 300 frames of 1920
    // × 1080 take 2488320000 bytes, more than an int holds.
    return qint64(frames.size()) * size.width() * size.height() * 4;
}

} // namespace

bool machineUnlocksDisksAtBoot(const QString &crypttab)
{
    QFile file(crypttab);
    // A crypttab that is missing or cannot be opened counts as no disks to unlock.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        // Trimmed before the test, so lines of blanks and indented comments are skipped too.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            return true;
    }
    return false;
}

bool themeShowsPasswordPrompt(const QString &themeFolder)
{
    const QDir folder(themeFolder);
    const QStringList scripts = folder.entryList({QStringLiteral("*.script")}, QDir::Files);
    for (const QString &name : scripts) {
        QFile script(folder.filePath(name));
        // A plain search of the bytes, spelled exactly as promptScriptLines writes the call;
        // change it there and this check stops finding the prompt. One matching script in the
        // folder's top level is enough.
        if (script.open(QIODevice::ReadOnly) && script.readAll().contains("Plymouth.SetDisplayPasswordFunction("))
            return true;
    }
    return false;
}

bool runPreInstallChecks(const LogSink &log, const QString &themeFolder, const SystemLocations &locations,
                         QString *error)
{
    // The initramfs hook copies the whole theme folder, so every rebuilt initramfs in /boot grows by its size.
    const qint64 themeBytes = folderSize(themeFolder);
    // Describes the volume that holds the folder, so without a separate boot partition it is the
    // root file system's space that counts.
    const QStorageInfo boot(locations.bootFolder);
    if (boot.isValid() && boot.isReady()) {
        const qint64 freeBytes = boot.bytesAvailable();
        // A tenth is added as headroom. For a theme of 100 MiB, 105 MiB free fails (110 needed),
        // 150 passes with a warning, and 200 passes without one.
        const qint64 neededBytes = themeBytes + themeBytes / 10;
        emitLog(log, QStringLiteral("Check: the theme takes %1 MB; %2 has %3 MB free.")
                         .arg(toMegabytes(themeBytes))
                         .arg(locations.bootFolder)
                         .arg(freeBytes / mebibyte));
        if (freeBytes < neededBytes) {
            logError(error, log,
                     QStringLiteral("Not enough free space in /boot: the theme needs about %1 MB and %2 MB are free.")
                         .arg(toMegabytes(neededBytes))
                         .arg(freeBytes / mebibyte));
            return false;
        }
        if (freeBytes < 2 * themeBytes)
            emitLog(log, QStringLiteral("WARNING: /boot has little room left: the theme takes about %1 MB of the "
                                        "%2 MB free in every rebuilt initramfs.")
                             .arg(toMegabytes(themeBytes))
                             .arg(freeBytes / mebibyte));
    } else {
        // Unknown space does not stop the installation; the remaining checks still run.
        emitLog(log, QStringLiteral("WARNING: Cannot tell how much space is free in %1.").arg(locations.bootFolder));
    }

    // 0 here also means that no frames were found or the first one's size could not be read.
    const qint64 memoryBytes = animationMemoryBytes(themeFolder);
    emitLog(log,
            QStringLiteral("Check: the animation needs about %1 MiB of memory at boot.").arg(toMegabytes(memoryBytes)));
    if (memoryBytes > bootMemoryWarningBytes)
        emitLog(log, QStringLiteral("WARNING: The animation needs about %1 MiB of memory at boot; consider fewer or "
                                    "smaller frames.")
                         .arg(toMegabytes(memoryBytes)));

    const QString pluginFolder = pluginFolderWithScript(locations.plymouthPluginFolders);
    if (pluginFolder.isEmpty())
        emitLog(log, QStringLiteral("WARNING: Plymouth's script plugin (script.so) is not installed; install the "
                                    "\"plymouth\" package (and \"plymouth-label\" for text), or the theme will not "
                                    "show at boot."));
    else
        emitLog(log, QStringLiteral("Check: Plymouth's script plugin is installed in %1.").arg(pluginFolder));

    // Only encrypted disks together with a theme lacking prompts give a warning; without encrypted
    // disks the prompts make no difference to the log.
    const bool encrypted = machineUnlocksDisksAtBoot(locations.crypttab);
    const bool prompts = themeShowsPasswordPrompt(themeFolder);
    if (encrypted && !prompts)
        emitLog(log, QStringLiteral("WARNING: This machine unlocks encrypted disks at boot, but the theme shows no "
                                    "password prompt: the passphrase would have to be typed blind. Generate it with "
                                    "\"Show password prompts and messages\" on."));
    else
        emitLog(log, encrypted ? QStringLiteral("Check: encrypted disks found; the theme shows the password prompt.")
                               : QStringLiteral("Check: no encrypted disks to unlock at boot."));
    return true;
}

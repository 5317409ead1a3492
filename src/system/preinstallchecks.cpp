// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/preinstallchecks.h"

#include "base/processrunner.h"
#include "base/systempaths.h"
#include "system/installedthemes.h"
#include "theme/themecost.h"
#include "theme/themedescriptor.h"
#include "theme/themescriptreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Free disk space in the decimal megabytes that file managers show.
constexpr qint64 megabyte = 1000 * 1000;

// The first folder in list order that holds the plugin wins. isFile() follows symbolic links, so a
// link to the plugin counts as well. The empty string means that no folder has it, which
// checkScriptPlugin turns into a warning.
QString folderWithScriptPlugin(const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("script.so"))).isFile())
            return folder;
    }
    return QString();
}

// Fails only when /boot is too small for the theme.
Result<> checkBootSpace(const LogSink &log, const ThemeCost &cost, const QString &bootFolder)
{
    // The initramfs hook copies the whole installed theme folder, so the rebuilt initramfs grows by its size.
    const qint64 themeBytes = cost.diskBytes;
    // QStorageInfo describes the volume that holds the folder, so where /boot is not a mount of
    // its own, the figures are those of the file system around it.
    const QStorageInfo boot(bootFolder);
    // Unknown space is not treated as too little: the user gets a warning and the other checks
    // still run.
    if (!boot.isValid() || !boot.isReady()) {
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate("PreInstallChecks", "Cannot tell how much space is free in %1.")
                    .arg(bootFolder));
        return Result<>::success();
    }
    // The bytes available to the current user, which can be fewer than the free ones where the
    // file system keeps a reserve for root.
    const qint64 freeBytes = boot.bytesAvailable();
    // Rounding the need up and the free space down keeps the numbers of a refusal from ever reading as enough.
    const qint64 themeMegabytes = roundedUpMegabytes(themeBytes);
    const qint64 freeMegabytes = freeBytes / megabyte;
    emitLog(log,
            QCoreApplication::translate("PreInstallChecks", "Check: the theme takes about %1 MB; %2 has %3 MB free.")
                .arg(themeMegabytes)
                .arg(bootFolder)
                .arg(freeMegabytes));

    // A tenth is added as a margin. A theme of 50,000,000 bytes needs 55,000,000: with 54,999,999
    // free it is refused, and the message says 55 and 54 MB; with exactly 55,000,000 it goes on to
    // the warning below.
    const qint64 neededBytes = themeBytes + themeBytes / 10;
    if (freeBytes < neededBytes) {
        return Result<>::failure(
            log,
            QCoreApplication::translate(
                "PreInstallChecks", "Not enough free space in /boot: the theme needs about %1 MB and %2 MB are free.")
                .arg(roundedUpMegabytes(neededBytes))
                .arg(freeMegabytes));
    }
    // Room for the theme but for less than twice its size only warns. The theme of 50,000,000
    // bytes gets this line from 55,000,000 up to 99,999,999 free bytes, and none from 100,000,000
    // on.
    if (freeBytes < 2 * themeBytes)
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate("PreInstallChecks",
                                            "/boot is nearly full: the theme adds about %1 MB to the initramfs and "
                                            "%2 MB are free.")
                    .arg(themeMegabytes)
                    .arg(freeMegabytes));
    return Result<>::success();
}

// Returns nothing, so a heavy animation can be warned about but cannot stop the installation.
void checkBootMemory(const LogSink &log, const ThemeCost &cost)
{
    const qint64 memoryBytes = cost.bootMemoryBytes;
    const qint64 mebibytes = roundedUpMebibytes(memoryBytes);
    emitLog(log, QCoreApplication::translate("PreInstallChecks",
                                             "Check: the animation needs about %1 MiB of memory at boot.")
                     .arg(mebibytes));
    // Compares the exact bytes, not the rounded figure in the messages, so an animation that needs
    // exactly the limit gets no warning.
    if (memoryBytes > bootMemoryWarningBytes)
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate("PreInstallChecks",
                                            "The animation needs about %1 MiB of memory at boot; consider fewer or "
                                            "smaller frames.")
                    .arg(mebibytes));
}

void checkScriptPlugin(const LogSink &log, const SystemLocations &locations)
{
    // Folders given in the locations replace the system's own list and are not added to it;
    // Plymouth is then not asked for its plugin path at all.
    const QStringList folders =
        locations.plymouthPluginFolders.isEmpty() ? systemPlymouthPluginFolders() : locations.plymouthPluginFolders;
    const QString folder = folderWithScriptPlugin(folders);
    if (folder.isEmpty())
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate(
                    "PreInstallChecks", "Plymouth's script plugin (script.so) is not installed, so the theme "
                                        "cannot show at boot; install the package \"plymouth\" (and \"plymouth-label\" "
                                        "for the text of prompts and messages)."));
    else
        emitLog(log,
                QCoreApplication::translate("PreInstallChecks", "Check: Plymouth's script plugin is installed in %1.")
                    .arg(folder));
}

// The theme is read only when the crypttab has an entry, since a missing prompt matters only on a
// machine that has to unlock a disk. Neither outcome stops the installation.
void checkPasswordPrompt(const LogSink &log, const QString &themeFolder, const QString &crypttab)
{
    if (!machineUnlocksDisksAtBoot(crypttab)) {
        emitLog(log, QCoreApplication::translate("PreInstallChecks", "Check: no encrypted disks to unlock at boot."));
        return;
    }
    if (themeShowsPasswordPrompt(themeFolder))
        emitLog(log,
                QCoreApplication::translate("PreInstallChecks",
                                            "Check: encrypted disks are unlocked at boot; the theme shows the password "
                                            "prompt."));
    else
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate(
                    "PreInstallChecks",
                    "This machine unlocks encrypted disks at boot, but the theme shows no "
                    "password prompt: the passphrase would have to be typed blind. Generate it with "
                    "\"Show password prompts and messages\" on."));
}

// Names an entry for the refusal in treeRefusal. The mode has to come from lstat: stat follows a
// symbolic link and reports its target, so the first case would never match.
QString entryKind(mode_t mode)
{
    if (S_ISLNK(mode))
        return QCoreApplication::translate("PreInstallChecks", "a symbolic link");
    if (S_ISBLK(mode) || S_ISCHR(mode))
        return QCoreApplication::translate("PreInstallChecks", "a device node");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("PreInstallChecks", "a FIFO");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("PreInstallChecks", "a socket");
    return QCoreApplication::translate("PreInstallChecks", "an entry that is neither a regular file nor a folder");
}

// What the root script checks of the folder before it copies it, in its words.
QString treeRefusal(const QString &themeFolder)
{
    // An absolute root without a slash at its end lets the refusal below cut paths down to
    // relative ones: with the root "/tmp/t", six characters long, "/tmp/t/a/b" is cut at 7 and
    // shown as "a/b".
    const QString root = QDir(themeFolder).absolutePath();
    // Hidden and System make the walk return dot files, broken links, FIFOs, sockets and device
    // nodes; without them such entries would be passed over instead of refused. Links to folders
    // are listed but not entered, as FollowSymlinks is not set.
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    qint64 count = 0;
    qint64 bytes = 0;
    while (entries.hasNext()) {
        const QString path = entries.next();
        struct stat status = {};
        // An entry that cannot be examined, for instance because it vanished during the walk,
        // refuses the whole theme rather than being left out of the count.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
            return QCoreApplication::translate("PreInstallChecks", "The theme folder cannot be read: %1").arg(path);
        if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode))
            return QCoreApplication::translate(
                       "PreInstallChecks",
                       "The theme folder holds %1, %2; only regular files and folders can be installed.")
                .arg(entryKind(status.st_mode), path.mid(root.size() + 1));
        // Folders count as entries too, but the theme folder itself does not, as the walk returns
        // only what lies below it.
        ++count;
        if (S_ISREG(status.st_mode))
            bytes += status.st_size;
    }
    // Rounds up to whole MiB, so that a single byte too many is seen: 268,435,456 bytes give 256
    // and pass, one byte more gives 257 and is refused.
    const qint64 mebibytes = (bytes + 1048575) / 1048576;
    // Exactly the maximum still passes. translate() puts the count in place of %n and picks the
    // plural form by it, which leaves %1 for arg().
    if (count > maximumThemeEntries)
        return QCoreApplication::translate("PreInstallChecks",
                                           "The theme holds %n files and folders, and an initramfs should carry at "
                                           "most %1.",
                                           nullptr, int(count))
            .arg(maximumThemeEntries);
    if (mebibytes > maximumThemeMebibytes)
        return QCoreApplication::translate("PreInstallChecks",
                                           "The theme takes %1 MiB, and an initramfs should carry at most %2 MiB.")
            .arg(mebibytes)
            .arg(maximumThemeMebibytes);
    return QString();
}

} // namespace

QString installRefusal(const QString &themeFolder, const QString &slug, const QString &themesFolder)
{
    const QString installed = QDir(themesFolder).filePath(slug);
    const QFileInfo existing(installed);
    // exists() follows a symbolic link and is false for a broken one, so isSymLink() is asked as
    // well; otherwise a name taken by a broken link would look free. A theme that Lumivane
    // installed under this slug is no obstacle, so it can be installed again.
    if ((existing.exists() || existing.isSymLink()) && !isInstalledByLumivane(installed, slug))
        return QCoreApplication::translate(
                   "PreInstallChecks",
                   "A boot splash named '%1' is already installed and was not made by Lumivane; choose "
                   "another theme name.")
            .arg(slug);
    // The root script refuses each of these too; said here, they need no password first.
    const bool controlCharacter = std::any_of(themeFolder.cbegin(), themeFolder.cend(), [](QChar character) {
        // Refuses 0x00 to 0x1f, which include the line feed and the tab, and 0x7f. A space is 0x20
        // and passes, as do accented letters.
        return character.unicode() < 0x20 || character.unicode() == 0x7f;
    });
    if (controlCharacter)
        return QCoreApplication::translate(
            "PreInstallChecks", "The theme folder's path holds a line break or another control character; rename the "
                                "folder, then install it.");
    struct stat status = {};
    // lstat looks at the entry itself, so a symbolic link to a folder is refused here although
    // QFileInfo would call it a folder. The status it fills also serves the owner check below.
    if (::lstat(QFile::encodeName(themeFolder).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return QCoreApplication::translate(
                   "PreInstallChecks",
                   "The theme folder %1 is not a folder of its own (a symbolic link, or nothing); install "
                   "the folder itself.")
            .arg(themeFolder);
    // Root may install a folder of any owner; everyone else only one of their own.
    if (::geteuid() != 0 && status.st_uid != ::geteuid())
        return QCoreApplication::translate(
                   "PreInstallChecks",
                   "The theme folder %1 belongs to another user; copy it into a folder of yours, then "
                   "install the copy.")
            .arg(themeFolder);
    // The descriptor is read from the folder to be installed, but checked against the folder the
    // theme will have once installed, not the one it lies in now.
    const QString fault = lumivaneDescriptorFault(QDir(themeFolder).filePath(slug + QStringLiteral(".plymouth")),
                                                  SystemPaths::installedThemeFolder(slug), slug);
    if (!fault.isEmpty())
        return QCoreApplication::translate("PreInstallChecks",
                                           "The theme cannot be installed: %1. Generate it again with Lumivane.")
            .arg(fault);
    // Comes last because it visits every entry; the checks above settle the cheaper refusals
    // first.
    return treeRefusal(themeFolder);
}

QStringList systemPlymouthPluginFolders()
{
    const Result<ProcessOutput> pluginPath = runProcess(
        QStringLiteral("plymouth"), {QStringLiteral("--get-splash-plugin-path")}, ProcessLimits{5000, 10000});
    const QString output = pluginPath.value().standardOutput.trimmed();
    // An answer from Plymouth is the whole list; the library folders below are searched only when
    // the command fails or prints nothing.
    if (pluginPath.succeeded() && !output.isEmpty())
        return {QDir::cleanPath(output)};

    QStringList folders;
    // Finds folders one level down, such as /usr/lib/x86_64-linux-gnu/plymouth, without knowing
    // the names of the architectures.
    const QDir libraries(QStringLiteral("/usr/lib"));
    const QStringList architectures = libraries.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &architecture : architectures) {
        const QString folder = libraries.filePath(architecture + QStringLiteral("/plymouth"));
        if (QFileInfo(folder).isDir())
            folders << folder;
    }
    // Added without a look at whether they exist, so the list is never empty;
    // folderWithScriptPlugin passes over a folder that is missing.
    folders << QStringLiteral("/usr/lib64/plymouth") << QStringLiteral("/usr/lib/plymouth");
    folders.removeDuplicates();
    return folders;
}

bool machineUnlocksDisksAtBoot(const QString &crypttab)
{
    QFile file(crypttab);
    // A crypttab that is missing or cannot be opened counts as one without entries.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        // Trimming first makes an indented "#" a comment and a line of blanks empty. "  # none" is
        // skipped, while "data /dev/sdb1 none" ends the search with true.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            return true;
    }
    return false;
}

bool themeShowsPasswordPrompt(const QString &themeFolder)
{
    const Result<ThemePlayback> playback = readThemePlayback(themeFolder);
    // A theme whose scripts cannot be read counts as showing no prompt, so checkPasswordPrompt
    // warns instead of reassuring the user.
    return playback.succeeded() && playback.value().hasPasswordPrompt;
}

Result<> runPreInstallChecks(const LogSink &log, const QString &themeFolder, const SystemLocations &locations)
{
    // Measured once: it reads the header of every frame.
    const ThemeCost cost = measureTheme(themeFolder);
    // Goes first because it alone can stop the installation; after a failure here the other checks
    // are neither run nor logged.
    const Result<> space = checkBootSpace(log, cost, locations.bootFolder);
    if (!space.succeeded())
        return space;
    checkBootMemory(log, cost);
    checkScriptPlugin(log, locations);
    checkPasswordPrompt(log, themeFolder, locations.crypttab);
    return Result<>::success();
}

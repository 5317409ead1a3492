// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/installedthemes.h"

#include "system/themethumbnail.h"

#include "base/keyfile.h"
#include "system/previoustheme.h"
#include "theme/slug.h"
#include "theme/themedescriptor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

// Lists the Plymouth themes in a folder, tells which of them this program installed, and makes one
// the default or removes one. The listing fills each entry's isDefault and installedByUs, and
// removalRefusal later decides from those two flags alone, without looking at the disk again. Both
// changes check their input first, log what they are about to do, and then go through runChange to
// the privileged script. A refused request never reaches the script.
bool isInstalledByLumivane(const QString &folder, const QString &id)
{
    const QFileInfo info(folder);
    // Themes are installed under a slug in a real folder, so a link, or a name that slugifying
    // would alter, cannot be one of them. This also settles the cheap cases before any file is
    // read.
    if (info.isSymLink() || slugifyThemeName(id) != id)
        return false;
    // The file list must be a regular file in the folder itself; isFile() follows links, so a link
    // to a file has to be ruled out separately.
    const QFileInfo manifest(QDir(folder), QStringLiteral("files.txt"));
    if (!manifest.isFile() || manifest.isSymLink())
        return false;
    // The descriptor is read from the given folder but compared with the path where a theme of
    // this id is installed, so the two need not be the same folder.
    return isLumivaneDescriptor(QDir(folder).filePath(id + QStringLiteral(".plymouth")),
                                SystemPaths::installedThemeFolder(id), id);
}

QList<InstalledTheme> listInstalledThemes(const QString &defaultTheme, const QString &themesFolder)
{
    QList<InstalledTheme> themes;
    // QDir::Dirs also returns links to folders. Such a theme is listed, but the link test in
    // isInstalledByLumivane leaves its installedByUs false, so it cannot be removed from here.
    const QFileInfoList folders = QDir(themesFolder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : folders) {
        const QString id = entry.fileName();
        const QString folder = entry.absoluteFilePath();
        // The descriptor has to bear the folder's name: a folder glow counts as a theme only if it
        // holds glow.plymouth. Other folders are skipped silently.
        if (!QFileInfo(QDir(folder), id + QStringLiteral(".plymouth")).isFile())
            continue;
        InstalledTheme theme;
        theme.id = id;
        theme.folder = folder;
        theme.name = readThemeDescriptor(folder).name;
        theme.previewPath = ThemeThumbnail::pictureFor(id, folder);
        theme.isDefault = id == defaultTheme;
        theme.installedByUs = isInstalledByLumivane(folder, id);
        themes << theme;
    }
    // Sorted by the displayed name, not the id, and without regard to case, so "aurora" comes
    // before "Borealis". Names that differ only in case compare as equal, and their order among
    // themselves is not fixed.
    std::sort(themes.begin(), themes.end(), [](const InstalledTheme &a, const InstalledTheme &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return themes;
}

// Returns the reason a theme may not be removed, or an empty string when it may. Ownership is
// tested first, so a default theme from elsewhere gets the advice to use its own tools, not the
// advice to change the default, which would not make it removable.
QString removalRefusal(const InstalledTheme &theme)
{
    if (!theme.installedByUs)
        return QCoreApplication::translate(
                   "InstalledThemes", "%1 was not installed by Lumivane; remove it with the tools that installed it.")
            .arg(theme.name);
    if (theme.isDefault)
        return QCoreApplication::translate("InstalledThemes",
                                           "%1 is the default boot splash; make another theme the default first.")
            .arg(theme.name);
    return QString();
}

namespace {

// The shared last step of both changes. Cancellation gets a log line here, and the result is still
// returned so that the caller can tell it from success or failure.
Result<> runChange(const LogSink &log, const QStringList &arguments)
{
    const Result<> result = runBootSplashScript(log, arguments);
    if (result.cancelled())
        emitLog(log, QCoreApplication::translate("InstalledThemes", "Cancelled."));
    return result;
}

} // namespace

Result<> makeDefaultTheme(const LogSink &log, const QString &themeId, const QString &themeName)
{
    // The id is what goes to the script, so it is the id that is checked; themeName serves only
    // the log line and may be empty, in which case the id is shown.
    if (!isSafeThemeName(themeId))
        return Result<>::failure(
            log, QCoreApplication::translate("InstalledThemes", "Not a theme name that can be passed on: \"%1\"")
                     .arg(themeId));
    emitLog(log, QCoreApplication::translate("InstalledThemes", "Making %1 the default boot splash…")
                     .arg(themeName.isEmpty() ? themeId : themeName));
    return runChange(log, BootSplashScript::makeDefaultArguments(themeId));
}

Result<> removeInstalledTheme(const LogSink &log, const InstalledTheme &theme)
{
    // The same test a caller can use beforehand to explain a refusal is repeated here, so removal
    // does not depend on the caller having asked. It goes by the flags in the entry passed in,
    // which are as old as the listing they came from; the script checks its argument again itself.
    const QString refusal = removalRefusal(theme);
    if (!refusal.isEmpty())
        return Result<>::failure(log, refusal);
    emitLog(log, QCoreApplication::translate("InstalledThemes", "Removing the boot splash %1…")
                     .arg(theme.name.isEmpty() ? theme.id : theme.name));
    // Only the id is passed on, not theme.folder, so the script works out for itself which folder
    // to remove.
    return runChange(log, BootSplashScript::removeArguments(theme.id));
}

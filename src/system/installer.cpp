// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/installer.h"

#include "system/preinstallchecks.h"
#include "system/previoustheme.h"
#include "theme/slug.h"

#include <QCoreApplication>
#include <QFileInfo>

Result<> checkBeforeInstalling(const LogSink &log, const QString &themeName, const QString &themeFolder,
                               const SystemLocations &locations)
{
    if (themeName.trimmed().isEmpty())
        return Result<>::failure(log, QCoreApplication::translate("Installer", "Theme Name required."));
    const QFileInfo folder(themeFolder);
    if (!folder.exists())
        return Result<>::failure(
            log, QCoreApplication::translate("Installer", "Theme dir does not exist: %1").arg(themeFolder));
    const QString source = folder.absoluteFilePath();

    // What the root script would refuse, said before pkexec asks for the password.
    const QString refusal = installRefusal(source, slugifyThemeName(themeName), locations.themesFolder);
    if (!refusal.isEmpty())
        return Result<>::failure(log, refusal);

    // Before pkexec asks for the password: a /boot too small for the theme would break the initramfs rebuild.
    emitLog(log, QCoreApplication::translate("Installer", "Checking this machine before installing…"));
    return runPreInstallChecks(log, source, locations);
}

Result<> installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder,
                      const SystemLocations &locations, const CancellationToken &cancellation)
{
    const Result<> checked = checkBeforeInstalling(log, themeName, themeFolder, locations);
    if (!checked.succeeded())
        return checked;
    // pkexec starts bash in root's home folder, where a relative path would name some other folder or none.
    const QFileInfo folder(themeFolder);
    const QString source = folder.isRelative() ? folder.absoluteFilePath() : themeFolder;
    const QString slug = slugifyThemeName(themeName);
    // Read before the script changes it, kept only once the script has done so.
    const QString previous = previousThemeToRecord(log, slug, locations);

    const Result<> result = runBootSplashScript(log, BootSplashScript::installArguments(slug, source), cancellation);
    if (result.cancelled())
        emitLog(log, QCoreApplication::translate("Installer", "Installation cancelled."));
    else if (result.succeeded() && !previous.isEmpty())
        recordPreviousTheme(log, previous);
    return result;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/bootsplashtasks.h"

#include "base/systempaths.h"
#include "system/installer.h"
#include "system/restorer.h"
#include "system/themethumbnail.h"
#include "theme/slug.h"

#include <QCoreApplication>

Result<QString> runInstallTask(const TaskHooks &hooks, const QString &themeName, const QString &themeFolder,
                               const CancellationToken &cancellation)
{
    hooks.reportUnstoppable(QCoreApplication::translate("BootSplashTasks", "Installing"));
    const SystemLocations locations;
    // Said when root's step is about to start: a theme the checks before it refuse never gets that far, and the
    // installation logs why.
    if (checkBeforeInstalling(LogSink(), themeName, themeFolder, locations).succeeded())
        emitLog(hooks.log,
                QCoreApplication::translate("BootSplashTasks", "Installing theme with elevated privileges…"));
    const Result<> installed = installTheme(hooks.log, themeName, themeFolder, locations, cancellation);
    if (!installed.succeeded())
        return Result<QString>(installed);
    const QString themeId = slugifyThemeName(themeName);
    // The Installed Themes list shows it by this picture; the preview itself stays out of the themes folder.
    ThemeThumbnail::store(themeId, themeFolder);
    // What is still to do has been said on the installation's last lines; "All done." would claim the opposite.
    if (installed.complete())
        emitLog(hooks.log, QCoreApplication::translate("BootSplashTasks", "All done."));
    return Result<QString>(installed, SystemPaths::installedThemeFolder(themeId));
}

Result<> runRestoreTask(const TaskHooks &hooks, const CancellationToken &cancellation)
{
    hooks.reportUnstoppable(QCoreApplication::translate("BootSplashTasks", "Restoring the previous boot splash"));
    return restorePreviousTheme(hooks.log, cancellation);
}

Result<> runMakeDefaultTask(const TaskHooks &hooks, const QString &themeId, const QString &themeName)
{
    hooks.reportUnstoppable(QCoreApplication::translate("BootSplashTasks", "Making the default boot splash"));
    return makeDefaultTheme(hooks.log, themeId, themeName);
}

Result<> runRemoveTask(const TaskHooks &hooks, const InstalledTheme &theme)
{
    hooks.reportUnstoppable(QCoreApplication::translate("BootSplashTasks", "Removing the boot splash"));
    const Result<> removed = removeInstalledTheme(hooks.log, theme);
    if (removed.succeeded())
        ThemeThumbnail::forget(theme.id);
    return removed;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/bootsplashtasks.h"

#include "base/systempaths.h"
#include "system/installer.h"
#include "system/restorer.h"
#include "theme/slug.h"

// Wraps the installer and the restorer as tasks: each function first reports its step as
// unstoppable through the hooks, then makes one call that gets the hooks' log. The report has to
// come first, because the call blocks and a listener must know beforehand that the step cannot be
// stopped.
Result<QString> runInstallTask(const TaskHooks &hooks, const QString &themeName, const QString &themeFolder,
                               const CancellationToken &cancellation)
{
    hooks.reportUnstoppable(QStringLiteral("Installing"));
    const Result<> installed = installTheme(hooks.log, themeName, themeFolder, SystemLocations(), cancellation);
    if (!installed.succeeded())
        return installed;
    // The folder is derived from the theme name through its slug, not taken from the installer;
    // `installed` goes along as the status.
    return Result<QString>(installed, SystemPaths::installedThemeFolder(slugifyThemeName(themeName)));
}

Result<> runRestoreTask(const TaskHooks &hooks, const CancellationToken &cancellation)
{
    hooks.reportUnstoppable(QStringLiteral("Restoring the previous boot splash"));
    return restorePreviousTheme(hooks.log, cancellation);
}

Result<> runMakeDefaultTask(const TaskHooks &hooks, const QString &themeId)
{
    hooks.reportUnstoppable(QStringLiteral("Making the default boot splash"));
    return makeDefaultTheme(hooks.log, themeId);
}

Result<> runRemoveTask(const TaskHooks &hooks, const InstalledTheme &theme)
{
    hooks.reportUnstoppable(QStringLiteral("Removing the boot splash"));
    return removeInstalledTheme(hooks.log, theme);
}

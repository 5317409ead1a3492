// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/packagetask.h"

Result<QString> runPackageTask(const TaskHooks &hooks, const ThemePackageRequest &request)
{
    reportProgress(hooks.progress, TaskProgress{QStringLiteral("Packaging"), 0, 0, true});
    return request.rpm ? writeThemeRpmPackage(hooks.log, request) : writeThemeDebianPackage(hooks.log, request);
}

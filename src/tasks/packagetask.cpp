// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/packagetask.h"

#include <QCoreApplication>

// Reports packaging as one step that may be cancelled, then the request's rpm flag picks the
// writer, whose result is returned unchanged.
Result<QString> runPackageTask(const TaskHooks &hooks, const ThemePackageRequest &request)
{
    reportProgress(hooks.progress, TaskProgress{QCoreApplication::translate("PackageTask", "Packaging"), 0, 0, true});
    return request.rpm ? writeThemeRpmPackage(hooks.log, request) : writeThemeDebianPackage(hooks.log, request);
}

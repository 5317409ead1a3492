// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "system/themepackage.h"
#include "tasks/taskhooks.h"

// Packages a theme folder for the package manager (writeThemeDebianPackage, or writeThemeRpmPackage): nothing of this
// machine changes and no password is asked for. The value is the package file.
Result<QString> runPackageTask(const TaskHooks &hooks, const ThemePackageRequest &request);

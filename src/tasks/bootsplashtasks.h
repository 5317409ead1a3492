// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "system/installedthemes.h"
#include "tasks/taskhooks.h"

#include <QString>

// The root tasks that change the boot splash without generating a theme: the preview window's Install…, the
// command line's install, Restore Previous Boot Splash, and Installed Themes' Make Default and Remove. Each asks for
// the administrator password once and is reported as a step that cannot be cancelled: once pkexec runs, stopping
// halfway could leave the next boot without a splash. Install and Restore take a token that stops them only while
// pkexec still asks for the password (the command line's SIGINT and SIGTERM). Failures are logged where they
// happen, once.

// Installs a theme folder as it is under the slug of `themeName`; the value is the installed folder.
Result<QString> runInstallTask(const TaskHooks &hooks, const QString &themeName, const QString &themeFolder,
                               const CancellationToken &cancellation = CancellationToken());
// Makes the boot splash recorded before the last installation the default again.
Result<> runRestoreTask(const TaskHooks &hooks, const CancellationToken &cancellation = CancellationToken());
// `themeName` (Name= of its descriptor) is how the log names it, where given.
Result<> runMakeDefaultTask(const TaskHooks &hooks, const QString &themeId, const QString &themeName = QString());
Result<> runRemoveTask(const TaskHooks &hooks, const InstalledTheme &theme);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tasks/themetaskworker.h"

#include <QStringList>

// "install": installs a theme folder that "generate" wrote, like the last step of the window's Install Theme.
// arguments[0] is the program.
int runInstallCommand(const QStringList &arguments);

// Runs a whole Install task (generate, preview, install) with the window's worker, logging on standard error and
// printing the theme folder on success. Returns the command's exit code.
int runInstallTask(const ThemeTaskWorker::Task &task);

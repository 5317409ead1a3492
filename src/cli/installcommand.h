// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// "install": installs a theme folder that "generate" wrote, like the last step of the window's Install Theme.
// arguments[0] is the program.
int runInstallCommand(const QStringList &arguments);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// "restore": makes the recorded previous boot splash the default again, like the window's Theme menu.
// arguments[0] is the program.
int runRestoreCommand(const QStringList &arguments);

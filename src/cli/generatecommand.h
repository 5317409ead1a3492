// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// "generate": writes a theme folder and its preview, like the window's Generate Theme. arguments[0] is the program.
int runGenerateCommand(const QStringList &arguments);

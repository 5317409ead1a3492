// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// "lumivane-cli test-boot FOLDER": boots this machine's kernel with the theme in a QEMU window, installing nothing.
int runTestBootCommand(const QStringList &arguments);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// `lumivane-cli package`: a theme folder as a Debian package for many machines.
int runPackageCommand(const QStringList &arguments);

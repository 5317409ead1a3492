// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/taskcontrol.h"

#include <QString>

// Converts a picture into the opaque 24-bit "background.png" of a theme, at its own size.
bool convertBackground(const QString &sourcePath, const QString &destinationPath, QString *error = nullptr,
                       const TaskControl &control = TaskControl());

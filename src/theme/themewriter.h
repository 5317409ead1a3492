// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/taskcontrol.h"
#include "theme/themeoptions.h"

#include <QString>

// Writes a complete Plymouth "script" theme into <outputFolder>/<slug>: descriptor, script, background.png,
// frames/, files.txt and, with prompts or the progress bar on, the pictures they draw. Returns the theme folder, or an
// empty text on failure with the message (already logged after "ERROR: ") in the error text.
QString generateTheme(const LogSink &log, const ThemeOptions &options, const QString &themeName,
                      const QString &backgroundPath, const QString &outputFolder, const QString &animationPath,
                      QString *error = nullptr, const TaskControl &control = TaskControl());

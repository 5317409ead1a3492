// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themeoptions.h"

#include <QString>

// Draws "preview.png" into the theme folder: the background at its own size with the first frame placed on it.
// Diagnostics go to the Qt message log as "[preview] …" lines; the application log is the caller's business.
bool renderPreview(const ThemeOptions &options, const QString &themeFolder, const QString &backgroundPath,
                   QString *error = nullptr);

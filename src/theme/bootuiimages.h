// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QString>
#include <QStringList>

// Draws the pictures that the prompt and progress-bar script lines load, into the theme folder. The value names the
// pictures written, in manifest order. Fails with a message, unlogged, when a picture cannot be saved; the value then
// names those saved before it.
Result<QStringList> writeBootUiImages(const QString &themeFolder, bool prompts, bool progressBar);

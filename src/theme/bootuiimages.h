// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Draws the pictures that the prompt and progress-bar script lines load, into the theme folder. fileNames receives
// the names written, in manifest order. False with a message when a picture cannot be saved.
bool writeBootUiImages(const QString &themeFolder, bool prompts, bool progressBar, QStringList *fileNames,
                       QString *error = nullptr);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themeoptions.h"

#include <QColor>
#include <QList>
#include <QSize>
#include <QString>

// A theme folder as the writer leaves it, made with Qt alone: "background.png" (a gradient, so that scaling shows),
// one solid frame per colour, the script the writer composes for the options, and "preview.png" drawn by the
// preview renderer. The folder is named after `slug` inside `parentFolder`; returns its path, or empty on failure.
QString writeAnimatedTheme(const QString &parentFolder, const QString &slug, const ThemeOptions &options,
                           const QSize &backgroundSize, const QSize &frameSize, const QList<QColor> &frameColours);

// Distinct, fully opaque colours for frames, none close to the gradient of the background.
QList<QColor> frameColours(int count);

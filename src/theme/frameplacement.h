// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themeoptions.h"

#include <QPoint>
#include <QSize>

// Top-left corner of the animation on a screen, by the same anchor and percentage rules as the theme's script,
// in whole pixels truncated toward zero. No clamping: a frame larger than the screen gets negative coordinates.
QPoint placeFrame(const ThemeOptions &options, const QSize &screen, const QSize &frame);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themeoptions.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Top-left corner of the animation on a screen, by the same anchor and percentage rules as the theme's script,
// in whole pixels truncated toward zero. No clamping: a frame larger than the screen gets negative coordinates.
QPoint placeFrame(const ThemeOptions &options, const QSize &screen, const QSize &frame);

// The same on one screen (head) of Plymouth's canvas, in canvas pixels: the script works the corner out on the
// head in fractions and Plymouth truncates it once the head's origin is added, so on a head away from the origin a
// half pixel rounds down where on the first head it rounds toward zero.
QPoint placeFrameOnHead(const ThemeOptions &options, const QRect &head, const QSize &frame);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/resizetaps.h"

#include <QImage>
#include <QSize>

// The filter ImageMagick 6 chooses to resize an opaque picture of `source` size to `target`, held as a palette
// (grey-scale JPEGs and palette PNGs among them) or not.
ResizeFilter stillFilterFor(QSize source, QSize target, bool heldAsPalette);

// A still picture shown over black, as ImageMagick's "-background black -alpha remove -alpha off" makes it, resized
// as its "-resize" then resizes it: one pass per axis in the order it takes, the filter widened by the reduction
// factor, weights normalised for every pixel, values clamped after each pass, on the gamma-encoded values as
// stored. The result is opaque Format_RGBA8888, within one level per channel of ImageMagick's; at the picture's own
// size it is exactly ImageMagick's. The source is Format_RGB32, Format_ARGB32 or Format_RGBA8888 (any other is
// converted first). The passes run on several cores. A null image when memory runs out.
QImage flattenAndResizeStill(const QImage &picture, QSize size, ResizeFilter filter);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

// The size a frame of the given canvas takes for the form's target width and height (0 or less: not given), as
// ImageMagick's "-resize" computes it: "WxH" fits inside the box, "Wx" and "xH" keep the proportions, and without
// keep-aspect the missing side follows the first frame's proportions, truncated, at least 1. Invalid when neither
// side is given.
QSize resizedFrameSize(int targetWidth, int targetHeight, bool keepAspect, QSize canvas);

// The largest side resampleFrame makes, as the form and the command line offer.
constexpr int largestFrameSide = 16384;

// Resamples a straight-alpha Format_RGBA8888 picture to the size with the Mitchell filter (B = C = 1/3), the way
// ImageMagick 6 resizes a picture with alpha: one pass per axis, the filter widened by the reduction factor, weights
// normalised for every output pixel and colours weighted by their alpha, so that transparent pixels lend no colour
// (no dark fringes). A null image for a side beyond largestFrameSide or when memory runs out.
QImage resampleFrame(const QImage &picture, QSize size);

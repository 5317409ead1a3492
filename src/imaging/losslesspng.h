// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

// PNG encoding that keeps every pixel and takes as few bytes as fast compression allows. Plymouth decodes each image
// once at boot into four bytes a pixel whatever its layout, and draws palette, tRNS and grey PNGs exactly as their
// RGBA equivalents, so the smallest layout that holds the pixels is the right one: every byte of a theme is copied
// into every initramfs and read before the splash moves.
namespace LosslessPng {

enum class Layout {
    // At most 256 distinct values: palette indices, with a tRNS chunk when any value is not opaque.
    Palette,
    // More, all opaque (or alpha dropped).
    Rgb,
    // More, some not opaque.
    Rgba,
};

// Whether a picture's alpha is kept (animation frames) or dropped (the opaque background).
enum class Alpha { Keep, Drop };

// What the picture is, which decides how hard its compression works: an animation's frames are small, many and
// written on every core at once; a still (the background, the preview) is one large picture, mostly a photo, and
// filtered on several cores.
enum class Picture { Frame, Still };

// The layout encode() picks for a straight-alpha Format_RGBA8888 picture.
Layout layoutFor(const QImage &picture, Alpha alpha);

// The deflate level (libdeflate's 1 to 12) encode() uses for a layout and kind of picture.
int compressionLevel(Layout layout, Picture kind);

// The PNG file for a straight-alpha Format_RGBA8888 picture, in the smallest layout that holds its pixels. Empty
// when memory runs out.
QByteArray encode(const QImage &picture, Alpha alpha, Layout *layout = nullptr, Picture kind = Picture::Frame);

// The same file at the deflate level given for the layout chosen, for measuring the levels against each other.
QByteArray encodeAtLevel(const QImage &picture, Alpha alpha, const std::function<int(Layout)> &level,
                         Layout *layout = nullptr, Picture kind = Picture::Frame);

// The file encode() makes of a full-colour still, with its rows filtered and compressed in the given number of
// bands (at most one a row) instead of the number it picks by the picture's size and the cores: for checking the
// joined stream and measuring the bands against each other. Empty for a picture of at most 256 values.
QByteArray encodeStillInBands(const QImage &picture, Alpha alpha, int bands);

} // namespace LosslessPng

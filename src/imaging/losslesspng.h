// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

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

// The layout encode() picks for a straight-alpha Format_RGBA8888 picture.
Layout layoutFor(const QImage &picture, Alpha alpha);

// The PNG file for a straight-alpha Format_RGBA8888 picture, in the smallest layout that holds its pixels. Empty
// when memory runs out.
QByteArray encode(const QImage &picture, Alpha alpha, Layout *layout = nullptr);

} // namespace LosslessPng

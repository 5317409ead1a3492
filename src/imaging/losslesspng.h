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
    // At most 256 distinct RGBA values: palette indices, with a tRNS chunk when any value is not opaque.
    Palette,
    Rgb,
    Rgba,
};

// What to write a picture of more than 256 values as: RGBA for animation frames, RGB for the opaque background.
enum class FullColour { Rgba, Rgb };

// The layout encode() picks for a straight-alpha Format_RGBA8888 picture.
Layout layoutFor(const QImage &picture, FullColour fullColour);

// The PNG file for a straight-alpha Format_RGBA8888 picture; with FullColour::Rgb its alpha is ignored. Empty when
// memory runs out.
QByteArray encode(const QImage &picture, FullColour fullColour, Layout *layout = nullptr);

} // namespace LosslessPng

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// A background decoded in this process, for the pictures whose pixels Qt's readers give exactly as ImageMagick's
// do: a JPEG of 8-bit grey or colour (not CMYK), a PNG of at most 8 bits a channel, a still WebP, each turned upright
// by its EXIF orientation as ImageMagick's "-auto-orient" turns it. A PNG or WebP that carries EXIF is left to
// ImageMagick: Qt's readers ignore its orientation. So is anything that fails to decode here, so that ImageMagick
// says what is wrong with it.
struct InProcessBackground
{
    // Null when ImageMagick has to decode the file.
    QImage picture;
    // ImageMagick holds grey-scale and palette pictures as a palette, and resizes those with another filter.
    bool heldAsPalette = false;
};

InProcessBackground decodeBackgroundInProcess(const QString &path);

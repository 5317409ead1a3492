// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "imaging/giflayout.h"

#include <QImage>
#include <QString>

#include <functional>

// GIF decoded in our own process and composed as ImageMagick's "-coalesce" composes it: the canvas starts
// transparent, each frame is drawn over it where its pixels are not transparent, and its disposal then keeps the
// frame, clears its rectangle to transparency or restores what was under it. ffmpeg fills the cleared canvas with
// the opaque background colour instead, so the layouts that show such a fill would otherwise go to ImageMagick,
// which holds every frame at 16 bits a channel twice; this holds the canvas, and a copy of it only while a frame
// is to be restored.
namespace GifComposer {

// Whether the layout is one this composes exactly as ImageMagick does: every frame on the logical screen, and
// only the four disposals the format defines. ImageMagick places frames that leave the screen, and reads the
// undefined disposals, in ways of its own.
bool composes(const GifLayout &layout);

// Decodes the file, handing every coalesced frame (Format_RGBA8888, straight alpha, the logical screen's size)
// to the handler in playing order; returning false stops it. The value is the number of frames handed on, also
// when it fails: when the file is not a GIF this composes or its image data is damaged, with the reason, unlogged,
// or when the handler stopped it, with no reason, since the handler knows why.
Result<int> decode(const QString &path, const std::function<bool(QImage frame)> &handler);

} // namespace GifComposer

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QImage>
#include <QString>

#include <functional>

// Animated and still WebP decoded in our own process by libwebp, the format's own library: its animation decoder
// composes every frame onto the canvas as the format defines (blending, disposal to a transparent canvas), which is
// what ImageMagick's coalescing gives, without holding the animation whole at 16 bits a channel.
namespace WebpAnimation {

// Whether this build decodes WebP itself; without libwebp at build time ImageMagick does.
bool isAvailable();

// Whether the file is a WebP picture by its content (a RIFF container of the WEBP form).
bool isWebp(const QString &path);

// Decodes the file, handing every coalesced frame (Format_RGBA8888, straight alpha, the canvas's size) to the
// handler in playing order; returning false stops it. The value is the number of frames handed on, also when it
// fails: when the file cannot be read or decoded, with the reason, unlogged, or when the handler stopped it, with no
// reason, since the handler knows why.
Result<int> decode(const QString &path, const std::function<bool(QImage frame)> &handler);

} // namespace WebpAnimation

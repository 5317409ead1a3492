// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QImage>
#include <QString>

#include <functional>

// GIF and APNG decoded in our own process by ffmpeg's own libraries (libavformat, libavcodec, libswscale): the same
// demuxers and decoders the ffmpeg program runs, so the same frames, without the program's encoding of every frame
// into a pipe and our reading of it back.
namespace LibavAnimation {

// Whether this build has the libraries; without them the ffmpeg program decodes.
bool isAvailable();

enum class Container { Gif, Apng };

// Decodes the file with the demuxer named (never guessed from the content or the name), handing every frame the
// decoder gives (Format_RGBA8888, straight alpha, the canvas's size) to the handler in decoding order, each once
// (as the program's "-vsync passthrough"); returning false stops it. The value is the number of frames handed on,
// also when it fails: when the file cannot be read or decoded, with the libraries' message, unlogged, or when the
// handler stopped it, with no message, since the handler knows why.
Result<int> decode(const QString &path, Container container, const std::function<bool(QImage frame)> &handler);

} // namespace LibavAnimation

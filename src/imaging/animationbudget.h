// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/animationinfo.h"

#include <QString>

// The most one animation may ask of the machine. A few kilobytes can declare a huge canvas and thousands of frames
// (a GIF of 1 x 1 frames on a 4000 x 4000 canvas decodes to 4 bytes for every canvas pixel of every frame), so what
// the file declares is weighed before any decoder runs, and what the decoders give is held to the same limits as it
// comes (DecodedFrameCheck). The frame limit leaves room for very long animations of small frames; the decoded
// size is what stops a bomb.
namespace AnimationBudget {

constexpr int largestSide = 16000;
constexpr qint64 largestCanvasPixels = 64 * 1000 * 1000;
constexpr int mostFrames = 100000;
constexpr qint64 mostDecodedBytes = qint64(32) * 1024 * 1024 * 1024;
// The most of an animation file a decoder that takes the file whole (libwebp's) reads into memory: far beyond any
// boot splash, and a quarter of what a WebP's container can hold.
constexpr qint64 mostFileBytes = qint64(1) * 1024 * 1024 * 1024;

// Why the animation is refused before it is decoded, in the user's words with its numbers and the limit it
// passes; empty when it is within every limit or its headers do not tell.
QString refusal(const AnimationInfo &animation);

// Each limit on its own, also for the frames a decoder gives: empty when within. The decoded size is that of
// `frames` frames, the first of them of the given canvas.
QString canvasRefusal(const QSize &canvas);
QString frameCountRefusal(qint64 frames);
QString decodedSizeRefusal(qint64 frames, const QSize &canvas, qint64 decodedBytes);

// Why the animation is refused when decoding it with the named decoder would take more memory than is free for the
// run, with both numbers; empty when it fits.
QString memoryRefusal(const AnimationInfo &animation, const QString &decoder, qint64 neededBytes, qint64 freeBytes);

} // namespace AnimationBudget

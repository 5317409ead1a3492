// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// How long each frame of an animation is meant to show, read from the file's own headers (GIF graphic control
// extensions, WebP ANMF chunks, APNG fcTL chunks) without decoding any pixels.

// Each frame's delay in milliseconds as the file states it, in playing order, one entry per frame ImageMagick
// coalesces; empty for a still picture, a file of another kind, or one that cannot be read to its end.
QList<int> readFrameDelays(const QString &animationPath);

// The delay a frame plays for. Browsers (Firefox, Chromium) show a delay of 10 ms or less, the 0 of most GIFs that
// never set one included, for 100 ms, and animations are made to look right in a browser; an APNG or WebP made
// for 60 fps keeps its 16 ms.
int playedFrameDelay(int delayMs);

// True when an animation's frames carry timing of their own: at least two frames, not all of them without a delay.
bool carriesOwnTiming(const QList<int> &delays);

// How long each of the frames extracted from the animation plays, in milliseconds, by the animation's own timing:
// one played delay per frame of the file. ImageMagick decodes an APNG through ffmpeg, which hands it the animation
// resampled at an even rate, holds repeated; its frames then share the animation's whole length evenly. Empty when
// the file's frames cannot be matched with the extractedFrameCount frames extracted.
QList<int> extractedFrameDelays(const QString &animationPath, int extractedFrameCount);

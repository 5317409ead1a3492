// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/logsink.h"

#include <QString>

// Splits an animation (GIF, WebP, APNG or a still picture) into full-canvas RGBA frames frame_0000.png, … in the
// frames folder, emptied first. True when at least one frame is there at the end.
bool extractGifFrames(const LogSink &log, const QString &animationPath, const QString &framesFolder,
                      QString *error = nullptr, int *frameCount = nullptr);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/taskcontrol.h"

#include <QString>

// Splits an animation (GIF, WebP, APNG or a still picture) into full-canvas RGBA frames frame_0000.png, … in the
// frames folder, emptied first. True when at least one frame is there at the end.
bool extractGifFrames(const LogSink &log, const QString &animationPath, const QString &framesFolder,
                      QString *error = nullptr, int *frameCount = nullptr, const TaskControl &control = TaskControl());

// Gives the PNG files of a frames folder the names frame_0000.png, frame_0001.png, … in the order they were written
// (modification time, then the index in their names), without ever deleting one of them. The first failure stops it
// with its message in the error text.
bool renumberFrames(const QString &framesFolder, QString *error = nullptr);

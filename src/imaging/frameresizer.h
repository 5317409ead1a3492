// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/logsink.h"

#include <QString>

// The "-resize" geometry for a target size; empty when neither dimension is given (0 or less).
QString resizeGeometry(int targetWidth, int targetHeight, bool keepAspect, int firstFrameWidth, int firstFrameHeight);

// Resizes every frame of a frames folder in place. When ImageMagick fails on any frame the folder is left as it was.
bool resizeFrames(const LogSink &log, const QString &framesFolder, int targetWidth, int targetHeight, bool keepAspect,
                  QString *error = nullptr);

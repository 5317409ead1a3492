// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/result.h"
#include "base/taskcontrol.h"

#include <QImage>
#include <QSize>
#include <QString>

// The largest screen a background is kept sharp for; a larger picture is scaled down until it just covers it.
constexpr QSize largestScreen(3840, 2160);

// Converts a picture into the opaque "background.png" of a theme, a palette PNG when it has at most 256 colours and
// 24-bit RGB otherwise: its first image (page, frame, icon, or a PSD's merged layers), turned upright by its EXIF
// orientation, transparent areas shown over black as the screen will show them, and scaled down to cover
// largestScreen when it is larger (said on the log) unless `keepOwnSize`: a background shown at its own size on the
// screen must keep it, or it would show smaller than the picture it came from. JPEG, PNG and WebP pictures are
// decoded and scaled in this process to ImageMagick's pixels within one level; ImageMagick converts the others.
// The value is the picture as written (opaque Format_RGBA8888), read back byte for byte from the file, so that
// whatever draws it next need not decode the file again. Fails with the reason, unlogged; cancelled instead, in
// the same words, when the control's cancellation stopped it.
Result<QImage> convertBackground(const QString &sourcePath, const QString &destinationPath,
                                 const TaskControl &control = TaskControl(), const LogSink &log = LogSink(),
                                 bool keepOwnSize = false);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/result.h"
#include "base/taskcontrol.h"

#include <QSize>
#include <QString>
#include <QStringList>

// What the form asks of the frames.
struct FrameExtraction
{
    // The form's target width and height; 0 or less on both keeps the animation's own size.
    int targetWidth = 0;
    int targetHeight = 0;
    bool keepAspect = true;

    bool resizes() const { return targetWidth > 0 || targetHeight > 0; }
};

struct ExtractedFrames
{
    // For every frame in playing order, the name of the file in the frames folder that shows it. A frame identical
    // to an earlier one names the earlier frame's file and has none of its own.
    QStringList frameFiles;
    // The animation's canvas, and the size every frame file has.
    QSize canvas;
    QSize frameSize;

    qsizetype frameCount() const { return frameFiles.size(); }
    qsizetype fileCount() const;
};

// Decodes an animation (GIF, WebP, APNG or a still picture) once and writes its full-canvas frames, resized on the
// way when a target is given, as frame_0000.png, … into the frames folder, which is created when missing. Nothing in
// the folder is deleted or overwritten: a file already at a frame's name makes the extraction fail. Succeeds when
// every frame was written, with the frames as the value; fails with the whole message, unlogged, and the frames
// written so far stay. Every frame written is reported to the control's progress; cancelling stops the decoder and
// the writing at once, and the extraction is then cancelled, in the words it would have failed with.
Result<ExtractedFrames> extractFrames(const LogSink &log, const QString &animationPath, const QString &framesFolder,
                                      const FrameExtraction &request, const TaskControl &control = TaskControl());

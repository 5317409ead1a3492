// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <atomic>
#include <functional>

class QImageReader;

// Pictures read to be shown small (a picker's pane, the window's preview of the picks, Installed Themes). Each
// decoder is told the size shown, so that an 8000 × 6000 photo or a long animation never sits in memory whole at
// its own size; JPEG then even decodes at a fraction of its size.

// The size to give QImageReader::setScaledSize so that the picture, once turned upright by its EXIF orientation,
// fits `bound` with its proportions kept; never larger than the picture itself. Invalid when the reader cannot
// tell the picture's size from its header.
QSize scaledReadSize(const QImageReader &reader, const QSize &bound);

// The picture's own size, upright, read from its header only; invalid when it cannot be told.
QSize uprightPictureSize(const QString &path);

// A still picture (the first frame of an animation), upright and fitted into `bound`. Fails, unlogged, with the
// reader's own words when it cannot be read.
Result<QImage> readScaledPicture(const QString &path, const QSize &bound);

// The first frames of an animation, each scaled to what `fit` makes of the animation's own frame size.
struct ScaledFrames
{
    QList<QImage> frames;
    // The animation's own frame size (its canvas).
    QSize frameSize;
    // Stopped at the most frames asked for, or the most bytes: the file has more.
    bool cut = false;
};

// GIF and WebP are read through Qt; an APNG, which Qt reads as its first frame, through ffmpeg's libraries where the
// build has them. Frames come in playing order, at most `mostFrames` and `mostBytes` of them once scaled. Fails,
// unlogged, with the decoder's words when the file cannot be read, the frames read before that kept; cancelled,
// with those read so far, once `cancelled` is set. Meant to run off the GUI thread.
Result<ScaledFrames> readScaledFrames(const QString &path, const std::function<QSize(const QSize &)> &fit,
                                      int mostFrames, qint64 mostBytes, const std::atomic_bool &cancelled);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/taskcontrol.h"

#include <QString>

#include <functional>

// The "-resize" geometry for a target size; empty when neither dimension is given (0 or less).
QString resizeGeometry(int targetWidth, int targetHeight, bool keepAspect, int firstFrameWidth, int firstFrameHeight);

// Resizes every frame of a frames folder in place. When ImageMagick fails on any frame the folder is left as it was.
bool resizeFrames(const LogSink &log, const QString &framesFolder, int targetWidth, int targetHeight, bool keepAspect,
                  QString *error = nullptr, const TaskControl &control = TaskControl());

// The file operations that put resized frames into place. Tests replace them to provoke the failures that a real
// file system does not give a root user.
struct FrameFileOperations
{
    std::function<bool(const QString &path)> remove;
    std::function<bool(const QString &from, const QString &to)> rename;
    std::function<bool(const QString &from, const QString &to)> copy;

    static FrameFileOperations real();
};

bool resizeFrames(const LogSink &log, const QString &framesFolder, int targetWidth, int targetHeight, bool keepAspect,
                  QString *error, const FrameFileOperations &fileOperations,
                  const TaskControl &control = TaskControl());

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameresizer.h"

QString resizeGeometry(int targetWidth, int targetHeight, bool keepAspect, int firstFrameWidth, int firstFrameHeight)
{
    Q_UNUSED(targetWidth);
    Q_UNUSED(targetHeight);
    Q_UNUSED(keepAspect);
    Q_UNUSED(firstFrameWidth);
    Q_UNUSED(firstFrameHeight);
    return QString();
}

bool resizeFrames(const LogSink &log, const QString &framesFolder, int targetWidth, int targetHeight, bool keepAspect,
                  QString *error)
{
    Q_UNUSED(log);
    Q_UNUSED(framesFolder);
    Q_UNUSED(targetWidth);
    Q_UNUSED(targetHeight);
    Q_UNUSED(keepAspect);
    if (error)
        *error = QStringLiteral("Not implemented yet.");
    return false;
}

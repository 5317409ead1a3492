// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameextractor.h"

bool extractGifFrames(const LogSink &log, const QString &animationPath, const QString &framesFolder, QString *error,
                      int *frameCount)
{
    Q_UNUSED(log);
    Q_UNUSED(animationPath);
    Q_UNUSED(framesFolder);
    Q_UNUSED(frameCount);
    if (error)
        *error = QStringLiteral("Not implemented yet.");
    return false;
}

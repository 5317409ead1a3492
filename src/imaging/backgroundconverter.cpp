// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/backgroundconverter.h"

#include "base/processrunner.h"
#include "imaging/imagemagick.h"

bool convertBackground(const QString &sourcePath, const QString &destinationPath, QString *error,
                       const TaskControl &control)
{
    const QString magick = findImageMagick();
    if (magick.isEmpty()) {
        if (error)
            *error = imageMagickNotFoundMessage();
        return false;
    }

    // Plymouth's script module loads the background as it is: opaque 8-bit RGB, whatever the source was.
    const QStringList arguments = {
        sourcePath,
        QStringLiteral("-alpha"),
        QStringLiteral("off"),
        QStringLiteral("-strip"),
        QStringLiteral("-depth"),
        QStringLiteral("8"),
        QStringLiteral("-type"),
        QStringLiteral("TrueColor"),
        QStringLiteral("-define"),
        QStringLiteral("png:color-type=2"),
        QStringLiteral("PNG24:") + destinationPath,
    };
    QString output;
    QString errors;
    if (runProcess(magick, arguments, &output, &errors, control.processLimits()))
        return true;
    if (error)
        *error = errors.isEmpty() ? QStringLiteral("ImageMagick convert failed.") : errors;
    return false;
}

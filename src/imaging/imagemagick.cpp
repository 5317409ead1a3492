// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemagick.h"

#include "base/toolfinder.h"

QString imageMagickNotFoundMessage()
{
    return QStringLiteral("ImageMagick not found (need 'magick' or 'convert' in PATH).");
}

QString findImageMagick()
{
    // ImageMagick 7 names its program "magick"; ImageMagick 6 (Debian 12) only has "convert". Looked up anew on
    // every call, so an ImageMagick installed while the program runs is found by the next conversion.
    for (const auto &name : {QStringLiteral("magick"), QStringLiteral("convert")}) {
        const QString path = findTool(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

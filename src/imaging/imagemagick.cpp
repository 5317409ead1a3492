// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemagick.h"

#include "base/toolfinder.h"
#include "imaging/magickpolicy.h"

#include <QFileInfo>
#include <QRegularExpression>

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

QString magickFirstImage(const QString &path)
{
    return magickOutputPath(QFileInfo(path).absoluteFilePath()) + QStringLiteral("[0]");
}

QString magickOutputPath(const QString &path)
{
    QString literal = path;
    return literal.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QString describePictureFailure(const QString &path, const QString &magickError)
{
    static const QRegularExpression unsupported(QStringLiteral("no decode delegate|NoDecodeDelegate"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression damaged(
        QStringLiteral("improper image header|insufficient image data|corrupt|unexpected end|premature end|"
                       "not a (gif|png|jpeg|tiff|bmp)|CRC error|negative or zero image size|unable to read|"
                       "read error|decode"),
        QRegularExpression::CaseInsensitiveOption);
    const QString detail = magickError.trimmed();
    QString summary;
    if (MagickPolicy::isResourceLimitError(detail))
        summary = QStringLiteral("The picture is too large for ImageMagick's memory limits: %1");
    else if (unsupported.match(detail).hasMatch())
        summary = QStringLiteral("The picture's format is not supported: %1");
    else if (damaged.match(detail).hasMatch())
        summary = QStringLiteral("Not a picture, or a damaged one: %1");
    if (summary.isEmpty())
        return magickError;
    return summary.arg(path) + QLatin1Char('\n') + detail;
}

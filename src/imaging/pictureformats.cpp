// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/pictureformats.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"
#include "imaging/imagemagick.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <functional>

namespace {

struct KnownFormat
{
    // As ImageMagick lists it.
    QString name;
    QStringList patterns;
    // What reads it where ImageMagick's own module does not: a delegate program and its Debian package.
    QString delegate;
    QString package;
};

const QList<KnownFormat> &knownFormats()
{
    // Formats a photo or a wallpaper comes in; still pictures only, not every format ImageMagick knows.
    static const QList<KnownFormat> formats{
        {QStringLiteral("PNG"), {QStringLiteral("*.png")}, {}, {}},
        {QStringLiteral("JPEG"), {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, {}, {}},
        {QStringLiteral("BMP"), {QStringLiteral("*.bmp")}, {}, {}},
        {QStringLiteral("WEBP"), {QStringLiteral("*.webp")}, {}, {}},
        {QStringLiteral("GIF"), {QStringLiteral("*.gif")}, {}, {}},
        {QStringLiteral("TIFF"), {QStringLiteral("*.tif"), QStringLiteral("*.tiff")}, {}, {}},
        // Debian's ImageMagick hands SVG to rsvg-convert (delegates.xml) unless its own SVG module is installed.
        {QStringLiteral("SVG"),
         {QStringLiteral("*.svg"), QStringLiteral("*.svgz")},
         QStringLiteral("rsvg-convert"),
         QStringLiteral("librsvg2-bin")},
        {QStringLiteral("HEIC"), {QStringLiteral("*.heic"), QStringLiteral("*.heif")}, {}, {}},
        {QStringLiteral("AVIF"), {QStringLiteral("*.avif")}, {}, {}},
        {QStringLiteral("JXL"), {QStringLiteral("*.jxl")}, {}, {}},
    };
    return formats;
}

} // namespace

QString PictureFormats::missingFor(const QString &fileName) const
{
    const QString lower = fileName.toLower();
    for (const KnownFormat &format : knownFormats()) {
        for (const QString &pattern : format.patterns) {
            if (!lower.endsWith(pattern.mid(1)))
                continue;
            for (const QString &line : missing) {
                if (line.startsWith(format.name + QLatin1Char(':')))
                    return line;
            }
        }
    }
    return QString();
}

PictureFormats PictureFormats::basic()
{
    return PictureFormats{{QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                           QStringLiteral("*.bmp"), QStringLiteral("*.webp"), QStringLiteral("*.gif")},
                          {}};
}

QStringList readableMagickFormats(const QString &listOutput)
{
    // "     TIFF* TIFF      rw+   Tagged Image File Format (LIBTIFF, Version 4.5.0)"; ImageMagick 7 has no module
    // column. A star marks a native blob; the lines that continue a description have no mode.
    static const QRegularExpression line(
        QStringLiteral("^\\s*([A-Z0-9-]+)\\*?\\s+(?:[A-Za-z0-9-]+\\s+)?([r-][w-][+-])\\s"));
    QStringList readable;
    for (const QString &text : listOutput.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch() && match.captured(2).startsWith(QLatin1Char('r')))
            readable << match.captured(1);
    }
    return readable;
}

PictureFormats pictureFormatsFrom(const QStringList &readable, const std::function<bool(const QString &)> &onPath)
{
    PictureFormats formats;
    for (const KnownFormat &format : knownFormats()) {
        const bool delegated = !format.delegate.isEmpty();
        if (readable.contains(format.name) || (delegated && onPath(format.delegate)))
            formats.patterns << format.patterns;
        else if (delegated)
            formats.missing << QCoreApplication::translate("PictureFormats", "%1: install %2 to read it")
                                   .arg(format.name, format.package);
    }
    return formats;
}

PictureFormats findPictureFormats()
{
    const QString magick = findImageMagick();
    if (magick.isEmpty())
        return PictureFormats::basic();
    const Result<ProcessOutput> listed =
        runProcess(magick, {QStringLiteral("-list"), QStringLiteral("format")}, ProcessLimits{10000, 10000});
    if (!listed.succeeded())
        return PictureFormats::basic();
    return pictureFormatsFrom(readableMagickFormats(listed.value().standardOutput),
                              [](const QString &program) { return !findTool(program).isEmpty(); });
}

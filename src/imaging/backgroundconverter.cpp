// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/backgroundconverter.h"

#include "base/processrunner.h"
#include "imaging/animationinfo.h"
#include "imaging/imagemagick.h"
#include "imaging/magickpolicy.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

struct PictureSize
{
    QSize size;
    QString error;
};

// The first image's size as shown, without decoding it: EXIF orientations 5 to 8 turn it a quarter.
PictureSize upright(const QString &magick, const QString &sourcePath, const TaskControl &control)
{
    QString output;
    QString errors;
    if (!runProcess(magick,
                    {QStringLiteral("-ping"), magickFirstImage(sourcePath), QStringLiteral("-format"),
                     QStringLiteral("%w %h %[orientation]"), QStringLiteral("info:")},
                    &output, &errors, control.processLimits()))
        return {QSize(), errors.isEmpty() ? QStringLiteral("ImageMagick convert failed.") : errors};
    const QStringList fields = output.split(QLatin1Char(' '));
    QSize size(fields.value(0).toInt(), fields.value(1).toInt());
    static const QStringList quarterTurns = {QStringLiteral("LeftTop"), QStringLiteral("RightTop"),
                                             QStringLiteral("RightBottom"), QStringLiteral("LeftBottom")};
    if (quarterTurns.contains(fields.value(2).trimmed()))
        size.transpose();
    return {size, QString()};
}

} // namespace

bool convertBackground(const QString &sourcePath, const QString &destinationPath, QString *error,
                       const TaskControl &control, const LogSink &log)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };

    const QString magick = findImageMagick();
    if (magick.isEmpty())
        return fail(imageMagickNotFoundMessage());
    const QFileInfo source(sourcePath);
    if (!source.exists())
        return fail(QStringLiteral("File not found: ") + sourcePath);
    if (!source.isFile())
        return fail(QStringLiteral("Not a file: ") + sourcePath);
    if (source.size() == 0)
        return fail(QStringLiteral("The file is empty: ") + sourcePath);

    const PictureSize picture = upright(magick, sourcePath, control);
    if (!picture.error.isEmpty())
        return fail(describePictureFailure(sourcePath, picture.error));
    // A larger picture only costs memory at boot: plymouthd holds it decoded, four bytes a pixel.
    const bool scaleDown =
        picture.size.width() > largestScreen.width() && picture.size.height() > largestScreen.height();

    // Plymouth's script module loads the background as it is: opaque 8-bit RGB, whatever the source was.
    QStringList arguments = {
        magickFirstImage(sourcePath), QStringLiteral("-auto-orient"), QStringLiteral("-background"),
        QStringLiteral("black"),      QStringLiteral("-alpha"),       QStringLiteral("remove"),
        QStringLiteral("-alpha"),     QStringLiteral("off"),
    };
    if (scaleDown)
        arguments << QStringLiteral("-resize")
                  << QStringLiteral("%1x%2^").arg(largestScreen.width()).arg(largestScreen.height());
    arguments << QStringLiteral("-strip") << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("-type")
              << QStringLiteral("TrueColor") << QStringLiteral("-define") << QStringLiteral("png:color-type=2")
              << QStringLiteral("PNG24:") + magickOutputPath(destinationPath);

    // A photo of many megapixels needs more pixel cache than Debian's stock policy allows.
    AnimationInfo still;
    still.canvas = picture.size;
    still.frameCount = 1;
    MagickPolicy policy;
    policy.prepare(magick, still);

    QString output;
    QString errors;
    if (!runProcess(magick, arguments, &output, &errors, control.processLimits(), policy.environment()))
        return fail(errors.isEmpty() ? QStringLiteral("ImageMagick convert failed.")
                                     : describePictureFailure(sourcePath, errors));
    if (scaleDown) {
        const QSize written = QImageReader(destinationPath).size();
        emitLog(log, QStringLiteral("Background scaled down from %1x%2 to %3x%4 to cover a %5x%6 screen.")
                         .arg(picture.size.width())
                         .arg(picture.size.height())
                         .arg(written.width())
                         .arg(written.height())
                         .arg(largestScreen.width())
                         .arg(largestScreen.height()));
    }
    return true;
}

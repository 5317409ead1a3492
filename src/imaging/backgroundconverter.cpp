// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/backgroundconverter.h"

#include "base/diskspace.h"
#include "base/processrunner.h"
#include "imaging/animationinfo.h"
#include "imaging/imagemagick.h"
#include "imaging/losslesspng.h"
#include "imaging/magickpolicy.h"
#include "imaging/pamstream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

struct PictureSize
{
    QSize size;
    QString error;
};

// The first image's size as shown, without decoding it: EXIF orientations 5 to 8 turn it a quarter.
PictureSize upright(const QString &magick, const QString &sourcePath, const TaskControl &control,
                    const MagickPolicy &policy)
{
    const Result<ProcessOutput> ping =
        runProcess(magick,
                   {QStringLiteral("-ping"), magickFirstImage(sourcePath), QStringLiteral("-format"),
                    QStringLiteral("%w %h %[orientation]"), QStringLiteral("info:")},
                   control.processLimits(), policy.environment());
    const QString &errors = ping.value().standardError;
    if (!ping.succeeded())
        return {QSize(), errors.isEmpty()
                             ? describeSilentFailure(
                                   {policy.temporaryFolder()},
                                   QCoreApplication::translate("BackgroundConverter", "ImageMagick convert failed."))
                             : errors};
    const QStringList fields = ping.value().standardOutput.split(QLatin1Char(' '));
    QSize size(fields.value(0).toInt(), fields.value(1).toInt());
    static const QStringList quarterTurns = {QStringLiteral("LeftTop"), QStringLiteral("RightTop"),
                                             QStringLiteral("RightBottom"), QStringLiteral("LeftBottom")};
    if (quarterTurns.contains(fields.value(2).trimmed()))
        size.transpose();
    return {size, QString()};
}

} // namespace

Result<> convertBackground(const QString &sourcePath, const QString &destinationPath, const TaskControl &control,
                           const LogSink &log, bool keepOwnSize)
{
    const auto fail = [&control](const QString &message) { return control.stepFailure(message); };

    const QString magick = findImageMagick();
    if (magick.isEmpty())
        return fail(imageMagickNotFoundMessage());
    const QFileInfo source(sourcePath);
    if (!source.exists())
        return fail(QCoreApplication::translate("BackgroundConverter", "File not found: %1").arg(sourcePath));
    if (!source.isFile())
        return fail(QCoreApplication::translate("BackgroundConverter", "Not a file: %1").arg(sourcePath));
    if (source.size() == 0)
        return fail(QCoreApplication::translate("BackgroundConverter", "The file is empty: %1").arg(sourcePath));

    // Even the size is read with the private temporary folder: some formats are read through files of their own.
    MagickPolicy policy;
    Result<> prepared = policy.prepare(magick, AnimationInfo());
    if (!prepared.succeeded())
        return fail(prepared.error());
    const PictureSize picture = upright(magick, sourcePath, control, policy);
    // Where this conversion writes: a failure about a file there is the folder's, not the picture's. The private
    // temporary folder, made anew for each step, comes after the temporary folder the user knows.
    const auto writtenFolders = [&policy, &destinationPath] {
        return QStringList{QDir::tempPath(), policy.temporaryFolder(), QFileInfo(destinationPath).absolutePath()};
    };
    if (!picture.error.isEmpty())
        return fail(describePictureFailure(sourcePath, picture.error, writtenFolders()));
    // A larger picture only costs memory at boot: plymouthd holds it decoded, four bytes a pixel.
    const bool scaleDown =
        !keepOwnSize && picture.size.width() > largestScreen.width() && picture.size.height() > largestScreen.height();

    // Plymouth's script module loads the background as it is: opaque 8-bit colour, whatever the source was.
    // ImageMagick decodes and we encode (LosslessPng), so the pixels are ImageMagick's and the file is as small as a
    // lossless PNG of them gets.
    QStringList arguments = {
        magickFirstImage(sourcePath), QStringLiteral("-auto-orient"), QStringLiteral("-background"),
        QStringLiteral("black"),      QStringLiteral("-alpha"),       QStringLiteral("remove"),
        QStringLiteral("-alpha"),     QStringLiteral("off"),
    };
    if (scaleDown)
        arguments << QStringLiteral("-resize")
                  << QStringLiteral("%1x%2^").arg(largestScreen.width()).arg(largestScreen.height());
    arguments << QStringLiteral("-strip") << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("-type")
              << QStringLiteral("TrueColor") << QStringLiteral("PAM:-");

    // A photo of many megapixels needs more pixel cache than Debian's stock policy allows.
    AnimationInfo still;
    still.canvas = picture.size;
    still.frameCount = 1;
    prepared = policy.prepare(magick, still);
    if (!prepared.succeeded())
        return fail(prepared.error());

    QImage decoded;
    PamStream stream([&decoded](QImage image) {
        if (decoded.isNull())
            decoded = std::move(image);
        return true;
    });
    const Result<ProcessOutput> conversion = runProcessStreaming(
        magick, arguments, [&stream](QByteArrayView chunk) { return stream.append(chunk); }, control.processLimits(),
        policy.environment());
    const QString &errors = conversion.value().standardError;
    if (!conversion.succeeded())
        return fail(stream.hasFailed() ? stream.error()
                    : errors.isEmpty() ? describeSilentFailure(writtenFolders(), QCoreApplication::translate(
                                                                                     "BackgroundConverter",
                                                                                     "ImageMagick convert failed."))
                                       : describePictureFailure(sourcePath, errors, writtenFolders()));
    if (decoded.isNull() || !stream.isAtPictureBoundary())
        return fail(describeSilentFailure(
            writtenFolders(), QCoreApplication::translate("BackgroundConverter", "ImageMagick convert failed.")));

    const QByteArray png = LosslessPng::encode(decoded, LosslessPng::Alpha::Drop, nullptr, LosslessPng::Picture::Still);
    if (png.isEmpty())
        return fail(QCoreApplication::translate("BackgroundConverter", "Not enough memory to encode the background."));
    // Replaced whole or not at all, and a link at the destination is replaced rather than written through.
    QSaveFile file(destinationPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return fail(withDiskProblem(QCoreApplication::translate("BackgroundConverter", "Cannot write %1: %2")
                                        .arg(destinationPath, file.errorString()),
                                    {QFileInfo(destinationPath).absolutePath()}));
    if (scaleDown) {
        emitLog(log, QCoreApplication::translate("BackgroundConverter",
                                                 "Background scaled down from %1x%2 to %3x%4 to cover a %5x%6 screen.")
                         .arg(picture.size.width())
                         .arg(picture.size.height())
                         .arg(decoded.width())
                         .arg(decoded.height())
                         .arg(largestScreen.width())
                         .arg(largestScreen.height()));
    }
    return Result<>::success();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/backgroundconverter.h"

#include "base/diskspace.h"
#include "base/processrunner.h"
#include "imaging/animationinfo.h"
#include "imaging/imagemagick.h"
#include "imaging/inprocessbackground.h"
#include "imaging/losslesspng.h"
#include "imaging/magickpolicy.h"
#include "imaging/pamstream.h"
#include "imaging/stillresampler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// A converted background, and the size of the picture upright before it was scaled.
struct Converted
{
    QImage picture;
    QSize upright;
};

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

// Whether a picture of the upright size is scaled down to cover largestScreen: a larger one only costs memory at
// boot, where plymouthd holds it decoded, four bytes a pixel.
bool scalesDown(QSize upright, bool keepOwnSize)
{
    return !keepOwnSize && upright.width() > largestScreen.width() && upright.height() > largestScreen.height();
}

// The size ImageMagick's "-resize WxH^" gives: the smallest that covers the screen, proportions kept.
QSize coverSize(QSize upright)
{
    const double scale =
        std::max(double(largestScreen.width()) / upright.width(), double(largestScreen.height()) / upright.height());
    const auto side = [scale](int length) { return std::max(1, int(std::floor(scale * length + 0.5))); };
    return QSize(side(upright.width()), side(upright.height()));
}

// The opaque picture ImageMagick would make, decoded and resized in this process, without the two runs of
// ImageMagick and the pixels piped between them; null when ImageMagick has to decode it. A palette or grey-scale
// picture that has to be scaled is left to ImageMagick too: it resizes those after turning them into colour.
Converted convertInProcess(const QString &sourcePath, bool keepOwnSize)
{
    const InProcessBackground background = decodeBackgroundInProcess(sourcePath);
    const QImage &picture = background.picture;
    if (picture.isNull())
        return {};
    const bool scaleDown = scalesDown(picture.size(), keepOwnSize);
    if (scaleDown && background.heldAsPalette)
        return {};
    const QSize size = scaleDown ? coverSize(picture.size()) : picture.size();
    return {flattenAndResizeStill(picture, size, stillFilterFor(picture.size(), size, background.heldAsPalette)),
            picture.size()};
}

// The picture as ImageMagick converts it, or the reason it could not, in the user's words.
Result<Converted> convertWithImageMagick(const QString &magick, const QString &sourcePath,
                                         const QString &destinationPath, const TaskControl &control, bool keepOwnSize)
{
    const auto fail = [&control](const QString &message) { return Result<Converted>(control.stepFailure(message)); };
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
    const bool scaleDown = scalesDown(picture.size, keepOwnSize);

    // Plymouth's script module loads the background as it is: opaque 8-bit colour, whatever the source was.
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
    return Result<Converted>::success({decoded, picture.size});
}

// A full disk can leave a file short without the write noticing; read back, it must be the bytes written.
bool holdsExactly(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

} // namespace

Result<QImage> convertBackground(const QString &sourcePath, const QString &destinationPath, const TaskControl &control,
                                 const LogSink &log, bool keepOwnSize)
{
    const auto fail = [&control](const QString &message) { return Result<QImage>(control.stepFailure(message)); };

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

    const QString cancelled =
        QCoreApplication::translate("BackgroundConverter", "Cancelled: %1 was not converted.").arg(sourcePath);
    if (control.isCancelled())
        return fail(cancelled);
    // ImageMagick decodes what cannot be decoded here to the same pixels; the file is then ours to encode
    // (LosslessPng), as small as a lossless PNG of those pixels gets.
    Converted converted = convertInProcess(sourcePath, keepOwnSize);
    if (converted.picture.isNull()) {
        Result<Converted> magickConverted =
            convertWithImageMagick(magick, sourcePath, destinationPath, control, keepOwnSize);
        if (!magickConverted.succeeded())
            return Result<QImage>(magickConverted.status());
        converted = std::move(magickConverted).value();
    }
    if (control.isCancelled())
        return fail(cancelled);

    const QByteArray png =
        LosslessPng::encode(converted.picture, LosslessPng::Alpha::Drop, nullptr, LosslessPng::Picture::Still);
    if (png.isEmpty())
        return fail(QCoreApplication::translate("BackgroundConverter", "Not enough memory to encode the background."));
    // Replaced whole or not at all, and a link at the destination is replaced rather than written through.
    QSaveFile file(destinationPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return fail(withDiskProblem(QCoreApplication::translate("BackgroundConverter", "Cannot write %1: %2")
                                        .arg(destinationPath, file.errorString()),
                                    {QFileInfo(destinationPath).absolutePath()}));
    if (!holdsExactly(destinationPath, png))
        return fail(
            withDiskProblem(QCoreApplication::translate("BackgroundConverter",
                                                        "Write failed: %1 is empty or damaged (is the disk full?)")
                                .arg(destinationPath),
                            {QFileInfo(destinationPath).absolutePath()}));
    const QSize &written = converted.picture.size();
    if (written != converted.upright) {
        emitLog(log, QCoreApplication::translate("BackgroundConverter",
                                                 "Background scaled down from %1x%2 to %3x%4 to cover a %5x%6 screen.")
                         .arg(converted.upright.width())
                         .arg(converted.upright.height())
                         .arg(written.width())
                         .arg(written.height())
                         .arg(largestScreen.width())
                         .arg(largestScreen.height()));
    }
    return Result<QImage>::success(converted.picture);
}

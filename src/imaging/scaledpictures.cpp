// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/scaledpictures.h"

#include "imaging/animationinfo.h"
#include "imaging/libavanimation.h"

#include <QCoreApplication>
#include <QImageIOHandler>
#include <QImageReader>

namespace {

bool turnsSideways(const QImageReader &reader)
{
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

QSize atLeastOnePixel(const QSize &size)
{
    return size.expandedTo(QSize(1, 1));
}

} // namespace

QSize scaledReadSize(const QImageReader &reader, const QSize &bound)
{
    const QSize stored = reader.size();
    if (stored.isEmpty() || bound.isEmpty())
        return QSize();
    // The scaled size is the stored picture's; the orientation turns it afterwards.
    const bool sideways = turnsSideways(reader);
    const QSize upright = sideways ? stored.transposed() : stored;
    const QSize shown = upright.width() <= bound.width() && upright.height() <= bound.height()
                            ? upright
                            : atLeastOnePixel(upright.scaled(bound, Qt::KeepAspectRatio));
    return sideways ? shown.transposed() : shown;
}

QSize uprightPictureSize(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return QSize();
    return turnsSideways(reader) ? stored.transposed() : stored;
}

Result<QImage> readScaledPicture(const QString &path, const QSize &bound)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize scaled = scaledReadSize(reader, bound);
    if (!scaled.isValid()) {
        // A header that says no size is read as it is only when it is small enough to hold: a reader that cannot
        // scale would otherwise decode any size.
        return Result<QImage>::failure(
            reader.canRead() ? QCoreApplication::translate("ScaledPictures", "The picture does not say its size.")
                             : reader.errorString());
    }
    reader.setScaledSize(scaled);
    QImage picture = reader.read();
    if (picture.isNull())
        return Result<QImage>::failure(reader.errorString());
    return Result<QImage>::success(picture);
}

Result<ScaledFrames> readScaledFrames(const QString &path, const std::function<QSize(const QSize &)> &fit,
                                      int mostFrames, qint64 mostBytes, const std::atomic_bool &cancelled)
{
    ScaledFrames read;
    qint64 bytes = 0;
    // A frame beyond the most is decoded but not kept, so that a file of exactly that many frames is not called cut.
    const auto keep = [&](const QImage &frame) {
        if (read.frames.size() >= mostFrames || bytes + frame.sizeInBytes() > mostBytes) {
            read.cut = true;
            return false;
        }
        read.frames << frame;
        bytes += frame.sizeInBytes();
        return !cancelled;
    };

    if (LibavAnimation::isAvailable() && probeAnimation(path).isApng) {
        // Each frame comes at the canvas's size and goes once it is scaled: one at a time is ever held whole.
        const Result<int> decoded =
            LibavAnimation::decode(path, LibavAnimation::Container::Apng, [&](const QImage &frame) {
                if (read.frameSize.isEmpty())
                    read.frameSize = frame.size();
                return keep(
                    frame.scaled(atLeastOnePixel(fit(frame.size())), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            });
        if (cancelled)
            return Result<ScaledFrames>(Result<>::cancellation(), read);
        if (decoded.failed() && !read.cut)
            return Result<ScaledFrames>(Result<>::failure(decoded.error()), read);
        return Result<ScaledFrames>::success(read);
    }

    QImageReader reader(path);
    reader.setAutoTransform(true);
    read.frameSize = uprightPictureSize(path);
    if (read.frameSize.isEmpty())
        return Result<ScaledFrames>::failure(
            reader.canRead() ? QCoreApplication::translate("ScaledPictures", "The picture does not say its size.")
                             : reader.errorString());
    const QSize scaled = atLeastOnePixel(fit(read.frameSize));
    reader.setScaledSize(turnsSideways(reader) ? scaled.transposed() : scaled);
    while (!cancelled && (read.frames.isEmpty() || reader.canRead())) {
        const QImage frame = reader.read();
        if (frame.isNull()) {
            // A damaged frame ends the animation: what came before it plays.
            if (read.frames.isEmpty())
                return Result<ScaledFrames>::failure(reader.errorString());
            break;
        }
        if (!keep(frame))
            break;
    }
    if (cancelled)
        return Result<ScaledFrames>(Result<>::cancellation(), read);
    return Result<ScaledFrames>::success(read);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/framedecodejob.h"

#include <QImageReader>

#include <cmath>

namespace {

// Plymouth draws the file as it is, so no orientation tag is applied.
QImage decodeScaledTo(const QString &path, const std::function<QSize(const QSize &)> &sizeFor, QSize *originalSize)
{
    *originalSize = QSize();
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    // An unreadable file leaves originalSize invalid and gives a null image, which run() still
    // delivers.
    if (image.isNull())
        return QImage();
    *originalSize = image.size();
    const QSize size = sizeFor(image.size());
    // The same smooth scaling the still preview gets, so frame 0 looks like preview.png scaled to fit.
    const QImage scaled =
        size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QSize scaledFrameSize(const QSize &original, qreal scaleX, qreal scaleY)
{
    // Rounding goes to the nearest pixel, halves away from zero: 3 at 0.5 is 1.5 and becomes 2. A
    // side of 4 at 0.1 rounds to 0 and is raised to 1, since an image scaled to a zero side would
    // be null.
    return QSize(qMax(1, int(std::lround(original.width() * scaleX))),
                 qMax(1, int(std::lround(original.height() * scaleY))));
}

void FrameDecodeJob::run(const std::atomic_bool &cancelled, const Delivery &deliver) const
{
    QSize originalSize;
    if (cancelled)
        return;
    const QImage background = decodeScaledTo(
        backgroundPath, [this](const QSize &) { return backgroundSize; }, &originalSize);
    deliver(backgroundIndex, background, originalSize);

    for (const int index : order) {
        // Checked between pictures only, so a decode already under way when the flag is set is
        // still finished and delivered.
        if (cancelled)
            return;
        // An index outside framePaths yields an empty path, hence a null image rather than an
        // out-of-range access.
        const QImage frame = decodeScaledTo(
            framePaths.value(index),
            [this](const QSize &original) { return scaledFrameSize(original, scaleX, scaleY); }, &originalSize);
        deliver(index, frame, originalSize);
    }
}

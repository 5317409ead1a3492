// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/framedecodejob.h"

#include <QHash>
#include <QImageReader>
#include <QPainter>

#include <sys/mman.h>

#include <cmath>
#include <cstring>

namespace {

void unmapImage(void *info)
{
    auto *mapping = static_cast<std::pair<void *, size_t> *>(info);
    munmap(mapping->first, mapping->second);
    delete mapping;
}

// A kept frame lives in a mapping of its own. From malloc, hundreds of frames freed on the GUI thread after a
// decoder thread allocated them stay resident in that thread's arena; an unmapped frame is given back to the
// system at once, so stopping the animation really frees the memory.
QImage keptCopy(const QImage &image)
{
    const size_t bytes = size_t(image.sizeInBytes());
    void *memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return image;
    std::memcpy(memory, image.constBits(), bytes);
    QImage kept(static_cast<uchar *>(memory), image.width(), image.height(), image.bytesPerLine(), image.format(),
                unmapImage, new std::pair<void *, size_t>(memory, bytes));
    return kept;
}

// Plymouth draws the file as it is, so no orientation tag is applied.
QImage decodeScaledTo(const QString &path, const std::function<QSize(const QSize &)> &sizeFor, QSize *originalSize)
{
    *originalSize = QSize();
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    *originalSize = image.size();
    const QSize size = sizeFor(image.size());
    // The same smooth scaling the still preview gets, so frame 0 looks like preview.png scaled to fit.
    const QImage scaled =
        size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return keptCopy(scaled.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

QSize scaledFrameSize(const QSize &original, qreal scaleX, qreal scaleY)
{
    return QSize(qMax(1, int(std::lround(original.width() * scaleX))),
                 qMax(1, int(std::lround(original.height() * scaleY))));
}

QImage FrameDecodeJob::screensPicture() const
{
    QImage picture(backgroundSize, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QSize originalSize;
    const QImage background = decodeScaledTo(
        backgroundPath, [](const QSize &original) { return original; }, &originalSize);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qsizetype i = 0; i < screens.size(); ++i) {
        painter.setClipRect(screens.at(i));
        painter.fillRect(screens.at(i), Qt::black);
        if (!background.isNull())
            painter.drawImage(screenBackgrounds.value(i), background);
    }
    painter.end();
    return keptCopy(picture);
}

void FrameDecodeJob::run(const std::atomic_bool &cancelled, const Delivery &deliver) const
{
    QSize originalSize;
    if (cancelled)
        return;
    if (screens.isEmpty()) {
        const QImage background = decodeScaledTo(
            backgroundPath, [this](const QSize &) { return backgroundSize; }, &originalSize);
        deliver(backgroundIndex, background, originalSize);
    } else {
        deliver(backgroundIndex, screensPicture(), originalSize);
    }

    // Frames that repeat an earlier one name the same file; as in Plymouth, they share one decoded picture.
    QHash<QString, std::pair<QImage, QSize>> decoded;
    for (const int index : order) {
        if (cancelled)
            return;
        const QString path = framePaths.value(index);
        auto known = decoded.constFind(path);
        if (known == decoded.constEnd()) {
            const QImage frame = decodeScaledTo(
                path, [this](const QSize &original) { return scaledFrameSize(original, scaleX, scaleY); },
                &originalSize);
            known = decoded.insert(path, {frame, originalSize});
        }
        deliver(index, known->first, known->second);
    }
}

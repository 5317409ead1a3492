// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationinfo.h"

#include "imaging/chunkedfile.h"
#include "imaging/giflayout.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QRect>
#include <QtEndian>

#include <limits>

namespace {

int clampToInt(quint64 value)
{
    return value > quint64(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(value);
}

bool startsWith(ChunkedFile &file, qint64 offset, const QByteArray &bytes)
{
    const uchar *read = file.at(offset, bytes.size());
    return read && QByteArray::fromRawData(reinterpret_cast<const char *>(read), bytes.size()) == bytes;
}

bool isChunkName(const QByteArray &name)
{
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

// Walks every chunk of a PNG. An APNG announces itself with "acTL" before its first IDAT (Qt and ImageMagick 6
// would otherwise both see a still picture) and its number of frames there; each frame has an fcTL chunk.
void readPng(ChunkedFile &file, AnimationInfo &info)
{
    qint64 position = 8;
    bool seenImageData = false;
    quint64 announced = 0;
    quint64 controls = 0;
    bool ended = false;
    while (const uchar *header = file.at(position, 8)) {
        const quint32 length = qFromBigEndian<quint32>(header);
        const QByteArray type(reinterpret_cast<const char *>(header) + 4, 4);
        const qint64 data = position + 8;
        // Decoders differ on a chunk with a name no PNG may hold: ffmpeg stops at it, ImageMagick reads on.
        if (!isChunkName(type)) {
            info.damage =
                QCoreApplication::translate("AnimationInfo", "the chunk at byte %1 is not a PNG chunk.").arg(position);
            return;
        }
        if (!file.has(data, qint64(length) + 4))
            break;
        if (type == "IHDR" && length >= 8) {
            const uchar *size = file.at(data, 8);
            if (!size)
                break;
            info.canvas =
                QSize(clampToInt(qFromBigEndian<quint32>(size)), clampToInt(qFromBigEndian<quint32>(size + 4)));
        } else if (type == "acTL" && length >= 8 && !seenImageData) {
            const uchar *control = file.at(data, 4);
            if (!control)
                break;
            info.isApng = true;
            announced = qFromBigEndian<quint32>(control);
        } else if (type == "fcTL") {
            ++controls;
        } else if (type == "IDAT") {
            seenImageData = true;
        } else if (type == "IEND") {
            ended = true;
            break;
        }
        position = data + qint64(length) + 4;
    }
    if (!info.canvas.isValid())
        return;
    if (!info.isApng) {
        info.frameCount = 1;
        info.declaresFrameCount = ended;
        return;
    }
    info.frameCount = clampToInt(qMax(announced, controls));
    info.declaredMostFrames = clampToInt(announced);
    if (announced != controls) {
        info.damage = QCoreApplication::translate("AnimationInfo", "it announces %1 frames but holds %2.")
                          .arg(announced)
                          .arg(controls);
        return;
    }
    info.declaresFrameCount = ended;
}

// The canvas of an extended WebP (VP8X) and its ANMF chunks, one a frame. A simple WebP is a still whose size Qt
// reads.
bool readWebp(ChunkedFile &file, AnimationInfo &info)
{
    qint64 position = 12;
    bool extended = false;
    bool animated = false;
    quint64 frames = 0;
    bool whole = true;
    // To the end of the file, whatever the RIFF header says its size is: ImageMagick's own writer puts more after
    // it, and a size that is off must not hide frames from the count.
    while (const uchar *header = file.at(position, 8)) {
        const QByteArray type(reinterpret_cast<const char *>(header), 4);
        const quint32 size = qFromLittleEndian<quint32>(header + 4);
        const qint64 data = position + 8;
        if (!file.has(data, size)) {
            whole = false;
            break;
        }
        if (type == "VP8X" && size >= 10) {
            const uchar *canvas = file.at(data, 10);
            if (!canvas)
                break;
            extended = true;
            animated = canvas[0] & 0x02;
            const auto read24 = [](const uchar *bytes) {
                return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16;
            };
            info.canvas = QSize(int(read24(canvas + 4)) + 1, int(read24(canvas + 7)) + 1);
        } else if (type == "ANMF") {
            ++frames;
        }
        position = data + qint64(size) + (size & 1);
    }
    if (!extended)
        return false;
    if (animated || frames > 0) {
        info.frameCount = clampToInt(frames);
        info.declaresFrameCount = whole && frames > 0;
        if (animated && frames == 0 && whole)
            info.damage =
                QCoreApplication::translate("AnimationInfo", "it is marked as an animation but holds no frame.");
    } else {
        info.frameCount = 1;
    }
    return true;
}

// A GIF's frames are its image blocks; the canvas is its logical screen, widened to every frame placed beyond it.
bool readGif(const QString &path, AnimationInfo &info)
{
    const GifLayout layout = readGifLayout(path);
    // Not one image block could be read: the file is no GIF a decoder would decode, and the decoder says why.
    if (layout.frames.isEmpty())
        return false;
    QRect extent(QPoint(0, 0), layout.screen);
    for (const GifLayout::Frame &frame : layout.frames)
        extent = extent.united(QRect(QPoint(0, 0), QSize(frame.rect.right() + 1, frame.rect.bottom() + 1)));
    info.canvas = extent.size();
    info.frameCount = int(layout.frames.size());
    info.declaresFrameCount = layout.isValid;
    return true;
}

} // namespace

qint64 AnimationInfo::decodedBytes() const
{
    if (!canvas.isValid() || frameCount <= 0)
        return 0;
    const double bytes = double(canvas.width()) * canvas.height() * frameCount * 4;
    return bytes >= double(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(bytes);
}

AnimationInfo probeAnimation(const QString &path)
{
    AnimationInfo info;
    {
        // In chunks: the probe runs on the window's thread and walks only the chunks' headers, and an APNG or WebP
        // of many thousand frames has as many chunks to walk.
        ChunkedFile file(path, 256 * 1024);
        const auto changed = [&file, &info] {
            if (file.changed()) {
                info = AnimationInfo();
                info.damage = file.errorString();
            }
            return info;
        };
        if (startsWith(file, 0, QByteArray("\x89PNG\r\n\x1a\n", 8))) {
            readPng(file, info);
            return changed();
        }
        if (startsWith(file, 0, "RIFF") && startsWith(file, 8, "WEBP") && readWebp(file, info))
            return changed();
        if (file.changed())
            return changed();
        if ((startsWith(file, 0, "GIF87a") || startsWith(file, 0, "GIF89a")) && readGif(path, info))
            return info;
    }

    // Anything else, a still WebP among them: Qt's readers tell the size without decoding.
    QImageReader reader(path);
    if (!reader.canRead())
        return info;
    info.canvas = reader.size();
    info.frameCount = reader.imageCount();
    if (info.frameCount <= 0 && info.canvas.isValid())
        info.frameCount = 1;
    return info;
}

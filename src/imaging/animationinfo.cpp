// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationinfo.h"

#include "imaging/giflayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QRect>
#include <QtEndian>

#include <limits>

namespace {

int clampToInt(quint64 value)
{
    return value > quint64(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(value);
}

// The file's bytes, mapped: an APNG or WebP of many thousand frames has as many chunks to walk.
class MappedFile
{
public:
    explicit MappedFile(const QString &path) : m_file(path)
    {
        if (m_file.open(QIODevice::ReadOnly) && m_file.size() > 0)
            m_data = m_file.map(0, m_file.size());
        m_size = m_data ? m_file.size() : 0;
    }

    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= m_size && count <= m_size - at; }
    const uchar *at(qint64 offset) const { return m_data + offset; }
    qint64 size() const { return m_size; }
    bool startsWith(const QByteArray &bytes) const
    {
        return has(0, bytes.size()) &&
               QByteArray::fromRawData(reinterpret_cast<const char *>(m_data), bytes.size()) == bytes;
    }
    QByteArray bytes(qint64 offset, qint64 count) const
    {
        return QByteArray(reinterpret_cast<const char *>(m_data + offset), count);
    }

private:
    QFile m_file;
    uchar *m_data = nullptr;
    qint64 m_size = 0;
};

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
void readPng(const MappedFile &file, AnimationInfo &info)
{
    qint64 position = 8;
    bool seenImageData = false;
    quint64 announced = 0;
    quint64 controls = 0;
    bool ended = false;
    while (file.has(position, 8)) {
        const quint32 length = qFromBigEndian<quint32>(file.at(position));
        const QByteArray type = file.bytes(position + 4, 4);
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
            info.canvas = QSize(clampToInt(qFromBigEndian<quint32>(file.at(data))),
                                clampToInt(qFromBigEndian<quint32>(file.at(data + 4))));
        } else if (type == "acTL" && length >= 8 && !seenImageData) {
            info.isApng = true;
            announced = qFromBigEndian<quint32>(file.at(data));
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
bool readWebp(const MappedFile &file, AnimationInfo &info)
{
    qint64 position = 12;
    bool extended = false;
    bool animated = false;
    quint64 frames = 0;
    bool whole = true;
    // To the end of the file, whatever the RIFF header says its size is: ImageMagick's own writer puts more after
    // it, and a size that is off must not hide frames from the count.
    while (file.has(position, 8)) {
        const QByteArray type = file.bytes(position, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.at(position + 4));
        const qint64 data = position + 8;
        if (!file.has(data, size)) {
            whole = false;
            break;
        }
        if (type == "VP8X" && size >= 10) {
            extended = true;
            animated = file.at(data)[0] & 0x02;
            const auto read24 = [&file](qint64 at) {
                const uchar *bytes = file.at(at);
                return quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16;
            };
            info.canvas = QSize(int(read24(data + 4)) + 1, int(read24(data + 7)) + 1);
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
        const MappedFile file(path);
        if (file.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8))) {
            readPng(file, info);
            return info;
        }
        if (file.startsWith("RIFF") && file.has(8, 4) && file.bytes(8, 4) == "WEBP" && readWebp(file, info))
            return info;
        if ((file.startsWith("GIF87a") || file.startsWith("GIF89a")) && readGif(path, info))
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/framedelays.h"

#include "imaging/animationinfo.h"
#include "imaging/chunkedfile.h"

#include <QtEndian>

#include <algorithm>
#include <optional>

namespace {

constexpr int browserMinimumDelayMs = 11;
constexpr int browserDefaultDelayMs = 100;

// Every read either yields all the bytes asked for or marks the file as cut short, so a truncated file gives no
// delays rather than a list that does not match the frames ImageMagick finds; so does a file that changes while it
// is read. It reads the file a chunk at a time: a GIF's sub-blocks are a few hundred bytes each, and a read and a
// seek of the file for each cost more than the frames' decoding.
class ByteReader
{
public:
    explicit ByteReader(ChunkedFile &file) : m_file(file) {}

    QByteArray read(qint64 size)
    {
        const qint64 available = qBound<qint64>(0, size, m_file.size() - m_position);
        if (available != size)
            m_truncated = true;
        const uchar *bytes = m_file.at(m_position, available);
        if (!bytes) {
            m_truncated = true;
            return QByteArray();
        }
        m_position += available;
        return QByteArray(reinterpret_cast<const char *>(bytes), available);
    }
    std::optional<uchar> byte()
    {
        const uchar *bytes = m_position < m_file.size() ? m_file.at(m_position, 1) : nullptr;
        if (!bytes) {
            m_truncated = true;
            return std::nullopt;
        }
        ++m_position;
        return *bytes;
    }
    void skip(qint64 size)
    {
        if (size < 0 || size > m_file.size() - m_position)
            m_truncated = true;
        else
            m_position += size;
    }
    void moveTo(qint64 position) { m_position = qBound<qint64>(0, position, m_file.size()); }
    bool atEnd() const { return m_position >= m_file.size(); }
    bool truncated() const { return m_truncated; }

private:
    ChunkedFile &m_file;
    qint64 m_position = 0;
    bool m_truncated = false;
};

quint16 littleEndian16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

quint32 littleEndian24(const QByteArray &bytes, int at)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData() + at);
    return quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16;
}

quint32 bigEndian32(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

quint16 bigEndian16(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar *>(bytes.constData() + at));
}

// Skips a chain of GIF data sub-blocks, each led by its length, up to the empty one that ends it.
void skipSubBlocks(ByteReader &reader)
{
    while (!reader.truncated()) {
        const std::optional<uchar> length = reader.byte();
        if (!length || *length == 0)
            return;
        reader.skip(*length);
    }
}

// One frame per image descriptor, each taking the delay of the graphic control extension before it (hundredths of a
// second); an image without one has none.
QList<int> gifDelays(ByteReader &reader)
{
    const QByteArray screen = reader.read(7);
    if (reader.truncated())
        return {};
    const uchar flags = uchar(screen.at(4));
    if (flags & 0x80)
        reader.skip(3 << ((flags & 0x07) + 1));

    QList<int> delays;
    int pendingDelay = 0;
    while (!reader.truncated()) {
        const std::optional<uchar> introducer = reader.byte();
        if (!introducer)
            break;
        if (*introducer == 0x3B)
            return delays;
        if (*introducer == 0x21) {
            const std::optional<uchar> label = reader.byte();
            if (label == 0xF9) {
                const QByteArray control = reader.read(5);
                if (reader.truncated() || uchar(control.at(0)) < 4)
                    break;
                pendingDelay = littleEndian16(control, 2) * 10;
                reader.skip(uchar(control.at(0)) - 4);
            }
            skipSubBlocks(reader);
        } else if (*introducer == 0x2C) {
            const QByteArray descriptor = reader.read(9);
            if (reader.truncated())
                break;
            const uchar imageFlags = uchar(descriptor.at(8));
            if (imageFlags & 0x80)
                reader.skip(3 << ((imageFlags & 0x07) + 1));
            reader.skip(1); // the LZW code size
            skipSubBlocks(reader);
            delays << pendingDelay;
            pendingDelay = 0;
        } else {
            break;
        }
    }
    // Decoders stop at the end of the data even without a trailer, and so does ImageMagick.
    return reader.truncated() ? QList<int>() : delays;
}

// One frame per ANMF chunk; its 24-bit duration is in milliseconds. A still WebP has none.
QList<int> webpDelays(ByteReader &reader)
{
    QList<int> delays;
    while (!reader.atEnd() && !reader.truncated()) {
        const QByteArray header = reader.read(8);
        if (reader.truncated())
            break;
        const quint32 size = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(header.constData() + 4));
        const qint64 padded = qint64(size) + (size & 1);
        if (header.startsWith("ANMF") && size >= 16) {
            const QByteArray frame = reader.read(16);
            delays << int(littleEndian24(frame, 12));
            reader.skip(padded - 16);
        } else {
            reader.skip(padded);
        }
    }
    return reader.truncated() ? QList<int>() : delays;
}

// One frame per fcTL chunk, its delay a fraction of a second (a denominator of 0 means hundredths). By the APNG
// rules the default image is a frame only when an fcTL comes before it; should ImageMagick count the frames
// otherwise, the writer sees that the counts differ.
QList<int> apngDelays(ByteReader &reader)
{
    QList<int> delays;
    bool animated = false;
    while (!reader.truncated()) {
        const QByteArray header = reader.read(8);
        if (reader.truncated())
            break;
        const quint32 length = bigEndian32(header, 0);
        const QByteArray type = header.mid(4, 4);
        if (type == "acTL")
            animated = true;
        if (type == "fcTL" && length >= 26) {
            const QByteArray control = reader.read(26);
            const int numerator = bigEndian16(control, 20);
            const int denominator = bigEndian16(control, 22) == 0 ? 100 : bigEndian16(control, 22);
            delays << int((qint64(numerator) * 1000 + denominator / 2) / denominator);
            reader.skip(qint64(length) - 26 + 4);
        } else {
            reader.skip(qint64(length) + 4);
        }
        if (type == "IEND")
            return animated ? delays : QList<int>();
    }
    return {};
}

} // namespace

QList<int> readFrameDelays(const QString &animationPath)
{
    ChunkedFile file(animationPath, 256 * 1024);
    if (!file.isOpen())
        return {};
    ByteReader reader(file);
    const QByteArray signature = reader.read(8);
    if (signature == QByteArray("\x89PNG\r\n\x1a\n", 8))
        return apngDelays(reader);
    if (signature.startsWith("GIF87a") || signature.startsWith("GIF89a")) {
        reader.moveTo(6);
        return gifDelays(reader);
    }
    if (signature.startsWith("RIFF") && reader.read(4) == "WEBP")
        return webpDelays(reader);
    return {};
}

int playedFrameDelay(int delayMs)
{
    return delayMs < browserMinimumDelayMs ? browserDefaultDelayMs : delayMs;
}

bool carriesOwnTiming(const QList<int> &delays)
{
    return delays.size() >= 2 && std::any_of(delays.cbegin(), delays.cend(), [](int delay) { return delay > 0; });
}

QList<int> extractedFrameDelays(const QString &animationPath, int extractedFrameCount)
{
    const QList<int> delays = readFrameDelays(animationPath);
    if (delays.isEmpty() || extractedFrameCount <= 0)
        return {};
    QList<int> played;
    played.reserve(extractedFrameCount);
    if (delays.size() == extractedFrameCount) {
        for (const int delay : delays)
            played << playedFrameDelay(delay);
        return played;
    }
    if (!probeAnimation(animationPath).isApng)
        return {};
    qint64 length = 0;
    for (const int delay : delays)
        length += playedFrameDelay(delay);
    // Each frame ends at its share of the length, rounded, so the rounding never adds up along the loop.
    qint64 previousEnd = 0;
    for (qint64 frame = 1; frame <= extractedFrameCount; ++frame) {
        const qint64 end = (frame * length + extractedFrameCount / 2) / extractedFrameCount;
        played << int(end - previousEnd);
        previousEnd = end;
    }
    return played;
}

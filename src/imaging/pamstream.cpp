// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/pamstream.h"

#include <cstring>
#include <limits>

namespace {

// The longest header ffmpeg or ImageMagick write is about 80 bytes; anything far longer is not a PAM stream.
constexpr qsizetype longestHeader = 4096;
// QImage cannot hold more than 2^31 bytes a picture.
constexpr qint64 largestPicture = std::numeric_limits<int>::max();

// Tells whether the last sample of each pixel is alpha. parseHeader() has already matched the type
// to its depth, so the answer agrees with the sample count.
bool hasAlpha(const QByteArray &tupleType)
{
    return tupleType.endsWith("_ALPHA");
}

} // namespace

PamStream::PamStream(PictureHandler handler) : m_handler(std::move(handler)) {}

// Returns false so that a caller can fail and return in one statement. The first message is kept,
// and an empty one, as finishPicture() passes when the handler stops the stream, leaves error()
// empty.
bool PamStream::fail(const QString &message)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = message;
    return false;
}

// Alternates between collecting a header and filling a picture. The state lives in the members, so
// a piece may end anywhere, even inside the end marker, and one piece may hold several pictures.
bool PamStream::append(QByteArrayView bytes)
{
    if (m_failed)
        return false;
    while (!bytes.isEmpty()) {
        if (!m_inPicture) {
            // Headers are short; collect one up to its end marker before reading its fields.
            const qsizetype before = m_header.size();
            // Copies a bounded part only, since the piece may be mostly samples. The marker is
            // then sought in everything collected so far, which finds one split between two
            // pieces.
            m_header.append(bytes.first(qMin(bytes.size(), longestHeader)));
            const qsizetype end = m_header.indexOf("ENDHDR\n");
            if (end < 0) {
                if (m_header.size() >= longestHeader)
                    return fail(tr("The decoder wrote no picture header the program understands."));
                bytes = bytes.sliced(m_header.size() - before);
                continue;
            }
            const qsizetype headerEnd = end + qsizetype(sizeof("ENDHDR\n") - 1);
            // Only what this piece added to the header is dropped from it: with 60 bytes held
            // before and the header ending at 67, 7 bytes go and the samples start right after.
            bytes = bytes.sliced(headerEnd - before);
            m_header.truncate(headerEnd);
            if (!parseHeader() || !startPicture())
                return false;
            // isAtPictureBoundary() takes a header that is not empty for a picture that has begun.
            m_header.clear();
            continue;
        }
        // Stops at the picture's end; what is left of the piece begins the next header.
        const qsizetype take = qMin(bytes.size(), m_needed - m_filled);
        // Null samples mean that startPicture() chose to fill the picture directly.
        char *target = m_samples.isNull() ? reinterpret_cast<char *>(m_picture.bits()) : m_samples.data();
        std::memcpy(target + m_filled, bytes.data(), size_t(take));
        m_filled += take;
        bytes = bytes.sliced(take);
        if (m_filled == m_needed && !finishPicture())
            return false;
    }
    return true;
}

// A stream that delivered no bytes passes too; pictureCount() tells that case apart.
bool PamStream::isAtPictureBoundary() const
{
    return !m_failed && !m_inPicture && m_header.isEmpty();
}

bool PamStream::parseHeader()
{
    const QList<QByteArray> lines = m_header.split('\n');
    if (lines.isEmpty() || lines.first() != "P7")
        return fail(tr("The decoder wrote no picture header the program understands."));
    // Forgets the previous picture's fields, so a header that lacks WIDTH leaves 0 and is refused
    // below instead of reusing the old size.
    m_width = m_height = m_depth = m_maxValue = 0;
    m_tupleType.clear();
    for (const QByteArray &rawLine : lines.mid(1)) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line == "ENDHDR")
            continue;
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
        bool ok = true;
        if (key == "WIDTH")
            m_width = value.toInt(&ok);
        else if (key == "HEIGHT")
            m_height = value.toInt(&ok);
        else if (key == "DEPTH")
            m_depth = value.toInt(&ok);
        else if (key == "MAXVAL")
            m_maxValue = value.toInt(&ok);
        else if (key == "TUPLTYPE")
            m_tupleType = value;
        if (!ok)
            return fail(tr("The decoder wrote a malformed picture header."));
    }
    // A header may leave out the tuple type; the depth then stands in for it, 2 giving
    // GRAYSCALE_ALPHA. Any depth outside 1 to 4 leaves the type empty and is refused below.
    if (m_tupleType.isEmpty()) {
        static const char *const byDepth[] = {"", "GRAYSCALE", "GRAYSCALE_ALPHA", "RGB", "RGB_ALPHA"};
        if (m_depth >= 1 && m_depth <= 4)
            m_tupleType = byDepth[m_depth];
    }
    // Type and depth must agree because finishPicture() finds its samples from both: RGB with a
    // depth of 1 would make it read beyond the buffer.
    const bool known = (m_tupleType == "RGB_ALPHA" && m_depth == 4) || (m_tupleType == "RGB" && m_depth == 3) ||
                       ((m_tupleType == "GRAYSCALE" || m_tupleType == "BLACKANDWHITE") && m_depth == 1) ||
                       ((m_tupleType == "GRAYSCALE_ALPHA" || m_tupleType == "BLACKANDWHITE_ALPHA") && m_depth == 2);
    if (m_width <= 0 || m_height <= 0 || m_maxValue <= 0 || m_maxValue > 65535 || !known)
        return fail(tr("The decoder wrote a picture of a kind the program cannot read (%1, depth %2).")
                        .arg(QString::fromLatin1(m_tupleType))
                        .arg(m_depth));
    return true;
}

bool PamStream::startPicture()
{
    // A MAXVAL above 255 takes two bytes a sample, so an RGB_ALPHA pixel then needs 4 x 2 = 8
    // bytes.
    const qint64 bytesPerSample = m_maxValue > 255 ? 2 : 1;
    const qint64 sampleBytes = qint64(m_width) * m_height * m_depth * bytesPerSample;
    if (qint64(m_width) * m_height * 4 > largestPicture || sampleBytes > largestPicture)
        return fail(tr("The animation's pictures are too large to hold (%1x%2).").arg(m_width).arg(m_height));

    m_picture = QImage(m_width, m_height, QImage::Format_RGBA8888);
    if (m_picture.isNull())
        return fail(tr("Not enough memory for a %1x%2 picture.").arg(m_width).arg(m_height));
    // Stays null for a direct picture, which is how append() and finishPicture() recognise one.
    m_samples = QByteArray();
    // RGBA at 8 bits is already what QImage holds, row after row without padding (4 bytes a pixel keeps every row
    // aligned), so the bytes go straight into the picture.
    const bool direct = m_tupleType == "RGB_ALPHA" && bytesPerSample == 1 && m_maxValue == 255 &&
                        m_picture.bytesPerLine() == qsizetype(m_width) * 4;
    if (!direct) {
        // Can start uninitialized: finishPicture() reads it only after append() has filled all of
        // m_needed.
        m_samples = QByteArray(qsizetype(sampleBytes), Qt::Uninitialized);
        if (m_samples.size() != sampleBytes)
            return fail(tr("Not enough memory for a %1x%2 picture.").arg(m_width).arg(m_height));
    }
    m_needed = qsizetype(sampleBytes);
    m_filled = 0;
    m_inPicture = true;
    return true;
}

// Converts the collected samples to RGBA where needed, then hands the picture over. append() calls
// it once the last byte is in.
bool PamStream::finishPicture()
{
    m_inPicture = false;
    if (!m_samples.isNull()) {
        const bool wide = m_maxValue > 255;
        const bool alpha = hasAlpha(m_tupleType);
        const int colourSamples = m_depth - (alpha ? 1 : 0);
        const auto *samples = reinterpret_cast<const uchar *>(m_samples.constData());
        const auto sample = [&](qsizetype index) -> uint {
            // Two-byte samples come with the high byte first, whatever the machine's own order.
            const uint value = wide ? (uint(samples[2 * index]) << 8) | samples[2 * index + 1] : samples[index];
            // Scales to 0..255, rounding to nearest: with a MAXVAL of 65535, 32768 becomes
            // (8355840 + 32767) / 65535 = 128. The largest product, 65535 x 255, still fits 32
            // bits.
            return m_maxValue == 255 ? value : (value * 255 + uint(m_maxValue) / 2) / uint(m_maxValue);
        };
        for (int y = 0; y < m_height; ++y) {
            uchar *row = m_picture.scanLine(y);
            // Counted in samples, not bytes; sample() doubles the index for wide ones.
            const qsizetype first = qsizetype(y) * m_width * m_depth;
            for (int x = 0; x < m_width; ++x) {
                const qsizetype at = first + qsizetype(x) * m_depth;
                const uint red = sample(at);
                row[4 * x] = uchar(red);
                // Grey has one colour sample, repeated for green and blue; a type without alpha
                // becomes opaque.
                row[4 * x + 1] = uchar(colourSamples == 3 ? sample(at + 1) : red);
                row[4 * x + 2] = uchar(colourSamples == 3 ? sample(at + 2) : red);
                row[4 * x + 3] = uchar(alpha ? sample(at + colourSamples) : 255);
            }
        }
        m_samples = QByteArray();
    }
    ++m_pictures;
    // Moved out, so the handler owns the pixels and the next picture starts from a fresh image.
    QImage picture = std::move(m_picture);
    m_picture = QImage();
    if (!m_handler(std::move(picture)))
        return fail(QString());
    return true;
}

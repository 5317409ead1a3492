// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/inprocessbackground.h"

#include <QFile>
#include <QImageReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcInProcessBackground, "lumivane.imaging.background", QtWarningMsg)

namespace {

// More than any photo a phone takes; a larger picture goes to ImageMagick, whose pixel cache may hold it on disk.
constexpr int allocationLimitMiB = 1024;

quint32 bigEndian(const QByteArray &bytes, qsizetype at, int length)
{
    quint32 value = 0;
    for (int i = 0; i < length; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

quint32 littleEndian(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// Whether the JPEG's frame holds 8-bit samples of one or three components. Four are CMYK, which ImageMagick and Qt
// turn into RGB differently; twelve bits Qt does not read. Its markers are walked up to the frame header.
bool isEightBitGreyOrColourJpeg(QFile &file)
{
    if (!file.seek(0) || file.read(2) != QByteArray("\xff\xd8", 2))
        return false;
    for (;;) {
        QByteArray marker = file.read(2);
        while (marker.size() == 2 && quint8(marker.at(0)) == 0xff && quint8(marker.at(1)) == 0xff)
            marker = marker.mid(1) + file.read(1);
        if (marker.size() != 2 || quint8(marker.at(0)) != 0xff)
            return false;
        const quint8 type = quint8(marker.at(1));
        if (type == 0x01 || (type >= 0xd0 && type <= 0xd7))
            continue;
        const QByteArray lengthBytes = file.read(2);
        if (lengthBytes.size() != 2)
            return false;
        const quint32 length = bigEndian(lengthBytes, 0, 2);
        if (length < 2)
            return false;
        const bool frame = type >= 0xc0 && type <= 0xcf && type != 0xc4 && type != 0xc8 && type != 0xcc;
        if (frame) {
            const QByteArray header = file.read(6);
            if (header.size() != 6)
                return false;
            const quint8 precision = quint8(header.at(0));
            const quint8 components = quint8(header.at(5));
            return precision == 8 && (components == 1 || components == 3);
        }
        if (type == 0xda || type == 0xd9 || !file.seek(file.pos() + length - 2))
            return false;
    }
}

// Whether a PNG of at most 8 bits a channel carries nothing that ImageMagick reads as an orientation: an eXIf chunk,
// or EXIF in the text chunk of a "Raw profile". Only the chunks before the image data are read.
bool isPlainEightBitPng(QFile &file)
{
    const QByteArray header = file.read(8 + 8 + 13);
    if (header.size() != 29 || !header.startsWith("\x89PNG\r\n\x1a\n") || header.mid(12, 4) != "IHDR" ||
        quint8(header.at(24)) > 8)
        return false;
    if (!file.seek(8 + 8 + 13 + 4))
        return false;
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() != 8)
            return false;
        const QByteArray type = chunk.mid(4, 4);
        const quint32 length = bigEndian(chunk, 0, 4);
        if (type == "IDAT")
            return true;
        if (type == "eXIf")
            return false;
        if (type == "tEXt" || type == "zTXt" || type == "iTXt") {
            if (file.peek(16).startsWith("Raw profile type"))
                return false;
        }
        if (!file.seek(file.pos() + qint64(length) + 4))
            return false;
    }
}

// Whether a WebP is one still picture without EXIF: ImageMagick composes the frames of an animated one.
bool isStillWebpWithoutExif(QFile &file)
{
    const QByteArray header = file.read(12 + 8 + 4);
    if (header.size() < 20 || !header.startsWith("RIFF") || header.mid(8, 4) != "WEBP")
        return false;
    const QByteArray chunk = header.mid(12, 4);
    if (chunk == "VP8 " || chunk == "VP8L")
        return true;
    if (chunk != "VP8X" || header.size() < 21 || littleEndian(header, 16) < 10)
        return false;
    constexpr quint8 animation = 0x02;
    constexpr quint8 exif = 0x08;
    return (quint8(header.at(20)) & (animation | exif)) == 0;
}

bool isHeldAsPalette(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Grayscale8 || format == QImage::Format_Mono ||
           format == QImage::Format_MonoLSB;
}

bool isEightBitFormat(QImage::Format format)
{
    return isHeldAsPalette(format) || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_RGBA8888 || format == QImage::Format_RGB888 || format == QImage::Format_RGBX8888;
}

} // namespace

InProcessBackground decodeBackgroundInProcess(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    file.seek(0);
    bool readable = false;
    if (format == "jpeg")
        readable = isEightBitGreyOrColourJpeg(file);
    else if (format == "png")
        readable = isPlainEightBitPng(file);
    else if (format == "webp")
        readable = isStillWebpWithoutExif(file);
    if (!readable || !file.seek(0))
        return {};

    QImageReader decoder(&file, format);
    decoder.setAutoTransform(true);
    decoder.setAllocationLimit(allocationLimitMiB);
    InProcessBackground background;
    background.picture = decoder.read();
    if (background.picture.isNull()) {
        qCDebug(lcInProcessBackground) << "left to ImageMagick:" << path << decoder.errorString();
        return {};
    }
    // The file's headers said so already; this is the reader's word for it.
    if (!isEightBitFormat(background.picture.format()))
        return {};
    background.heldAsPalette = isHeldAsPalette(background.picture.format());
    return background;
}

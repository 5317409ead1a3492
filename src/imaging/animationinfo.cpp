// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationinfo.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <limits>

namespace {

quint32 readBigEndian32(const char *bytes)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes));
}

int clampToInt(quint32 value)
{
    return value > quint32(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(value);
}

// Walks the chunks of a PNG up to its first IDAT. An APNG announces itself with "acTL" there; Qt and ImageMagick 6
// would otherwise both see a still picture.
bool readPngHeaders(QFile &file, AnimationInfo &info)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (file.read(8) != signature)
        return false;

    for (;;) {
        const QByteArray header = file.read(8);
        if (header.size() != 8)
            break;
        const quint32 length = readBigEndian32(header.constData());
        const QByteArray type = header.mid(4, 4);
        if (type == "IDAT")
            break;
        if ((type == "IHDR" || type == "acTL") && length >= 8) {
            const QByteArray data = file.read(8);
            if (data.size() != 8)
                break;
            if (type == "IHDR") {
                info.canvas = QSize(clampToInt(readBigEndian32(data.constData())),
                                    clampToInt(readBigEndian32(data.constData() + 4)));
                info.frameCount = 1;
            } else {
                info.isApng = true;
                info.frameCount = clampToInt(readBigEndian32(data.constData()));
            }
            if (!file.seek(file.pos() + qint64(length) - 8 + 4))
                break;
            continue;
        }
        // The data and its CRC.
        if (!file.seek(file.pos() + qint64(length) + 4))
            break;
    }
    return true;
}

} // namespace

AnimationInfo probeAnimation(const QString &path)
{
    AnimationInfo info;
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && readPngHeaders(file, info))
            return info;
    }

    // GIF and WebP: Qt's readers count the frames by skipping through the file, without decoding them.
    QImageReader reader(path);
    if (!reader.canRead())
        return info;
    info.canvas = reader.size();
    info.frameCount = reader.imageCount();
    if (info.frameCount <= 0 && info.canvas.isValid())
        info.frameCount = 1;
    return info;
}

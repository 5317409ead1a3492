// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/processrunner.h"
#include "base/toolfinder.h"
#include "imaging/animationinfo.h"
#include "imaging/imagemagick.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Helpers shared by the imaging tests: real ImageMagick and ffmpeg make the fixtures, and a PNG's header tells what
// was written.

namespace ImagingTest {

// Why a test that needs both real decoders cannot run here; empty when ImageMagick and ffmpeg are installed.
inline QString missingDecoders()
{
    if (findImageMagick().isEmpty())
        return QStringLiteral("ImageMagick is not installed (apt-get install imagemagick)");
    if (findTool(QStringLiteral("ffmpeg")).isEmpty())
        return QStringLiteral("ffmpeg is not installed (apt-get install ffmpeg)");
    return QString();
}

// Runs the real ImageMagick found on the PATH; fixtures are made with the same program the code under test uses.
inline bool magick(const QStringList &arguments, QString *errors = nullptr)
{
    const Result<ProcessOutput> run = runProcess(findImageMagick(), arguments);
    if (errors)
        *errors = run.value().standardError;
    return run.succeeded();
}

inline bool ffmpeg(const QStringList &arguments, QString *errors = nullptr)
{
    const Result<ProcessOutput> run =
        runProcess(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")),
                   QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    if (errors)
        *errors = run.value().standardError;
    return run.succeeded();
}

struct PngHeader
{
    int bitDepth = -1;
    int colourType = -1;
};

// Bit depth and colour type from the IHDR chunk, which a PNG must carry first.
inline PngHeader pngHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(26);
    if (head.size() < 26 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    return {uchar(head.at(24)), uchar(head.at(25))};
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
    return out;
}

// One PNG chunk: length, type, data and the CRC over type and data.
inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : type + data) {
        crc ^= uchar(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return bigEndian(quint32(data.size()), 4) + type + data + bigEndian(crc ^ 0xffffffffu, 4);
}

// A PNG whose header declares the size, with one row of image data: a few dozen bytes for any size.
inline QByteArray pngOfSize(const QSize &size)
{
    return QByteArray("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian(quint32(size.width()), 4) + bigEndian(quint32(size.height()), 4) +
                                QByteArray("\x08\x02\x00\x00\x00", 5)) +
           pngChunk("IDAT", qCompress(QByteArray(1 + 3 * size.width(), '\0')).mid(4)) + pngChunk("IEND", QByteArray());
}

// An APNG of solid RGB frames, each shown for its delay in milliseconds: written chunk by chunk, since neither
// ImageMagick 6 nor ffmpeg's encoder keeps unequal delays. The first frame is the default image too.
inline bool writeTimedApng(const QString &path, const QSize &size, const QList<QRgb> &colours,
                           const QList<int> &delaysMs)
{
    const quint32 width = quint32(size.width());
    const quint32 height = quint32(size.height());
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += pngChunk("IHDR", bigEndian(width, 4) + bigEndian(height, 4) + QByteArray("\x08\x02\x00\x00\x00", 5));
    png += pngChunk("acTL", bigEndian(quint32(colours.size()), 4) + bigEndian(0, 4));
    quint32 sequence = 0;
    for (int frame = 0; frame < colours.size(); ++frame) {
        png += pngChunk("fcTL", bigEndian(sequence++, 4) + bigEndian(width, 4) + bigEndian(height, 4) +
                                    bigEndian(0, 4) + bigEndian(0, 4) + bigEndian(quint32(delaysMs.value(frame)), 2) +
                                    bigEndian(1000, 2) + QByteArray(2, '\0'));
        const QRgb colour = colours.at(frame);
        QByteArray row(1, '\0');
        for (quint32 x = 0; x < width; ++x)
            row += char(qRed(colour)) + QByteArray(1, char(qGreen(colour))) + char(qBlue(colour));
        // qCompress puts the length in front of the zlib stream PNG wants.
        const QByteArray pixels = qCompress(row.repeated(int(height))).mid(4);
        png += frame == 0 ? pngChunk("IDAT", pixels) : pngChunk("fdAT", bigEndian(sequence++, 4) + pixels);
    }
    png += pngChunk("IEND", QByteArray());
    return writeFile(path, png);
}

// What the headers of an animation would tell, for the code that weighs it.
inline AnimationInfo animationOf(QSize canvas, int frames, bool declaresFrameCount = true)
{
    AnimationInfo animation;
    animation.canvas = canvas;
    animation.frameCount = frames;
    animation.declaresFrameCount = declaresFrameCount;
    return animation;
}

// A GIF of 1 x 1 black frames, each at its own place on a canvas of the given size: a few bytes a frame, however
// large the canvas. Written byte by byte, as no encoder keeps so large a screen for so small a picture.
inline QByteArray gifOfDots(const QSize &screen, int frames)
{
    const auto littleEndian16 = [](int value) { return QByteArray(1, char(value & 0xff)) + char((value >> 8) & 0xff); };
    QByteArray gif("GIF89a");
    // A global table of two colours, black and white.
    gif += littleEndian16(screen.width()) + littleEndian16(screen.height()) + QByteArray("\x80\x00\x00", 3);
    gif += QByteArray("\x00\x00\x00\xff\xff\xff", 6);
    for (int frame = 0; frame < frames; ++frame) {
        // A graphic control extension: kept on screen, 10 ms.
        gif += QByteArray("\x21\xf9\x04\x04\x01\x00\x00\x00", 8);
        gif += '\x2c' + littleEndian16(frame % screen.width()) +
               littleEndian16((frame / screen.width()) % screen.height()) + littleEndian16(1) + littleEndian16(1) +
               '\x00';
        // LZW, minimum code size 2: clear, index 0, end of information.
        gif += QByteArray("\x02\x02\x44\x01\x00", 5);
    }
    gif += '\x3b';
    return gif;
}

// The first half of a PNG of noise: a real header and the start of its pixels, as a download cut off leaves it.
inline QByteArray cutOffPng()
{
    QImage noise(200, 150, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            noise.setPixel(x, y, seed >> 8);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    noise.save(&buffer, "PNG");
    return png.left(png.size() / 2);
}

// A GIF frame of one colour: 0 black (the transparent index when `transparent` is set), 1 red, 2 lime, 3 blue.
struct GifBlock
{
    QRect rect;
    int colour = 1;
    int disposal = 1;
    bool transparent = false;
};

// The LZW codes a GIF encoder writes for `pixels` pixels all of index `colour` (minimum code size 2): the strings
// it matches grow by one pixel a code, and the table starts again when it is full. A 1920 x 1080 frame takes a few
// kilobytes, so long animations of large frames are made in a moment.
inline QByteArray lzwOfOneColour(qint64 pixels, int colour)
{
    constexpr int clear = 4;
    constexpr int end = clear + 1;
    QByteArray out;
    quint32 bits = 0;
    int bitCount = 0;
    int codeSize = 3;
    const auto writeCode = [&](int code) {
        bits |= quint32(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            out += char(bits & 0xff);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    int next = clear + 2;
    int emitted = 0;
    writeCode(clear);
    while (pixels > 0) {
        const qint64 length = qMin<qint64>(pixels, emitted + 1);
        writeCode(length == 1 ? colour : clear + 2 + int(length) - 2);
        pixels -= length;
        if (next > (1 << codeSize) - 1 && codeSize < 12)
            ++codeSize;
        ++next;
        ++emitted;
        if (next == 4096) {
            writeCode(clear);
            codeSize = 3;
            next = clear + 2;
            emitted = 0;
        }
    }
    writeCode(end);
    if (bitCount > 0)
        out += char(bits & 0xff);
    QByteArray blocks;
    for (qsizetype at = 0; at < out.size(); at += 255) {
        const QByteArray block = out.mid(at, 255);
        blocks += char(block.size()) + block;
    }
    return blocks + '\0';
}

inline QByteArray gifOfBlocks(const QSize &screen, const QList<GifBlock> &frames)
{
    const auto littleEndian16 = [](int value) { return QByteArray(1, char(value & 0xff)) + char((value >> 8) & 0xff); };
    QByteArray gif("GIF89a");
    gif += littleEndian16(screen.width()) + littleEndian16(screen.height()) + QByteArray("\x81\x00\x00", 3);
    gif += QByteArray("\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff", 12);
    for (const GifBlock &frame : frames) {
        gif += QByteArray("\x21\xf9\x04", 3) + char((frame.disposal << 2) | (frame.transparent ? 1 : 0)) +
               QByteArray("\x0a\x00\x00\x00", 4);
        gif += '\x2c' + littleEndian16(frame.rect.x()) + littleEndian16(frame.rect.y()) +
               littleEndian16(frame.rect.width()) + littleEndian16(frame.rect.height()) + '\x00';
        gif += '\x02' + lzwOfOneColour(qint64(frame.rect.width()) * frame.rect.height(), frame.colour);
    }
    return gif + '\x3b';
}

// Everything below a folder, hidden entries and links included: relative path to content, "<folder>" for folders
// and "-> target" for links.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry(path);
        const QString name = root.relativeFilePath(path);
        if (entry.isSymLink())
            entries.insert(name, "-> " + entry.symLinkTarget().toUtf8());
        else if (entry.isDir())
            entries.insert(name, "<folder>");
        else
            entries.insert(name, readFile(path));
    }
    return entries;
}

inline QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Replaces the PATH for the lifetime of the object, so a test can run the code as if a program were not installed.
class PathOverride
{
public:
    explicit PathOverride(const QString &path) : m_saved(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathOverride() { qputenv("PATH", m_saved); }
    PathOverride(const PathOverride &) = delete;
    PathOverride &operator=(const PathOverride &) = delete;

private:
    QByteArray m_saved;
};

// A folder of links to just the named programs, as found on the current PATH.
inline bool linkPrograms(const QString &folder, const QStringList &programs)
{
    if (!QDir().mkpath(folder))
        return false;
    for (const QString &program : programs) {
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty() || !QFile::link(found, QDir(folder).filePath(program)))
            return false;
    }
    return true;
}

// Pixels as they draw: straight RGBA, with the colour under full transparency (which nothing draws, and decoders
// fill differently) cleared.
inline QImage drawnPixels(const QImage &picture)
{
    QImage pixels = picture.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < pixels.height(); ++y) {
        uchar *pixel = pixels.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x, pixel += 4) {
            if (pixel[3] == 0)
                pixel[0] = pixel[1] = pixel[2] = 0;
        }
    }
    return pixels;
}

// Small animations that show how decoders differ: frames on part of the canvas, every disposal, transparency, a
// held frame. Made with the real ImageMagick (and ffmpeg for the APNG) into the folder; false with the reason on
// failure.
inline bool makeAnimationFixtures(const QString &folder, QString *errors)
{
    const auto path = [&folder](const char *name) { return QDir(folder).filePath(QLatin1String(name)); };
    const auto run = [errors](const QStringList &arguments) { return magick(arguments, errors); };
    const QString s20 = QStringLiteral("20x20");
    const QString canvas = QStringLiteral("60x40");
    // Three 20x20 frames, each at its own offset and kept on screen: only coalescing gives full-size frames, and
    // the canvas outside the frames is transparent.
    if (!run({QStringLiteral("-dispose"), QStringLiteral("none"), QStringLiteral("-delay"), QStringLiteral("10"),
              QStringLiteral("-size"), s20, QStringLiteral("-page"), canvas + QStringLiteral("+0+0"),
              QStringLiteral("xc:red"), QStringLiteral("-page"), canvas + QStringLiteral("+20+10"),
              QStringLiteral("xc:lime"), QStringLiteral("-page"), canvas + QStringLiteral("+40+20"),
              QStringLiteral("xc:blue"), QStringLiteral("-loop"), QStringLiteral("0"), path("partial.gif")}))
        return false;
    // The same with a transparent index in the first frame.
    if (!run({QStringLiteral("-dispose"), QStringLiteral("none"), QStringLiteral("-delay"), QStringLiteral("10"),
              QStringLiteral("-size"), s20, QStringLiteral("-page"), canvas + QStringLiteral("+10+10"),
              QStringLiteral("xc:none"), QStringLiteral("-fill"), QStringLiteral("red"), QStringLiteral("-draw"),
              QStringLiteral("rectangle 0,0 9,9"), QStringLiteral("-page"), canvas + QStringLiteral("+30+10"),
              QStringLiteral("xc:lime"), QStringLiteral("-loop"), QStringLiteral("0"),
              path("partial-transparent.gif")}))
        return false;
    // Opaque frames cleared to the background and restored to what was under them.
    if (!run({QStringLiteral("-delay"),
              QStringLiteral("10"),
              QStringLiteral("-size"),
              canvas,
              QStringLiteral("xc:yellow"),
              QStringLiteral("-dispose"),
              QStringLiteral("background"),
              QStringLiteral("-page"),
              canvas + QStringLiteral("+10+10"),
              QStringLiteral("-size"),
              s20,
              QStringLiteral("xc:red"),
              QStringLiteral("-page"),
              canvas + QStringLiteral("+30+10"),
              QStringLiteral("xc:lime"),
              QStringLiteral("-dispose"),
              QStringLiteral("previous"),
              QStringLiteral("-page"),
              canvas + QStringLiteral("+5+5"),
              QStringLiteral("xc:blue"),
              QStringLiteral("-page"),
              canvas + QStringLiteral("+35+15"),
              QStringLiteral("xc:cyan"),
              QStringLiteral("-loop"),
              QStringLiteral("0"),
              path("disposal-opaque.gif")}))
        return false;
    // Every disposal on frames with transparency: a circle, a dot cleared to the background, squares restored to
    // what was under them.
    if (!run({QStringLiteral("-delay"),
              QStringLiteral("10"),
              QStringLiteral("-size"),
              canvas,
              QStringLiteral("xc:none"),
              QStringLiteral("-fill"),
              QStringLiteral("red"),
              QStringLiteral("-draw"),
              QStringLiteral("circle 30,20 30,5"),
              QStringLiteral("-dispose"),
              QStringLiteral("background"),
              QStringLiteral("("),
              QStringLiteral("-size"),
              s20,
              QStringLiteral("xc:none"),
              QStringLiteral("-fill"),
              QStringLiteral("lime"),
              QStringLiteral("-draw"),
              QStringLiteral("circle 10,10 10,2"),
              QStringLiteral("-set"),
              QStringLiteral("page"),
              QStringLiteral("+5+5"),
              QStringLiteral(")"),
              QStringLiteral("("),
              QStringLiteral("-dispose"),
              QStringLiteral("previous"),
              QStringLiteral("-size"),
              s20,
              QStringLiteral("xc:none"),
              QStringLiteral("-fill"),
              QStringLiteral("blue"),
              QStringLiteral("-draw"),
              QStringLiteral("rectangle 2,2 10,10"),
              QStringLiteral("-set"),
              QStringLiteral("page"),
              QStringLiteral("+30+10"),
              QStringLiteral(")"),
              QStringLiteral("("),
              QStringLiteral("-size"),
              s20,
              QStringLiteral("xc:none"),
              QStringLiteral("-fill"),
              QStringLiteral("magenta"),
              QStringLiteral("-draw"),
              QStringLiteral("rectangle 5,5 15,15"),
              QStringLiteral("-set"),
              QStringLiteral("page"),
              QStringLiteral("+10+15"),
              QStringLiteral(")"),
              QStringLiteral("-loop"),
              QStringLiteral("0"),
              path("disposal-transparent.gif")}))
        return false;
    // An opaque first frame restored to what was under it: the empty canvas.
    if (!run({QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-dispose"), QStringLiteral("previous"),
              QStringLiteral("-size"), canvas, QStringLiteral("xc:yellow"), QStringLiteral("-dispose"),
              QStringLiteral("none"), QStringLiteral("-page"), canvas + QStringLiteral("+10+10"),
              QStringLiteral("-size"), s20, QStringLiteral("xc:red"), QStringLiteral("-loop"), QStringLiteral("0"),
              path("first-restored.gif")}))
        return false;
    // A held frame and a loop back to the start: red, lime, lime, lime, blue, red.
    if (!run({QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("16x12"),
              QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:lime"), QStringLiteral("xc:lime"),
              QStringLiteral("xc:blue"), QStringLiteral("xc:red"), QStringLiteral("-loop"), QStringLiteral("0"),
              path("held.gif")}))
        return false;

    // Frames whose right half is transparent, for the WebP and the APNG.
    const QStringList colours = {QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("blue")};
    for (int i = 0; i < colours.size(); ++i) {
        if (!run({QStringLiteral("-size"), QStringLiteral("24x16"), QStringLiteral("xc:none"), QStringLiteral("-fill"),
                  colours[i], QStringLiteral("-draw"), QStringLiteral("rectangle 0,0 11,15"),
                  QStringLiteral("PNG32:") + QDir(folder).filePath(QStringLiteral("half%1.png").arg(i + 1))}))
            return false;
    }
    if (!run({QStringLiteral("-delay"), QStringLiteral("10"), path("half1.png"), path("half2.png"), path("half3.png"),
              QStringLiteral("-loop"), QStringLiteral("0"), QStringLiteral("-define"),
              QStringLiteral("webp:lossless=true"), path("animated.webp")}))
        return false;
    // An APNG with the ".png" name most of them carry: only its content says that it moves. ffmpeg's encoder
    // disposes and blends its frames over each other.
    if (!ffmpeg({QStringLiteral("-framerate"), QStringLiteral("5"), QStringLiteral("-i"),
                 QDir(folder).filePath(QStringLiteral("half%d.png")), QStringLiteral("-f"), QStringLiteral("apng"),
                 QStringLiteral("-plays"), QStringLiteral("0"), path("animated.png")},
                errors))
        return false;
    return run({QStringLiteral("-size"), QStringLiteral("20x10"), QStringLiteral("xc:orange"), path("still.jpg")});
}

} // namespace ImagingTest

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/losslesspng.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace LosslessPng {
namespace {

constexpr int paletteLimit = 256;

// The distinct RGBA values of a picture in order of first appearance, up to one more than a palette holds. An
// open-addressing table of four times the palette's size keeps the probes short.
class ColourTable
{
public:
    static constexpr quint32 tableSize = 1024;

    // The slot of the value, added when new; -1 once the table holds more than a palette can.
    int indexOf(quint32 value)
    {
        quint32 slot = (value * 2654435761u) >> 22;
        for (;;) {
            if (!m_used[slot]) {
                if (int(m_values.size()) >= paletteLimit)
                    return -1;
                m_used[slot] = true;
                m_keys[slot] = value;
                m_indices[slot] = int(m_values.size());
                m_values.push_back(value);
                return m_indices[slot];
            }
            if (m_keys[slot] == value)
                return m_indices[slot];
            slot = (slot + 1) & (tableSize - 1);
        }
    }

    const std::vector<quint32> &values() const { return m_values; }

private:
    std::array<quint32, tableSize> m_keys{};
    std::array<int, tableSize> m_indices{};
    std::array<bool, tableSize> m_used{};
    std::vector<quint32> m_values;
};

// Straight RGBA bytes in memory order, whatever the machine's byte order.
struct Rgba
{
    uchar red, green, blue, alpha;
};

Rgba unpack(quint32 value)
{
    Rgba colour;
    std::memcpy(&colour, &value, sizeof colour);
    return colour;
}

quint32 pixelAt(const uchar *row, int x)
{
    quint32 value;
    std::memcpy(&value, row + 4 * x, sizeof value);
    return value;
}

// A colour's value as the picture holds it; with alpha dropped, two pixels that differ only in alpha are one colour.
quint32 colourKey(quint32 value, Alpha alpha)
{
    if (alpha == Alpha::Keep)
        return value;
    Rgba colour = unpack(value);
    colour.alpha = 255;
    quint32 key;
    std::memcpy(&key, &colour, sizeof key);
    return key;
}

// The palette indices of every pixel, or nothing when the picture has more than 256 values.
bool collectPalette(const QImage &picture, Alpha alpha, ColourTable &table, std::vector<uchar> &indices)
{
    const int width = picture.width();
    const int height = picture.height();
    indices.resize(size_t(width) * size_t(height));
    size_t at = 0;
    for (int y = 0; y < height; ++y) {
        const uchar *row = picture.constScanLine(y);
        quint32 previous = 0;
        int previousIndex = -1;
        for (int x = 0; x < width; ++x) {
            const quint32 value = colourKey(pixelAt(row, x), alpha);
            // Runs of one colour are the common case in animation frames.
            if (previousIndex < 0 || value != previous) {
                previousIndex = table.indexOf(value);
                if (previousIndex < 0)
                    return false;
                previous = value;
            }
            indices[at++] = uchar(previousIndex);
        }
    }
    return true;
}

bool isOpaque(const QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < width; ++x) {
            if (row[4 * x + 3] != 255)
                return false;
        }
    }
    return true;
}

// One compressor per thread and level: frames are encoded on every core at once, and setting a compressor up
// costs more than a small frame's compression.
struct CompressorDeleter
{
    void operator()(libdeflate_compressor *compressor) const { libdeflate_free_compressor(compressor); }
};

libdeflate_compressor *compressorFor(int level)
{
    thread_local std::array<std::unique_ptr<libdeflate_compressor, CompressorDeleter>, 13> compressors;
    auto &compressor = compressors[size_t(level)];
    if (!compressor)
        compressor.reset(libdeflate_alloc_compressor(level));
    return compressor.get();
}

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    const char big[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    bytes.append(big, 4);
}

void appendChunk(QByteArray &png, const char *type, const uchar *data, size_t length)
{
    appendBigEndian(png, quint32(length));
    png.append(type, 4);
    png.append(reinterpret_cast<const char *>(data), qsizetype(length));
    quint32 crc = libdeflate_crc32(0, type, 4);
    // libdeflate takes a null buffer for a request of the initial value and answers 0, whatever the value given.
    if (length > 0)
        crc = libdeflate_crc32(crc, data, length);
    appendBigEndian(png, crc);
}

struct Header
{
    int width;
    int height;
    int bitDepth;
    int colourType;
    const std::vector<uchar> *palette;
    const std::vector<uchar> *transparency;
    int compressionLevel;
};

// Measured on animation frames against zlib: libdeflate at level 8 makes palette indices as small as zlib's level
// 8 in two thirds of its time, and Paeth-predicted full colour within 2 % of zlib's level 6 in a little less; the
// levels above cost twice the time for 1 to 2 % less.
constexpr int paletteCompressionLevel = 8;
constexpr int fullColourCompressionLevel = 8;

// `filtered` holds every row behind its filter-type byte, as the image data before compression.
QByteArray writePng(const Header &header, const std::vector<uchar> &filtered)
{
    libdeflate_compressor *compressor = compressorFor(header.compressionLevel);
    if (!compressor)
        return QByteArray();
    std::vector<uchar> compressed(libdeflate_zlib_compress_bound(compressor, filtered.size()));
    const size_t compressedSize =
        libdeflate_zlib_compress(compressor, filtered.data(), filtered.size(), compressed.data(), compressed.size());
    if (compressedSize == 0)
        return QByteArray();

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(qsizetype(compressedSize) + 1024);
    uchar ihdr[13] = {};
    const quint32 sides[2] = {quint32(header.width), quint32(header.height)};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i)
            ihdr[4 * side + i] = uchar(sides[side] >> (24 - 8 * i));
    }
    ihdr[8] = uchar(header.bitDepth);
    ihdr[9] = uchar(header.colourType);
    appendChunk(png, "IHDR", ihdr, sizeof ihdr);
    if (header.palette)
        appendChunk(png, "PLTE", header.palette->data(), header.palette->size());
    if (header.transparency && !header.transparency->empty())
        appendChunk(png, "tRNS", header.transparency->data(), header.transparency->size());
    appendChunk(png, "IDAT", compressed.data(), compressedSize);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

constexpr uchar filterNone = 0;
constexpr int colourTypeRgb = 2;
constexpr int colourTypePalette = 3;
constexpr int colourTypeRgba = 6;
constexpr uchar filterPaeth = 4;

// PNG's Paeth predictor: whichever of left, above and upper left lies closest to left + above - upper left.
inline uchar paeth(int left, int above, int upperLeft)
{
    const int estimate = left + above - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    if (toLeft <= toAbove && toLeft <= toUpperLeft)
        return uchar(left);
    return uchar(toAbove <= toUpperLeft ? above : upperLeft);
}

QByteArray encodePalette(const QImage &picture, const ColourTable &table, std::vector<uchar> &indices)
{
    // Entries that are not opaque go first, so that the tRNS chunk lists only them.
    const std::vector<quint32> &values = table.values();
    std::vector<int> order(values.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_partition(order.begin(), order.end(), [&](int i) { return unpack(values[size_t(i)]).alpha < 255; });
    std::array<uchar, paletteLimit> remap{};
    std::vector<uchar> palette;
    std::vector<uchar> transparency;
    for (size_t position = 0; position < order.size(); ++position) {
        const Rgba colour = unpack(values[size_t(order[position])]);
        remap[size_t(order[position])] = uchar(position);
        palette.insert(palette.end(), {colour.red, colour.green, colour.blue});
        if (colour.alpha < 255)
            transparency.push_back(colour.alpha);
    }

    // Few colours pack several pixels into a byte. Palette indices are not numbers that filters predict well, so
    // the rows go unfiltered.
    const int width = picture.width();
    const int height = picture.height();
    const int count = int(values.size());
    const int bitDepth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    const int perByte = 8 / bitDepth;
    const size_t rowBytes = (size_t(width) + size_t(perByte) - 1) / size_t(perByte);
    std::vector<uchar> filtered((rowBytes + 1) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        uchar *row = filtered.data() + (rowBytes + 1) * size_t(y);
        *row++ = filterNone;
        const uchar *source = indices.data() + size_t(y) * size_t(width);
        if (bitDepth == 8) {
            for (int x = 0; x < width; ++x)
                row[x] = remap[source[x]];
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const int shift = 8 - bitDepth * (x % perByte + 1);
            row[x / perByte] |= uchar(remap[source[x]] << shift);
        }
    }
    indices = std::vector<uchar>();
    const Header header{width, height, bitDepth, colourTypePalette, &palette, &transparency, paletteCompressionLevel};
    return writePng(header, filtered);
}

QByteArray encodeFullColour(const QImage &picture, bool rgb)
{
    const int width = picture.width();
    const int height = picture.height();
    const int bytesPerPixel = rgb ? 3 : 4;
    const size_t rowBytes = size_t(width) * size_t(bytesPerPixel);
    std::vector<uchar> current(rowBytes);
    std::vector<uchar> previous(rowBytes, 0);
    std::vector<uchar> filtered((rowBytes + 1) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const uchar *source = picture.constScanLine(y);
        if (rgb) {
            for (int x = 0; x < width; ++x) {
                current[size_t(3 * x)] = source[4 * x];
                current[size_t(3 * x + 1)] = source[4 * x + 1];
                current[size_t(3 * x + 2)] = source[4 * x + 2];
            }
        } else {
            std::copy(source, source + rowBytes, current.begin());
        }
        // Every row Paeth-predicted, the first from a row of zeros above, as the format defines it.
        uchar *row = filtered.data() + (rowBytes + 1) * size_t(y);
        *row++ = filterPaeth;
        for (int i = 0; i < bytesPerPixel; ++i)
            row[i] = uchar(current[size_t(i)] - paeth(0, previous[size_t(i)], 0));
        for (size_t i = size_t(bytesPerPixel); i < rowBytes; ++i)
            row[i] = uchar(current[i] -
                           paeth(current[i - size_t(bytesPerPixel)], previous[i], previous[i - size_t(bytesPerPixel)]));
        std::swap(current, previous);
    }
    const Header header{
        width, height, 8, rgb ? colourTypeRgb : colourTypeRgba, nullptr, nullptr, fullColourCompressionLevel};
    return writePng(header, filtered);
}

} // namespace

Layout layoutFor(const QImage &picture, Alpha alpha)
{
    ColourTable table;
    std::vector<uchar> indices;
    if (collectPalette(picture, alpha, table, indices))
        return Layout::Palette;
    return alpha == Alpha::Drop || isOpaque(picture) ? Layout::Rgb : Layout::Rgba;
}

QByteArray encode(const QImage &picture, Alpha alpha, Layout *layout)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGBA8888)
        return QByteArray();
    try {
        ColourTable table;
        std::vector<uchar> indices;
        if (collectPalette(picture, alpha, table, indices)) {
            if (layout)
                *layout = Layout::Palette;
            return encodePalette(picture, table, indices);
        }
        indices = std::vector<uchar>();
        // An opaque picture carries no information in its alpha channel.
        const bool rgb = alpha == Alpha::Drop || isOpaque(picture);
        if (layout)
            *layout = rgb ? Layout::Rgb : Layout::Rgba;
        return encodeFullColour(picture, rgb);
    } catch (const std::bad_alloc &) {
        return QByteArray();
    }
}

} // namespace LosslessPng

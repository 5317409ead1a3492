// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/losslesspng.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstring>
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

struct Output
{
    QByteArray bytes;
    bool failed = false;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *output = static_cast<Output *>(png_get_io_ptr(png));
    if (output->failed)
        return;
    // No exception may cross libpng's C frames, so a failed allocation is only noted here.
    try {
        output->bytes.append(reinterpret_cast<const char *>(data), qsizetype(length));
    } catch (...) {
        output->failed = true;
    }
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

struct Header
{
    int width;
    int height;
    int bitDepth;
    int colourType;
    const png_color *palette;
    int paletteSize;
    const png_byte *transparency;
    int transparencySize;
    int compressionLevel;
    int filters;
};

// Measured on animation frames: for palette indices, level 8 without filters keeps nearly all that level 9 gains
// over 6 (some 7 %) at half the time of 9; for full colour, Paeth prediction at level 6 comes within 2 % of the
// best level 9 gives, at a third of its time. Filters other than none make libpng use zlib's filtered strategy.
constexpr int paletteCompressionLevel = 8;
constexpr int fullColourCompressionLevel = 6;

// Only plain data lives in this frame: libpng leaves it by longjmp on an error, past any destructor.
bool writePng(Output *output, const Header &header, png_bytep *rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, output, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(header.width), png_uint_32(header.height), header.bitDepth, header.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (header.palette)
        png_set_PLTE(png, info, header.palette, header.paletteSize);
    if (header.transparencySize > 0)
        png_set_tRNS(png, info, header.transparency, header.transparencySize, nullptr);
    png_set_compression_level(png, header.compressionLevel);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, header.filters);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return !output->failed;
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
    std::vector<png_color> palette(values.size());
    std::vector<png_byte> transparency;
    for (size_t position = 0; position < order.size(); ++position) {
        const Rgba colour = unpack(values[size_t(order[position])]);
        remap[size_t(order[position])] = uchar(position);
        palette[position] = {colour.red, colour.green, colour.blue};
        if (colour.alpha < 255)
            transparency.push_back(colour.alpha);
    }

    // Few colours pack several pixels into a byte.
    const int width = picture.width();
    const int height = picture.height();
    const int count = int(values.size());
    const int bitDepth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
    const int perByte = 8 / bitDepth;
    const size_t rowBytes = (size_t(width) + size_t(perByte) - 1) / size_t(perByte);
    std::vector<uchar> packed(rowBytes * size_t(height), 0);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        uchar *row = packed.data() + rowBytes * size_t(y);
        rows[size_t(y)] = row;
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

    // Palette indices are not numbers that filters predict well, so the rows go unfiltered.
    Output output;
    const Header header{width,
                        height,
                        bitDepth,
                        PNG_COLOR_TYPE_PALETTE,
                        palette.data(),
                        int(palette.size()),
                        transparency.data(),
                        int(transparency.size()),
                        paletteCompressionLevel,
                        PNG_FILTER_NONE};
    return writePng(&output, header, rows.data()) ? output.bytes : QByteArray();
}

QByteArray encodeFullColour(const QImage &picture, bool rgb)
{
    const int width = picture.width();
    const int height = picture.height();
    std::vector<uchar> stripped;
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    if (rgb) {
        stripped.resize(size_t(width) * 3 * size_t(height));
        for (int y = 0; y < height; ++y) {
            const uchar *source = picture.constScanLine(y);
            uchar *row = stripped.data() + size_t(y) * size_t(width) * 3;
            rows[size_t(y)] = row;
            for (int x = 0; x < width; ++x) {
                row[3 * x] = source[4 * x];
                row[3 * x + 1] = source[4 * x + 1];
                row[3 * x + 2] = source[4 * x + 2];
            }
        }
    } else {
        for (int y = 0; y < height; ++y)
            rows[size_t(y)] = const_cast<png_bytep>(picture.constScanLine(y));
    }

    Output output;
    const Header header{width,
                        height,
                        8,
                        rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
                        nullptr,
                        0,
                        nullptr,
                        0,
                        fullColourCompressionLevel,
                        PNG_FILTER_PAETH};
    return writePng(&output, header, rows.data()) ? output.bytes : QByteArray();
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

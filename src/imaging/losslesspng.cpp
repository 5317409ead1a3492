// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/losslesspng.h"

#include "imaging/rowbands.h"

#include <libdeflate.h>
#include <zlib.h>

#include <QThread>
#include <algorithm>
#include <array>
#include <cstring>

#include <limits>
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

// `compressed` is the image data as one zlib stream.
QByteArray writePng(const Header &header, const uchar *compressed, size_t compressedSize)
{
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
    appendChunk(png, "IDAT", compressed, compressedSize);
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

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
    return writePng(header, compressed.data(), compressedSize);
}

// One band of a still's image data as raw deflate, and the Adler-32 of its bytes.
struct DeflatedBand
{
    std::vector<uchar> bytes;
    uLong adler = 1;
};

// How zlib packs a stretch of a band: a level and a strategy.
struct Packing
{
    int level;
    int strategy;

    bool operator==(const Packing &other) const { return level == other.level && strategy == other.strategy; }
};

// A photo's filtered rows are mostly small differences that repeat nothing far away: zlib's Huffman codes alone, or
// its run-length strategy where runs of a colour occur (a clear sky), pack them smaller than libdeflate's level 3 did
// at a fraction of its time. A pattern that repeats across a row (a tiled picture, a screenshot) needs the matches
// they do not look for, and packs 10 to 30 times smaller with them. So each stretch of a band is packed the way that
// packed its first bytes smallest.
constexpr Packing packings[] = {{1, Z_HUFFMAN_ONLY}, {1, Z_RLE}, {4, Z_FILTERED}};
constexpr size_t stretchBytes = 1024 * 1024;
constexpr size_t trialBytes = 32 * 1024;

// The size of the bytes as a whole zlib stream of their own, or none when zlib fails.
size_t packedSize(const uchar *input, size_t length, Packing packing)
{
    z_stream stream{};
    if (deflateInit2(&stream, packing.level, Z_DEFLATED, -MAX_WBITS, 8, packing.strategy) != Z_OK)
        return std::numeric_limits<size_t>::max();
    std::vector<uchar> output(compressBound(uLong(length)) + 64);
    stream.next_in = const_cast<uchar *>(input);
    stream.avail_in = uInt(length);
    stream.next_out = output.data();
    stream.avail_out = uInt(output.size());
    const bool ended = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    const size_t size = output.size() - stream.avail_out;
    deflateEnd(&stream);
    return ended ? size : std::numeric_limits<size_t>::max();
}

Packing packingFor(const uchar *input, size_t length)
{
    const size_t trial = std::min(trialBytes, length);
    Packing best = packings[0];
    size_t smallest = std::numeric_limits<size_t>::max();
    for (const Packing &packing : packings) {
        const size_t size = packedSize(input, trial, packing);
        if (size < smallest) {
            smallest = size;
            best = packing;
        }
    }
    return best;
}

// One band as raw deflate, ending with the last block (`last`) or with an empty stored block that leaves the stream
// on a byte boundary for the next band to follow. Empty when zlib fails.
DeflatedBand deflateBand(const uchar *input, size_t length, bool last)
{
    DeflatedBand band;
    Packing current = packingFor(input, length);
    z_stream stream{};
    if (deflateInit2(&stream, current.level, Z_DEFLATED, -MAX_WBITS, 8, current.strategy) != Z_OK)
        return band;
    // Room for the bytes stored as they are, whatever the packing, and for the empty block after them.
    std::vector<uchar> output(compressBound(uLong(length)) + 64);
    stream.next_out = output.data();
    stream.avail_out = uInt(output.size());
    bool packed = true;
    for (size_t at = 0; packed && (at < length || at == 0); at += stretchBytes) {
        const size_t stretch = std::min(stretchBytes, length - at);
        const Packing packing = at == 0 ? current : packingFor(input + at, stretch);
        if (!(packing == current)) {
            packed = deflateParams(&stream, packing.level, packing.strategy) == Z_OK;
            current = packing;
        }
        const bool final = at + stretch >= length;
        stream.next_in = const_cast<uchar *>(input + at);
        stream.avail_in = uInt(stretch);
        const int status = deflate(&stream, !final ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH);
        packed = packed && stream.avail_in == 0 && (final && last ? status == Z_STREAM_END : status == Z_OK);
        if (final)
            break;
    }
    deflateEnd(&stream);
    if (!packed)
        return band;
    output.resize(output.size() - stream.avail_out);
    band.bytes = std::move(output);
    band.adler = adler32_z(1, input, length);
    return band;
}

// The bands joined into one zlib stream, as pigz joins its blocks: the header, every band's deflate data in order,
// and the Adler-32 of all the bytes, combined from the bands' own.
std::vector<uchar> joinBands(const std::vector<DeflatedBand> &bands, const std::vector<size_t> &lengths)
{
    size_t total = 2 + 4;
    for (const DeflatedBand &band : bands)
        total += band.bytes.size();
    std::vector<uchar> stream;
    stream.reserve(total);
    // Deflate with a 32 KiB window; the check bits make the two bytes a multiple of 31.
    stream.insert(stream.end(), {0x78, 0x01});
    uLong adler = 1;
    for (size_t i = 0; i < bands.size(); ++i) {
        stream.insert(stream.end(), bands[i].bytes.begin(), bands[i].bytes.end());
        adler = i == 0 ? bands[i].adler : adler32_combine(adler, bands[i].adler, z_off_t(lengths[i]));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(uchar(adler >> shift));
    return stream;
}

constexpr uchar filterNone = 0;
constexpr int colourTypeRgb = 2;
constexpr int colourTypePalette = 3;
constexpr int colourTypeRgba = 6;

// PNG's Paeth predictor: whichever of left, above and upper left lies closest to left + above - upper left.
inline uchar paeth(int left, int above, int upperLeft)
{
    const int estimate = left + above - upperLeft;
    const int toLeft = std::abs(estimate - left);
    const int toAbove = std::abs(estimate - above);
    const int toUpperLeft = std::abs(estimate - upperLeft);
    // Selects rather than branches, so that the compiler can filter many bytes at once.
    const int aboveOrUpperLeft = toAbove <= toUpperLeft ? above : upperLeft;
    return uchar((toLeft <= toAbove) & (toLeft <= toUpperLeft) ? left : aboveOrUpperLeft);
}

QByteArray encodePalette(const QImage &picture, const ColourTable &table, std::vector<uchar> &indices, int level)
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
    const Header header{width, height, bitDepth, colourTypePalette, &palette, &transparency, level};
    return writePng(header, filtered);
}

// The filter types of PNG, each predicting a byte from its left, above and upper-left neighbours.
enum Filter : uchar { filterSub = 1, filterUp = 2, filterAverage = 3, filterPaeth = 4 };

// Filters one row with one type into `out` and answers how far the result is from all zeros, each byte read as a
// signed difference: the smaller, the better deflate packs it. The first pixel's left neighbours are zeros, as the
// format says. A loop of its own per type, so that the compiler sees no branch inside.
template <uchar type>
quint64 filterRow(const uchar *current, const uchar *previous, size_t rowBytes, size_t bytesPerPixel, uchar *out)
{
    const auto predict = [](int left, int above, int upperLeft) -> int {
        if constexpr (type == filterSub)
            return left;
        else if constexpr (type == filterUp)
            return above;
        else if constexpr (type == filterAverage)
            return (left + above) >> 1;
        else
            return paeth(left, above, upperLeft);
    };
    quint64 cost = 0;
    const auto put = [&](size_t i, int prediction) {
        const uchar value = uchar(current[i] - prediction);
        out[i] = value;
        cost += value < 128 ? value : 256 - value;
    };
    for (size_t i = 0; i < bytesPerPixel; ++i)
        put(i, predict(0, previous[i], 0));
    for (size_t i = bytesPerPixel; i < rowBytes; ++i)
        put(i, predict(current[i - bytesPerPixel], previous[i], previous[i - bytesPerPixel]));
    return cost;
}

quint64 rowCost(const uchar *row, size_t rowBytes)
{
    quint64 cost = 0;
    for (size_t i = 0; i < rowBytes; ++i)
        cost += row[i] < 128 ? row[i] : 256 - row[i];
    return cost;
}

// A picture row's bytes as the image data holds them: RGB drops every fourth byte.
void unpackRow(const QImage &picture, int y, bool rgb, std::vector<uchar> &row)
{
    const uchar *source = picture.constScanLine(y);
    if (!rgb) {
        std::copy(source, source + row.size(), row.begin());
        return;
    }
    for (size_t x = 0; x < row.size() / 3; ++x) {
        row[3 * x] = source[4 * x];
        row[3 * x + 1] = source[4 * x + 1];
        row[3 * x + 2] = source[4 * x + 2];
    }
}

// Filters the rows from `first` up to `end` into their place in `filtered`. A band needs only the picture's row
// above it, so bands are filtered independently.
void filterRows(const QImage &picture, bool rgb, int first, int end, std::vector<uchar> &filtered)
{
    const size_t bytesPerPixel = rgb ? 3 : 4;
    const size_t rowBytes = size_t(picture.width()) * bytesPerPixel;
    std::vector<uchar> current(rowBytes);
    std::vector<uchar> previous(rowBytes, 0);
    if (first > 0)
        unpackRow(picture, first - 1, rgb, previous);
    std::array<std::vector<uchar>, 4> candidates;
    for (std::vector<uchar> &candidate : candidates)
        candidate.resize(rowBytes);
    for (int y = first; y < end; ++y) {
        unpackRow(picture, y, rgb, current);
        // Each row gets the filter that leaves it nearest zero (libpng's heuristic): measured against Paeth on every
        // row, photos and full-colour frames come out 1 to 5 % smaller at the same level.
        const uchar *above = previous.data();
        const std::array<quint64, 5> costs = {
            rowCost(current.data(), rowBytes),
            filterRow<filterSub>(current.data(), above, rowBytes, bytesPerPixel, candidates[0].data()),
            filterRow<filterUp>(current.data(), above, rowBytes, bytesPerPixel, candidates[1].data()),
            filterRow<filterAverage>(current.data(), above, rowBytes, bytesPerPixel, candidates[2].data()),
            filterRow<filterPaeth>(current.data(), above, rowBytes, bytesPerPixel, candidates[3].data()),
        };
        const size_t type = size_t(std::min_element(costs.begin(), costs.end()) - costs.begin());
        uchar *row = filtered.data() + (rowBytes + 1) * size_t(y);
        row[0] = uchar(type);
        const std::vector<uchar> &chosen = type == filterNone ? current : candidates[type - 1];
        std::copy(chosen.begin(), chosen.end(), row + 1);
        std::swap(current, previous);
    }
}

// Filtering and compressing cost seconds for a photo on one core, so a still is filtered and compressed in bands on
// several cores, one band of at least half a megapixel per core: the preview of a photo too gets a few. Frames are
// not: they are encoded on every core already, one frame each.
int filterBands(const QImage &picture, Picture kind)
{
    constexpr qint64 pixelsPerBand = 1 << 19;
    if (kind == Picture::Frame)
        return 1;
    const qint64 bands = qint64(picture.width()) * picture.height() / pixelsPerBand;
    return int(std::clamp<qint64>(bands, 1, std::max(1, QThread::idealThreadCount())));
}

QByteArray encodeFullColour(const QImage &picture, bool rgb, int level, int bands)
{
    const int width = picture.width();
    const int height = picture.height();
    const size_t rowBytes = size_t(width) * (rgb ? 3 : 4);
    std::vector<uchar> filtered((rowBytes + 1) * size_t(height));
    const Header header{width, height, 8, rgb ? colourTypeRgb : colourTypeRgba, nullptr, nullptr, level};
    if (bands <= 1) {
        filterRows(picture, rgb, 0, height, filtered);
        return writePng(header, filtered);
    }
    // Each band is compressed on its own, right after its rows are filtered, while its bytes are still in the cache.
    std::vector<DeflatedBand> deflated(static_cast<size_t>(bands));
    std::vector<size_t> lengths(static_cast<size_t>(bands));
    runInBands(bands, [&](int band) {
        const int first = bandStart(height, bands, band);
        const int end = bandStart(height, bands, band + 1);
        filterRows(picture, rgb, first, end, filtered);
        const size_t offset = (rowBytes + 1) * size_t(first);
        lengths[size_t(band)] = (rowBytes + 1) * size_t(end - first);
        deflated[size_t(band)] = deflateBand(filtered.data() + offset, lengths[size_t(band)], band == bands - 1);
    });
    for (const DeflatedBand &band : deflated) {
        if (band.bytes.empty())
            return QByteArray();
    }
    filtered = std::vector<uchar>();
    const std::vector<uchar> stream = joinBands(deflated, lengths);
    return writePng(header, stream.data(), stream.size());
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

int compressionLevel(Layout layout, Picture kind)
{
    // Each the fastest level whose bytes stay within about 1 % of level 8's, measured by bench/png-levels.sh on
    // GIF, APNG, WebP and alpha frames and a 12-megapixel photo. Palette indices and frames with alpha lose 5 to 20 %
    // below level 8; full-colour frames lose 1.2 % at level 7 for two thirds of the time; a photo loses 1 % at level
    // 3 for a sixth of it, where level 8 costs seconds for one picture on one core.
    if (kind == Picture::Still)
        return layout == Layout::Palette ? 8 : 3;
    return layout == Layout::Rgb ? 7 : 8;
}

QByteArray encode(const QImage &picture, Alpha alpha, Layout *layout, Picture kind)
{
    return encodeAtLevel(
        picture, alpha, [kind](Layout chosen) { return compressionLevel(chosen, kind); }, layout, kind);
}

QByteArray encodeAtLevel(const QImage &picture, Alpha alpha, const std::function<int(Layout)> &level, Layout *layout,
                         Picture kind)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGBA8888)
        return QByteArray();
    try {
        ColourTable table;
        std::vector<uchar> indices;
        if (collectPalette(picture, alpha, table, indices)) {
            if (layout)
                *layout = Layout::Palette;
            return encodePalette(picture, table, indices, level(Layout::Palette));
        }
        indices = std::vector<uchar>();
        const int bands = filterBands(picture, kind);
        // An opaque picture carries no information in its alpha channel.
        const bool rgb = alpha == Alpha::Drop || isOpaque(picture);
        if (layout)
            *layout = rgb ? Layout::Rgb : Layout::Rgba;
        return encodeFullColour(picture, rgb, level(rgb ? Layout::Rgb : Layout::Rgba), bands);
    } catch (const std::bad_alloc &) {
        return QByteArray();
    }
}

QByteArray encodeStillInBands(const QImage &picture, Alpha alpha, int bands)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGBA8888 || layoutFor(picture, alpha) == Layout::Palette)
        return QByteArray();
    try {
        const bool rgb = alpha == Alpha::Drop || isOpaque(picture);
        const int level = compressionLevel(rgb ? Layout::Rgb : Layout::Rgba, Picture::Still);
        return encodeFullColour(picture, rgb, level, std::clamp(bands, 1, picture.height()));
    } catch (const std::bad_alloc &) {
        return QByteArray();
    }
}

} // namespace LosslessPng

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/gifcomposer.h"

#include "imaging/chunkedfile.h"
#include "imaging/gifbytes.h"

#include <QCoreApplication>
#include <QRect>

#include <array>
#include <vector>

namespace {

// Walks a GIF block by block and composes its images on one RGBA canvas that lives through the
// whole decode. A graphic control extension leaves its disposal and transparent index waiting for
// the next image, whose sub-blocks are joined, run through the LZW decoder into colour indices,
// and drawn through the image's own palette or the global one. The handler receives the whole
// canvas, and the disposal is applied after that, so it shapes what the next image is drawn over.
// Reads depend on a preceding has() covering their bytes.
constexpr int largestCode = 4096;

// One image's LZW data decoded into colour indices, row after row as stored. False when the data is damaged or
// ends before the image does: ImageMagick then gives the verdict.
bool decodeLzw(const std::vector<uchar> &data, int minimumCodeSize, std::vector<uchar> &indices)
{
    // Codes start one bit wider than this, so 11 gives 12-bit codes, whose largest value, 4095,
    // still indexes the tables.
    if (minimumCodeSize < 1 || minimumCodeSize > 11)
        return false;
    // With a minimum size of 2, codes 0 to 3 are colours, 4 clears, 5 ends, and new strings start
    // at 6 with 3-bit codes.
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::array<quint16, largestCode> prefix{};
    std::array<uchar, largestCode> suffix{};
    std::array<uchar, largestCode + 1> stack{};
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    uchar first = 0;
    quint32 bits = 0;
    int bitCount = 0;
    size_t read = 0;
    size_t written = 0;
    const size_t total = indices.size();
    for (size_t i = 0; i < size_t(clear) && i < suffix.size(); ++i)
        suffix[i] = uchar(i);

    while (written < total) {
        // Codes are packed lowest bit first and may straddle bytes; fewer than 12 bits are left
        // before a byte is added, so 32 bits suffice.
        while (bitCount < codeSize && read < data.size()) {
            bits |= quint32(data[read++]) << bitCount;
            bitCount += 8;
        }
        if (bitCount < codeSize)
            return false;
        int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        bitCount -= codeSize;

        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            return false;
        // The first code after a clear has no predecessor to extend, so it must be a plain colour
        // and adds no table entry.
        if (previous < 0) {
            if (code >= clear)
                return false;
            first = uchar(code);
            indices[written++] = first;
            previous = code;
            continue;
        }
        const int incoming = code;
        int depth = 0;
        if (code > next || (code == next && next >= largestCode))
            return false;
        // A code may name the entry this very step is about to add: the previous string followed
        // by its own first colour. That colour goes on the stack first because it comes out last.
        if (code == next) {
            stack[depth++] = first;
            code = previous;
        }
        // An entry's prefix is always a lower code, so the chain ends at a plain colour. It yields
        // the string backwards, which the stack turns round.
        while (code >= clear) {
            if (depth >= largestCode)
                return false;
            stack[depth++] = suffix[code];
            code = prefix[code];
        }
        first = uchar(code);
        stack[depth++] = first;
        // The new entry is the previous string plus this one's first colour. Once 4096 entries
        // exist the table stays frozen until a clear code.
        if (next < largestCode) {
            prefix[next] = quint16(previous);
            suffix[next] = first;
            ++next;
            // Codes widen as soon as the next free entry no longer fits: when next reaches 8,
            // 3-bit codes become 4-bit.
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        previous = incoming;
        // Indices beyond the image's size are dropped, and no end code is required once the image
        // is full.
        while (depth > 0 && written < total)
            indices[written++] = stack[--depth];
    }
    return true;
}

// The row of the picture that the n-th stored row of an interlaced image shows: every eighth row from 0, every
// eighth from 4, every fourth from 2, every second from 1.
int interlacedRow(int stored, int height)
{
    // For a height of 10 the passes hold 2, 1, 2 and 5 rows; stored row 4 is the second of the
    // third pass and lands on row 6.
    const int pass1 = (height + 7) / 8;
    const int pass2 = (height + 3) / 8;
    const int pass3 = (height + 1) / 4;
    if (stored < pass1)
        return stored * 8;
    stored -= pass1;
    if (stored < pass2)
        return 4 + stored * 8;
    stored -= pass2;
    if (stored < pass3)
        return 2 + stored * 4;
    stored -= pass3;
    return 1 + stored * 2;
}

struct Palette
{
    std::array<QRgb, 256> colours{};
    int size = 0;
};

// Reads without checking, so the caller must have had has() confirm the table's bytes. A packed
// byte of 0x81 gives 4 colours from 12 bytes; without the top bit the size is 0 and nothing is
// read.
Palette readPalette(GifBytes &bytes, uchar packed)
{
    Palette palette;
    palette.size = int(GifBytes::colourTableBytes(packed) / 3);
    for (int i = 0; i < palette.size; ++i) {
        const uchar red = bytes.byte();
        const uchar green = bytes.byte();
        const uchar blue = bytes.byte();
        palette.colours[size_t(i)] = qRgb(red, green, blue);
    }
    return palette;
}

} // namespace

namespace GifComposer {

// Looks at the layout alone; decode() applies the same limits to each frame again as it reads it.
bool composes(const GifLayout &layout)
{
    if (!layout.isValid || layout.screen.isEmpty())
        return false;
    const QRect screen(QPoint(0, 0), layout.screen);
    for (const GifLayout::Frame &frame : layout.frames) {
        if (!screen.contains(frame.rect) || frame.rect.isEmpty() || frame.disposal > 3)
            return false;
    }
    return true;
}

Result<int> decode(const QString &path, const std::function<bool(QImage frame)> &handler)
{
    int handed = 0;
    ChunkedFile file(path, 1024 * 1024);
    // A file cut short under the decoder reads as damaged wherever it is cut: say what happened instead.
    const auto fail = [&handed, &path, &file](const QString &reason) {
        // An empty reason means the handler stopped the decode, and it stays empty even if the
        // file changed.
        const QString told = file.changed() && !reason.isEmpty() ? file.errorString() : reason;
        return Result<int>(Result<>::failure(told.isEmpty() ? QString() : path + QStringLiteral(": ") + told), handed);
    };
    if (!file.isOpen())
        return fail(file.errorString());
    if (file.size() == 0)
        return fail(QCoreApplication::translate("GifComposer", "the file cannot be read."));
    GifBytes bytes(file);
    if (!bytes.has(13))
        return fail(QCoreApplication::translate("GifComposer", "not a GIF."));
    bytes.skip(6);
    // Read in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated, and width must be read before height.
    const int screenWidth = bytes.littleEndian16();
    const QSize screenSize(screenWidth, bytes.littleEndian16());
    const uchar packed = bytes.byte();
    bytes.skip(2);
    if (screenSize.isEmpty() || !bytes.has(GifBytes::colourTableBytes(packed)))
        return fail(QCoreApplication::translate("GifComposer", "its header is damaged."));
    const Palette global = readPalette(bytes, packed);
    const QRect screen(QPoint(0, 0), screenSize);

    QImage canvas(screenSize, QImage::Format_RGBA8888);
    if (canvas.isNull())
        return fail(QCoreApplication::translate("GifComposer", "not enough memory for its canvas."));
    canvas.fill(Qt::transparent);
    QImage underFrame;
    int disposal = 0;
    int transparentIndex = -1;
    std::vector<uchar> compressed;
    std::vector<uchar> indices;

    while (bytes.has(1)) {
        const uchar introducer = bytes.byte();
        if (introducer == 0x3b)
            break;
        if (introducer == 0x21) {
            if (!bytes.has(1))
                return fail(QCoreApplication::translate("GifComposer", "an extension is cut short."));
            const uchar label = bytes.byte();
            // Only peeked at, so that skipSubBlocks() below still starts at the length byte. A
            // control byte of 0x09 means disposal 2 with a transparent index.
            if (label == 0xf9 && bytes.has(5) && bytes.current()[0] >= 4) {
                const uchar control = bytes.current()[1];
                disposal = (control >> 2) & 0x07;
                transparentIndex = (control & 0x01) ? bytes.current()[4] : -1;
            }
            if (!bytes.skipSubBlocks())
                return fail(QCoreApplication::translate("GifComposer", "an extension is cut short."));
            continue;
        }
        if (introducer != 0x2c || !bytes.has(9))
            return fail(QCoreApplication::translate("GifComposer", "a block is damaged."));
        const int left = bytes.littleEndian16();
        const int top = bytes.littleEndian16();
        const int width = bytes.littleEndian16();
        const QRect rect(left, top, width, bytes.littleEndian16());
        const uchar framePacked = bytes.byte();
        // The drawing and clearing below write straight into scan lines, so a rectangle leaving
        // the screen must be refused here.
        if (!screen.contains(rect) || rect.isEmpty() || disposal > 3)
            return fail(QCoreApplication::translate("GifComposer",
                                                    "a frame lies beyond the screen or has an undefined disposal."));
        if (!bytes.has(GifBytes::colourTableBytes(framePacked) + 1))
            return fail(QCoreApplication::translate("GifComposer", "a colour table is cut short."));
        const Palette palette = (framePacked & 0x80) ? readPalette(bytes, framePacked) : global;
        if (palette.size == 0)
            return fail(QCoreApplication::translate("GifComposer", "a frame has no colour table."));
        const int minimumCodeSize = bytes.byte();
        compressed.clear();
        // A code may straddle two sub-blocks, so they are joined before decoding.
        if (!bytes.readSubBlocks([&compressed](const uchar *block, int length) {
                compressed.insert(compressed.end(), block, block + length);
            }))
            return fail(QCoreApplication::translate("GifComposer", "a frame's image data is cut short."));
        indices.assign(size_t(rect.width()) * size_t(rect.height()), 0);
        if (!decodeLzw(compressed, minimumCodeSize, indices))
            return fail(QCoreApplication::translate("GifComposer", "a frame's image data is damaged."));

        // Taken before drawing, as disposal 3 brings back what the frame covered.
        if (disposal == 3)
            underFrame = canvas.copy();
        const bool interlaced = framePacked & 0x40;
        for (int stored = 0; stored < rect.height(); ++stored) {
            const int row = interlaced ? interlacedRow(stored, rect.height()) : stored;
            auto *pixel = reinterpret_cast<uchar *>(canvas.scanLine(rect.top() + row)) + 4 * rect.left();
            const uchar *index = indices.data() + size_t(stored) * size_t(rect.width());
            for (int x = 0; x < rect.width(); ++x, pixel += 4, ++index) {
                // Tested before the palette's range, so a transparent index may lie beyond the
                // table. With no transparent index, -1 matches no pixel.
                if (*index == transparentIndex)
                    continue;
                if (*index >= palette.size)
                    return fail(QCoreApplication::translate("GifComposer", "a frame names a colour its table lacks."));
                const QRgb colour = palette.colours[*index];
                pixel[0] = uchar(qRed(colour));
                pixel[1] = uchar(qGreen(colour));
                pixel[2] = uchar(qBlue(colour));
                pixel[3] = 255;
            }
        }
        ++handed;
        // QImage shares its pixels until one side writes, so a handler that keeps the frame does
        // not see later drawing. The frame counts as handed on even when the handler stops here.
        if (!handler(canvas))
            return fail(QString());
        if (disposal == 2) {
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                memset(canvas.scanLine(y) + 4 * rect.left(), 0, size_t(4) * size_t(rect.width()));
        } else if (disposal == 3) {
            canvas = underFrame;
            // Letting go of the second reference spares the next frame's drawing a needless copy
            // of the canvas.
            underFrame = QImage();
        }
        // A graphic control extension applies to the one frame after it.
        disposal = 0;
        transparentIndex = -1;
    }
    // has() is also false when the file changed, which ends the loop just as the file's end does,
    // so the two are told apart here.
    if (file.changed())
        return fail(file.errorString());
    if (handed == 0)
        return fail(QCoreApplication::translate("GifComposer", "it holds no frame."));
    return Result<int>::success(handed);
}

} // namespace GifComposer

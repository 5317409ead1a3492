// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/giflayout.h"

#include "imaging/gifbytes.h"


namespace {

GifLayout parse(GifBytes &bytes)
{
    GifLayout layout;
    if (!bytes.has(13))
        return layout;
    char magic[6];
    for (char &c : magic)
        c = char(bytes.byte());
    if (QByteArray(magic, 6) != "GIF87a" && QByteArray(magic, 6) != "GIF89a")
        return layout;
    const int width = bytes.littleEndian16();
    const int height = bytes.littleEndian16();
    const uchar packed = bytes.byte();
    bytes.skip(2);
    layout.screen = QSize(width, height);
    if (!bytes.has(GifBytes::colourTableBytes(packed)))
        return layout;
    bytes.skip(GifBytes::colourTableBytes(packed));

    GifLayout::Frame next;
    while (bytes.has(1)) {
        const uchar introducer = bytes.byte();
        if (introducer == 0x3b)
            break;
        if (introducer == 0x21) {
            if (!bytes.has(1))
                return layout;
            const uchar label = bytes.byte();
            if (label == 0xf9 && bytes.has(6)) {
                const uchar size = bytes.byte();
                if (size >= 4) {
                    const uchar control = bytes.byte();
                    next.disposal = (control >> 2) & 0x07;
                    next.transparent = control & 0x01;
                    bytes.skip(size - 1);
                } else {
                    bytes.skip(size);
                }
            }
            if (!bytes.skipSubBlocks())
                return layout;
            continue;
        }
        if (introducer != 0x2c || !bytes.has(9))
            return layout;
        const int left = bytes.littleEndian16();
        const int top = bytes.littleEndian16();
        const int frameWidth = bytes.littleEndian16();
        const int frameHeight = bytes.littleEndian16();
        const uchar framePacked = bytes.byte();
        if (!bytes.has(GifBytes::colourTableBytes(framePacked) + 1))
            return layout;
        bytes.skip(GifBytes::colourTableBytes(framePacked) + 1);
        if (!bytes.skipSubBlocks())
            return layout;
        next.rect = QRect(left, top, frameWidth, frameHeight);
        layout.frames.append(next);
        // A graphic control extension applies to the one frame after it.
        next = GifLayout::Frame();
    }
    layout.isValid = !layout.frames.isEmpty();
    return layout;
}

} // namespace

GifLayout readGifLayout(const QString &path)
{
    ChunkedFile file(path, 256 * 1024);
    if (!file.isOpen() || file.size() == 0)
        return {};
    GifBytes bytes(file);
    const GifLayout layout = parse(bytes);
    // Blocks read from a file that changed under the reader lay out no file at all.
    return file.changed() ? GifLayout() : layout;
}

bool ffmpegCoalescesLikeImageMagick(const GifLayout &layout)
{
    if (!layout.isValid || layout.screen.isEmpty())
        return false;
    const QRect canvas(QPoint(0, 0), layout.screen);
    for (qsizetype i = 0; i < layout.frames.size(); ++i) {
        const GifLayout::Frame &frame = layout.frames.at(i);
        // The two crop and place frames that leave the canvas differently, and read the undefined disposals
        // differently.
        if (!canvas.contains(frame.rect) || frame.disposal > 3)
            return false;
        // Before the first frame both fill the canvas; the fill shows where the first frame does not cover it,
        // and again when the first frame is disposed to what was under it.
        if (i == 0 && !frame.transparent && (frame.rect != canvas || frame.disposal == 3))
            return false;
        // A frame cleared to the background is filled, shown under the next frame.
        if (frame.disposal == 2 && !frame.transparent && i + 1 < layout.frames.size())
            return false;
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/chunkedfile.h"

#include <QtGlobal>

// Reads a GIF's bytes in order, the caller checking has() before each read: has() brings the bytes into the file's
// chunk, and is false for bytes past the file's end or a file that changed while it was read.
class GifBytes
{
public:
    explicit GifBytes(ChunkedFile &file) : m_file(file) {}

    bool has(qint64 count)
    {
        if (count >= 0 && m_position >= m_windowStart && m_position + count <= m_windowEnd)
            return true;
        return fill(count);
    }
    uchar byte()
    {
        const uchar value = *current();
        ++m_position;
        return value;
    }
    int littleEndian16()
    {
        const uchar *bytes = current();
        m_position += 2;
        return bytes[0] | (bytes[1] << 8);
    }
    void skip(qint64 count) { m_position += count; }
    const uchar *current() const { return m_window + (m_position - m_windowStart); }
    // Data sub-blocks: a length byte, that many bytes, until a length of 0. Each block's bytes go to `take` when
    // one is given.
    template <typename Take> bool readSubBlocks(Take take)
    {
        for (;;) {
            if (!has(1))
                return false;
            const uchar length = byte();
            if (length == 0)
                return true;
            if (!has(length))
                return false;
            take(current(), length);
            skip(length);
        }
    }
    bool skipSubBlocks()
    {
        return readSubBlocks([](const uchar *, int) {});
    }

    // The bytes of a colour table of the packed field's size; 0 when the field says there is none.
    static qint64 colourTableBytes(uchar packed) { return (packed & 0x80) ? 3 * (qint64(2) << (packed & 0x07)) : 0; }

private:
    bool fill(qint64 count)
    {
        const uchar *bytes = m_file.at(m_position, count);
        if (!bytes)
            return false;
        m_window = bytes;
        m_windowStart = m_position;
        m_windowEnd = m_file.chunkEnd();
        return true;
    }

    ChunkedFile &m_file;
    const uchar *m_window = nullptr;
    qint64 m_windowStart = 0;
    qint64 m_windowEnd = 0;
    qint64 m_position = 0;
};

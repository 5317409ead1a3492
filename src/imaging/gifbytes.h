// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Reads a GIF's bytes in order, the caller checking has() before each read.
class GifBytes
{
public:
    GifBytes(const uchar *data, qint64 size) : m_data(data), m_size(size) {}

    bool has(qint64 count) const { return count >= 0 && m_position + count <= m_size; }
    uchar byte() { return m_data[m_position++]; }
    int littleEndian16()
    {
        const int value = m_data[m_position] | (m_data[m_position + 1] << 8);
        m_position += 2;
        return value;
    }
    void skip(qint64 count) { m_position += count; }
    const uchar *current() const { return m_data + m_position; }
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
    const uchar *m_data;
    qint64 m_size;
    qint64 m_position = 0;
};

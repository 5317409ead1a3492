// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

// A user's file read at offsets into memory of its own, a chunk at a time. Never mapped: another program may cut
// the file short or rewrite it while it is read (an export still writing it, a download finishing, a network
// share), and a mapped page past the new end kills the whole program with SIGBUS. Here a short read only marks the
// file as changed, and the reader says so in words.
class ChunkedFile
{
    Q_DECLARE_TR_FUNCTIONS(ChunkedFile)

public:
    explicit ChunkedFile(const QString &path, qint64 chunkBytes = 64 * 1024);

    bool isOpen() const { return m_open; }
    // The size the file had when it was opened; every read stays within it.
    qint64 size() const { return m_size; }
    bool has(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= m_size && count <= m_size - offset;
    }
    // The `count` bytes at `offset`, valid until the next call; null when they are not within the size or the file
    // gave fewer of them than it had (changed() then tells).
    const uchar *at(qint64 offset, qint64 count)
    {
        if (offset >= m_chunkStart && count <= m_chunk.size() && offset - m_chunkStart <= m_chunk.size() - count)
            return reinterpret_cast<const uchar *>(m_chunk.constData()) + (offset - m_chunkStart);
        return load(offset, count);
    }
    // Where the bytes read last end: at() of anything from its offset up to here costs no read.
    qint64 chunkEnd() const { return m_chunkStart + m_chunk.size(); }
    // The file ended before the size it had when opened, or could not be read on.
    bool changed() const { return m_changed; }
    // Why the file could not be opened or read through, in the user's words.
    QString errorString() const;

    // The whole file, up to `mostBytes`: a larger one is refused at once with both sizes, and one cut short while
    // it is read fails rather than giving part of it.
    static Result<QByteArray> readAll(const QString &path, qint64 mostBytes);
    // What a reader says of a file that changed under it.
    static QString changedWhileRead();

private:
    const uchar *load(qint64 offset, qint64 count);

    QFile m_file;
    qint64 m_chunkBytes;
    qint64 m_size = 0;
    bool m_open = false;
    bool m_changed = false;
    QByteArray m_chunk;
    qint64 m_chunkStart = 0;
};

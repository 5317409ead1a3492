// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/chunkedfile.h"

#include <cerrno>
#include <unistd.h>

ChunkedFile::ChunkedFile(const QString &path, qint64 chunkBytes)
    : m_file(path), m_chunkBytes(qMax<qint64>(1, chunkBytes))
{
    // Unbuffered: reads go to the file by offset, and the chunk is the only copy.
    m_open = m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_size = m_open ? qMax<qint64>(0, m_file.size()) : 0;
    // A file that tells no size of its own (under /proc, some network file systems) is read whole, within a limit; a
    // pipe is not read at all, as it could keep the reader waiting for ever.
    if (m_open && m_size == 0 && !m_file.isSequential()) {
        constexpr qint64 mostUnsizedBytes = 64 * 1024 * 1024;
        Result<QByteArray> whole = readAll(path, mostUnsizedBytes);
        m_chunk = std::move(whole).value();
        m_size = m_chunk.size();
    }
}

const uchar *ChunkedFile::load(qint64 offset, qint64 count)
{
    if (!m_open || !has(offset, count))
        return nullptr;
    // Onwards, or a short way on, a whole chunk; after a long jump (a large PNG or WebP chunk skipped) only a page,
    // as the header there is likely all that is wanted before the next jump.
    constexpr qint64 pageBytes = 4096;
    const bool near = offset >= m_chunkStart && offset - chunkEnd() <= m_chunkBytes;
    const qint64 wanted = qMin(qMax(count, near ? m_chunkBytes : qMin(pageBytes, m_chunkBytes)), m_size - offset);
    m_chunk.resize(wanted);
    qint64 got = 0;
    while (got < wanted) {
        const ssize_t read = ::pread(m_file.handle(), m_chunk.data() + got, size_t(wanted - got), off_t(offset + got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        got += read;
    }
    m_chunkStart = offset;
    m_chunk.resize(got);
    if (got < count) {
        m_changed = true;
        return nullptr;
    }
    return reinterpret_cast<const uchar *>(m_chunk.constData());
}

QString ChunkedFile::errorString() const
{
    if (!m_open)
        return m_file.errorString();
    return m_changed ? changedWhileRead() : QString();
}

QString ChunkedFile::changedWhileRead()
{
    return tr("the file changed while it was read.");
}

Result<QByteArray> ChunkedFile::readAll(const QString &path, qint64 mostBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return Result<QByteArray>::failure(file.errorString());
    const qint64 size = file.size();
    const auto tooLarge = [mostBytes](qint64 bytes) {
        const auto mebibytes = [](qint64 count) { return QString::number(double(count) / (1024.0 * 1024.0), 'f', 1); };
        return Result<QByteArray>::failure(tr("the file holds %1 MiB, and Lumivane reads at most %2 MiB of it.")
                                               .arg(mebibytes(bytes), mebibytes(mostBytes)));
    };
    if (size > mostBytes)
        return tooLarge(size);
    // A special file tells no size: read until it ends, one byte past the limit to see whether it passes it.
    const bool sized = size > 0;
    const qint64 capacity = sized ? size : mostBytes + 1;
    QByteArray bytes;
    bytes.resize(qMin<qint64>(capacity, sized ? size : 64 * 1024));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= capacity)
                break;
            bytes.resize(qMin(capacity, got * 2));
        }
        const qint64 read = file.read(bytes.data() + got, bytes.size() - got);
        if (read < 0)
            return Result<QByteArray>::failure(file.errorString());
        if (read == 0)
            break;
        got += read;
    }
    if (sized && got < size)
        return Result<QByteArray>::failure(changedWhileRead());
    if (got > mostBytes)
        return tooLarge(got);
    bytes.resize(got);
    return Result<QByteArray>::success(std::move(bytes));
}

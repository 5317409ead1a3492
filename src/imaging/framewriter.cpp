// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/framewriter.h"

#include "base/textfile.h"
#include "imaging/frameresampler.h"
#include "imaging/losslesspng.h"

#include <QDir>
#include <QThread>

#include <libdeflate.h>

namespace {

// Frames waiting for a worker or being worked on, per worker: enough to keep every core busy while the decoder
// delivers the next one. Large frames are held to a memory budget instead, so that a long animation of large
// frames never piles up in memory; one frame is always allowed.
constexpr int framesPerWorker = 2;
constexpr qint64 inFlightBudgetBytes = 512 * 1024 * 1024;

// What one frame holds while it is worked on: the source, the picture between the two filter passes (four floats a
// pixel), the output and its PNG.
qint64 bytesPerFrame(QSize source, QSize target)
{
    const QSize output = target.isValid() ? target : source;
    const qint64 sourceBytes = qint64(source.width()) * source.height() * 4;
    const qint64 outputBytes = qint64(output.width()) * output.height() * 4;
    const qint64 betweenBytes = target.isValid() ? 4 * qMax(sourceBytes, outputBytes) : 0;
    return qMax<qint64>(1, sourceBytes + betweenBytes + 2 * outputBytes);
}

// The colour under a fully transparent pixel is never drawn (Plymouth premultiplies), but decoders leave different
// values there; clearing it makes equal frames equal and palettes smaller.
void clearTransparentPixels(QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        uchar *pixel = picture.scanLine(y);
        for (int x = 0; x < width; ++x, pixel += 4) {
            if (pixel[3] == 0)
                pixel[0] = pixel[1] = pixel[2] = 0;
        }
    }
}

// CRC-32, which libdeflate computes with the processor's carry-less multiplication: the decoding thread hashes every
// frame before handing it on, and Qt's qHashBits takes two and a half times as long (0.14 ms against 0.05 ms for a
// 480x480 frame), time in which no frame is decoded.
size_t pixelHash(const QImage &picture)
{
    return libdeflate_crc32(0, picture.constBits(), size_t(picture.sizeInBytes()));
}

} // namespace

FrameWriter::FrameWriter(QString framesFolder, QSize target, TaskControl control, int expectedFrames)
    : m_framesFolder(std::move(framesFolder)), m_target(target), m_control(std::move(control)),
      m_expectedFrames(expectedFrames)
{
    const int workers = qMax(1, QThread::idealThreadCount());
    m_pool.setMaxThreadCount(workers);
    // As many files written at once as frames encoded: their threads wait for the disk, not for a core.
    m_files.setMaxThreadCount(workers);
    m_limit = framesPerWorker * workers;
}

FrameWriter::~FrameWriter()
{
    // Encoding hands each file on to be written, so the encoding ends first.
    m_pool.waitForDone();
    m_files.waitForDone();
}

qint64 FrameWriter::mostBytesHeld(QSize source, QSize target)
{
    // A target beyond what a frame may have fails every frame before anything is allocated for it.
    if (target.width() > largestFrameSide || target.height() > largestFrameSide)
        target = QSize();
    const qint64 perFrame = bytesPerFrame(source, target);
    const qint64 frames = qint64(framesPerWorker) * qMax(1, QThread::idealThreadCount());
    return qMax(perFrame, qMin(inFlightBudgetBytes, frames * perFrame));
}

QString FrameWriter::fileNameFor(qsizetype index)
{
    return QStringLiteral("frame_%1.png").arg(index, 4, 10, QLatin1Char('0'));
}

bool FrameWriter::add(QImage picture)
{
    if (m_control.isCancelled())
        return false;
    if (picture.format() != QImage::Format_RGBA8888)
        picture = picture.convertToFormat(QImage::Format_RGBA8888);
    const qsizetype index = qsizetype(m_frames.size());
    Frame &frame = m_frames.emplace_back();
    frame.done = frame.doneSignal.get_future().share();

    if (!m_sourceSize.isValid()) {
        m_sourceSize = picture.size();
        const qint64 perFrame = bytesPerFrame(m_sourceSize, m_target);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_limit = int(qBound(qint64(1), inFlightBudgetBytes / perFrame, qint64(m_limit)));
    }
    if (picture.isNull() || picture.size() != m_sourceSize) {
        frame.failure = tr("Failed to write frame: %1 - the decoder gave a %2x%3 frame on a %4x%5 canvas")
                            .arg(fileNameFor(index))
                            .arg(picture.width())
                            .arg(picture.height())
                            .arg(m_sourceSize.width())
                            .arg(m_sourceSize.height());
        frame.doneSignal.set_value();
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_failed = true;
        return false;
    }

    clearTransparentPixels(picture);
    // Equal pixels give equal hashes; the worker then compares the pixels themselves, so a collision costs a
    // comparison, never a wrong frame.
    const size_t hash = pixelHash(picture);
    qsizetype candidate = -1;
    const auto earlier = m_firstWithHash.find(hash);
    if (earlier != m_firstWithHash.end())
        candidate = earlier->second;
    else
        m_firstWithHash.emplace(hash, index);
    const Frame *candidateFrame = candidate >= 0 ? &m_frames[size_t(candidate)] : nullptr;
    // Every waiting thread needs its own copy of the future; this one is made before any worker can touch it.
    std::shared_future<void> candidateDone = candidateFrame ? candidateFrame->done : std::shared_future<void>();

    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_roomOrFailure.wait(lock, [this] { return m_inFlight < m_limit || m_failed; });
        if (m_failed) {
            frame.doneSignal.set_value();
            return false;
        }
        ++m_inFlight;
    }
    // The pool runs tasks in the order they were started, so the task of an earlier frame that this one may wait
    // for below has always started before this one: no task ever waits for one that is still queued behind it.
    m_pool.start([this, index, &frame, picture = std::move(picture), candidate, candidateFrame,
                  candidateDone = std::move(candidateDone)]() mutable {
        process(index, frame, std::move(picture), candidate, candidateFrame, candidateDone);
    });
    return true;
}

void FrameWriter::process(qsizetype index, Frame &frame, QImage picture, qsizetype candidate,
                          const Frame *candidateFrame, const std::shared_future<void> &candidateDone)
{
    const QString name = fileNameFor(index);
    if (m_control.isCancelled()) {
        frame.failure = tr("Frame extraction was cancelled.");
        finished(frame, true);
        return;
    }

    QImage output = std::move(picture);
    if (m_target.isValid() && m_target != output.size()) {
        if (m_target.width() > largestFrameSide || m_target.height() > largestFrameSide) {
            frame.failure = tr("Failed to resize frame: %1 - a %2x%3 frame is larger than the %4 pixels "
                               "a side that a frame may have")
                                .arg(name)
                                .arg(m_target.width())
                                .arg(m_target.height())
                                .arg(largestFrameSide);
            finished(frame, true);
            return;
        }
        output = resampleFrame(output, m_target);
        if (output.isNull()) {
            frame.failure = tr("Failed to resize frame: %1 - not enough memory for a %2x%3 frame")
                                .arg(name)
                                .arg(m_target.width())
                                .arg(m_target.height());
            finished(frame, true);
            return;
        }
        clearTransparentPixels(output);
    }

    if (candidateFrame) {
        // Fulfilled after the earlier frame's task set ownFile, which makes that value visible here.
        candidateDone.wait();
        if (candidateFrame->ownFile) {
            const QImage written =
                QImage(QDir(m_framesFolder).filePath(fileNameFor(candidate))).convertToFormat(QImage::Format_RGBA8888);
            if (written == output) {
                frame.sharedWith = candidate;
                finished(frame, false);
                return;
            }
        }
    }

    const QByteArray png = LosslessPng::encode(output, LosslessPng::Alpha::Keep);
    if (png.isEmpty()) {
        frame.failure = tr("Failed to write frame: %1 - not enough memory to encode it").arg(name);
        finished(frame, true);
        return;
    }
    // Written on a thread of its own: a file waits for the disk to hold it, and a core that waited with it would sit
    // idle while frames are still to be encoded. The frame stays in flight until its file is written.
    m_files.start([this, index, &frame, png, size = output.size()] { write(index, frame, png, size); });
}

void FrameWriter::write(qsizetype index, Frame &frame, const QByteArray &png, QSize size)
{
    const QString name = fileNameFor(index);
    const QString path = QDir(m_framesFolder).filePath(name);
    const Result<> written = writeNewFile(path, png);
    if (!written.succeeded()) {
        frame.failure = tr("Failed to write frame: %1 - %2").arg(name, written.error());
        finished(frame, true);
        return;
    }
    frame.ownFile = true;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_written.append(path);
        m_frameSize = size;
    }
    finished(frame, false);
}

void FrameWriter::finished(Frame &frame, bool failed)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        --m_inFlight;
        if (failed) {
            m_failed = true;
        } else {
            ++m_done;
            // Reported under the lock, so the counts reach the sink in order.
            m_control.report(tr("Extracting frames"), m_done, m_expectedFrames);
        }
    }
    m_roomOrFailure.notify_all();
    frame.doneSignal.set_value();
}

Result<QStringList> FrameWriter::finish()
{
    m_pool.waitForDone();
    m_files.waitForDone();
    // A frame that failed once Cancel was pressed may have failed because of it; nothing went wrong then.
    const auto fail = [this](const QString &message) { return Result<QStringList>(m_control.stepFailure(message)); };
    QStringList files;
    files.reserve(qsizetype(m_frames.size()));
    for (size_t i = 0; i < m_frames.size(); ++i) {
        const Frame &frame = m_frames[i];
        if (!frame.failure.isEmpty())
            return fail(frame.failure);
        files.append(fileNameFor(frame.ownFile ? qsizetype(i) : frame.sharedWith));
    }
    if (m_control.isCancelled())
        return fail(tr("Frame extraction was cancelled."));
    return Result<QStringList>::success(files);
}

QStringList FrameWriter::writtenFiles() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_written;
}

QSize FrameWriter::frameSize() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_frameSize;
}

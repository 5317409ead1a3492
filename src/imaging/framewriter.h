// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "base/taskcontrol.h"

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <unordered_map>

// Turns decoded frames, given one by one in playing order, into the PNG files of a frames folder: resized when a
// size is given, encoded losslessly (LosslessPng) on every core, each written as a new file named
// frame_<index>.png by threads that wait for the disk beside the ones that encode. A frame identical to an earlier one,
// pixel for pixel as it would be written, gets no file of its own: it names the earlier frame's file, so that Plymouth
// decodes and holds that picture once.
//
// At most a few frames per core wait or are worked on at once; add() waits for room, so memory stays flat however
// long the animation is.
class FrameWriter
{
    Q_DECLARE_TR_FUNCTIONS(FrameWriter)

public:
    // An invalid target keeps the frames' own size.
    FrameWriter(QString framesFolder, QSize target, TaskControl control = TaskControl(), int expectedFrames = 0);
    ~FrameWriter();
    FrameWriter(const FrameWriter &) = delete;
    FrameWriter &operator=(const FrameWriter &) = delete;

    // Takes the next frame in playing order (Format_RGBA8888, straight alpha). False once any frame has failed or
    // the work was cancelled: feeding more is pointless.
    bool add(QImage frame);

    // Waits for every frame. Succeeds when all were written, the value naming, for every frame in playing order, the
    // file that shows it. Otherwise fails with the failure of the earliest frame that failed, unlogged; cancelled
    // instead, in the same words, when the control was cancelled.
    Result<QStringList> finish();

    // The files this writer created, whatever happened afterwards.
    QStringList writtenFiles() const;
    // The size the frames were written at; invalid before the first frame.
    QSize frameSize() const;

    static QString fileNameFor(qsizetype index);
    // The most memory a writer holds at once for frames of the source size written at the target's (an invalid
    // target keeps theirs): the frames it lets wait and be worked on.
    static qint64 mostBytesHeld(QSize source, QSize target);

private:
    struct Frame
    {
        // Set by the worker before `done` is fulfilled; read only after waiting on it.
        bool ownFile = false;
        qsizetype sharedWith = -1;
        QString failure;
        std::promise<void> doneSignal;
        std::shared_future<void> done;
    };

    void process(qsizetype index, Frame &frame, QImage picture, qsizetype candidate, const Frame *candidateFrame,
                 const std::shared_future<void> &candidateDone);
    void write(qsizetype index, Frame &frame, const QByteArray &png, QSize size);
    void finished(Frame &frame, bool failed);

    const QString m_framesFolder;
    const QSize m_target;
    const TaskControl m_control;
    const int m_expectedFrames;

    // Encodes the frames; m_files writes their files.
    QThreadPool m_pool;
    QThreadPool m_files;
    // Frames are only ever appended, and a deque keeps every element where it is, so workers may hold references.
    std::deque<Frame> m_frames;
    // Hash of a frame's pixels to the first frame that had them; read and written only by the adding thread.
    std::unordered_multimap<size_t, qsizetype> m_firstWithHash;
    QSize m_sourceSize;

    mutable std::mutex m_mutex;
    std::condition_variable m_roomOrFailure;
    int m_inFlight = 0;
    int m_limit = 1;
    int m_done = 0;
    bool m_failed = false;
    QSize m_frameSize;
    QStringList m_written;
};

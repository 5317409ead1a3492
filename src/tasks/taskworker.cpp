// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/taskworker.h"

#include <QTimer>

#include <atomic>

namespace {

// A file manager or a stale build may drop its preview.png next to the theme a moment after ours is written.
constexpr int strayPreviewRecheckMs = 400;

// Atomic because a worker is created on one thread and may be destroyed on another.
std::atomic<int> liveWorkers{0};

} // namespace

TaskWorker::TaskWorker(Work work, LogSink log, QObject *guiContext, PreviewOpener openPreview)
    : work(std::move(work)), log(std::move(log)), guiContext(guiContext), openPreview(std::move(openPreview))
{
    ++liveWorkers;
}

TaskWorker::~TaskWorker()
{
    --liveWorkers;
}

int TaskWorker::liveCount()
{
    return liveWorkers;
}

void TaskWorker::run()
{
    TaskHooks hooks;
    hooks.log = log;
    hooks.progress = [this](const TaskProgress &progress) { Q_EMIT progressed(progress); };
    hooks.previewReady = [this](const QString &previewPath, const std::function<void()> &recheckStrayPreviews) {
        // The QPointer turns null once the context is destroyed; then nothing is posted.
        QObject *context = guiContext;
        if (!context)
            return;
        // Posted to the context's thread, so the work goes on without waiting for the window. The
        // lambda copies what it needs and leaves out `this`, as the worker may be gone when it
        // runs.
        QMetaObject::invokeMethod(
            context,
            [context, opener = openPreview, previewPath, recheckStrayPreviews] {
                if (opener)
                    opener(previewPath);
                // With the context as receiver, the late look is dropped if the context is
                // destroyed first.
                QTimer::singleShot(strayPreviewRecheckMs, context, recheckStrayPreviews);
            },
            Qt::QueuedConnection);
    };

    Q_EMIT finished(work(hooks));
}

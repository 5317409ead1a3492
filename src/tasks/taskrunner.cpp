// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/taskrunner.h"

#include <QThread>

// Gives each task a new QThread and a TaskWorker moved onto it, and brings the worker's signals
// back to the runner's own thread through queued connections. The members are therefore changed on
// that thread only and need no lock. A non-null `thread` marks a running task from start() until
// the handler of the thread's end clears it.
TaskRunner::TaskRunner(LogSink log, QObject *parent) : QObject(parent), log(std::move(log)) {}

TaskRunner::~TaskRunner()
{
    wait();
}

bool TaskRunner::start(Work work, CancellationToken token)
{
    if (isRunning())
        return false;
    cancellation = std::move(token);
    stoppable = true;
    result = Result<QString>();

    auto *taskThread = new QThread(this);
    auto *worker = new TaskWorker(std::move(work), log, this,
                                  [this](const QString &previewPath) { Q_EMIT previewReady(previewPath); });
    worker->moveToThread(taskThread);

    connect(taskThread, &QThread::started, worker, &TaskWorker::run);
    connect(
        worker, &TaskWorker::progressed, this,
        [this](const TaskProgress &progress) {
            // Once a step that must go to its end has begun, the task stays unstoppable.
            stoppable = stoppable && progress.canCancel;
            Q_EMIT progressed(progress);
        },
        Qt::QueuedConnection);
    // Queued before quit() is asked for, so the result is stored by the time the handler of the
    // thread's end passes it on.
    connect(
        worker, &TaskWorker::finished, this, [this](const Result<QString> &ended) { result = ended; },
        Qt::QueuedConnection);
    connect(worker, &TaskWorker::finished, taskThread, &QThread::quit);
    // The worker lives on the task thread, which still carries out deferred deletions as it ends.
    connect(taskThread, &QThread::finished, worker, &QObject::deleteLater);
    connect(taskThread, &QThread::finished, this, [this, taskThread] {
        // Emitted just before the thread's end; the end itself is a moment away.
        taskThread->wait();
        taskThread->deleteLater();
        // Cleared before finished() is emitted, so a slot connected to it can start the next task
        // at once.
        if (thread == taskThread)
            thread = nullptr;
        stoppable = false;
        Q_EMIT finished(result);
    });
    thread = taskThread;
    taskThread->start();
    return true;
}

bool TaskRunner::isRunning() const
{
    return thread != nullptr;
}

bool TaskRunner::canCancel() const
{
    return isRunning() && stoppable && !cancellation.isCancelled();
}

bool TaskRunner::cancelRequested() const
{
    return cancellation.isCancelled();
}

bool TaskRunner::cancel()
{
    if (!canCancel())
        return false;
    cancellation.cancel();
    return true;
}

void TaskRunner::wait()
{
    if (thread) {
        thread->quit();
        thread->wait();
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/result.h"
#include "tasks/taskworker.h"

#include <QObject>
#include <QPointer>

class QThread;

// Runs the window's root tasks, one at a time, each on a thread of its own: Generate and Install Theme, the
// preview window's Install…, Restore Previous Boot Splash and Installed Themes' Make Default and Remove. It passes on
// how far a task has come, opens nothing itself, and reports the end with one `finished` signal carrying the result.
// Signals arrive on the thread the runner lives on.
class TaskRunner : public QObject
{
    Q_OBJECT

public:
    using Work = TaskWorker::Work;

    explicit TaskRunner(LogSink log, QObject *parent = nullptr);
    // Waits for a task still running: its thread must not be destroyed while it runs.
    ~TaskRunner() override;

    // Starts the work on a thread of its own, stopped through `cancellation`; false, and nothing started, while
    // another task runs.
    bool start(Work work, CancellationToken cancellation = CancellationToken());
    bool isRunning() const;
    // True while the running task may still be stopped: it has neither reached a step that must go to its end (an
    // installation) nor been asked to stop already.
    bool canCancel() const;
    // Whether the running task, or the last one once it has finished, was asked to stop.
    bool cancelRequested() const;
    // Asks the running task to stop where it safely can; false when canCancel() is not true.
    bool cancel();
    // Blocks until the running task's thread has ended.
    void wait();

Q_SIGNALS:
    void progressed(const TaskProgress &progress);
    // The task has written a preview picture (a generation); the window opens it beside the running task.
    void previewReady(const QString &previewPath);
    // The last signal of a task, once its thread has ended: isRunning() is false by then.
    void finished(const Result<QString> &result);

private:
    const LogSink log;
    QPointer<QThread> thread;
    CancellationToken cancellation;
    bool stoppable = false;
    Result<QString> result;
};

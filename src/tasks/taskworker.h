// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "tasks/taskhooks.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Runs one root task on whatever thread it lives on (TaskRunner moves it to a thread of its own). Every line of the
// run goes to the one log sink it is given, once and in the order it happened; `progressed` tells how far it has
// come and `finished` comes last. The only other way into the GUI is the posted call that opens the preview window.
class TaskWorker : public QObject
{
    Q_OBJECT

public:
    using Work = std::function<Result<QString>(const TaskHooks &hooks)>;
    using PreviewOpener = std::function<void(const QString &previewPath)>;

    // Without a GUI context no preview window is opened and stray previews are looked for once. The context must
    // outlive run(): whoever owns the task thread waits for it before the context goes away.
    TaskWorker(Work work, LogSink log, QObject *guiContext, PreviewOpener openPreview);
    ~TaskWorker() override;

    // Workers that exist right now, on any thread. Each task's worker must be gone once its thread has ended.
    static int liveCount();

public Q_SLOTS:
    void run();

Q_SIGNALS:
    // How far the run has come; emitted on whatever thread the step reports from (a frame resizer's pool), so
    // connect it queued.
    void progressed(const TaskProgress &progress);
    void finished(const Result<QString> &result);

private:
    const Work work;
    // Must stay callable after this worker is gone: the late look for stray previews logs through it.
    const LogSink log;
    const QPointer<QObject> guiContext;
    const PreviewOpener openPreview;
};

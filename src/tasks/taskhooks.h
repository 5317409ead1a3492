// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/progress.h"

#include <QString>

#include <functional>

// Where a root task reports besides its result, whoever runs it (the window's TaskRunner, the command line). Called
// on the thread that runs the task.
struct TaskHooks
{
    LogSink log;
    ProgressSink progress;
    // The preview picture has been written. `recheckStrayPreviews` looks once more for stray preview pictures next
    // to the theme (a file manager or an old build may write one a moment later), reporting only paths not yet
    // reported in this run; it may be called later from any one thread.
    std::function<void(const QString &previewPath, const std::function<void()> &recheckStrayPreviews)> previewReady;

    // A step that cannot be stopped once it has started: half a copy or half an initramfs would be worse than either
    // the old splash or the new one.
    void reportUnstoppable(const QString &step) const { reportProgress(progress, TaskProgress{step, 0, 0, false}); }
};

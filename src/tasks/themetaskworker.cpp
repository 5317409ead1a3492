// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/themetaskworker.h"

// Moves the request and the steps into a closure that calls runThemeTask with the hooks it is
// handed, so both live as long as the closure.
ThemeTaskWorker::ThemeTaskWorker(ThemeTaskRequest request, LogSink log, QObject *guiContext, PreviewOpener openPreview,
                                 ThemeTaskSteps steps)
    : TaskWorker([request = std::move(request),
                  steps = std::move(steps)](const TaskHooks &hooks) { return runThemeTask(request, hooks, steps); },
                 std::move(log), guiContext, std::move(openPreview))
{
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/processrunner.h"
#include "base/progress.h"
#include "base/result.h"

// What the steps of one task share besides the log: the flag that stops them and the place their progress goes.
// Every child process a step runs takes its limits from here, so a cancelled task leaves no program running.
struct TaskControl
{
    CancellationToken cancellation;
    ProgressSink progress;

    bool isCancelled() const { return cancellation.isCancelled(); }
    ProcessLimits processLimits(const ProcessLimits &base = ProcessLimits()) const
    {
        return ProcessLimits(base.startTimeoutMs, base.finishTimeoutMs, cancellation);
    }
    void report(const QString &step, int done, int total) const { reportProgress(progress, step, done, total); }
    // How a step that could not go on ends: a failure with the message, unlogged, or, once the task was cancelled,
    // a cancellation in the same words, since a step stopped halfway by Cancel fails in its own words although
    // nothing went wrong.
    Result<> stepFailure(const QString &message) const
    {
        return isCancelled() ? Result<>::cancellation(message) : Result<>::failure(message);
    }
    // The same, with a failure logged once, where it happens; a cancellation is never logged.
    Result<> stepFailure(const LogSink &log, const QString &message) const
    {
        return isCancelled() ? Result<>::cancellation(message) : Result<>::failure(log, message);
    }
};

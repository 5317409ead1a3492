// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>
#include <QString>

#include <functional>

// How far a task has come: `done` of `total` units of the current step (frames extracted, frames resized…);
// a total of 0 means the step cannot tell how long it will take.
struct TaskProgress
{
    QString step;
    int done = 0;
    int total = 0;
    // False for a step that must not be stopped halfway once it runs (an installation changing the system).
    bool canCancel = true;
};
Q_DECLARE_METATYPE(TaskProgress)

// Where worker code reports its progress. Like a log sink, callable from any thread; an empty one drops reports.
using ProgressSink = std::function<void(const TaskProgress &progress)>;

inline void reportProgress(const ProgressSink &sink, const TaskProgress &progress)
{
    if (sink)
        sink(progress);
}

inline void reportProgress(const ProgressSink &sink, const QString &step, int done, int total)
{
    reportProgress(sink, TaskProgress{step, done, total});
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tasks/taskworker.h"
#include "tasks/themetask.h"

// A TaskWorker for one Generate or Install task (runThemeTask), with the steps a test may replace.
class ThemeTaskWorker : public TaskWorker
{
public:
    ThemeTaskWorker(ThemeTaskRequest request, LogSink log, QObject *guiContext, PreviewOpener openPreview,
                    ThemeTaskSteps steps = ThemeTaskSteps::real());
};

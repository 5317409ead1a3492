// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themetaskworker.h"

// Keeps its own copy of the task beside the callbacks it was given; run() emits error, then
// finished(false) with the same message.
ThemeTaskWorker::ThemeTaskWorker(const Task &task, LogSink log, QObject *guiContext, PreviewOpener openPreview)
    : task(task), log(std::move(log)), guiContext(guiContext), openPreview(std::move(openPreview))
{
}

void ThemeTaskWorker::run()
{
    const QString message = QStringLiteral("Not implemented yet.");
    Q_EMIT error(message);
    Q_EMIT finished(false, message);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/logsink.h"
#include "theme/themeoptions.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Runs one Generate or Install task on its own thread. It reaches the GUI only through its queued signals, the log
// sink, and one call posted to the GUI context that opens the preview window.
class ThemeTaskWorker : public QObject
{
    Q_OBJECT

public:
    struct Task
    {
        QString themeName;
        QString imagePath;
        QString outDir;
        QString animPath;
        bool scaleToScreen = false;
        bool doInstall = false;
        ThemeOptions options;
    };
    using PreviewOpener = std::function<void(const QString &previewPath)>;

    ThemeTaskWorker(const Task &task, LogSink log, QObject *guiContext, PreviewOpener openPreview);

public Q_SLOTS:
    void run();

Q_SIGNALS:
    void progress(const QString &line);
    void finished(bool ok, const QString &message);
    void error(const QString &message);

private:
    const Task task;
    const LogSink log;
    const QPointer<QObject> guiContext;
    const PreviewOpener openPreview;
};

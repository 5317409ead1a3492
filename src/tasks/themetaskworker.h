// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "theme/themeoptions.h"

#include <QObject>
#include <QPointer>

#include <functional>

// Runs one Generate or Install task on its own thread. It reaches the GUI only through its queued signals, the log
// sink, and calls posted to the GUI context: the one that opens the preview window and the late stray-preview check.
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

    // The three steps of a task. They default to the real theme writer, preview renderer and installer; a test
    // hands in stand-ins to reach outcomes the real ones cannot produce on demand.
    struct Steps
    {
        using Generate = std::function<QString(
            const LogSink &log, const ThemeOptions &options, const QString &themeName, const QString &backgroundPath,
            const QString &outputFolder, const QString &animationPath, QString *error)>;
        using Preview = std::function<bool(const ThemeOptions &options, const QString &themeFolder,
                                           const QString &backgroundPath, QString *error)>;
        using Install = std::function<bool(const LogSink &log, const QString &themeName, const QString &themeFolder,
                                           QString *error)>;

        Generate generate;
        Preview preview;
        Install install;

        static Steps real();
    };

    using PreviewOpener = std::function<void(const QString &previewPath)>;

    // Without a GUI context (the command line) no preview window is opened and the stray-preview check runs once.
    // The context must outlive run(): the window waits for its task thread before it goes away.
    ThemeTaskWorker(const Task &task, LogSink log, QObject *guiContext, PreviewOpener openPreview,
                    Steps steps = Steps::real());
    ~ThemeTaskWorker() override;

    // Workers that exist right now, on any thread. Each task's worker must be gone once its thread has ended.
    static int liveCount();

public Q_SLOTS:
    void run();

Q_SIGNALS:
    void progress(const QString &line);
    void finished(bool ok, const QString &message);
    void error(const QString &message);

private:
    void fail(const QString &message);
    void watchForStrayPreviews(const QString &themeFolder);

    const Task task;
    const LogSink log;
    const QPointer<QObject> guiContext;
    const PreviewOpener openPreview;
    const Steps steps;
};

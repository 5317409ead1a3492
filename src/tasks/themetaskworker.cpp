// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/themetaskworker.h"

#include "theme/previewrenderer.h"
#include "system/installer.h"
#include "theme/themewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <atomic>
#include <memory>

namespace {

constexpr int strayPreviewRecheckMs = 400;

std::atomic<int> liveWorkers{0};

// Looks for preview.png files other than the theme's own next to the theme folder and in the working folder,
// where an older build or a hand-run renderer may have left one that a user could mistake for the new preview.
// Nothing is deleted: those folders belong to the user. Each stray file is reported once per task.
void reportStrayPreviews(const LogSink &log, const QString &themeFolder, QSet<QString> &reported)
{
    const QString ownPreview = QFileInfo(QDir(themeFolder), QStringLiteral("preview.png")).absoluteFilePath();
    const QString outputFolder = QFileInfo(themeFolder).absolutePath();
    for (const QString &folder : {outputFolder, QDir::currentPath()}) {
        const QFileInfo candidate(QDir(folder), QStringLiteral("preview.png"));
        const QString path = QDir::cleanPath(candidate.absoluteFilePath());
        if (!candidate.exists() || path == QDir::cleanPath(ownPreview) || reported.contains(path))
            continue;
        reported.insert(path);
        emitLog(log, QStringLiteral("WARN: Found another preview.png at ") + path);
    }
}

} // namespace

ThemeTaskWorker::Steps ThemeTaskWorker::Steps::real()
{
    Steps steps;
    steps.generate = generateTheme;
    steps.preview = renderPreview;
    steps.install = [](const LogSink &log, const QString &themeName, const QString &themeFolder, QString *error) {
        return installTheme(log, themeName, themeFolder, error);
    };
    return steps;
}

ThemeTaskWorker::ThemeTaskWorker(const Task &task, LogSink log, QObject *guiContext, PreviewOpener openPreview,
                                 Steps steps)
    : task(task), log(std::move(log)), guiContext(guiContext), openPreview(std::move(openPreview)),
      steps(std::move(steps))
{
    ++liveWorkers;
}

ThemeTaskWorker::~ThemeTaskWorker()
{
    --liveWorkers;
}

int ThemeTaskWorker::liveCount()
{
    return liveWorkers;
}

void ThemeTaskWorker::run()
{
    Q_EMIT progress(QStringLiteral("Starting…"));
    Q_EMIT progress(QStringLiteral("Generating theme files…"));

    QString error;
    const QString themeFolder =
        steps.generate(log, task.options, task.themeName, task.imagePath, task.outDir, task.animPath, &error);
    if (themeFolder.isEmpty()) {
        fail(error.isEmpty() ? QStringLiteral("Generation failed.") : error);
        return;
    }

    QString previewError;
    if (steps.preview(task.options, themeFolder, task.imagePath, &previewError)) {
        Q_EMIT progress(QStringLiteral("Preview image created."));
        const QString previewPath = QDir(themeFolder).filePath(QStringLiteral("preview.png"));
        if (guiContext && openPreview) {
            QMetaObject::invokeMethod(
                guiContext, [opener = openPreview, previewPath] { opener(previewPath); }, Qt::QueuedConnection);
        }
        watchForStrayPreviews(themeFolder);
    } else {
        Q_EMIT progress(QStringLiteral("WARN: Preview generation failed: ") + previewError);
    }

    if (task.doInstall) {
        Q_EMIT progress(QStringLiteral("Installing theme with elevated privileges…"));
        if (!steps.install(log, task.themeName, themeFolder, &error)) {
            fail(error.isEmpty() ? QStringLiteral("Install failed.") : error);
            return;
        }
    }

    Q_EMIT progress(QStringLiteral("All done."));
    Q_EMIT finished(true, themeFolder);
}

void ThemeTaskWorker::fail(const QString &message)
{
    Q_EMIT error(message);
    Q_EMIT finished(false, message);
}

void ThemeTaskWorker::watchForStrayPreviews(const QString &themeFolder)
{
    // Shared by the check made now on this thread and the one made later on the GUI thread. The later one is
    // posted only after the first has finished with the set, so the two never touch it at the same time.
    auto reported = std::make_shared<QSet<QString>>();
    reportStrayPreviews(log, themeFolder, *reported);
    if (!guiContext)
        return;
    QObject *context = guiContext;
    QMetaObject::invokeMethod(
        context,
        [context, sink = log, themeFolder, reported] {
            QTimer::singleShot(strayPreviewRecheckMs, context,
                               [sink, themeFolder, reported] { reportStrayPreviews(sink, themeFolder, *reported); });
        },
        Qt::QueuedConnection);
}

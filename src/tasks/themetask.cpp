// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/themetask.h"

#include "system/installer.h"
#include "system/themethumbnail.h"
#include "theme/previewrenderer.h"
#include "theme/slug.h"
#include "theme/themecost.h"
#include "theme/themewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <memory>

namespace {

// Looks for preview.png files other than the theme's own next to the theme folder and in the working folder,
// where an older build or a hand-run renderer may have left one that a user could mistake for the new preview.
// Nothing is deleted: those folders belong to the user. Each stray file is reported once per run.
class StrayPreviewReport
{
public:
    StrayPreviewReport(LogSink log, QString themeFolder) : log(std::move(log)), themeFolder(std::move(themeFolder)) {}

    void check()
    {
        const QString ownPreview =
            QDir::cleanPath(QFileInfo(QDir(themeFolder), QStringLiteral("preview.png")).absoluteFilePath());
        const QString outputFolder = QFileInfo(themeFolder).absolutePath();
        QMutexLocker locker(&mutex);
        for (const QString &folder : {outputFolder, QDir::currentPath()}) {
            const QFileInfo candidate(QDir(folder), QStringLiteral("preview.png"));
            const QString path = QDir::cleanPath(candidate.absoluteFilePath());
            if (!candidate.exists() || path == ownPreview || reported.contains(path))
                continue;
            reported.insert(path);
            emitLog(log, LogLevel::TaskWarning,
                    QCoreApplication::translate("ThemeTask", "Found another preview.png at %1").arg(path));
        }
    }

private:
    const LogSink log;
    const QString themeFolder;
    QMutex mutex;
    QSet<QString> reported;
};

// A step that failed without saying why still gets a line of its own, so the log never ends without the reason.
QString failure(const LogSink &log, const QString &error, const QString &fallback)
{
    if (!error.isEmpty())
        return error;
    emitLog(log, LogLevel::Error, fallback);
    return fallback;
}

} // namespace

ThemeTaskSteps ThemeTaskSteps::real()
{
    ThemeTaskSteps steps;
    steps.generate = generateTheme;
    // Handed the theme's converted background.png: upright, flattened and no larger than needed, as Plymouth shows it.
    steps.preview = [](const ThemeOptions &options, const QString &themeFolder, const PreviewSource &source,
                       const QString &shownFolder) { return renderPreview(options, themeFolder, source, shownFolder); };
    steps.install = [](const LogSink &log, const QString &themeName, const QString &themeFolder) {
        return installTheme(log, themeName, themeFolder);
    };
    return steps;
}

ThemeTaskResult runThemeTask(const ThemeTaskRequest &request, const TaskHooks &hooks, const ThemeTaskSteps &steps)
{
    const LogSink &log = hooks.log;
    emitLog(log, QCoreApplication::translate("ThemeTask", "Starting…"));
    emitLog(log, QCoreApplication::translate("ThemeTask", "Generating theme files…"));

    // The writer and the installer log their own failures after "ERROR: "; only a failure without a reason is
    // left to say here.
    const TaskControl control{request.cancellation, hooks.progress};
    ThemePreview preview;
    if (request.renderPreview) {
        preview.paint = [&steps, &request, &control](const QString &workFolder, const QString &themeFolder,
                                                     const QString &backgroundFile, const QImage &background) {
            control.report(QCoreApplication::translate("ThemeTask", "Drawing the preview"), 0, 0);
            PreviewSource source;
            source.backgroundPath = backgroundFile;
            source.background = background;
            source.largest = request.previewSize;
            source.animated = !request.animationPath.trimmed().isEmpty();
            return steps.preview(request.options, workFolder, source, themeFolder);
        };
    }
    // A step that was stopped halfway ends in its own words; the run as a whole was cancelled.
    const auto cancelledRun = [](const QString &reason, const QString &themeFolder) {
        return ThemeTaskResult(
            Result<>::cancellation(reason.isEmpty() ? QCoreApplication::translate("ThemeTask", "Cancelled.") : reason),
            themeFolder);
    };
    control.report(QCoreApplication::translate("ThemeTask", "Generating theme files"), 0, 0);
    const Result<QString> generated = steps.generate(log, request.options, request.themeName, request.backgroundPath,
                                                     request.outputFolder, request.animationPath, control, &preview);
    if (!generated.succeeded()) {
        // A cancelled generation has said nothing: there is nothing wrong to log.
        const QString reason =
            generated.cancelled()
                ? generated.error()
                : failure(log, generated.error(), QCoreApplication::translate("ThemeTask", "Generation failed."));
        if (generated.cancelled() || control.isCancelled())
            return cancelledRun(reason, QString());
        return ThemeTaskResult::failure(reason);
    }
    const QString themeFolder = generated.value();
    if (control.isCancelled())
        return cancelledRun(QString(), themeFolder);

    if (request.renderPreview) {
        if (preview.drawn.succeeded()) {
            emitLog(log, QCoreApplication::translate("ThemeTask", "Preview image created."));
            auto strays = std::make_shared<StrayPreviewReport>(log, themeFolder);
            if (hooks.previewReady)
                hooks.previewReady(QDir(themeFolder).filePath(QStringLiteral("preview.png")),
                                   [strays] { strays->check(); });
            strays->check();
        } else {
            emitLog(
                log, LogLevel::TaskWarning,
                QCoreApplication::translate("ThemeTask", "Preview generation failed: %1").arg(preview.drawn.error()));
        }
    }

    // Measured once the preview is written too: every file of the folder goes into the initramfs.
    for (const LogLine &line : themeCostLines(measureTheme(themeFolder)))
        emitLog(log, line);

    if (control.isCancelled())
        return cancelledRun(QString(), themeFolder);

    QStringList stillToDo;
    if (request.install && request.confirmInstall) {
        const Result<> confirmed = request.confirmInstall(themeFolder);
        if (!confirmed.succeeded())
            return ThemeTaskResult(confirmed, themeFolder);
    }
    if (request.install) {
        emitLog(log, QCoreApplication::translate("ThemeTask", "Installing theme with elevated privileges…"));
        hooks.reportUnstoppable(QCoreApplication::translate("ThemeTask", "Installing"));
        const Result<> installed = steps.install(log, request.themeName, themeFolder);
        if (installed.cancelled())
            return ThemeTaskResult(Result<>::cancellation(), themeFolder);
        if (!installed.succeeded())
            return ThemeTaskResult(
                Result<>::failure(
                    failure(log, installed.error(), QCoreApplication::translate("ThemeTask", "Install failed."))),
                themeFolder);
        stillToDo = installed.stillToDo();
        // The Installed Themes list shows it by this picture; the preview itself stays out of the themes folder.
        ThemeThumbnail::store(slugifyThemeName(request.themeName), themeFolder);
    }

    // The installation's own last lines have said what is still to do; "All done." would claim the opposite, and
    // before an installation still to come, too early.
    if (stillToDo.isEmpty() && !request.installFollows)
        emitLog(log, QCoreApplication::translate("ThemeTask", "All done."));
    return ThemeTaskResult(Result<>::success(stillToDo), themeFolder);
}

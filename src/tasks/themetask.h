// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/logsink.h"
#include "base/progress.h"
#include "base/result.h"
#include "base/taskcontrol.h"
#include "tasks/taskhooks.h"
#include "theme/previewrenderer.h"
#include "theme/themeoptions.h"
#include "theme/themewriter.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <functional>

// What one Generate or Install run is asked to do: the form's four texts as typed, the options snapshot, and
// whether to draw the preview and to install.
struct ThemeTaskRequest
{
    QString themeName;
    QString backgroundPath;
    QString outputFolder;
    QString animationPath;
    ThemeOptions options;
    bool renderPreview = true;
    // The largest the preview picture is made: the screen the window shows it on, in device pixels.
    QSize previewSize = previewLargestSize;
    bool install = false;
    // The caller installs the theme as a step of its own once this run has ended: the end of the run is not the end
    // of the task, and the run does not say it is.
    bool installFollows = false;
    // Asked once the theme is written and measured, before the installation (the command line's question before a
    // risky install): a failure or a cancellation ends the run so, with nothing installed. None goes straight on.
    std::function<Result<>(const QString &themeFolder)> confirmInstall;
    // Shared with whoever may stop the run (the window's Cancel, the command line's signal handler).
    CancellationToken cancellation;
};

// How a run ended, with the theme folder as its value once it was written (also when a later installation failed).
// The log has already told every step and every failure, each once; the error is for a result box or an exit
// status, never to be logged again. A run is cancelled when it was stopped through the request's cancellation (the
// error then says where), or when the user dismissed the password dialog (nothing was installed then). Installed,
// the splash shows at the next boot only once the steps still to do are done.
using ThemeTaskResult = Result<QString>;

// The three steps of a run; the preview is drawn by the generation, into the theme it writes. They default to the real
// theme writer, preview renderer and installer; a test hands in stand-ins to reach outcomes the real ones cannot
// produce on demand.
struct ThemeTaskSteps
{
    using Generate = std::function<Result<QString>(
        const LogSink &log, const ThemeOptions &options, const QString &themeName, const QString &backgroundPath,
        const QString &outputFolder, const QString &animationPath, const TaskControl &control, ThemePreview *preview)>;
    using Preview = std::function<Result<>(const ThemeOptions &options, const QString &themeFolder,
                                           const PreviewSource &source, const QString &shownFolder)>;
    using Install = std::function<Result<>(const LogSink &log, const QString &themeName, const QString &themeFolder)>;

    Generate generate;
    Preview preview;
    Install install;

    static ThemeTaskSteps real();
};

// Runs one task: generate the theme, then draw its preview, then install it when asked. Every line goes to the
// hooks' log exactly once, in the order it happened. Each step is reported to the hooks' progress as it starts;
// the installation is reported as a step that cannot be cancelled. A cancelled run stops before its next step.
ThemeTaskResult runThemeTask(const ThemeTaskRequest &request, const TaskHooks &hooks,
                             const ThemeTaskSteps &steps = ThemeTaskSteps::real());

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/result.h"
#include "base/taskcontrol.h"
#include "theme/themeoptions.h"

#include <QImage>
#include <QString>

#include <functional>

// The preview picture, drawn while the theme is still being written, so that it is part of the theme that replaces
// the earlier one (or of none, when the run fails). `paint` draws "preview.png" into a folder that holds the theme's
// files, from that theme's own background.png (an empty text when it has none), handed the picture it holds as
// well (null without one); no painter, no preview. The writer
// sets `drawn`: succeeded, or failed with the reason when the picture could not be made; a failed preview does not
// fail the theme, which is then written without one.
struct ThemePreview
{
    // Draws preview.png into `workFolder`, the theme as it is being written; `themeFolder` is where the theme will be
    // once it is in place, the folder to name in what the painter says. Fails with the reason, unlogged.
    using Painter = std::function<Result<>(const QString &workFolder, const QString &themeFolder,
                                           const QString &backgroundFile, const QImage &background)>;

    Painter paint;
    Result<> drawn;
};

// Writes a complete Plymouth "script" theme into <outputFolder>/<slug>: descriptor, script, background.png,
// frames/, files.txt and, with prompts or the progress bar on, the pictures they draw. The theme is made in a
// staging folder beside it and replaces the earlier folder only once every file was written and read back; an
// existing folder is replaced only when it is empty or a theme this program wrote. The value is the theme folder.
// A failure's message is already logged as an error line. Stopped through the control's cancellation, the run is
// cancelled, unlogged, with the words of the step it stopped ("Cancelled." between steps). Either way the earlier
// theme is then as it was.
Result<QString> generateTheme(const LogSink &log, const ThemeOptions &options, const QString &themeName,
                              const QString &backgroundPath, const QString &outputFolder, const QString &animationPath,
                              const TaskControl &control = TaskControl(), ThemePreview *preview = nullptr);

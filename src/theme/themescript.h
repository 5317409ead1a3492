// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/frameloading.h"
#include "theme/themeoptions.h"

#include <QString>
#include <QStringList>

// The text files of a theme, composed in memory so that the writer only has to store them.

// The <slug>.plymouth descriptor. It names the installed location, so it is the same whether or not the theme is
// installed.
QString composeDescriptor(const QString &themeName, const QString &slug);

// The <slug>.script program. framePaths are the frames relative to the theme folder ("frames/frame_0000.png", …)
// in playing order; a path that comes again shows the image loaded for it the first time. None means the theme has
// no animation. frameDelaysMs, one per frame, are the milliseconds each plays for by the animation's own timing;
// without them the frames play at the options' frame rate. loading says how the frames are held at boot. With the
// prompts or the progress bar off, their lines are exactly what they were before those options existed.
QString composeScript(bool hasBackground, const QStringList &framePaths, const ThemeOptions &options,
                      const QList<int> &frameDelaysMs = {}, const FrameLoading &loading = {});

// The milliseconds each frame plays for at boot by the animation's own timing. Plymouth draws every 20 ms, so a
// frame shorter than that could end before any refresh shows it: it plays for one refresh instead, and the loop
// takes longer than the file says rather than dropping frames.
QList<int> bootFrameDelays(const QList<int> &frameDelaysMs);
constexpr int plymouthRefreshMs = 1000 / plymouthRefreshesPerSecond;

// The files.txt manifest: one relative path a line, "background.png" first, then the frames, then the pictures of
// the prompts and the progress bar (bootUiFiles, as writeBootUiImages names them), each file once. Empty when there
// is nothing.
QString composeManifest(bool hasBackground, const QStringList &framePaths, const QStringList &bootUiFiles = {});

// The frames of a frames folder as the script and the manifest name them ("frames/" + file name), in playing order.
QStringList themeFramePaths(const QString &framesFolder);

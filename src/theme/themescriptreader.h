// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "theme/frameloading.h"
#include "theme/themeoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a generated theme plays at boot, read back from its own script so that any theme folder can be played,
// whatever the form holds now.
struct ThemePlayback
{
    // Absolute path of the picture the script draws behind the animation; empty when it draws none.
    QString backgroundPath;
    // Absolute paths of the frames in the script's index order; an empty entry for an index the script loads
    // nothing under (Plymouth then shows no frame there).
    QStringList framePaths;
    // The script shows frame (n × paceFrames ÷ paceRefreshes) modulo the count after n refreshes: fps frames every
    // 50 refreshes as it is written now, one frame every `step` refreshes in scripts of earlier versions. Both 0
    // when the script animates nothing.
    int paceFrames = 0;
    int paceRefreshes = 0;
    // By the animation's own timing instead: where each frame ends, in milliseconds from the start of the loop,
    // the last at the loop's end. Plymouth refreshes every 20 ms, so after n refreshes the script shows the first
    // frame that ends after n × 20 modulo the loop. Empty when the script plays at a rate.
    QList<qint64> frameEndsMs;
    // Only what places things on a screen is read back: usePercentPlacement, xPercent, yPercent and anchor, and
    // scaleToScreen, showPrompts and showProgressBar.
    ThemeOptions placement;
    // The script loads the first frame before it starts and each other one shortly before it shows, held as
    // `loading` says. Scripts of earlier versions load every frame before the first picture and keep them all.
    bool loadsAsShown = false;
    FrameLoading loading;
    // The script draws the disk-unlock prompt; without it a passphrase is typed blind.
    bool hasPasswordPrompt = false;

    bool isAnimated() const
    {
        return !framePaths.isEmpty() && ((paceFrames > 0 && paceRefreshes > 0) || !frameEndsMs.isEmpty());
    }
};

// Reads the playback from a script's text; the frame names are resolved against the theme folder the way
// Plymouth resolves them against ImageDir. A script without an animation gives a playback that is not animated.
ThemePlayback parseThemeScript(const QString &scriptText, const QString &themeFolder);

// The script of a theme folder: the one "*.script" file in it, or "<folder name>.script" when there are several.
QString themeScriptPath(const QString &themeFolder);

// Reads and parses the theme folder's script; the value is what it plays. Fails with "No theme script in: <folder>"
// or "Cannot read: <path>" when there is none to read, and logs nothing: each caller decides whether that matters.
// A script without an animation is not a failure.
Result<ThemePlayback> readThemePlayback(const QString &themeFolder);

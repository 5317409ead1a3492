// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How often Plymouth calls a script's refresh function (FRAMES_PER_SECOND in its script module).
constexpr int plymouthRefreshesPerSecond = 50;
// The highest frame rate at which every frame comes on screen: above one frame a refresh, the script's count of
// played frames jumps and some frames are never drawn (at 60 fps one in six).
constexpr int maximumFps = plymouthRefreshesPerSecond;

// The animation options of one generation, read from the form on the GUI thread when a task is queued and handed
// to the worker by value, so no widget is ever read off the GUI thread. A default-constructed value holds the
// fallbacks used when the form lacks a widget; formDefaults() holds what the window starts with.
struct ThemeOptions
{
    int fps = 25;
    // Each frame plays for the animation's own delay instead of at fps.
    bool useOwnTiming = false;
    bool usePercentPlacement = false;
    int xPercent = 50;
    int yPercent = 50;
    QString anchor = QStringLiteral("center");
    int targetWidth = 0;
    int targetHeight = 0;
    bool keepAspect = true;
    bool scaleToScreen = false;
    bool showPrompts = false;
    bool showProgressBar = false;

    static ThemeOptions formDefaults();

    int boundedFps() const;      // 1..maximumFps
    int boundedXPercent() const; // 0..100
    int boundedYPercent() const; // 0..100
    QString anchorKey() const;   // trimmed, "center" when empty
};

// The distance the animation keeps from the screen edges, in the script and in the preview alike.
constexpr int placementMargin = 40;

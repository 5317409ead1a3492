// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themeoptions.h"

#include <QList>
#include <QRect>
#include <QSize>

// Where a theme's script puts everything on each screen, worked out here the way the script works it out at boot,
// so that the preview can draw what Plymouth will show and the tests can say where to look.
//
// Plymouth draws every screen (head) from one shared canvas, each showing the middle of it. The script gives each
// head a part of the canvas of its own instead, side by side and far enough apart that nothing one head draws
// beyond its edges reaches the next, and lays everything out for that head's own size.

namespace SplashLayout {

// Canvas pixels left between two heads: more than a frame or background can reach beyond a head's edge.
constexpr int headGap = 16384;
// The password box, as bootuiimages draws it; narrowed to leave boxInset on each side of a narrower head.
constexpr QSize entryBoxSize(360, 44);
constexpr int boxInset = 8;
// The prompt's line of text sits this far above the box.
constexpr int promptSpacing = 10;
// The box keeps this far from the animation and from the top of the head.
constexpr int animationGap = 16;
// Boot messages sit this far above the bottom of the head.
constexpr int messageBottom = 24;
constexpr int progressTrackHeight = 12;

} // namespace SplashLayout

// What the script lays out: the pictures' own sizes and the parts the theme has.
struct SplashContent
{
    QSize background; // background.png; empty when the theme has none
    bool scaleBackground = false;
    QSize frame; // the first frame; empty when the theme has no animation
    bool prompts = false;
    bool progressBar = false;
    // Offline updates and upgrades: the mode's title and the percentage above the bar's place, bar or not.
    bool updating = false;
    // The height of a line of Plymouth's text (its label plugin), which the script measures at boot; 0 without it.
    int labelHeight = 0;
};

// One head's layout in canvas pixels. A part the theme lacks is a null rectangle.
struct HeadLayout
{
    QRect head;
    QRect background;
    QRect animation;
    // The password box and the line of the prompt's text above it, as wide as the box.
    QRect entryBox;
    QRect promptLine;
    QRect progressTrack;
    // The line of the update's title and percentage, as wide as the head; the text is centred on it.
    QRect updateLine;
};

// The heads' places on the canvas, in Plymouth's order, as the script gives them: side by side, `gap` apart.
QList<QRect> canvasHeads(const QList<QSize> &headSizes, int gap = SplashLayout::headGap);

HeadLayout layoutHead(const ThemeOptions &options, const SplashContent &content, const QRect &head);

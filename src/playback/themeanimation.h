// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themescript.h"
#include "theme/themescriptreader.h"

#include <QPoint>
#include <QSize>

// The clock and the placement of a theme's animation as its script runs them at boot: Plymouth calls the refresh
// function 50 times a second, and the script works out the frame to show from the calls counted so far, starting
// again after the last frame.
class ThemeAnimation
{
public:
    static constexpr int refreshesPerSecond = plymouthRefreshesPerSecond;
    static constexpr int refreshIntervalMs = 1000 / refreshesPerSecond;

    ThemeAnimation() = default;
    explicit ThemeAnimation(const ThemePlayback &playback);

    bool isAnimated() const;
    // Each frame plays for its own delay rather than at one rate.
    bool usesOwnTiming() const { return isAnimated() && !m_frameEndsMs.isEmpty(); }
    int frameCount() const { return m_frameCount; }
    // On average, over a whole loop.
    double framesPerSecond() const;

    // The frame index the script shows after `refreshes` calls of its refresh function (0 before the first).
    int frameAfter(qint64 refreshes) const;
    // How many refresh calls Plymouth has made after `elapsedMs` milliseconds.
    static qint64 refreshesIn(qint64 elapsedMs);

    // Top-left corner of every frame on a screen: the script places the sprite once, from the first frame's size,
    // and later frames keep that corner whatever their own size.
    QPoint framePosition(const QSize &screen, const QSize &firstFrame) const;

private:
    int m_paceFrames = 0;
    int m_paceRefreshes = 0;
    QList<qint64> m_frameEndsMs;
    int m_frameCount = 0;
    ThemeOptions m_placement;
};

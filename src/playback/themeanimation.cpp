// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/themeanimation.h"

#include "theme/frameplacement.h"

ThemeAnimation::ThemeAnimation(const ThemePlayback &playback)
    : m_paceFrames(playback.isAnimated() ? playback.paceFrames : 0),
      m_paceRefreshes(playback.isAnimated() ? playback.paceRefreshes : 0),
      m_frameCount(playback.isAnimated() ? int(playback.framePaths.size()) : 0), m_placement(playback.placement)
{
}

double ThemeAnimation::framesPerSecond() const
{
    return isAnimated() ? double(refreshesPerSecond) * m_paceFrames / m_paceRefreshes : 0.0;
}

int ThemeAnimation::frameAfter(qint64 refreshes) const
{
    if (!isAnimated() || refreshes <= 0)
        return 0;
    // Whole numbers where the script has doubles: its Math.Int(tick*fps/50) is exact for any count of refreshes a
    // boot can reach, so both floor the same quotient.
    return int((refreshes * m_paceFrames / m_paceRefreshes) % m_frameCount);
}

qint64 ThemeAnimation::refreshesIn(qint64 elapsedMs)
{
    return elapsedMs > 0 ? elapsedMs / refreshIntervalMs : 0;
}

QPoint ThemeAnimation::framePosition(const QSize &screen, const QSize &firstFrame) const
{
    return placeFrame(m_placement, screen, firstFrame);
}

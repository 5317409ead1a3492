// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/themeanimation.h"

#include "theme/frameplacement.h"

ThemeAnimation::ThemeAnimation(const ThemePlayback &playback)
    : m_step(playback.isAnimated() ? playback.step : 0),
      m_frameCount(playback.isAnimated() ? int(playback.framePaths.size()) : 0), m_placement(playback.placement)
{
}

double ThemeAnimation::framesPerSecond() const
{
    return m_step > 0 ? double(refreshesPerSecond) / m_step : 0.0;
}

int ThemeAnimation::frameAfter(qint64 refreshes) const
{
    if (!isAnimated() || refreshes <= 0)
        return 0;
    // The script counts tick from 1 and advances when tick % step is 0, so after n calls it has advanced n / step
    // times, each time modulo the count.
    return int((refreshes / m_step) % m_frameCount);
}

qint64 ThemeAnimation::refreshesIn(qint64 elapsedMs)
{
    return elapsedMs > 0 ? elapsedMs / refreshIntervalMs : 0;
}

QPoint ThemeAnimation::framePosition(const QSize &screen, const QSize &firstFrame) const
{
    return placeFrame(m_placement, screen, firstFrame);
}

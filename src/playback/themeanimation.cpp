// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/themeanimation.h"

#include "theme/frameplacement.h"

#include <algorithm>

ThemeAnimation::ThemeAnimation(const ThemePlayback &playback)
    : m_paceFrames(playback.isAnimated() ? playback.paceFrames : 0),
      m_paceRefreshes(playback.isAnimated() ? playback.paceRefreshes : 0),
      m_frameEndsMs(playback.isAnimated() ? playback.frameEndsMs : QList<qint64>()),
      m_frameCount(playback.isAnimated() ? int(playback.framePaths.size()) : 0), m_placement(playback.placement)
{
}

bool ThemeAnimation::isAnimated() const
{
    return m_frameCount > 0 && ((m_paceFrames > 0 && m_paceRefreshes > 0) || !m_frameEndsMs.isEmpty());
}

double ThemeAnimation::framesPerSecond() const
{
    if (!isAnimated())
        return 0.0;
    if (usesOwnTiming())
        return 1000.0 * m_frameCount / m_frameEndsMs.constLast();
    return double(refreshesPerSecond) * m_paceFrames / m_paceRefreshes;
}

int ThemeAnimation::frameAfter(qint64 refreshes) const
{
    if (!isAnimated() || refreshes <= 0)
        return 0;
    if (usesOwnTiming()) {
        // The first frame that ends after this moment of the loop, as the script's forward scan finds it.
        const qint64 moment = refreshes * refreshIntervalMs % m_frameEndsMs.constLast();
        const auto frame = std::upper_bound(m_frameEndsMs.cbegin(), m_frameEndsMs.cend(), moment);
        return int(qMin<qint64>(frame - m_frameEndsMs.cbegin(), m_frameCount - 1));
    }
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

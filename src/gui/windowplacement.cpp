// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windowplacement.h"

#include <QList>

namespace {

// Pulls a position back onto the screen along one axis; a window larger than the screen starts at its edge.
int clampedTo(int position, int length, int screenStart, int screenLength)
{
    return qMax(screenStart, qMin(position, screenStart + screenLength - length));
}

} // namespace

QPoint placeClearOf(const QRect &avoid, const QSize &size, const QRect &screen, const QPoint &preferred)
{
    if (!QRect(preferred, size).intersects(avoid))
        return preferred;
    const int y = clampedTo(preferred.y(), size.height(), screen.top(), screen.height());
    const int x = clampedTo(preferred.x(), size.width(), screen.left(), screen.width());
    const QList<QPoint> candidates{
        {avoid.right() + 1, y},
        {avoid.left() - size.width(), y},
        {x, avoid.bottom() + 1},
        {x, avoid.top() - size.height()},
    };
    for (const QPoint &candidate : candidates) {
        const QRect placed(candidate, size);
        if (screen.contains(placed) && !placed.intersects(avoid))
            return candidate;
    }
    return preferred;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/frameplacement.h"

namespace {

// The percentage rule in whole pixels. The lower bound comes first, so on a screen too small for both bounds the
// upper one wins, as in the script.
int percentCoordinate(int percent, int room)
{
    // Division first, then the product: 29 / 100.0 * 200 is just below 58 and truncates to 57, as the script's
    // fractional coordinate does when Plymouth stores it as an int.
    int position = static_cast<int>(percent / 100.0 * room);
    if (position < placementMargin)
        position = placementMargin;
    if (position > room - placementMargin)
        position = room - placementMargin;
    return position;
}

} // namespace

QPoint placeFrame(const ThemeOptions &options, const QSize &screen, const QSize &frame)
{
    const int dx = screen.width() - frame.width();
    const int dy = screen.height() - frame.height();

    if (options.usePercentPlacement)
        return QPoint(percentCoordinate(options.boundedXPercent(), dx),
                      percentCoordinate(options.boundedYPercent(), dy));

    const QString anchor = options.anchorKey();
    const int left = placementMargin;
    const int top = placementMargin;
    const int right = dx - placementMargin;
    const int bottom = dy - placementMargin;
    // Integer halves truncate toward zero (-5 / 2 is -2), and nothing is clamped, like the anchor rules of the script.
    const int middleX = dx / 2;
    const int middleY = dy / 2;

    if (anchor == QLatin1String("bottom-center"))
        return QPoint(middleX, bottom);
    if (anchor == QLatin1String("top-center"))
        return QPoint(middleX, top);
    if (anchor == QLatin1String("left-center"))
        return QPoint(left, middleY);
    if (anchor == QLatin1String("right-center"))
        return QPoint(right, middleY);
    if (anchor == QLatin1String("bottom-left"))
        return QPoint(left, bottom);
    if (anchor == QLatin1String("bottom-right"))
        return QPoint(right, bottom);
    if (anchor == QLatin1String("top-left"))
        return QPoint(left, top);
    if (anchor == QLatin1String("top-right"))
        return QPoint(right, top);
    // "center" and every text that is not one of the nine names.
    return QPoint(middleX, middleY);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/frameplacement.h"

#include "theme/anchorpresets.h"

namespace {

// The percentage rule as the script has it, in fractions: the lower bound first, so on a screen too small for both
// bounds the upper one wins.
double percentCoordinate(int percent, int room)
{
    // The script multiplies the room by percent/100.0: 29 / 100.0 * 200 is just below 58 and truncates to 57.
    double position = room * (percent / 100.0);
    if (position < placementMargin)
        position = placementMargin;
    if (position > room - placementMargin)
        position = room - placementMargin;
    return position;
}

double anchorCoordinate(AnchorSide side, int room)
{
    switch (side) {
    case AnchorSide::Start:
        return placementMargin;
    case AnchorSide::End:
        return room - placementMargin;
    case AnchorSide::Middle:
        break;
    }
    // The script divides in fractions; -5 / 2 is -2.5, which Plymouth truncates to -2. Nothing is clamped.
    return room / 2.0;
}

} // namespace

QPoint placeFrameOnHead(const ThemeOptions &options, const QRect &head, const QSize &frame)
{
    const int dx = head.width() - frame.width();
    const int dy = head.height() - frame.height();
    double x = 0;
    double y = 0;
    if (options.usePercentPlacement) {
        x = percentCoordinate(options.boundedXPercent(), dx);
        y = percentCoordinate(options.boundedYPercent(), dy);
    } else {
        const AnchorPreset &preset = anchorPreset(options.anchorKey());
        x = anchorCoordinate(preset.horizontal, dx);
        y = anchorCoordinate(preset.vertical, dy);
    }
    // Plymouth keeps a sprite's position as an int, cut toward zero.
    return QPoint(int(head.x() + x), int(head.y() + y));
}

QPoint placeFrame(const ThemeOptions &options, const QSize &screen, const QSize &frame)
{
    return placeFrameOnHead(options, QRect(QPoint(0, 0), screen), frame);
}

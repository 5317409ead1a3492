// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/frameplacement.h"

#include "theme/anchorpresets.h"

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

    // Integer halves truncate toward zero (-5 / 2 is -2), and nothing is clamped, like the anchor rules of the script.
    const auto coordinate = [](AnchorSide side, int room) {
        switch (side) {
        case AnchorSide::Start:
            return placementMargin;
        case AnchorSide::End:
            return room - placementMargin;
        case AnchorSide::Middle:
            break;
        }
        return room / 2;
    };
    const AnchorPreset &preset = anchorPreset(options.anchorKey());
    return QPoint(coordinate(preset.horizontal, dx), coordinate(preset.vertical, dy));
}

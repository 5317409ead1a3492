// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/frameplacement.h"

// Centres the frame; one larger than the screen gets a negative corner and overhangs.
QPoint placeFrame(const ThemeOptions &options, const QSize &screen, const QSize &frame)
{
    Q_UNUSED(options);
    return QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
}

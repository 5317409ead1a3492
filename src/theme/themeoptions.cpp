// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themeoptions.h"

#include <QtGlobal>

// Supplies the window's starting options and clamps or trims the others on reading, leaving the
// stored fields unchanged.
ThemeOptions ThemeOptions::formDefaults()
{
    ThemeOptions options;
    options.fps = 16;
    options.scaleToScreen = true;
    return options;
}

int ThemeOptions::boundedFps() const
{
    // A stored 60 gives 50, and 0 or less gives 1.
    return qBound(1, fps, maximumFps);
}

int ThemeOptions::boundedXPercent() const
{
    return qBound(0, xPercent, 100);
}

int ThemeOptions::boundedYPercent() const
{
    return qBound(0, yPercent, 100);
}

QString ThemeOptions::anchorKey() const
{
    const QString key = anchor.trimmed();
    // Tested after trimming, so blanks alone also give center.
    return key.isEmpty() ? QStringLiteral("center") : key;
}

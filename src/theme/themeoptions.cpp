// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themeoptions.h"

#include <QtGlobal>

#include <cmath>

ThemeOptions ThemeOptions::formDefaults()
{
    ThemeOptions options;
    options.fps = 16;
    options.scaleToScreen = true;
    return options;
}

int ThemeOptions::boundedFps() const
{
    return qBound(1, fps, 60);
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
    return key.isEmpty() ? QStringLiteral("center") : key;
}

int ThemeOptions::frameStep() const
{
    // std::round rounds halves away from zero: 20 fps gives 2.5 and so step 3.
    const int step = static_cast<int>(std::round(50.0 / boundedFps()));
    return qBound(1, step, 10);
}

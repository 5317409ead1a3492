// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themeoptions.h"

// Options that differ from the fallbacks only in where the animation goes.
inline ThemeOptions anchored(const QString &anchor)
{
    ThemeOptions options;
    options.anchor = anchor;
    return options;
}

inline ThemeOptions percent(int x, int y)
{
    ThemeOptions options;
    options.usePercentPlacement = true;
    options.xPercent = x;
    options.yPercent = y;
    return options;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder-safe form of a theme name: only "a"-"z", "0"-"9" and single inner "-", never empty.
// The writer and the installer both derive the theme's folder from it, so they always agree on the name.
// Accented Latin letters count as their plain letters ("Thème" gives "theme"); a name with no Latin letter or digit
// at all gives "theme-" and eight hex digits of its SHA-256, so that two such names do not share one folder.
QString slugifyThemeName(const QString &themeName);

// The longest theme name the window's field and the writer accept, in characters.
constexpr int maxThemeNameLength = 100;
// The longest slug: a folder name may have 255 bytes, and the writer's staging folder next to the theme folder
// (".<slug>.staging-XXXXXX") and the descriptor "<slug>.plymouth" add their own characters to it.
constexpr int maxSlugLength = 200;

// Empty when a theme of that name can be written, else the reason, saying how long a name may be.
QString themeNameLengthProblem(const QString &themeName);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder-safe form of a theme name: only "a"-"z", "0"-"9" and single inner "-", never empty ("theme").
// The writer and the installer both derive the theme's folder from it, so they always agree on the name.
QString slugifyThemeName(const QString &themeName);

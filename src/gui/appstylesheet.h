// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>
#include <QString>

// The program's dark style sheet.
QString appStyleSheet();

// The dark palette the style sheet is made for. The style sheet paints all text near-white but leaves most
// backgrounds to the palette, so on a light desktop palette the text of fields, buttons and spin boxes would vanish.
QPalette appPalette();

// The program's look on the whole application: Fusion, its standard icons made only when first drawn
// (DeferredIconStyle), the palette and the style sheet.
void applyAppLook();

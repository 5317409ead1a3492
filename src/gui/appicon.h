// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

// Starts decoding the application icon on a thread of its own, so that the window's log placeholder finds it decoded
// when the window is built; called once the application object exists. Without it the icon is decoded when first
// asked for.
void prepareAppIcon();

// The application icon, ":/icons/appicon.png", decoded once; a null pixmap when the resource is missing.
QPixmap appIconPixmap();

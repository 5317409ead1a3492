// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>

// The application icon, ":/icons/appicon.png", decoded once; a null pixmap when the resource is missing.
QPixmap appIconPixmap();

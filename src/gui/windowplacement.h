// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where to put a window of `size` so that it stays on `screen` and clear of `avoid` (another window the user is
// looking at): right of it, else left, else below, else above, each as near `preferred` (the top-left it would
// get by itself) as the screen allows. `preferred` itself when it is already clear or nothing else fits.
QPoint placeClearOf(const QRect &avoid, const QSize &size, const QRect &screen, const QPoint &preferred);

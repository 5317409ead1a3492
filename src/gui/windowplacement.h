// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where to put a window of `size` so that it stays on `screen` and clear of `avoid` (another window the user is
// looking at): right of it, else left, else below, else above, each as near `preferred` (the top-left it would
// get by itself) as the screen allows. `preferred` itself when it is already clear or nothing else fits.
QPoint placeClearOf(const QRect &avoid, const QSize &size, const QRect &screen, const QPoint &preferred);

// Where a second window goes so that the main one stays in sight, as a frame rectangle on `screen` (the available
// area): beside `main` (the main window's frame), right of it, else left, at `wanted` or as narrow as the room there
// allows down to `minimum`. Where neither side has room, above or below `keepVisible` (the part of the main window
// the user must still see, its log), as tall as the room there allows down to `minimum`. Where even that is too
// little, in the larger of those two rooms at its minimum, against the screen's edge, over as little of
// `keepVisible` as can be.
QRect placeBeside(const QRect &main, const QRect &keepVisible, const QSize &wanted, const QSize &minimum,
                  const QRect &screen);

// Gives `window`, a top-level window about to be shown for the first time, the place placeBeside finds beside the
// top-level window of `main`, keeping `keepVisible` (a widget in it) in sight; its frame is reckoned to be as thick
// as the main window's.
void placeBesideWindow(QWidget *window, const QWidget *main, const QWidget *keepVisible);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windowplacement.h"

#include <QList>
#include <QMargins>
#include <QScreen>
#include <QWidget>

namespace {

// Pulls a position back onto the screen along one axis; a window larger than the screen starts at its edge.
int clampedTo(int position, int length, int screenStart, int screenLength)
{
    // The outer qMax has the last word, so a length beyond the screen's gives screenStart. On a
    // screen from 0 to 1920, a window 400 long at 1800 moves back to 1520.
    return qMax(screenStart, qMin(position, screenStart + screenLength - length));
}

} // namespace

QPoint placeClearOf(const QRect &avoid, const QSize &size, const QRect &screen, const QPoint &preferred)
{
    // The screen is not consulted here: a preferred place that is clear of `avoid` is kept even
    // when it hangs over an edge.
    if (!QRect(preferred, size).intersects(avoid))
        return preferred;
    const int y = clampedTo(preferred.y(), size.height(), screen.top(), screen.height());
    const int x = clampedTo(preferred.x(), size.width(), screen.left(), screen.width());
    // QRect::right() and bottom() are the last pixel inside, hence the + 1. An `avoid` starting at
    // 100 and 200 wide has right() 299, so the window starts at 300.
    const QList<QPoint> candidates{
        {avoid.right() + 1, y},
        {avoid.left() - size.width(), y},
        {x, avoid.bottom() + 1},
        {x, avoid.top() - size.height()},
    };
    for (const QPoint &candidate : candidates) {
        const QRect placed(candidate, size);
        // Clamping settled one axis of each candidate; this test rejects those whose other axis
        // leaves the screen, and windows too large for it.
        if (screen.contains(placed) && !placed.intersects(avoid))
            return candidate;
    }
    return preferred;
}

QRect placeBeside(const QRect &main, const QRect &keepVisible, const QSize &wanted, const QSize &minimum,
                  const QRect &screen)
{
    const QSize fullSize(qMin(wanted.width(), screen.width()), qMin(wanted.height(), screen.height()));
    const int y = clampedTo(main.top(), fullSize.height(), screen.top(), screen.height());
    // Both edges are inclusive, so the difference is the exact number of free columns: 1919 - 1299
    // leaves 620. It turns negative when the main window reaches past the screen.
    const int roomRight = screen.right() - main.right();
    const int roomLeft = main.left() - screen.left();
    if (roomRight >= fullSize.width())
        return QRect(QPoint(main.right() + 1, y), fullSize);
    if (roomLeft >= fullSize.width())
        return QRect(QPoint(main.left() - fullSize.width(), y), fullSize);
    // Neither side holds the full width by now, so taking the larger room can only narrow the
    // window. On a tie the right side wins.
    const int side = qMax(roomRight, roomLeft);
    if (side >= minimum.width()) {
        const QSize narrowed(side, fullSize.height());
        return roomRight >= roomLeft ? QRect(QPoint(main.right() + 1, y), narrowed)
                                     : QRect(QPoint(screen.left(), y), narrowed);
    }

    const int roomAbove = keepVisible.top() - screen.top();
    const int roomBelow = screen.bottom() - keepVisible.bottom();
    const bool above = roomAbove >= roomBelow;
    // The minimum outranks the room, which is what lets the window overlap `keepVisible`: with 150
    // free, 400 wanted and a minimum of 200, the height is 200 and 50 rows are covered.
    const int height = qMax(qMin(fullSize.height(), above ? roomAbove : roomBelow), minimum.height());
    const int width = fullSize.width();
    const int x = clampedTo(main.left() + (main.width() - width) / 2, width, screen.left(), screen.width());
    if (above)
        return QRect(x, qMax(screen.top(), keepVisible.top() - height), width, height);
    return QRect(x, qMin(keepVisible.bottom() + 1, screen.bottom() + 1 - height), width, height);
}

void placeBesideWindow(QWidget *window, const QWidget *main, const QWidget *keepVisible)
{
    // Without a visible main window on a screen there is nothing to measure against, so the new
    // window keeps its size and position.
    const QWidget *mainWindow = main ? main->window() : nullptr;
    if (!window || !mainWindow || !mainWindow->isVisible() || !mainWindow->screen())
        return;
    const QRect frame = mainWindow->frameGeometry();
    const QRect client = mainWindow->geometry();
    // Not shown yet, the new window has no frame of its own: the window manager draws the main window's one.
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect keep = keepVisible && keepVisible->isVisible()
                           ? QRect(keepVisible->mapToGlobal(QPoint(0, 0)), keepVisible->size())
                           : frame;
    // placeBeside works in frame rectangles, so the frame's thickness is added to both sizes here
    // and taken off again before resizing. An invalid size hint of -1 loses to minimumSize() in
    // expandedTo.
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize()) + extra;
    const QRect placed =
        placeBeside(frame, keep, window->size() + extra, minimum, mainWindow->screen()->availableGeometry());
    // resize() takes the size without the frame, while move() places a top-level window by its
    // frame's corner.
    window->resize(placed.size() - extra);
    window->move(placed.topLeft());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/screenfittedminimum.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

// Caps a window's minimum size at what its screen can hold, then shrinks and moves the window
// where it still reaches past the available area. The constructor applies this once; afterwards
// show, move and screen-change events and the screen's availableGeometryChanged signal lead to the
// same recalculation. The window is also the parent, so this object goes when the window does.
ScreenFittedMinimum::ScreenFittedMinimum(QWidget *window, const QSize &wanted)
    : QObject(window), m_window(window), m_wanted(wanted)
{
    window->installEventFilter(this);
    apply();
}

QSize ScreenFittedMinimum::fitted(const QSize &wanted, const QRect &available, const QMargins &frame)
{
    // With 800 × 700 wanted, 1280 × 672 available and margins of 1, 30, 1 and 1, room is 1278 ×
    // 641 and the result 800 × 641.
    const QSize room(available.width() - frame.left() - frame.right(),
                     available.height() - frame.top() - frame.bottom());
    // A frame larger than the area would make room negative; the result's upper bound stays at
    // least 1 × 1.
    return wanted.boundedTo(room.expandedTo(QSize(1, 1)));
}

bool ScreenFittedMinimum::eventFilter(QObject *watched, QEvent *event)
{
    // The frame is known once the window manager has framed the window, which shows as a move.
    if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::Move ||
                                event->type() == QEvent::ScreenChangeInternal))
        apply();
    return false;
}

void ScreenFittedMinimum::apply()
{
    if (!m_window)
        return;
    QScreen *screen = m_window->screen();
    if (!screen)
        return;
    if (screen != m_screen) {
        // Otherwise changes of the screen just left would still trigger apply().
        disconnect(m_areaChanged);
        m_screen = screen;
        m_areaChanged = connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFittedMinimum::apply);
    }
    const QRect available = screen->availableGeometry();
    const QRect frame = m_window->frameGeometry();
    const QRect client = m_window->geometry();
    // A hidden window counts as frameless; the Show and Move events repeat the calculation with
    // real margins.
    const QMargins margins = m_window->isVisible()
                                 ? QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                            frame.right() - client.right(), frame.bottom() - client.bottom())
                                 : QMargins();
    const QSize minimum = fitted(m_wanted, available, margins);
    if (m_window->minimumSize() != minimum)
        m_window->setMinimumSize(minimum);
    // A size remembered on a larger screen, or the form's own, must not push the buttons off this one.
    const QSize largest(available.width() - margins.left() - margins.right(),
                        available.height() - margins.top() - margins.bottom());
    if (m_window->width() > largest.width() || m_window->height() > largest.height())
        m_window->resize(m_window->size().boundedTo(largest));
    if (!m_window->isVisible() || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect placed = m_window->frameGeometry();
    if (available.contains(placed))
        return;
    // QRect::right() is left + width - 1, hence the + 1: on an area 0 to 1279, a window 800 wide
    // at 600 moves to 480. The outer qMax lets the left edge win when the window is wider than the
    // area.
    const int x = qMax(available.left(), qMin(placed.left(), available.right() + 1 - placed.width()));
    const int y = qMax(available.top(), qMin(placed.top(), available.bottom() + 1 - placed.height()));
    // move() raises another Move event and so runs apply() again; an unchanged position ends that.
    if (QPoint(x, y) != placed.topLeft())
        m_window->move(x, y);
}

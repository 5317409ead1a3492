// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/resizeupdatefilter.h"

#include <QEvent>

ResizeUpdateFilter::ResizeUpdateFilter(QObject *parent, std::function<void()> onResize)
    : QObject(parent), onResize(std::move(onResize))
{
}

bool ResizeUpdateFilter::eventFilter(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched);
    if (event->type() == QEvent::Resize && onResize)
        onResize();
    // The watched widget still needs the event to lay itself out.
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogviewwatcher.h"
#include "gui/filedialogdoubleclick.h"

#include <QAbstractItemView>
#include <QChildEvent>

DialogViewWatcher::DialogViewWatcher(QObject *parent) : QObject(parent) {}

bool DialogViewWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // A child created with the dialog as parent is announced while it is still being constructed, when it cannot
    // yet be recognised as a view; it is announced again, complete, once it is polished.
    if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished) {
        if (auto *view = qobject_cast<QAbstractItemView *>(static_cast<QChildEvent *>(event)->child()))
            applyDoubleClickOnly(view);
    }
    return QObject::eventFilter(watched, event);
}

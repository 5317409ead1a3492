// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forcedoubleclickonlyfilter.h"

#include <QAbstractItemView>
#include <QKeyEvent>

ForceDoubleClickOnlyFilter::ForceDoubleClickOnlyFilter(QObject *parent) : QObject(parent) {}

bool ForceDoubleClickOnlyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QAbstractItemView *>(watched)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

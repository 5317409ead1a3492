// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forcedoubleclickonlyfilter.h"

#include <QAbstractItemView>
#include <QKeyEvent>

ForceDoubleClickOnlyFilter::ForceDoubleClickOnlyFilter(QObject *parent) : QObject(parent) {}

bool ForceDoubleClickOnlyFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QAbstractItemView *>(watched);
    if (event->type() == QEvent::KeyPress && view) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return does what a double click does (a file dialog opens the folder or picks the file), exactly
            // once: left to the view, the key would also reach the dialog's default button.
            const QModelIndex current = view->currentIndex();
            if (current.isValid())
                Q_EMIT view->activated(current);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pathlineedit.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

PathLineEdit::PathLineEdit(QWidget *parent) : QLineEdit(parent) {}

bool PathLineEdit::carriesUrls(const QDropEvent *event) const
{
    return event->mimeData() && event->mimeData()->hasUrls();
}

void PathLineEdit::judgeDrag(QDragMoveEvent *event) const
{
    // A URL is never typed into the field: a remote one, or a file where a folder belongs, is refused outright.
    if (!isReadOnly() && !droppedLocalPaths(event->mimeData(), m_kind).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void PathLineEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (carriesUrls(event))
        judgeDrag(event);
    else
        QLineEdit::dragEnterEvent(event);
}

void PathLineEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (carriesUrls(event))
        judgeDrag(event);
    else
        QLineEdit::dragMoveEvent(event);
}

void PathLineEdit::dropEvent(QDropEvent *event)
{
    if (!carriesUrls(event)) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QStringList paths = droppedLocalPaths(event->mimeData(), m_kind);
    if (paths.isEmpty() || isReadOnly()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Several folders make no sense for one folder field: the first one counts.
    if (paths.size() == 1 || m_kind == DroppedKind::Folders) {
        setText(paths.first());
        Q_EMIT pathDropped(paths.first());
        return;
    }
    Q_EMIT pathsDropped(paths);
}

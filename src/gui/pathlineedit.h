// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/droppedfiles.h"

#include <QLineEdit>

// A field that holds one path. A local file (or folder, for a folder field) dropped on it replaces the text with
// its path, not with the URL the drag carries; several dropped at once are handed on for the window to sort.
class PathLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit PathLineEdit(QWidget *parent = nullptr);

    void setDroppedKind(DroppedKind kind) { m_kind = kind; }
    DroppedKind droppedKind() const { return m_kind; }

Q_SIGNALS:
    // One path was dropped and is now the field's text.
    void pathDropped(const QString &path);
    // Several were dropped; the text is unchanged.
    void pathsDropped(const QStringList &paths);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Whether the drag is one for this field to take as paths; plain text goes to QLineEdit as always.
    bool carriesUrls(const QDropEvent *event) const;
    void judgeDrag(QDragMoveEvent *event) const;

    DroppedKind m_kind = DroppedKind::Files;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPointer>
#include <QSortFilterProxyModel>

class QFileDialog;

// An APNG is often named ".png". While the dialog's `nameFilter` is the chosen one, PNG files are shown only when
// their content is animated, so the animation filter finds every APNG without listing each still picture too.
class AnimatedFileFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // Installs itself as the dialog's proxy model; the dialog owns it.
    AnimatedFileFilter(QFileDialog *dialog, const QString &nameFilter);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool isAnimatedPng(const QString &path) const;

    QPointer<QFileDialog> m_dialog;
    QString m_nameFilter;
    // Read once per file while the dialog is open: the headers do not change while the user looks.
    mutable QHash<QString, bool> m_animated;
};

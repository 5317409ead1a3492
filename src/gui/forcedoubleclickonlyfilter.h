// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Makes Return and Enter on the item view it is installed on act like a double click on the current entry (a file
// dialog opens the folder or picks the file), while a single click still only highlights; every other event
// reaches the view unchanged.
class ForceDoubleClickOnlyFilter : public QObject
{
public:
    explicit ForceDoubleClickOnlyFilter(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

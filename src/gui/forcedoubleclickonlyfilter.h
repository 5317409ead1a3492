// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Swallows Return and Enter on the item view it is installed on, so that the keyboard neither opens a folder nor
// accepts a file from the list; every other event reaches the view unchanged.
class ForceDoubleClickOnlyFilter : public QObject
{
public:
    explicit ForceDoubleClickOnlyFilter(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

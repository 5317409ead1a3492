// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

// Runs a callback on every resize of each object it is installed on; never stops the event. Install it with
// installEventFilter on the object to watch, usually its parent.
class ResizeUpdateFilter : public QObject
{
public:
    ResizeUpdateFilter(QObject *parent, std::function<void()> onResize);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> onResize;
};

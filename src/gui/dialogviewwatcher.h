// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Gives item views that are added to a dialog after its set-up the double-click-only treatment.
class DialogViewWatcher : public QObject
{
public:
    explicit DialogViewWatcher(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

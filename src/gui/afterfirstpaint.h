// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs work once a window's first paint has been flushed to the screen: what the first picture does not need waits,
// so that the window shows sooner. Nothing runs when the window goes before it is painted.
class AfterFirstPaint : public QObject
{
    Q_OBJECT

public:
    static void run(QWidget *window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstPaint(QWidget *window, std::function<void()> work);

    QWidget *m_window;
    std::function<void()> m_work;
};

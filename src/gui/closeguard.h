// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QCloseEvent;
class QMessageBox;
class QWidget;

// What closing a window does while one of its tasks runs: a task thread must not be destroyed under it. A task that
// can be stopped is offered to be cancelled ("Cancel Task and Close"), and the window closes once it has ended; one
// that must not stop halfway (an installation under way, a restore) is waited for ("Close When Finished"). The box
// never outlives the task: when the task ends first it closes by itself, and the task's own result is what the user
// sees next.
class CloseGuard : public QObject
{
    Q_OBJECT

public:
    struct Task
    {
        // Whether a task runs now, whether it may be stopped now, and how to stop it.
        std::function<bool()> running;
        std::function<bool()> canCancel;
        std::function<void()> cancel;
    };

    CloseGuard(QWidget *window, Task task);

    // From the window's closeEvent: true when the close is held back (the event is then ignored), false when the
    // window may close now.
    bool holdBack(QCloseEvent *event);
    // The task has ended: a close that waited for it goes ahead, a box still asking is taken away.
    void taskEnded();
    // A close that waited for the task is called off: its failure has a box the user must see first.
    void keepOpen();

    // The box asking now, if any; for tests.
    QMessageBox *openBox() const { return m_box; }
    bool closesWhenTaskEnds() const { return m_closeWhenTaskEnds; }

private:
    QPointer<QWidget> m_window;
    Task m_task;
    QPointer<QMessageBox> m_box;
    bool m_closeWhenTaskEnds = false;
};

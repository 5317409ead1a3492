// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/closeguard.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// Decides whether a window may close while its task runs, asking through the callbacks it was
// given. holdBack() refuses the close and opens a box; a click on its cancel button sets a flag
// and cancels the task. The window then closes only when taskEnded() finds that flag, so the owner
// must call taskEnded() each time a task ends.
CloseGuard::CloseGuard(QWidget *window, Task task) : QObject(window), m_window(window), m_task(std::move(task)) {}

bool CloseGuard::holdBack(QCloseEvent *event)
{
    // Without a running callback, the window counts as idle and may close.
    if (!m_task.running || !m_task.running())
        return false;
    event->ignore();
    // A repeated close attempt is still refused, but opens no second box.
    if (m_closeWhenTaskEnds || m_box)
        return true;

    const bool stoppable = m_task.canCancel && m_task.canCancel();
    auto *box = new QMessageBox(m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(tr("Task Running"));
    box->setIcon(stoppable ? QMessageBox::Question : QMessageBox::Information);
    if (stoppable) {
        box->setText(tr("A task is still running. Cancel it and close the window?\n\nAn installation that has already "
                        "started is finished first."));
        QPushButton *stop = box->addButton(tr("Cancel Task and &Close"), QMessageBox::AcceptRole);
        QPushButton *keep = box->addButton(tr("&Keep Running"), QMessageBox::RejectRole);
        // Enter and Escape both keep the task running; stopping it takes a deliberate choice.
        box->setDefaultButton(keep);
        box->setEscapeButton(keep);
        connect(box, &QMessageBox::buttonClicked, this, [this, stop](QAbstractButton *clicked) {
            if (clicked != stop)
                return;
            // Ended between the box's last repaint and the click: nothing left to wait for.
            if (!m_task.running || !m_task.running()) {
                // Closing waits for the next turn of the event loop, after this click has been
                // handled.
                if (m_window)
                    QTimer::singleShot(0, m_window, [window = m_window] { window->close(); });
                return;
            }
            // Set before cancelling, so that a task ending within cancel() already finds the close
            // pending.
            m_closeWhenTaskEnds = true;
            if (m_task.cancel)
                m_task.cancel();
        });
    } else {
        box->setText(tr("A task is still running and must not be stopped halfway. The window can be closed once it "
                        "has finished."));
        box->setStandardButtons(QMessageBox::Ok);
    }
    m_box = box;
    box->open();
    box->raise();
    box->activateWindow();
    return true;
}

void CloseGuard::taskEnded()
{
    if (m_box)
        m_box->close();
    if (!m_closeWhenTaskEnds)
        return;
    // Cleared first, so that this request closes the window once and does not carry over to a
    // later task.
    m_closeWhenTaskEnds = false;
    if (m_window)
        QTimer::singleShot(0, m_window, [window = m_window] { window->close(); });
}

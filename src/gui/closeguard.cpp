// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/closeguard.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// Refuses to close a window while its task runs, and closes it later if the user agreed to that.
// holdBack() asks the task's callbacks and puts the question; the closing answer sets
// m_closeWhenTaskEnds, which taskEnded() acts on. The owner has to call taskEnded() once the task
// is over, and keepOpen() before it if the close is to be called off.
CloseGuard::CloseGuard(QWidget *window, Task task) : QObject(window), m_window(window), m_task(std::move(task)) {}

bool CloseGuard::holdBack(QCloseEvent *event)
{
    if (!m_task.running || !m_task.running())
        return false;
    event->ignore();
    // A further attempt to close, with the box still open or the close already agreed, is refused
    // without a second question.
    if (m_closeWhenTaskEnds || m_box)
        return true;

    const bool stoppable = m_task.canCancel && m_task.canCancel();
    auto *box = new QMessageBox(m_window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(tr("Task Running"));
    box->setIcon(stoppable ? QMessageBox::Question : QMessageBox::Information);
    // Either way the answer that closes is a close once the task has ended, and the other keeps the window.
    QPushButton *closes = nullptr;
    QPushButton *keep = nullptr;
    if (stoppable) {
        box->setText(tr("A task is still running. Cancel it and close the window?\n\nAn installation that has already "
                        "started is finished first."));
        closes = box->addButton(tr("Cancel Task and &Close"), QMessageBox::AcceptRole);
        keep = box->addButton(tr("&Keep Running"), QMessageBox::RejectRole);
        box->setDefaultButton(keep);
    } else {
        box->setText(tr("A task is still running and must not be stopped halfway. Close the window once it has "
                        "finished?"));
        closes = box->addButton(tr("&Close When Finished"), QMessageBox::AcceptRole);
        keep = box->addButton(tr("&Keep Window Open"), QMessageBox::RejectRole);
        box->setDefaultButton(closes);
    }
    // Escape counts as keeping the window, so dismissing the box never agrees to a close.
    box->setEscapeButton(keep);
    connect(box, &QMessageBox::buttonClicked, this, [this, closes, stoppable](QAbstractButton *clicked) {
        if (clicked != closes)
            return;
        // Ended between the box's last repaint and the click: nothing left to wait for.
        if (!m_task.running || !m_task.running()) {
            if (m_window)
                QTimer::singleShot(0, m_window, [window = m_window] { window->close(); });
            return;
        }
        // Set before cancelling: should cancel() lead straight to taskEnded(), the flag is already
        // there to be read.
        m_closeWhenTaskEnds = true;
        if (stoppable && m_task.cancel)
            m_task.cancel();
    });
    m_box = box;
    box->open();
    box->raise();
    box->activateWindow();
    return true;
}

void CloseGuard::keepOpen()
{
    m_closeWhenTaskEnds = false;
}

void CloseGuard::taskEnded()
{
    if (m_box)
        m_box->close();
    if (!m_closeWhenTaskEnds)
        return;
    m_closeWhenTaskEnds = false;
    // The close waits for the event loop, and running() must be false by then, or holdBack() would
    // refuse it again.
    if (m_window)
        QTimer::singleShot(0, m_window, [window = m_window] { window->close(); });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/afterfirstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget *window, std::function<void()> work)
    : QObject(window), m_window(window), m_work(std::move(work))
{
    window->installEventFilter(this);
}

void AfterFirstPaint::run(QWidget *window, std::function<void()> work)
{
    new AfterFirstPaint(window, std::move(work));
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint) {
        m_window->removeEventFilter(this);
        // The paint is delivered while the window's backing store is drawn; the flush to the screen follows in the
        // same pass, before the event loop takes the next event.
        QTimer::singleShot(0, m_window, std::move(m_work));
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/messageboxes.h"

#include "gui/windowplacement.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>

QString bulleted(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += QStringLiteral("\n\u2022 ") + line;
    return text;
}

void showFocused(QMessageBox *box)
{
    // Opened without a nested event loop; raised and activated so that Return, Space and Escape reach it even when
    // another window (the preview) came up a moment before.
    box->open();
    box->raise();
    box->activateWindow();
    if (QPushButton *button = box->defaultButton())
        button->setFocus(Qt::ActiveWindowFocusReason);
}

QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    showFocused(box);
    return box;
}

void postMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QList<QWidget *> &keepClearOf, const std::function<void(QMessageBox *)> &addButtons)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : keepClearOf)
        windows << window;
    // Opened without a nested event loop: the window stays alive for queued work while the box is up.
    QMetaObject::invokeMethod(
        parent,
        [parent, icon, title, text, windows, addButtons] {
            QMessageBox *box = openMessage(parent, icon, title, text);
            if (addButtons)
                addButtons(box);
            const QScreen *screen = box->screen();
            if (!screen)
                return;
            for (const QPointer<QWidget> &window : windows) {
                if (!window || !window->isVisible())
                    continue;
                box->move(placeClearOf(window->frameGeometry(), box->frameGeometry().size(),
                                       screen->availableGeometry(), box->frameGeometry().topLeft()));
            }
        },
        Qt::QueuedConnection);
}

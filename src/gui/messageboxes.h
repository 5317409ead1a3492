// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <functional>

// The lines as a box lists them: each on a new line after a bullet.
QString bulleted(const QStringList &lines);
// Opens a message box without a nested event loop and gives it the keyboard.
void showFocused(QMessageBox *box);
// Opens a box with an OK button that way; it deletes itself when closed.
QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);
// The same, posted, so the box opens after the lines just logged have reached the log, and moved clear of the given
// windows (the preview opens while a task still runs; the result box must not hide the animation).
// `addButtons`, when given, adds buttons of its own to the box before it shows.
void postMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                 const QList<QWidget *> &keepClearOf, const std::function<void(QMessageBox *)> &addButtons = nullptr);

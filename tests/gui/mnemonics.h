// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMultiHash>
#include <QRegularExpression>
#include <QStringList>

// The letter after the single "&" of a caption, lower case; empty without one.
inline QString mnemonicOf(const QString &text)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("(?<!&)&([^&])")).match(text);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// Each letter that more than one of the window's fields (through their labels), buttons and menus claim, as
// "letter: names…"; empty when every letter is one thing's alone, as it must be, or Alt would only move the focus
// between the two instead of acting.
inline QStringList clashingMnemonics(const QMainWindow &window)
{
    QMultiHash<QString, QString> owners;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (label->buddy())
            owners.insert(mnemonicOf(label->text()), label->objectName());
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        owners.insert(mnemonicOf(button->text()), button->objectName());
    for (const QAction *menu : window.menuBar()->actions())
        owners.insert(mnemonicOf(menu->text()), menu->text());
    owners.remove(QString());
    QStringList clashes;
    for (const QString &letter : owners.uniqueKeys()) {
        QStringList names = owners.values(letter);
        names.sort();
        if (names.size() > 1)
            clashes << letter + QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    return clashes;
}

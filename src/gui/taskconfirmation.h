// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QMessageBox;
class QWidget;

// The boxes that ask before what cannot be undone. Each opens without a nested event loop and calls `proceed` only
// once the user has said yes; Cancel is the default button everywhere, so Return never changes the machine.
class TaskConfirmation
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // Before an installation, with what the checks before it found. A refusal stops it here, in a box that offers
    // nothing but OK; warnings are listed, and "Install anyway" goes on; with neither, nothing is asked.
    static QMessageBox *confirmInstall(QWidget *parent, const QString &refusal, const QStringList &warnings,
                                       std::function<void()> proceed);
    // Before a generation that replaces the theme folder already there under the same name; `kept` are the user's own
    // entries in it (relative paths), which the new theme keeps.
    static QMessageBox *confirmReplace(QWidget *parent, const QString &themeFolder, const QStringList &kept,
                                       std::function<void()> proceed);
    // Before bringing back the previous boot splash; when that one already is the default, says so instead and
    // offers nothing to do.
    static QMessageBox *confirmRestore(QWidget *parent, const QString &previous, const QString &current,
                                       std::function<void()> proceed);
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/livetestbutton.h"

#include "gui/actionbutton.h"
#include "livetest/plymouthlivetest.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// Adds a button that runs a live test of a theme folder and keeps the button's state in step with
// that test. The overload for a fixed folder wraps it in a function and leaves the work to the
// other one. A click disables the button; a failed start or the finished signal enables it again.
void addLiveTestButton(QDialog *window, QDialogButtonBox *buttons, const LogSink &log, const QString &themeFolder)
{
    // Captured by copy, since the caller's string may be gone by the first click.
    addLiveTestButton(window, buttons, log, [themeFolder] { return themeFolder; });
}

QPushButton *addLiveTestButton(QDialog *window, QDialogButtonBox *buttons, const LogSink &log,
                               const std::function<QString()> &themeFolder)
{
    QPushButton *button = addActionButton(buttons, QCoreApplication::translate("MainWindow", "&Test in Plymouth"));
    button->setObjectName(QStringLiteral("btnTestInPlymouth"));
    if (!PlymouthLiveTest::findTools().canShowInWindow()) {
        button->hide();
        // A hidden button shows no tooltip, so the hint goes on the window.
        window->setToolTip(PlymouthLiveTest::missingRendererHint());
        return button;
    }
    button->setToolTip(QCoreApplication::translate(
        "MainWindow", "Shows the theme in Plymouth itself, in a window, for ten seconds; Escape ends it sooner."));

    auto *liveTest = new PlymouthLiveTest(log, window);
    // The function is copied and called on later clicks, so whatever it refers to must live as
    // long as this connection.
    QObject::connect(button, &QPushButton::clicked, liveTest, [liveTest, button, themeFolder] {
        const QString folder = themeFolder();
        if (folder.isEmpty() || liveTest->isRunning())
            return;
        // One plymouthd at a time: a second one in the same namespace would exit without a word.
        button->setEnabled(false);
        // A start that fails enables the button here, without relying on finished.
        if (!liveTest->start(folder).succeeded())
            button->setEnabled(true);
    });
    // With the button as context, the connection ends when the button is destroyed, so the lambda
    // never touches a dead pointer.
    QObject::connect(liveTest, &PlymouthLiveTest::finished, button, [button] { button->setEnabled(true); });
    return button;
}

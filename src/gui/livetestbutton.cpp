// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/livetestbutton.h"

#include "gui/actionbutton.h"
#include "gui/offguithread.h"
#include "livetest/plymouthlivetest.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <memory>
#include <utility>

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
    button->setToolTip(QCoreApplication::translate(
        "MainWindow", "Shows the theme in Plymouth itself, in a window, for ten seconds; Escape ends it sooner."));
    // Asking Plymouth for its plugin folder runs a program: the answer comes later, and hides the button where the
    // renderer is missing. The button keeps the enabled state its window gives it; a click before the answer has
    // the test look for the tools itself.

    auto *liveTest = new PlymouthLiveTest(log, window);
    // Disabling the focused button hands the keyboard to the next one, Test Boot: Return would then start a boot
    // the user never asked for. The keyboard comes back once the button does, unless the user has moved it on.
    auto focusWasHere = std::make_shared<bool>(false);
    const auto enableAgain = [button, buttons, focusWasHere] {
        button->setEnabled(true);
        QWidget *focused = button->window()->focusWidget();
        if (std::exchange(*focusWasHere, false) && (!focused || buttons->isAncestorOf(focused)))
            button->setFocus(Qt::OtherFocusReason);
    };
    QObject::connect(button, &QPushButton::clicked, liveTest,
                     [liveTest, button, themeFolder, focusWasHere, enableAgain] {
                         const QString folder = themeFolder();
                         if (folder.isEmpty() || liveTest->isRunning())
                             return;
                         // One plymouthd at a time: a second one in the same namespace would exit without a word.
                         *focusWasHere = button->hasFocus();
                         button->setEnabled(false);
                         if (!liveTest->start(folder).succeeded())
                             enableAgain();
                     });
    QObject::connect(liveTest, &PlymouthLiveTest::finished, button, enableAgain);
    askOffGuiThread(button, &PlymouthLiveTest::findTools, [window, button, liveTest](const PlymouthTools &tools) {
        if (!tools.canShowInWindow()) {
            button->hide();
            const QString tip = window->toolTip();
            const QString hint = PlymouthLiveTest::missingRendererHint();
            window->setToolTip(tip.isEmpty() ? hint : hint + QLatin1Char('\n') + tip);
            return;
        }
        liveTest->setTools(tools);
    });
    return button;
}

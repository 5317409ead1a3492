// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/testbootbutton.h"

#include "bootcheck/testboottools.h"
#include "gui/actionbutton.h"
#include "tasks/taskrunner.h"
#include "tasks/testboottask.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>

// Offers a test boot from the window and ties the runner behind it to the window's life. Without
// the needed tools it only extends the tooltip. Otherwise a click starts the task and disables the
// button, and the runner's finished signal enables it again. Closing the window only cancels; the
// runner is deleted by whichever comes last, the window's destruction or the end of the task.
QPushButton *addTestBootButton(QDialog *window, QDialogButtonBox *buttons, const LogSink &log,
                               const QString &themeFolder)
{
    const TestBootTools tools = TestBootTools::find();
    if (!tools.canBoot()) {
        const QString tip = window->toolTip();
        window->setToolTip(tip.isEmpty() ? tools.missingHint() : tip + QLatin1Char('\n') + tools.missingHint());
        return nullptr;
    }
    QPushButton *button = addActionButton(buttons, QCoreApplication::translate("MainWindow", "Test &Boot"));
    button->setObjectName(QStringLiteral("btnTestBoot"));
    button->setToolTip(QCoreApplication::translate(
        "MainWindow", "Boots this computer's kernel in a window with the theme as its splash, as the next boot will "
                      "show it, without installing anything. Asks for the administrator password once."));

    // The runner belongs to the program, not to the window: building the initramfs cannot be stopped once pkexec
    // runs it, and closing the window must not wait for that. Closing it stops the boot; the runner goes once its
    // task has ended.
    auto *runner = new TaskRunner(log, QCoreApplication::instance());
    // An idle runner has no finished signal still to come, so it has to be deleted here.
    QObject::connect(window, &QObject::destroyed, runner, [runner] {
        runner->cancel();
        if (!runner->isRunning())
            runner->deleteLater();
    });
    // A dialog can be closed without being destroyed, so closing needs its own cancel.
    QObject::connect(window, &QDialog::finished, runner, [runner] { runner->cancel(); });
    QObject::connect(runner, &TaskRunner::finished, button, [button] { button->setEnabled(true); });
    // The QPointer turns null with the window's destruction; until then the runner is kept for
    // another click.
    QObject::connect(runner, &TaskRunner::finished, runner, [runner, window = QPointer<QDialog>(window)] {
        if (!window)
            runner->deleteLater();
    });
    QObject::connect(button, &QPushButton::clicked, runner, [runner, button, themeFolder] {
        TestBootRequest request;
        request.themeFolder = themeFolder;
        const CancellationToken cancellation = request.cancellation;
        // Disabled only when start() returned true, because nothing but the finished signal
        // enables the button again.
        if (runner->start(
                [request](const TaskHooks &hooks) { return Result<QString>(runTestBoot(request, hooks.log)); },
                cancellation))
            button->setEnabled(false);
    });
    return button;
}

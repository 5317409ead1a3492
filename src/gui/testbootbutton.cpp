// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/testbootbutton.h"

#include "bootcheck/testboottools.h"
#include "gui/actionbutton.h"
#include "gui/offguithread.h"
#include "tasks/testboottask.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QSizePolicy>

#include <memory>

QPushButton *addTestBootButton(QDialog *window, QDialogButtonBox *buttons, const QString &themeFolder,
                               const TestBootThemeFolder &testBoot)
{
    if (!testBoot)
        return nullptr;
    QPushButton *button = addActionButton(buttons, QCoreApplication::translate("MainWindow", "Test &Boot"));
    button->setObjectName(QStringLiteral("btnTestBoot"));
    // Shown once this machine is known to boot it: asking QEMU which windows it can open runs it. Its room is kept
    // meanwhile, so that the window is placed at the width it will have and the button does not push it off the
    // screen when it appears.
    QSizePolicy policy = button->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    button->setSizePolicy(policy);
    button->hide();
    button->setToolTip(QCoreApplication::translate(
        "MainWindow", "Boots this computer's kernel in a window with the theme as its splash, as the next boot will "
                      "show it, without installing anything. Asks for the administrator password once."));

    // The boot runs as the main window's task, which outlives this window: closing it stops the boot it started.
    auto stop = std::make_shared<CancellationToken>();
    stop->cancel();
    QObject::connect(window, &QDialog::finished, window, [stop] { stop->cancel(); });
    QObject::connect(window, &QObject::destroyed, window, [stop] { stop->cancel(); });
    QObject::connect(button, &QPushButton::clicked, button, [button, themeFolder, testBoot, stop] {
        TestBootRequest request;
        request.themeFolder = themeFolder;
        *stop = request.cancellation;
        const QPointer<QPushButton> ready(button);
        if (testBoot(request, [ready] {
                if (ready)
                    ready->setEnabled(true);
            }))
            button->setEnabled(false);
    });
    askOffGuiThread(button, &TestBootTools::find, [window, button](const TestBootTools &tools) {
        if (tools.canBoot()) {
            button->show();
            return;
        }
        const QString tip = window->toolTip();
        window->setToolTip(tip.isEmpty() ? tools.missingHint() : tip + QLatin1Char('\n') + tools.missingHint());
        button->deleteLater();
    });
    return button;
}

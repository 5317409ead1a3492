// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// Acts on the next modal dialog of type `Dialog` that opens while the driver lives, then rejects that dialog if
// the action left it open, so that a failed check inside the action never leaves a modal loop waiting.
template <typename Dialog> class ModalDialogDriver
{
public:
    explicit ModalDialogDriver(std::function<void(Dialog *)> action) : timer(std::make_unique<QTimer>())
    {
        timer->setInterval(10);
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, action] {
            QPointer<Dialog> dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            found = true;
            action(dialog);
            if (dialog && dialog->isVisible())
                static_cast<QDialog *>(dialog.data())->reject();
        });
        timer->start();
    }

    // Whether a dialog opened and the action ran on it.
    bool handled() const { return found; }

private:
    std::unique_ptr<QTimer> timer;
    bool found = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/previewwindow.h"

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// Adds "Test Boot" to the preview window's buttons: it boots this machine's kernel in a QEMU window with an initramfs
// in which the theme is the boot splash, before anything is installed, as a task that `testBoot` starts. The button
// shows once the tools are found, off the GUI thread; where QEMU, its window or a usable kernel is missing it is
// removed instead and the window's tooltip says what is missing. Without `testBoot` there is no button (nullptr).
// Closing the preview window ends a boot it started.
QPushButton *addTestBootButton(QDialog *window, QDialogButtonBox *buttons, const QString &themeFolder,
                               const TestBootThemeFolder &testBoot);

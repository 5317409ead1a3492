// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/previewwindow.h"

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// Adds "Test Boot" to the preview window's buttons: it boots this machine's kernel in a QEMU window with an initramfs
// in which the theme is the boot splash, before anything is installed, as a task that `testBoot` starts. Where QEMU,
// its window or a usable kernel is missing there is no button (nullptr) and the window's tooltip says what is
// missing; without `testBoot` there is none either. Closing the preview window ends a boot it started.
QPushButton *addTestBootButton(QDialog *window, QDialogButtonBox *buttons, const QString &themeFolder,
                               const TestBootThemeFolder &testBoot);

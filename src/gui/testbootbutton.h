// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// Adds "Test Boot" to the preview window's buttons: it boots this machine's kernel in a QEMU window with an initramfs
// in which the theme is the boot splash, before anything is installed, and logs how that goes. Where QEMU, its window
// or a usable kernel is missing there is no button (nullptr) and the window's tooltip says what is missing. Closing
// the preview window ends a boot under way.
QPushButton *addTestBootButton(QDialog *window, QDialogButtonBox *buttons, const LogSink &log,
                               const QString &themeFolder);

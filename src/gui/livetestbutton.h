// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QString>

#include <functional>

class QDialog;
class QDialogButtonBox;
class QPushButton;

// Adds "Test in Plymouth" to the preview window's buttons: it shows the theme in the real plymouthd, in a window of
// Plymouth's x11 renderer, and logs how that goes. Where plymouthd or the renderer is missing the button is hidden
// and the window's tooltip names the package that adds it. A test still running when the window closes is stopped.
void addLiveTestButton(QDialog *window, QDialogButtonBox *buttons, const LogSink &log, const QString &themeFolder);
// The same for a window whose theme changes (a list of themes): the folder is asked for at each click, and an empty
// one starts nothing.
QPushButton *addLiveTestButton(QDialog *window, QDialogButtonBox *buttons, const LogSink &log,
                               const std::function<QString()> &themeFolder);

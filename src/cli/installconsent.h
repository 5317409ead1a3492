// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/logsink.h"
#include "base/result.h"

#include <QCommandLineOption>
#include <QString>

// --yes, of install and of generate --install.
QCommandLineOption installYesOption();

// Before an installation, what the window asks in its "Install Anyway?" box: when the checks before installing
// warn (an animation too large for the memory at boot, a nearly full /boot, a missing plugin), the warnings are
// shown and the user is asked on the terminal; anything but a yes ends the run as cancelled, nothing installed.
// Without a terminal to ask on, the installation is refused with the warnings as the reason, unless `assumeYes`
// (--yes) said yes beforehand. A refusal by the checks themselves is left to the installation, which logs it. A
// cancelled token (Ctrl-C at the question) ends the wait for the answer as cancelled.
Result<> confirmInstall(const LogSink &log, const QString &themeName, const QString &themeFolder, bool assumeYes,
                        const CancellationToken &cancellation);

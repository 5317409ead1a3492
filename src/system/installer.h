// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "system/bootsplashscript.h"
#include "system/systemlocations.h"

#include <QString>

// Installs a generated theme system-wide with one pkexec password prompt: checks the name and the folder, then this
// machine (runPreInstallChecks: a /boot too small for the theme stops here, before pkexec is started), and runs
// boot-splash.sh, which puts the theme in place whole, makes it the default, rebuilds the initramfs and puts
// "splash" on the kernel command line. A relative folder is taken from the current folder, not from the one pkexec
// starts bash in.
//
// The boot splash in use before is recorded for Restore Previous Boot Splash only once the script got to its end;
// a cancelled or failed installation leaves the record as it was. A dismissed password dialog logs "Installation
// cancelled." and gives Outcome::Cancelled.
// Everything installTheme checks before it starts pkexec, logged as it logs it: the name and the folder, what the
// root script would refuse (a failure), then this machine (runPreInstallChecks: warnings, or a failure).
Result<> checkBeforeInstalling(const LogSink &log, const QString &themeName, const QString &themeFolder,
                               const SystemLocations &locations = SystemLocations());

Result<> installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder,
                      const SystemLocations &locations = SystemLocations(),
                      const CancellationToken &cancellation = CancellationToken());

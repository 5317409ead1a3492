// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "system/bootsplashscript.h"

// Makes the recorded previous boot splash (recordedPreviousTheme) the default again with one pkexec run of
// boot-splash.sh, which rebuilds the initramfs exactly as an installation does. Fails with the message logged after
// "ERROR: " when no theme is recorded or the script failed; a dismissed password dialog logs "Restore cancelled."
// and gives Outcome::Cancelled.
Result<> restorePreviousTheme(const LogSink &log, const CancellationToken &cancellation = CancellationToken());

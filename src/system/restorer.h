// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QString>

// The bash script that makes an installed theme the default again and rebuilds the initramfs with the same tools as
// an installation, printing "[install]" lines as the install script does. The name must be one that
// isSafeThemeName accepts; it is quoted all the same.
QString composeRestoreScript(const QString &themeName);

// Makes the recorded previous boot splash (recordedPreviousTheme) the default again with one "pkexec bash" run,
// streaming the script's output into the log. True only when the script ran to its end; false with the message
// logged after "ERROR: " when no theme is recorded or the script or the password prompt failed.
bool restorePreviousTheme(const LogSink &log, QString *error = nullptr);

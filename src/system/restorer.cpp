// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/restorer.h"

#include "system/previoustheme.h"

#include <QCoreApplication>

// Puts the recorded theme back through the boot-splash script. An empty record fails before any
// password is asked for, and a cancelled run only adds a log line: the script's own result is
// returned unchanged.
Result<> restorePreviousTheme(const LogSink &log, const CancellationToken &cancellation)
{
    const QString theme = recordedPreviousTheme();
    if (theme.isEmpty())
        return Result<>::failure(log, QCoreApplication::translate("Restorer", "No previous boot splash is recorded."));
    emitLog(log, QCoreApplication::translate("Restorer", "Restoring the previous boot splash: %1").arg(theme));
    const Result<> result = runBootSplashScript(log, BootSplashScript::restoreArguments(theme), cancellation);
    if (result.cancelled())
        emitLog(log, QCoreApplication::translate("Restorer", "Restore cancelled."));
    return result;
}

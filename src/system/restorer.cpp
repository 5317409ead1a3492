// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/restorer.h"

#include "system/previoustheme.h"

// Passes the name from recordedPreviousTheme() to the boot splash script as its restore arguments;
// an empty name ends here with a logged failure, before the script is run.
Result<> restorePreviousTheme(const LogSink &log, const CancellationToken &cancellation)
{
    const QString theme = recordedPreviousTheme();
    if (theme.isEmpty())
        return Result<>::failure(log, QStringLiteral("No previous boot splash is recorded."));
    emitLog(log, QStringLiteral("Restoring the previous boot splash: %1").arg(theme));
    const Result<> result = runBootSplashScript(log, BootSplashScript::restoreArguments(theme), cancellation);
    if (result.cancelled())
        emitLog(log, QStringLiteral("Restore cancelled."));
    return result;
}

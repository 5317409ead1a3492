// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/restorer.h"

#include "system/previoustheme.h"

BootSplashResult restorePreviousTheme(const LogSink &log)
{
    const QString theme = recordedPreviousTheme();
    if (theme.isEmpty())
        return BootSplashResult::failed(log, QStringLiteral("No previous boot splash is recorded."));
    emitLog(log, QStringLiteral("Restoring the previous boot splash: %1").arg(theme));
    const BootSplashResult result = runBootSplashScript(log, BootSplashScript::restoreArguments(theme));
    if (result.outcome == PrivilegedOutcome::Cancelled)
        emitLog(log, QStringLiteral("Restore cancelled."));
    return result;
}

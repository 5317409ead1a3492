// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/bootsplashscript.h"

#include "base/systempaths.h"

#include <QFile>

namespace {

// The script names each step it could not do on such a line, after its other output.
QString stillToDoPrefix()
{
    return BootSplashScript::tag() + QStringLiteral(" Still to do: ");
}

} // namespace

namespace BootSplashScript {

QString text()
{
    QFile script(QStringLiteral(":/system/boot-splash.sh"));
    return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
}

QStringList installArguments(const QString &slug, const QString &themeFolder)
{
    return {QStringLiteral("install"), slug, themeFolder, SystemPaths::plymouthThemesFolder()};
}

QStringList restoreArguments(const QString &themeName)
{
    return {QStringLiteral("restore"), themeName, SystemPaths::plymouthThemesFolder()};
}

QStringList makeDefaultArguments(const QString &themeName)
{
    return {QStringLiteral("default"), themeName, SystemPaths::plymouthThemesFolder()};
}

QStringList removeArguments(const QString &slug)
{
    return {QStringLiteral("remove"), slug, SystemPaths::plymouthThemesFolder()};
}

} // namespace BootSplashScript

BootSplashResult BootSplashResult::failed(const LogSink &log, const QString &message)
{
    logError(nullptr, log, message);
    return BootSplashResult{PrivilegedOutcome::Failed, message, {}};
}

BootSplashResult runBootSplashScript(const LogSink &log, const QStringList &arguments)
{
    BootSplashResult result;
    // The runner calls the sink on this thread, before run() returns.
    const LogSink watchingLog = [&log, &result](const QString &line) {
        if (line.startsWith(stillToDoPrefix()))
            result.stillToDo << line.mid(stillToDoPrefix().size());
        emitLog(log, line);
    };
    const PrivilegedRunResult run =
        PrivilegedRunner(watchingLog, BootSplashScript::tag()).run(BootSplashScript::text(), arguments);
    result.outcome = run.outcome;
    result.error = run.error;
    if (!result.succeeded())
        result.stillToDo.clear();
    return result;
}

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
    // An embedded script that cannot be opened gives an empty string, with no error of its own.
    QFile script(QStringLiteral(":/system/boot-splash.sh"));
    return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
}

QStringList installArguments(const QString &slug, const QString &themeFolder)
{
    // The script takes its values by position: the action first, the themes folder last.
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

// Wraps the caller's log in a sink that also picks out the unfinished steps while the script runs.
Result<> runBootSplashScript(const LogSink &log, const QStringList &arguments, const CancellationToken &cancellation)
{
    QStringList stillToDo;
    // The runner calls the sink on this thread, before run() returns.
    const LogSink watchingLog = [&log, &stillToDo](const LogLine &line) {
        // Only the part after the prefix is kept: "[install] Still to do: abc" adds "abc".
        if (line.text.startsWith(stillToDoPrefix()))
            stillToDo << line.text.mid(stillToDoPrefix().size());
        // Forwarded whether or not it matched, so the log still shows every line the sink
        // receives.
        emitLog(log, line);
    };
    Result<> result = PrivilegedRunner(watchingLog, BootSplashScript::tag(), cancellation)
                          .run(BootSplashScript::helperName(), BootSplashScript::text(), arguments);
    // Steps gathered before a failed or cancelled run are not handed on; such a result keeps its
    // own stillToDo.
    if (result.succeeded())
        result.stillToDo = stillToDo;
    return result;
}

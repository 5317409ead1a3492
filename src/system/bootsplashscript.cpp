// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/bootsplashscript.h"

#include <QCoreApplication>
#include <QFile>
#include <QUuid>

namespace {

// The script names each step it could not do on such a line, after its other output; the tag stays as scripts
// read it, the words after it are the user's.
QString stillToDoLine(const QString &step)
{
    return BootSplashScript::tag() + QLatin1Char(' ') +
           QCoreApplication::translate("BootSplashScript", "Still to do: %1").arg(step);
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
    return {QStringLiteral("install"), slug, themeFolder};
}

QStringList restoreArguments(const QString &themeName)
{
    return {QStringLiteral("restore"), themeName};
}

QStringList makeDefaultArguments(const QString &themeName)
{
    return {QStringLiteral("default"), themeName};
}

QStringList removeArguments(const QString &slug)
{
    return {QStringLiteral("remove"), slug};
}

} // namespace BootSplashScript

Result<> runBootSplashScript(const LogSink &log, const QStringList &arguments, const CancellationToken &cancellation)
{
    // The script tags the lines the result is read from with this run's own token, which no path, name or tool
    // output it prints can know in advance: a file name holding a line break cannot add a step still to do.
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    const QString reportPrefix = QStringLiteral("[install:%1] ").arg(token);
    const QString stillToDoCode = QStringLiteral("still-to-do ");
    QStringList stillToDo;
    // The runner calls the sink on this thread, before run() returns.
    const LogSink watchingLog = [&](const LogLine &line) {
        if (!line.text.startsWith(reportPrefix)) {
            emitLog(log, line);
            return;
        }
        const QString report = line.text.mid(reportPrefix.size());
        if (report.startsWith(stillToDoCode)) {
            stillToDo << report.mid(stillToDoCode.size());
            emitLog(log, LogLine{line.level, stillToDoLine(stillToDo.constLast())});
        }
    };
    const Result<> result = PrivilegedRunner(watchingLog, BootSplashScript::tag(), cancellation)
                                .run(BootSplashScript::helperName(), BootSplashScript::text(),
                                     QStringList{QStringLiteral("--report"), token} + arguments);
    return result.withStillToDo(stillToDo);
}

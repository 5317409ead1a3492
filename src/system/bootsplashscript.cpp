// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/bootsplashscript.h"

#include "base/scriptmessage.h"
#include "system/bootsplashwording.h"

#include <QFile>
#include <QUuid>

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
    QStringList stillToDo;
    // The runner calls the sink on this thread, before run() returns. The log shows each message as the script
    // would print it without a token, in the user's language: its tag, the prefix of its kind, its text.
    const LogSink watchingLog = [&](const LogLine &line) {
        const std::optional<ScriptMessage> message = ScriptMessage::parse(line.text, reportPrefix);
        if (!message) {
            emitLog(log, line);
            return;
        }
        const QString text = BootSplashWording::wording().word(*message);
        QString shown;
        switch (message->kind) {
        case ScriptMessage::Kind::Info:
            shown = text;
            break;
        case ScriptMessage::Kind::Warning:
            shown = LogLine::prefix(LogLevel::Warning) + text;
            break;
        case ScriptMessage::Kind::Error:
            shown = LogLine::prefix(LogLevel::Error) + text;
            break;
        case ScriptMessage::Kind::StillToDo:
            stillToDo << text;
            shown = BootSplashWording::stillToDoLine(text);
            break;
        }
        emitLog(log, LogLine{line.level, BootSplashScript::tag() + QLatin1Char(' ') + shown});
    };
    const Result<> result = PrivilegedRunner(watchingLog, BootSplashScript::tag(), cancellation)
                                .run(BootSplashScript::helperName(), BootSplashScript::text(),
                                     QStringList{QStringLiteral("--report"), token} + arguments);
    return result.withStillToDo(stillToDo);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/privilegedrunner.h"

#include "base/privilegedcommand.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QUuid>

#include <csignal>

namespace {

Q_LOGGING_CATEGORY(lcPrivileged, "lumivane.privileged", QtWarningMsg)

// The kernel takes at most this much in one argument; the script's text goes into one.
constexpr qsizetype largestArgument = 128 * 1024 - 1;

} // namespace

PrivilegedRunner::PrivilegedRunner(LogSink log, QString scriptTag, CancellationToken cancellation)
    : log(std::move(log)), scriptTag(std::move(scriptTag)), cancellation(std::move(cancellation))
{
}

Result<> PrivilegedRunner::run(const QString &helperName, const QString &script, const QStringList &arguments,
                               const QString &helper) const
{
    const QByteArray text = script.toUtf8();
    if (text.isEmpty() || text.size() > largestArgument)
        return Result<>::failure(log, tr("The root script is missing from the program."));
    const PrivilegedCommand command = Privileged::command(helperName, text, arguments, helper);
    qCDebug(lcPrivileged) << command.program << command.arguments.value(0);

    QProcess pkexec;
    pkexec.setProcessChannelMode(QProcess::MergedChannels);
    // pkexec keeps no caller's folder either; a folder that goes away under a long run would only confuse a tool.
    pkexec.setWorkingDirectory(QStringLiteral("/"));
    pkexec.start(command.program, command.arguments);
    if (!pkexec.waitForStarted(10000))
        return Result<>::failure(log, tr("Failed to start pkexec."));
    pkexec.closeWriteChannel();

    bool scriptSpoke = false;
    const QString taggedStart =
        scriptTag.endsWith(QLatin1Char(']')) ? scriptTag.chopped(1) + QLatin1Char(':') : scriptTag;
    const auto logLine = [&](const QByteArray &bytes) {
        const QString line = QString::fromLocal8Bit(bytes);
        scriptSpoke = scriptSpoke || line.startsWith(scriptTag) || line.startsWith(taggedStart);
        emitLog(log, line);
    };
    bool stopAsked = false;
    // No overall time limit: the password prompt waits for the user, and rebuilding an initramfs takes a while.
    QByteArray pending;
    for (;;) {
        if (!stopAsked && cancellation.isCancelled()) {
            stopAsked = true;
            pkexec.terminate();
        }
        pkexec.waitForReadyRead(100);
        // Read even when the wait reported nothing: output that came just before the child's end may already sit
        // in the buffer, and must still be split into lines.
        const QByteArray output = pkexec.readAll();
        if (output.isEmpty()) {
            if (pkexec.state() == QProcess::NotRunning)
                break;
            continue;
        }
        pending += output;
        for (qsizetype lineFeed = pending.indexOf('\n'); lineFeed >= 0; lineFeed = pending.indexOf('\n')) {
            logLine(pending.left(lineFeed));
            pending.remove(0, lineFeed + 1);
        }
    }
    // Ctrl-C on a terminal reaches pkexec and our own handler at the same moment: pkexec may have ended before the
    // loop saw the token, and the stop was asked all the same.
    stopAsked = stopAsked || cancellation.isCancelled();
    pending += pkexec.readAll();
    if (!pending.isEmpty())
        logLine(pending);

    const int exitCode = pkexec.exitCode();
    const bool crashed = pkexec.exitStatus() != QProcess::NormalExit;
    qCDebug(lcPrivileged) << "pkexec ended with code" << exitCode << (crashed ? "after a crash" : "");

    if (!crashed && exitCode == 0)
        return Result<>::success();
    // Stopped on request before the script ran, or while it ran: then the script cleans up what it started and ends
    // on the signal. Once the password is given, the signal no longer reaches root's script, and a script that then
    // failed on its own failed, Cancel or not.
    const bool endedOnSignal = exitCode == 128 + SIGTERM || exitCode == 128 + SIGINT || exitCode == 128 + SIGHUP;
    if (stopAsked && (crashed || !scriptSpoke || endedOnSignal))
        return Result<>::cancellation();
    if (!crashed && !scriptSpoke && exitCode == Privileged::pkexecDismissed)
        return Result<>::cancellation();
    // 127 is also what pkexec answers when polkit refused outright, or when no authentication agent is running to
    // ask for the password: nothing was asked, so nothing was cancelled.
    if (!crashed && !scriptSpoke && exitCode == Privileged::pkexecNotAuthorised)
        return Result<>::failure(
            log, tr("Not authorized: pkexec did not run the root script (this account may not do that, or no "
                    "authentication agent is running to ask for the password). Nothing was changed."));
    // pkexec runs the script in its own place, so a signal that ended the script ended what QProcess waited for.
    if (crashed)
        return Result<>::failure(log, tr("Installer script was killed by signal %1.").arg(exitCode));
    return Result<>::failure(log, tr("Installer script exited with code %1.").arg(exitCode));
}

Result<> PrivilegedRunner::runReporting(const ScriptWording &wording, const QString &helperName, const QString &script,
                                        const QStringList &arguments, const QString &helper) const
{
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    const QString reportPrefix = scriptTag.chopped(1) + QStringLiteral(":%1] ").arg(token);
    QStringList stillToDo;
    // The runner below calls this sink on this thread, before run() returns.
    const LogSink wordingLog = [&](const LogLine &line) {
        const std::optional<ScriptMessage> message = ScriptMessage::parse(line.text, reportPrefix);
        if (!message) {
            emitLog(log, line);
            return;
        }
        if (message->kind == ScriptMessage::Kind::StillToDo)
            stillToDo << wording.word(*message);
        emitLog(log, LogLine{line.level, wording.logLine(scriptTag, *message)});
    };
    const Result<> result =
        PrivilegedRunner(wordingLog, scriptTag, cancellation)
            .run(helperName, script, QStringList{QStringLiteral("--report"), token} + arguments, helper);
    return result.withStillToDo(stillToDo);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Short enough that Cancel feels immediate, long enough that waiting costs nothing.
constexpr int cancellationPollMs = 50;

enum class RunEnd { Succeeded, Failed, NotStarted, TimedOut, Cancelled, Refused };

struct Run
{
    RunEnd end = RunEnd::Failed;
    ProcessOutput output;
};

Run run(const QString &program, const QStringList &arguments, const OutputConsumer &consumeOutput,
        const ProcessLimits &limits, const QProcessEnvironment &environment, const QString &standardInputFile)
{
    QProcess process;
    // ImageMagick must not go on writing into a theme after we are gone, even when we are killed outright and
    // cannot kill it ourselves. The kernel signals the child when the thread that started it ends; that thread
    // waits here until the child has finished. A parent that died before the request took effect is seen as a
    // changed parent process id.
    const pid_t parent = getpid();
    const rlim_t addressSpace = limits.addressSpaceBytes > 0 ? rlim_t(limits.addressSpaceBytes) : RLIM_INFINITY;
    process.setChildProcessModifier([parent, addressSpace] {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
        const rlimit limit{addressSpace, addressSpace};
        if (addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(127);
    });
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    if (!standardInputFile.isEmpty())
        process.setStandardInputFile(standardInputFile);

    bool started = false;
    const auto endBeforeFinish = [&](RunEnd end, const QString &message) {
        Run ended{end, {}};
        ended.output.standardError = message.arg(program);
        ended.output.started = started;
        return ended;
    };
    const auto stop = [&process] {
        process.kill();
        process.waitForFinished(5000);
    };

    if (limits.cancellation.isCancelled())
        return endBeforeFinish(RunEnd::Cancelled, QCoreApplication::translate("ProcessRunner", "Cancelled: %1"));
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(limits.startTimeoutMs))
        return endBeforeFinish(RunEnd::NotStarted, QCoreApplication::translate("ProcessRunner", "Failed to start: %1"));
    started = true;

    // A child that reads its standard input must see end of file instead of waiting for us forever.
    process.closeWriteChannel();

    // Each wait also drains the standard error pipe into QProcess's buffer, so a chatty child never blocks on it;
    // standard output is handed on as it comes, so it is never held whole.
    const QDeadlineTimer deadline(limits.finishTimeoutMs);
    for (;;) {
        const QByteArray chunk = process.readAllStandardOutput();
        if (!chunk.isEmpty() && !consumeOutput(chunk)) {
            stop();
            Run refused{RunEnd::Refused, {}};
            refused.output.standardError = QString::fromUtf8(process.readAllStandardError());
            refused.output.started = true;
            return refused;
        }
        if (process.state() == QProcess::NotRunning)
            break;
        const bool cancelled = limits.cancellation.isCancelled();
        if (cancelled || deadline.hasExpired()) {
            stop();
            return endBeforeFinish(cancelled ? RunEnd::Cancelled : RunEnd::TimedOut,
                                   cancelled ? QCoreApplication::translate("ProcessRunner", "Cancelled: %1")
                                             : QCoreApplication::translate("ProcessRunner", "Process timeout: %1"));
        }
        const int slice =
            int(deadline.isForever() ? cancellationPollMs
                                     : qBound(qint64(0), deadline.remainingTime(), qint64(cancellationPollMs)));
        // Without new output (a child that closed its standard output, or one that is busy) wait for the end
        // instead, so the loop never spins.
        if (!process.waitForReadyRead(slice) && process.state() != QProcess::NotRunning &&
            process.bytesAvailable() == 0)
            process.waitForFinished(slice);
    }

    Run finished;
    finished.output.started = started;
    finished.output.standardError = QString::fromUtf8(process.readAllStandardError());
    const bool exited = process.exitStatus() == QProcess::NormalExit;
    if (exited)
        finished.output.exitCode = process.exitCode();
    else
        finished.output.signal = process.exitCode();
    finished.end = exited && process.exitCode() == 0 ? RunEnd::Succeeded : RunEnd::Failed;
    return finished;
}

Result<ProcessOutput> resultOf(const QString &program, Run ended)
{
    Result<> status;
    switch (ended.end) {
    case RunEnd::Succeeded:
        status = Result<>::success();
        break;
    case RunEnd::Cancelled:
        status = Result<>::cancellation(ended.output.standardError);
        break;
    case RunEnd::NotStarted:
    case RunEnd::TimedOut:
        status = Result<>::failure(ended.output.standardError);
        break;
    case RunEnd::Refused:
        status = Result<>::failure(QCoreApplication::translate("ProcessRunner", "Output refused: %1").arg(program));
        break;
    case RunEnd::Failed: {
        const QString said = ended.output.standardError.trimmed();
        status = Result<>::failure(!said.isEmpty() ? said
                                   : ended.output.exitCode >= 0
                                       ? QCoreApplication::translate("ProcessRunner", "%1 exited with code %2")
                                             .arg(program)
                                             .arg(ended.output.exitCode)
                                       : QCoreApplication::translate("ProcessRunner", "%1 crashed").arg(program));
        break;
    }
    }
    return Result<ProcessOutput>(std::move(status), std::move(ended.output));
}

} // namespace

Result<ProcessOutput> runProcess(const QString &program, const QStringList &arguments, const ProcessLimits &limits,
                                 const QProcessEnvironment &environment)
{
    QByteArray output;
    Run ended = run(
        program, arguments,
        [&output](QByteArrayView chunk) {
            output.append(chunk);
            return true;
        },
        limits, environment, QString());
    if (ended.end == RunEnd::Succeeded || ended.end == RunEnd::Failed)
        ended.output.standardOutput = QString::fromUtf8(output);
    return resultOf(program, std::move(ended));
}

Result<ProcessOutput> runProcessStreaming(const QString &program, const QStringList &arguments,
                                          const OutputConsumer &consumeOutput, const ProcessLimits &limits,
                                          const QProcessEnvironment &environment, const QString &standardInputFile)
{
    return resultOf(program, run(program, arguments, consumeOutput, limits, environment, standardInputFile));
}

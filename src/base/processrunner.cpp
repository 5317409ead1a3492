// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Short enough that Cancel feels immediate, long enough that waiting costs nothing.
constexpr int cancellationPollMs = 50;

} // namespace

bool runProcess(const QString &program, const QStringList &arguments, QString *standardOutput, QString *standardError,
                const ProcessLimits &limits, const QProcessEnvironment &environment)
{
    QProcess process;
    // ImageMagick must not go on writing into a theme after we are gone, even when we are killed outright and
    // cannot kill it ourselves. The kernel signals the child when the thread that started it ends; that thread
    // waits here until the child has finished. A parent that died before the request took effect is seen as a
    // changed parent process id.
    const pid_t parent = getpid();
    process.setChildProcessModifier([parent] {
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
    });
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);

    const auto failBeforeFinish = [&](const QString &message) {
        if (standardError)
            *standardError = message + program;
        return false;
    };

    if (limits.cancellation.isCancelled())
        return failBeforeFinish(QStringLiteral("Cancelled: "));
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(limits.startTimeoutMs))
        return failBeforeFinish(QStringLiteral("Failed to start: "));

    // A child that reads its standard input must see end of file instead of waiting for us forever.
    process.closeWriteChannel();

    // waitForFinished drains both pipes while it waits, so a chatty child never blocks on a full pipe.
    const QDeadlineTimer deadline(limits.finishTimeoutMs);
    while (!process.waitForFinished(
        int(deadline.isForever() ? cancellationPollMs
                                 : qBound(qint64(0), deadline.remainingTime(), qint64(cancellationPollMs))))) {
        if (process.state() == QProcess::NotRunning)
            break;
        const bool cancelled = limits.cancellation.isCancelled();
        if (cancelled || deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(5000);
            return failBeforeFinish(cancelled ? QStringLiteral("Cancelled: ") : QStringLiteral("Process timeout: "));
        }
    }

    if (standardOutput)
        *standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    if (standardError)
        *standardError = QString::fromUtf8(process.readAllStandardError());

    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"

#include <QProcess>

bool runProcess(const QString &program, const QStringList &arguments, QString *standardOutput, QString *standardError,
                const ProcessLimits &limits, const QProcessEnvironment &environment)
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);

    const auto failBeforeFinish = [&](const QString &message) {
        if (standardError)
            *standardError = message + program;
        return false;
    };

    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(limits.startTimeoutMs))
        return failBeforeFinish(QStringLiteral("Failed to start: "));

    // A child that reads its standard input must see end of file instead of waiting for us forever.
    process.closeWriteChannel();

    // waitForFinished drains both pipes while it waits, so a chatty child never blocks on a full pipe.
    if (!process.waitForFinished(limits.finishTimeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return failBeforeFinish(QStringLiteral("Process timeout: "));
    }

    if (standardOutput)
        *standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    if (standardError)
        *standardError = QString::fromUtf8(process.readAllStandardError());

    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/result.h"

#include <QByteArrayView>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

struct ProcessLimits
{
    ProcessLimits() = default;
    ProcessLimits(int startTimeoutMs, int finishTimeoutMs, CancellationToken cancellation = CancellationToken())
        : startTimeoutMs(startTimeoutMs), finishTimeoutMs(finishTimeoutMs), cancellation(std::move(cancellation))
    {
    }

    int startTimeoutMs = 60000;
    int finishTimeoutMs = 600000;
    // Setting it kills the child; the run then ends cancelled with "Cancelled: " and the program.
    CancellationToken cancellation;
    // The most address space the child may map, 0 for no limit: a child that asks for more sees its allocations
    // fail and says so, where the machine would otherwise run out of memory and the kernel kill it or another.
    qint64 addressSpaceBytes = 0;
};

// What a child left behind, whether it succeeded or not.
struct ProcessOutput
{
    // Its standard output; empty when it did not start, did not finish in time or was cancelled, and always empty
    // from runProcessStreaming, which hands it to its consumer instead.
    QString standardOutput;
    // Its standard error. When it did not start, did not finish in time or was cancelled, the run's own message
    // instead, the same as the result's error, so that callers who quote the child quote that.
    QString standardError;
    // The code it exited with; -1 when it did not exit by itself (it did not start, crashed or was killed).
    int exitCode = -1;
    // The signal that ended it, when one did (SIGKILL from the kernel for a child that took too much memory); 0
    // when it exited by itself or did not start, and when we stopped it.
    int signal = 0;
    // Whether it started at all: callers tell a missing or unstartable program by this, not by the message, which
    // is in the user's language.
    bool started = false;
};

// Runs one child to completion without a shell: standard input closed at once, standard output and standard error
// collected separately. Succeeds only for a child that started, finished in time and exited normally with code 0.
// Cancelled when the limits' cancellation stopped it, or was set before it started, with "Cancelled: " and the
// program as the error. Fails otherwise: with "Failed to start: " or "Process timeout: " and the program, or, for
// a child that ran and failed, with its trimmed standard error, or a sentence naming the program and its exit code
// when it wrote none. An empty environment means the child inherits ours.
Result<ProcessOutput> runProcess(const QString &program, const QStringList &arguments,
                                 const ProcessLimits &limits = ProcessLimits(),
                                 const QProcessEnvironment &environment = QProcessEnvironment());

// Receives a child's standard output piece by piece while it runs. Returning false refuses the rest: the child is
// killed and the run fails.
using OutputConsumer = std::function<bool(QByteArrayView chunk)>;

// Runs one child like runProcess, but hands its standard output on as it arrives instead of collecting it, so an
// output far larger than memory can be taken in as it is made; while the consumer is busy the child waits on the
// full pipe. Standard input reads the given file (opened by us, so its name never reaches the child), or is closed
// at once when none is given. It ends as runProcess does; a child the consumer refused fails with "Output refused: "
// and the program, and what it wrote to its standard error until then in the value.
Result<ProcessOutput> runProcessStreaming(const QString &program, const QStringList &arguments,
                                          const OutputConsumer &consumeOutput,
                                          const ProcessLimits &limits = ProcessLimits(),
                                          const QProcessEnvironment &environment = QProcessEnvironment(),
                                          const QString &standardInputFile = QString());

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"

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
    // Setting it kills the child; the run then fails with "Cancelled: " and the program.
    CancellationToken cancellation;
};

// Runs one child to completion without a shell: standard input closed at once, standard output and standard error
// collected separately. True only for a child that started, finished in time, exited normally with code 0.
// When it does not start or does not finish in time, standardError receives "Failed to start: " or
// "Process timeout: " followed by the program and standardOutput is left untouched. An empty environment means the
// child inherits ours.
bool runProcess(const QString &program, const QStringList &arguments, QString *standardOutput = nullptr,
                QString *standardError = nullptr, const ProcessLimits &limits = ProcessLimits(),
                const QProcessEnvironment &environment = QProcessEnvironment());

// Receives a child's standard output piece by piece while it runs. Returning false refuses the rest: the child is
// killed and the run fails.
using OutputConsumer = std::function<bool(QByteArrayView chunk)>;

// Runs one child like runProcess, but hands its standard output on as it arrives instead of collecting it, so an
// output far larger than memory can be taken in as it is made; while the consumer is busy the child waits on the
// full pipe. Standard input reads the given file (opened by us, so its name never reaches the child), or is closed
// at once when none is given. standardError receives the child's standard error, also when the consumer stopped it,
// or the messages of runProcess when it did not start, did not finish in time or was cancelled.
bool runProcessStreaming(const QString &program, const QStringList &arguments, const OutputConsumer &consumeOutput,
                         QString *standardError = nullptr, const ProcessLimits &limits = ProcessLimits(),
                         const QProcessEnvironment &environment = QProcessEnvironment(),
                         const QString &standardInputFile = QString());

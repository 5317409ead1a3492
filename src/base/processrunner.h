// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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

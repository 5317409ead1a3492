// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"

#include <atomic>
#include <thread>

// While it exists, SIGINT and SIGTERM cancel the task's token instead of ending the program at once, so that the
// task stops its children and removes its staging and temporary folders before the program exits. The handler only
// writes the signal's number into a pipe; a thread of its own reads it and cancels, since almost nothing is safe to
// call inside a signal handler. The handlers are one-shot: a second Ctrl-C ends the program the usual way.
class Interruption
{
public:
    explicit Interruption(CancellationToken token);
    ~Interruption();
    Interruption(const Interruption &) = delete;
    Interruption &operator=(const Interruption &) = delete;

    // The signal that arrived, or 0.
    int signal() const { return m_signal.load(); }
    // What a shell reports for a program ended by that signal: 128 + its number (130 for SIGINT, 143 for SIGTERM).
    int exitCode() const { return 128 + signal(); }
    // True once a signal arrived; it is then said on standard error, as "Interrupted by signal N.".
    bool reportSignal() const;

private:
    CancellationToken m_token;
    std::atomic<int> m_signal{0};
    int m_pipe[2] = {-1, -1};
    std::thread m_reader;
};

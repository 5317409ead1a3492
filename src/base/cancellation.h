// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <memory>

// A flag shared by everyone working on one task: the window's Cancel button or a signal handler sets it, and
// each step (and every child process run for it) stops as soon as it sees it. Copies share the flag; a
// default-made token is its own, so code that is never cancelled needs to pass nothing. Safe from any thread.
class CancellationToken
{
public:
    CancellationToken() : flag(std::make_shared<std::atomic<bool>>(false)) {}

    void cancel() const { flag->store(true); }
    bool isCancelled() const { return flag->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag;
};

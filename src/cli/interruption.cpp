// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/interruption.h"

#include "cli/cliconsole.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Written once before the handlers are installed and read only by them.
volatile sig_atomic_t signalPipe = -1;

void forwardSignal(int number)
{
    // The write may change errno, and the code that was interrupted may be about to read its own
    // value.
    const int savedErrno = errno;
    // Signal numbers fit a byte, SIGINT being 2 and SIGTERM 15, and neither is 0, which the
    // destructor keeps for itself.
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe, &byte, 1);
    errno = savedErrno;
}

void setHandler(int number, void (*handler)(int), int flags)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
}

} // namespace

// The pipe and the reading thread come before the handlers, so that a handler finds a valid
// descriptor. When the pipe can't be made, no handler is installed, signals keep their default
// action and m_pipe stays at -1, which the destructor checks.
Interruption::Interruption(CancellationToken token) : m_token(std::move(token))
{
    if (::pipe2(m_pipe, O_CLOEXEC) != 0)
        return;
    signalPipe = m_pipe[1];
    m_reader = std::thread([this] {
        unsigned char byte = 0;
        ssize_t got;
        do {
            got = ::read(m_pipe[0], &byte, 1);
        } while (got < 0 && errno == EINTR);
        // A zero byte is the destructor asking the thread to end.
        if (got == 1 && byte != 0) {
            // Stored before the cancelling, so that a task which returns because of the token
            // finds the signal in reportSignal().
            m_signal.store(byte);
            m_token.cancel();
        }
    });
    setHandler(SIGINT, forwardSignal, SA_RESETHAND | SA_RESTART);
    setHandler(SIGTERM, forwardSignal, SA_RESETHAND | SA_RESTART);
}

Interruption::~Interruption()
{
    if (m_pipe[1] < 0)
        return;
    // The handlers go first, so that a late signal can't write to a closed descriptor.
    setHandler(SIGINT, SIG_DFL, 0);
    setHandler(SIGTERM, SIG_DFL, 0);
    if (m_signal.load() == 0) {
        const unsigned char stop = 0;
        [[maybe_unused]] const ssize_t written = ::write(m_pipe[1], &stop, 1);
    }
    // The thread reads from m_pipe[0], so it has to end before the pipe is closed.
    m_reader.join();
    signalPipe = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

bool Interruption::reportSignal() const
{
    if (signal() == 0)
        return false;
    printMessage(QCoreApplication::translate("CommandLine", "Interrupted by signal %1.").arg(signal()));
    return true;
}

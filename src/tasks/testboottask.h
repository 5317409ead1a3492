// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/logsink.h"
#include "base/result.h"
#include "bootcheck/virtualmachine.h"

#include <QString>

#include <functional>

// One Test Boot: the theme folder to boot with, and whether to attach the encrypted test disk so that the password
// prompt shows.
struct TestBootRequest
{
    QString themeFolder;
    bool withTestDisk = true;
    // Stops the virtual machine (the window's closing, the command line's signal handler), or the password prompt
    // before the initramfs is built. Building it runs as root and is let finish; nothing boots afterwards.
    CancellationToken cancellation;
};

// The passphrase of the test disk, which the boot asks for.
QString testDiskPassphrase();

// The boot itself: runs the machine until it ends (its window closed) or the token is cancelled. A test hands in a
// stand-in that watches the screen instead of opening a window.
struct TestBootSteps
{
    using Boot = std::function<Result<>(const LogSink &log, const VirtualMachine &machine,
                                        const CancellationToken &cancellation)>;
    Boot boot;

    static TestBootSteps real();
};

// Runs Test Boot: checks that this machine can (TestBootTools), makes a private folder, the test disk where it can,
// builds the initramfs with the theme as its boot splash (one administrator prompt) and boots this machine's newest
// kernel with it in a QEMU window, with "splash" on its command line. Blocks until the window is closed; everything
// it made is removed before it returns.
Result<> runTestBoot(const TestBootRequest &request, const LogSink &log,
                     const TestBootSteps &steps = TestBootSteps::real());

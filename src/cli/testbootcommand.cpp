// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/testbootcommand.h"

#include "cli/cliconsole.h"
#include "cli/interruption.h"
#include "tasks/testboottask.h"

#include <QCommandLineParser>
#include <QCoreApplication>

// Turns the command line into a TestBootRequest and runs the test boot with it, logging to
// standard error. The request carries the cancellation token along with the folder and the disk
// choice, so a signal reaches the task through it. No result is printed; the outcome shows only in
// the log and the exit code.
int runTestBootCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    // The passphrase is taken from the task's own function, so the help shows the one the user has
    // to type at the test disk's prompt.
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "CommandLine", "Boots this machine's newest kernel in a QEMU window with an initramfs in which the theme "
                           "folder is the boot splash, as the next boot would show it once the theme is installed. A "
                           "small encrypted test disk makes the boot ask for a passphrase (\"%1\"). Nothing is "
                           "installed; building the initramfs asks for the administrator password through pkexec. "
                           "Close the window to end the test.")
            .arg(testDiskPassphrase()));
    parser.addHelpOption();
    const QCommandLineOption noDiskOption(
        QStringLiteral("no-disk"), QCoreApplication::translate("CommandLine", "Boot without the encrypted test disk."));
    parser.addOption(noDiskOption);
    parser.addPositionalArgument(QStringLiteral("THEME_DIR"),
                                 QCoreApplication::translate("CommandLine", "The theme folder to boot with."));

    TestBootRequest request;
    if (const std::optional<int> ended =
            parseThemeFolderCommand(parser, arguments, QStringLiteral("test-boot"), &request.themeFolder))
        return *ended;
    // The option is a negative one: without --no-disk the test disk is part of the boot.
    request.withTestDisk = !parser.isSet(noDiskOption);
    // Takes a copy of the request's token, so cancelling relies on copies sharing one state. It
    // has to stay alive until the boot has returned.
    const Interruption interruption(request.cancellation);
    const Result<> result = runTestBoot(request, standardErrorSink());
    // Said as the other commands say it, so that a Ctrl-C at the password prompt reads as the end of Test Boot.
    return interruption.reportSignal() ? interruption.exitCode() : runExitCode(result);
}

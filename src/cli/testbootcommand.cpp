// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/testbootcommand.h"

#include "cli/cliconsole.h"
#include "cli/interruption.h"
#include "tasks/testboottask.h"

#include <QCommandLineParser>

int runTestBootCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Boots this machine's newest kernel in a QEMU window with an initramfs in which the theme "
                       "folder is the boot splash, as the next boot would show it once the theme is installed. A "
                       "small encrypted test disk makes the boot ask for a passphrase (\"%1\"). Nothing is "
                       "installed; building the initramfs asks for the administrator password through pkexec. "
                       "Close the window to end the test.")
            .arg(testDiskPassphrase()));
    parser.addHelpOption();
    const QCommandLineOption noDiskOption(QStringLiteral("no-disk"),
                                          QStringLiteral("Boot without the encrypted test disk."));
    parser.addOption(noDiskOption);
    parser.addPositionalArgument(QStringLiteral("THEME_DIR"), QStringLiteral("The theme folder to boot with."));

    const QString usage = commandHelpText(parser, QStringLiteral("test-boot"));
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    if (helpRequested(parser)) {
        printResult(usage.trimmed());
        return CliSuccess;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("Missing THEME_DIR."), usage);
    if (positional.size() > 1)
        return usageError(QStringLiteral("Unexpected argument: %1").arg(positional.at(1)), usage);

    TestBootRequest request;
    request.themeFolder = positional.constFirst();
    request.withTestDisk = !parser.isSet(noDiskOption);
    const Interruption interruption(request.cancellation);
    const Result<> result = runTestBoot(request, standardErrorSink());
    // Said as the other commands say it, so that a Ctrl-C at the password prompt reads as the end of Test Boot.
    return interruption.reportSignal() ? interruption.exitCode() : runExitCode(result);
}

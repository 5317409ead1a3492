// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/restorecommand.h"

#include "cli/cliconsole.h"
#include "cli/interruption.h"
#include "tasks/bootsplashtasks.h"

#include <QCommandLineParser>
#include <QCoreApplication>

// Checks that nothing but options was given, then runs the restore task under a token that SIGINT
// and SIGTERM cancel. There is no theme folder to parse, so the parsing, help and error steps are
// written out here.
int runRestoreCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Makes the boot splash that was the default before Lumivane last installed one the default "
                       "again and rebuilds the initramfs, with one pkexec password prompt."));
    parser.addHelpOption();

    const QString usage = commandHelpText(parser, QStringLiteral("restore"));
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    if (helpRequested(parser)) {
        printResult(usage.trimmed());
        return CliSuccess;
    }
    // A stray word is refused rather than ignored, so that a folder given by mistake doesn't start
    // a restore that takes no folder.
    if (!parser.positionalArguments().isEmpty())
        return usageError(QCoreApplication::translate("CommandLine", "Unexpected argument: %1")
                              .arg(parser.positionalArguments().constFirst()),
                          usage);

    // Every failure, a missing record included, has already been logged as an error line.
    TaskHooks hooks;
    hooks.log = standardErrorSink();
    const CancellationToken cancellation;
    // Created before the task and kept until the exit code is known, since that code is computed
    // from the signal it recorded.
    const Interruption interruption(cancellation);
    const Result<> result = runRestoreTask(hooks, cancellation);
    // A signal takes precedence over the task's result: SIGTERM gives 143.
    if (interruption.reportSignal())
        return interruption.exitCode();
    return runExitCode(result);
}

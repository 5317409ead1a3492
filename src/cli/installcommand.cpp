// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/installcommand.h"

#include "base/systempaths.h"
#include "cli/cliconsole.h"
#include "cli/installconsent.h"
#include "cli/interruption.h"
#include "tasks/bootsplashtasks.h"

#include <QCommandLineParser>
#include <QCoreApplication>

// Parses the theme folder and --name, settles the question of warnings, then runs the installation
// and turns its outcome into the exit code. One cancellation token is shared by the signal
// handling, the question and the task, so a signal stops whichever of them is running. After each
// of the two stages the signal is looked at before the result.
int runInstallCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate(
            "CommandLine",
            "Installs a theme folder system-wide, asking for the administrator password through pkexec: "
            "copies it to %1, makes it the default theme, rebuilds the initramfs and makes sure the kernel "
            "command line carries \"splash\". Prints the installed folder.")
            .arg(SystemPaths::plymouthThemesFolder()));
    parser.addHelpOption();
    const QCommandLineOption nameOption(
        QStringLiteral("name"),
        QCoreApplication::translate("CommandLine", "Theme name (required); it names the installed folder."),
        QStringLiteral("NAME"));
    parser.addOption(nameOption);
    const QCommandLineOption yesOption = installYesOption();
    parser.addOption(yesOption);
    parser.addPositionalArgument(QStringLiteral("THEME_DIR"),
                                 QCoreApplication::translate("CommandLine", "The theme folder to install."));

    const QString command = QStringLiteral("install");
    QString themeFolder;
    // A value here is the exit code of a run that ends now; without one, the command goes on with
    // themeFolder.
    if (const std::optional<int> ended = parseThemeFolderCommand(parser, arguments, command, &themeFolder))
        return *ended;
    if (!parser.isSet(nameOption))
        return usageError(QCoreApplication::translate("CommandLine", "Missing --name."),
                          commandHelpText(parser, command));

    // The task logs each of its failures itself, and what is still to do.
    TaskHooks hooks;
    hooks.log = standardErrorSink();
    const CancellationToken cancellation;
    // Has to outlive both the question and the task, since its destructor gives SIGINT and SIGTERM
    // their default action back.
    const Interruption interruption(cancellation);
    const Result<> confirmed =
        confirmInstall(hooks.log, parser.value(nameOption), themeFolder, parser.isSet(yesOption), cancellation);
    // Comes before the look at the result: Ctrl-C at the question also makes confirmInstall return
    // a cancellation, and the exit code should then be 130 for SIGINT, not the one for a declined
    // question.
    if (interruption.reportSignal())
        return interruption.exitCode();
    if (!confirmed.succeeded())
        return runExitCode(confirmed);
    const Result<QString> result = runInstallTask(hooks, parser.value(nameOption), themeFolder, cancellation);
    if (interruption.reportSignal())
        return interruption.exitCode();
    if (result.succeeded())
        printResult(result.value());
    return runExitCode(result);
}

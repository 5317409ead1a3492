// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/translationloader.h"
#include "cli/cliconsole.h"
#include "cli/generatecommand.h"
#include "cli/installcommand.h"
#include "cli/packagecommand.h"
#include "cli/restorecommand.h"
#include "cli/testbootcommand.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

// One row of the table that drives the program: main() parses only the options before the command
// word, looks the word up by name and hands the rest to run, whose return value becomes the exit
// code of the process. The help text is built from the same rows, so a command that can be run is
// also listed.
struct CliCommand
{
    const char *name;
    // Translated where the list is printed.
    const char *summary;
    // The list starts with the program's name, as QCommandLineParser expects and skips, followed
    // by what came after the command word.
    int (*run)(const QStringList &arguments);
};

// Every sub-command has its own parser; a new one only needs an entry here.
const CliCommand commands[] = {
    {"generate", QT_TRANSLATE_NOOP("CommandLine", "Write a theme folder from a background and an animation."),
     runGenerateCommand},
    {"install",
     QT_TRANSLATE_NOOP("CommandLine", "Install a theme folder system-wide (asks for the administrator password)."),
     runInstallCommand},
    {"restore",
     QT_TRANSLATE_NOOP("CommandLine", "Make the boot splash in use before the last installation the default again."),
     runRestoreCommand},
    {"test-boot",
     QT_TRANSLATE_NOOP("CommandLine",
                       "Boot this machine's kernel in a window with a theme folder as its splash, installing nothing."),
     runTestBootCommand},
    {"package",
     QT_TRANSLATE_NOOP("CommandLine",
                       "Write a Debian package of a theme folder, for a package manager to install on many machines."),
     runPackageCommand},
};

// Builds the part of the help that QCommandLineParser can't write, as it knows only one positional
// argument called "command".
QString commandList()
{
    QString text = QLatin1Char('\n') + QCoreApplication::translate("CommandLine", "Commands:") + QLatin1Char('\n');
    // The width of -10 pads a name on the right to ten characters: "install" gets three blanks,
    // and with the indent and the gap each summary starts in column 15. A name longer than ten
    // would push its own summary out of line.
    for (const CliCommand &command : commands)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QLatin1String(command.name), -10)
                    .arg(QCoreApplication::translate("CommandLine", command.summary));
    text += QLatin1Char('\n') +
            QCoreApplication::translate("CommandLine", "Run '%1 <command> --help' for the options of a command.")
                .arg(QCoreApplication::applicationName()) +
            QLatin1Char('\n');
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to exist before the translations are installed and before arguments() is read.
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("lumivane"));
    QCoreApplication::setApplicationName(QStringLiteral("lumivane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVANE_VERSION));
    // Comes before the first translate() call, since a text is looked up when the call is made;
    // one fetched earlier would stay in English.
    installTranslations();
    // Diagnostics meant for a developer (where the preview went and how it was laid out) stay out of the lines a
    // user reads; QT_LOGGING_RULES still turns them on. Warnings are shown as before.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Lumivane - Boot Splash Creator, on the command line."));
    parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QCoreApplication::translate("CommandLine", "The command to run."));
    // Everything after the command word belongs to the command's own parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    const QStringList arguments = QCoreApplication::arguments();
    // Built once all options are added, because the help text lists only those the parser knows by
    // then. It is needed before parsing, as a parse error already shows it.
    const QString usage = commandHelpText(parser, QString()) + commandList();
    // parse() only reports an error, where process() would print its own message and exit. That is
    // why the help and version options are handled by hand below.
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    if (helpRequested(parser)) {
        printResult(usage.trimmed());
        return CliSuccess;
    }
    if (parser.isSet(versionOption)) {
        printResult(
            QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
        return CliSuccess;
    }

    // For "install DIR --name X" this holds install, DIR, --name and X, as options after the first
    // positional argument are left unparsed. The command then receives the program's name, DIR,
    // --name and X.
    const QStringList positional = parser.positionalArguments();
    // Checked only after help and version, which are complete without a command.
    if (positional.isEmpty())
        return usageError(QCoreApplication::translate("CommandLine", "Missing command."), usage);
    for (const CliCommand &command : commands) {
        // The match is exact and case-sensitive; a shortened name counts as unknown.
        if (positional.constFirst() == QLatin1String(command.name))
            return command.run(QStringList{arguments.constFirst()} + positional.mid(1));
    }
    return usageError(QCoreApplication::translate("CommandLine", "Unknown command: %1").arg(positional.constFirst()),
                      usage);
}

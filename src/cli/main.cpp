// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cliconsole.h"
#include "cli/generatecommand.h"
#include "cli/installcommand.h"
#include "cli/packagecommand.h"
#include "cli/restorecommand.h"
#include "cli/testbootcommand.h"

#include "base/translationloader.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

struct CliCommand
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &arguments);
};

// Every sub-command has its own parser; a new one only needs an entry here.
const CliCommand commands[] = {
    {"generate", "Write a theme folder from a background and an animation.", runGenerateCommand},
    {"install", "Install a theme folder system-wide (asks for the administrator password).", runInstallCommand},
    {"restore", "Make the boot splash in use before the last installation the default again.", runRestoreCommand},
    {"test-boot", "Boot this machine's kernel in a window with a theme folder as its splash, installing nothing.",
     runTestBootCommand},
    {"package", "Write a Debian package of a theme folder, for a package manager to install on many machines.",
     runPackageCommand},
};

QString commandList()
{
    QString text = QStringLiteral("\nCommands:\n");
    for (const CliCommand &command : commands)
        text += QStringLiteral("  %1  %2\n").arg(QLatin1String(command.name), -10).arg(QLatin1String(command.summary));
    text += QStringLiteral("\nRun '%1 <command> --help' for the options of a command.\n")
                .arg(QCoreApplication::applicationName());
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("lumivane"));
    QCoreApplication::setApplicationName(QStringLiteral("lumivane-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVANE_VERSION));
    installTranslations();
    // Diagnostics meant for a developer (where the preview went and how it was laid out) stay out of the lines a
    // user reads; QT_LOGGING_RULES still turns them on. Warnings are shown as before.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.info=false"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lumivane - Boot Splash Creator, on the command line."));
    parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("The command to run."));
    // Everything after the command word belongs to the command's own parser.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);

    const QStringList arguments = QCoreApplication::arguments();
    const QString usage = commandHelpText(parser, QString()) + commandList();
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

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QStringLiteral("Missing command."), usage);
    for (const CliCommand &command : commands) {
        if (positional.constFirst() == QLatin1String(command.name))
            return command.run(QStringList{arguments.constFirst()} + positional.mid(1));
    }
    return usageError(QStringLiteral("Unknown command: %1").arg(positional.constFirst()), usage);
}

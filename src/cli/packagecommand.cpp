// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/packagecommand.h"

#include "cli/cliconsole.h"
#include "tasks/packagetask.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

// Collects the theme folder and the packaging options into one request, checks the form of the
// maintainer, and leaves the writing to runPackageTask. The package's path is printed only on
// success, while the log goes to the standard error sink. No Interruption is created here, so
// Ctrl-C keeps its default action and ends the program at once.
int runPackageCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Writes a Debian package of a theme folder, lumivane-theme-<slug>, for a package manager to install on many "
        "machines: installing it makes the theme the default boot splash and rebuilds the initramfs, removing it "
        "brings back the boot splash that was the default before. Prints the package file. Nothing of this machine "
        "changes."));
    parser.addHelpOption();
    const QCommandLineOption outputOption(
        QStringLiteral("output"),
        QCoreApplication::translate("CommandLine",
                                    "Folder in which the package file is written (default: the current one)."),
        QStringLiteral("DIR"));
    const QCommandLineOption maintainerOption(
        QStringLiteral("maintainer"),
        QCoreApplication::translate(
            "CommandLine", "The package's maintainer, as \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL)."),
        QStringLiteral("MAINTAINER"));
    const QCommandLineOption rpmOption(
        QStringLiteral("rpm"),
        QCoreApplication::translate("CommandLine",
                                    "Write an RPM package instead, for Fedora and its kin (needs rpmbuild)."));
    parser.addOptions({outputOption, maintainerOption, rpmOption});
    parser.addPositionalArgument(QStringLiteral("THEME_DIR"),
                                 QCoreApplication::translate("CommandLine", "The theme folder to package."));

    ThemePackageRequest request;
    // Fills request.themeFolder, or gives the exit code when the run is already over.
    if (const std::optional<int> ended =
            parseThemeFolderCommand(parser, arguments, QStringLiteral("package"), &request.themeFolder))
        return *ended;
    // Trimmed before the check, because the pattern allows nothing after the closing bracket.
    const QString maintainer = parser.value(maintainerOption).trimmed();
    // Only a maintainer that was given is checked; without the option the value is empty and
    // passes on to the task like that. An empty value given explicitly is refused. The pattern
    // wants a name, a blank, and in angle brackets an address without blanks that has text on both
    // sides of an @.
    if (parser.isSet(maintainerOption) &&
        !maintainer.contains(QRegularExpression(QStringLiteral("^[^<>]+ <[^<>@ ]+@[^<> ]+>$"))))
        return usageError(QCoreApplication::translate("CommandLine", "--maintainer takes \"Name <address>\"."),
                          commandHelpText(parser, QStringLiteral("package")));

    // Only a missing option selects the current folder; a given value is passed on as it was
    // typed.
    request.outputFolder = parser.isSet(outputOption) ? parser.value(outputOption) : QDir::currentPath();
    request.maintainer = maintainer;
    // The same request and task serve both formats; this flag alone tells them apart.
    request.rpm = parser.isSet(rpmOption);
    TaskHooks hooks;
    hooks.log = standardErrorSink();
    const Result<QString> result = runPackageTask(hooks, request);
    if (result.succeeded())
        printResult(result.value());
    return runExitCode(result);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/installcommand.h"

#include "cli/cliconsole.h"
#include "system/installer.h"
#include "theme/slug.h"

#include <QCommandLineParser>
#include <QSet>

namespace {

// The installer and the writer log their own "ERROR: " lines; this sink remembers them so that the task's final
// error is printed only when nobody has printed it yet (the fallback texts "Generation failed." and so on).
class ErrorAwareSink
{
public:
    LogSink sink()
    {
        return [this](const QString &line) {
            if (line.startsWith(QLatin1String("ERROR: ")))
                errorLines.insert(line);
            printMessage(line);
        };
    }
    void reportError(const QString &message)
    {
        const QString line = QStringLiteral("ERROR: ") + message;
        if (!errorLines.contains(line))
            printMessage(line);
    }

private:
    QSet<QString> errorLines;
};

QString installedThemeFolder(const QString &themeName)
{
    return QStringLiteral("/usr/share/plymouth/themes/") + slugifyThemeName(themeName);
}

} // namespace

int runInstallCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Installs a theme folder system-wide, asking for the administrator password through pkexec: "
                       "copies it to /usr/share/plymouth/themes, makes it the default theme, rebuilds the initramfs "
                       "and makes sure GRUB boots with \"splash\". Prints the installed folder."));
    parser.addHelpOption();
    const QCommandLineOption nameOption(QStringLiteral("name"),
                                        QStringLiteral("Theme name (required); it names the installed folder."),
                                        QStringLiteral("NAME"));
    parser.addOption(nameOption);
    parser.addPositionalArgument(QStringLiteral("THEME_DIR"), QStringLiteral("The theme folder to install."));

    const QString command = QStringLiteral("install");
    const auto fail = [&](const QString &reason) { return usageError(reason, commandHelpText(parser, command)); };
    if (!parser.parse(arguments))
        return fail(parser.errorText());
    if (helpRequested(parser)) {
        printResult(commandHelpText(parser, command).trimmed());
        return CliSuccess;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return fail(QStringLiteral("Missing THEME_DIR."));
    if (positional.size() > 1)
        return fail(QStringLiteral("Unexpected argument: %1").arg(positional.at(1)));
    if (!parser.isSet(nameOption))
        return fail(QStringLiteral("Missing --name."));

    const QString themeName = parser.value(nameOption);
    ErrorAwareSink log;
    QString error;
    if (!installTheme(log.sink(), themeName, positional.constFirst(), &error)) {
        log.reportError(error.isEmpty() ? QStringLiteral("Install failed.") : error);
        return CliFailure;
    }
    printResult(installedThemeFolder(themeName));
    return CliSuccess;
}

int runInstallTask(const ThemeTaskWorker::Task &task)
{
    ErrorAwareSink log;
    const LogSink sink = log.sink();
    // Run here, on the main thread: there is no window to keep responsive, and no preview window to open.
    ThemeTaskWorker worker(task, sink, nullptr, nullptr);
    bool succeeded = false;
    QString themeFolder;
    QObject::connect(&worker, &ThemeTaskWorker::progress, &worker, [&sink](const QString &line) { sink(line); });
    QObject::connect(&worker, &ThemeTaskWorker::error, &worker,
                     [&log](const QString &message) { log.reportError(message); });
    QObject::connect(&worker, &ThemeTaskWorker::finished, &worker, [&](bool ok, const QString &message) {
        succeeded = ok;
        if (ok)
            themeFolder = message;
    });
    worker.run();
    if (!succeeded)
        return CliFailure;
    printResult(themeFolder);
    return CliSuccess;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the installer's and the restorer's own entry points inside the install sandbox, where they see its private
// /boot, /etc/crypttab and Plymouth configuration as this machine's, and its pkexec runs their script right there.
//
//   lumivane-sandbox-client install NAME FOLDER   installTheme() with this machine's (the sandbox's) places
//   lumivane-sandbox-client restore               restorePreviousTheme()
//   lumivane-sandbox-client recorded              prints the recorded previous theme
//   lumivane-sandbox-client default THEME         Installed Themes' Make Default (runMakeDefaultTask)
//   lumivane-sandbox-client remove THEME          Installed Themes' Remove (runRemoveTask)
//
// Log lines go to standard output, one a line. Exit code 0 when the run ended with nothing still to do, 3 when it
// got to its end with steps still to do, 4 when cancelled, 1 on failure, 2 for a bad call.
#include "base/systempaths.h"
#include "system/installedthemes.h"
#include "system/installer.h"
#include "system/previoustheme.h"
#include "system/restorer.h"
#include "tasks/bootsplashtasks.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <cstdio>

namespace {

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int exitCode(const Result<> &result)
{
    if (result.outcome() == Outcome::Cancelled)
        return 4;
    if (!result.succeeded())
        return 1;
    return result.stillToDo().isEmpty() ? 0 : 3;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A test program: its settings never go to the real store, not even inside the sandbox.
    QStandardPaths::setTestModeEnabled(true);

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const LogSink sink = printLine;
    const QString command = arguments.value(0);
    if (command == QLatin1String("install") && arguments.size() == 3)
        return exitCode(installTheme(sink, arguments.at(1), arguments.at(2)));
    if (command == QLatin1String("restore") && arguments.size() == 1)
        return exitCode(restorePreviousTheme(sink));
    if ((command == QLatin1String("default") || command == QLatin1String("remove")) && arguments.size() == 2) {
        TaskHooks hooks;
        hooks.log = sink;
        if (command == QLatin1String("default"))
            return exitCode(runMakeDefaultTask(hooks, arguments.at(1)));
        for (const InstalledTheme &theme : listInstalledThemes(QString(), SystemPaths::plymouthThemesFolder())) {
            if (theme.id == arguments.at(1))
                return exitCode(runRemoveTask(hooks, theme));
        }
        printLine(QStringLiteral("no installed theme %1").arg(arguments.at(1)));
        return 1;
    }
    if (command == QLatin1String("recorded") && arguments.size() == 1) {
        printLine(recordedPreviousTheme());
        return 0;
    }
    std::fputs(
        "usage: lumivane-sandbox-client install NAME FOLDER | restore | recorded | default THEME | remove THEME\n",
        stderr);
    return 2;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cliconsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <QMutex>

#include <cstdio>
#include <unistd.h>

namespace {

// The progress line and the log lines share standard error; one lock keeps a log line from landing in the middle
// of a progress line, whichever thread (a frame resizer's pool) writes.
QMutex &standardErrorLock()
{
    // Made on first use, so it is ready even if another static object's constructor prints.
    static QMutex lock;
    return lock;
}
// True while a progress text without a line break stands on the terminal. Read and written only
// under the lock above.
bool progressLineShown = false;

// Back to the start of the line and erase it.
constexpr char eraseLine[] = "\r\x1b[K";

void printLine(std::FILE *stream, const QString &line)
{
    QMutexLocker locker(&standardErrorLock());
    // The erase goes to standard error even when the line itself goes to standard output: on a
    // terminal both end up on the same screen, and the result would otherwise be glued to the
    // progress text.
    if (progressLineShown) {
        std::fputs(eraseLine, stderr);
        progressLineShown = false;
    }
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
    // Flushing each line keeps results and messages in order when standard output is a buffered
    // pipe or file.
    std::fflush(stream);
}

} // namespace

void printResult(const QString &line)
{
    printLine(stdout, line);
}

void printMessage(const QString &line)
{
    printLine(stderr, line);
}

// Remaining steps matter only for a run that succeeded; a failed or cancelled one keeps its own
// code even if it lists some.
int runExitCode(const Result<> &result)
{
    switch (result.outcome()) {
    case Outcome::Cancelled:
        return CliCancelled;
    case Outcome::Failed:
        return CliFailure;
    case Outcome::Succeeded:
        break;
    }
    return result.stillToDo().isEmpty() ? CliSuccess : CliNotFinished;
}

LogSink standardErrorSink()
{
    return [](const LogLine &line) { printMessage(line.toString()); };
}

ProgressSink terminalProgressSink()
{
    if (!isatty(STDERR_FILENO))
        return ProgressSink();
    return [](const TaskProgress &progress) {
        // A total of 0 means the count is unknown: step "Resizing" with 3 of 10 gives "Resizing: 3
        // of 10", with total 0 "Resizing…".
        const QString text = progress.total > 0 ? QCoreApplication::translate("CommandLine", "%1: %2 of %3")
                                                      .arg(progress.step)
                                                      .arg(progress.done)
                                                      .arg(progress.total)
                                                : progress.step + QStringLiteral("…");
        // No line break is written, so the next update or printLine() can return to the start of
        // this line and erase it.
        QMutexLocker locker(&standardErrorLock());
        std::fputs(eraseLine, stderr);
        std::fputs(text.toUtf8().constData(), stderr);
        std::fflush(stderr);
        progressLineShown = true;
    };
}

void clearProgressLine()
{
    QMutexLocker locker(&standardErrorLock());
    // Nothing is written when no line is shown, which keeps escape codes out of a redirected
    // standard error.
    if (!progressLineShown)
        return;
    std::fputs(eraseLine, stderr);
    std::fflush(stderr);
    progressLineShown = false;
}

QString commandHelpText(const QCommandLineParser &parser, const QString &command)
{
    // Qt's own usage line names the program by the path it was started with and knows nothing of sub-commands.
    QString text = parser.helpText();
    // Cuts Qt's first line but keeps its line break, which then ends the usage line put in front.
    text.remove(0, text.indexOf(QLatin1Char('\n')));
    const QString usage = command.isEmpty() ? QCoreApplication::translate("CommandLine", "<command> [options]")
                                            : QCoreApplication::translate("CommandLine", "%1 [options]").arg(command);
    return QCoreApplication::translate("CommandLine", "Usage: %1 %2").arg(QCoreApplication::applicationName(), usage) +
           text;
}

bool helpRequested(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
}

int usageError(const QString &reason, const QString &usage)
{
    printMessage(reason);
    printMessage(QString());
    // Written without printLine(), which would add one more line break; printMessage() has already
    // cleared the progress line.
    std::fputs(usage.toUtf8().constData(), stderr);
    std::fflush(stderr);
    return CliUsageError;
}

// The caller sets up the parser, help option included, since helpRequested() asks for it by name.
std::optional<int> parseThemeFolderCommand(QCommandLineParser &parser, const QStringList &arguments,
                                           const QString &command, QString *themeFolder)
{
    const QString usage = commandHelpText(parser, command);
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    // Tested before the folder is looked for, so that "--help" alone is answered and not refused
    // for a missing THEME_DIR.
    if (helpRequested(parser)) {
        // Help that was asked for is a result and goes to standard output; after an error the same
        // text goes to standard error.
        printResult(usage.trimmed());
        return CliSuccess;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return usageError(QCoreApplication::translate("CommandLine", "Missing THEME_DIR."), usage);
    if (positional.size() > 1)
        return usageError(QCoreApplication::translate("CommandLine", "Unexpected argument: %1").arg(positional.at(1)),
                          usage);
    *themeFolder = positional.constFirst();
    return std::nullopt;
}

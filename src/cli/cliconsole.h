// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/progress.h"
#include "base/result.h"

#include <QString>

#include <optional>

class QCommandLineParser;

// Exit codes shared by every sub-command, so scripts can tell a bad call from a failed run.
enum CliExitCode {
    CliSuccess = 0,
    CliFailure = 1,
    CliUsageError = 2,
    // Installed (or restored), but the splash shows at the next boot only after the printed "Still to do" steps.
    CliNotFinished = 3,
    // The password dialog was dismissed: nothing was changed.
    CliCancelled = 4,
};

// The exit code of a run, for a theme task and for a change of the boot splash alike.
int runExitCode(const Result<> &result);

// Standard output carries results only (a path a line), so that scripts can capture it; everything else goes to
// standard error.
void printResult(const QString &line);
void printMessage(const QString &line);

// A log sink that prints each line, without a time stamp, on standard error.
LogSink standardErrorSink();

// When standard error is a terminal, a sink that keeps one line there up to date with the step and its count,
// rewritten in place and cleared before every log line; an empty sink otherwise, so that a log captured by a
// script or a file holds the log lines only.
ProgressSink terminalProgressSink();
// Clears the progress line, if one is shown, before the program ends.
void clearProgressLine();

// The help text of a parser, with a usage line naming the sub-command (none for the top level).
QString commandHelpText(const QCommandLineParser &parser, const QString &command);

// --help or --help-all; parse() leaves them to us, and both must stop before any work is done.
bool helpRequested(const QCommandLineParser &parser);

// Prints the reason and the usage on standard error and gives the usage-error exit code.
int usageError(const QString &reason, const QString &usage);

// Parses the arguments of a command that takes one THEME_DIR: the exit code when it ends here (a usage error, or
// --help answered), otherwise nothing, with the folder in `themeFolder`.
std::optional<int> parseThemeFolderCommand(QCommandLineParser &parser, const QStringList &arguments,
                                           const QString &command, QString *themeFolder);

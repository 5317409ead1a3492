// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cliconsole.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// One fputs per line: stdio locks the stream for each call, so lines from several threads never interleave.
void printLine(std::FILE *stream, const QString &line)
{
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stream);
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

LogSink standardErrorSink()
{
    return [](const QString &line) { printMessage(line); };
}

QString commandHelpText(const QCommandLineParser &parser, const QString &command)
{
    // Qt's own usage line names the program by the path it was started with and knows nothing of sub-commands.
    QString text = parser.helpText();
    text.remove(0, text.indexOf(QLatin1Char('\n')));
    const QString usage =
        command.isEmpty() ? QStringLiteral("<command> [options]") : command + QStringLiteral(" [options]");
    return QStringLiteral("Usage: %1 %2").arg(QCoreApplication::applicationName(), usage) + text;
}

bool helpRequested(const QCommandLineParser &parser)
{
    return parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"));
}

int usageError(const QString &reason, const QString &usage)
{
    printMessage(reason);
    printMessage(QString());
    std::fputs(usage.toUtf8().constData(), stderr);
    std::fflush(stderr);
    return CliUsageError;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// What kind of line a log line is. Each level is shown with the prefix the log has always shown for it, so that
// users and the scripts that read a log see the same texts.
enum class LogLevel {
    // A step or a fact: no prefix.
    Info,
    // A problem that does not stop the task: "WARNING: ".
    Warning,
    // The task pipeline's own warnings, about the run rather than the machine: "WARN: ".
    TaskWarning,
    // A failure: "ERROR: ".
    Error,
};

// One line of the log: its level, and its text without the level's prefix.
struct LogLine
{
    LogLine() = default;
    // A plain line: external output (the root script's "[install]" lines, "[probe]" lines) and every step.
    LogLine(QString text) : text(std::move(text)) {}
    LogLine(LogLevel level, QString text) : level(level), text(std::move(text)) {}

    LogLevel level = LogLevel::Info;
    QString text;

    static QString prefix(LogLevel level)
    {
        switch (level) {
        case LogLevel::Info:
            break;
        case LogLevel::Warning:
            return QStringLiteral("WARNING: ");
        case LogLevel::TaskWarning:
            return QStringLiteral("WARN: ");
        case LogLevel::Error:
            return QStringLiteral("ERROR: ");
        }
        return QString();
    }
    // The line as the log shows it.
    QString toString() const { return prefix(level) + text; }
    // Sinks that only show lines take them as text.
    operator QString() const { return toString(); }
};

// Where worker code sends its log lines. The window's sink posts to the GUI thread, the command line's writes to
// standard error; an empty sink drops the lines. A sink must be callable from any thread.
using LogSink = std::function<void(const LogLine &line)>;

inline void emitLog(const LogSink &log, const LogLine &line)
{
    if (log)
        log(line);
}

inline void emitLog(const LogSink &log, LogLevel level, const QString &text)
{
    emitLog(log, LogLine(level, text));
}

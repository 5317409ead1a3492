// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// Where worker code sends its log lines. The window's sink posts to the GUI thread, the command line's writes to
// standard error; an empty sink drops the lines. A sink must be callable from any thread.
using LogSink = std::function<void(const QString &line)>;

inline void emitLog(const LogSink &log, const QString &line)
{
    if (log)
        log(line);
}

// Stores the message in the optional error text and logs it after "ERROR: ".
inline void logError(QString *errorOut, const LogSink &log, const QString &message)
{
    if (errorOut)
        *errorOut = message;
    emitLog(log, QStringLiteral("ERROR: ") + message);
}

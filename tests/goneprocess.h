// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A process id that was in use a moment ago and is free now: the id of a run that was killed.
inline qint64 goneProcess()
{
    QProcess gone;
    gone.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("echo $$")});
    gone.waitForFinished();
    return QString::fromLatin1(gone.readAllStandardOutput()).trimmed().toLongLong();
}

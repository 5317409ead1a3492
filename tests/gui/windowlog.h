// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QStringList>
#include <QWidget>

// The window's log lines without their "HH:mm:ss  " stamps, once the posted appends have arrived.
inline QStringList logLines(const QWidget &window)
{
    QCoreApplication::processEvents();
    QStringList lines;
    if (const auto *log = window.findChild<QPlainTextEdit *>(QStringLiteral("textLog"))) {
        const QStringList stamped = log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString &line : stamped)
            lines << line.mid(10);
    }
    return lines;
}

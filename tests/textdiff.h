// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>

// A readable report of where two texts differ: the lines they share at the start and at the end are skipped, the
// differing middle is shown as "-expected" / "+actual" with a little context. Empty when the texts are equal.
inline QString lineDiff(const QString &expected, const QString &actual)
{
    if (expected == actual)
        return QString();

    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    qsizetype head = 0;
    while (head < want.size() && head < got.size() && want.at(head) == got.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < want.size() - head && tail < got.size() - head &&
           want.at(want.size() - 1 - tail) == got.at(got.size() - 1 - tail))
        ++tail;

    constexpr qsizetype context = 2;
    constexpr qsizetype shownPerSide = 40;
    QString report = QStringLiteral("texts differ from line %1 (expected %2 lines, got %3; the last line is the one "
                                    "after the final line feed):\n")
                         .arg(head + 1)
                         .arg(want.size())
                         .arg(got.size());
    for (qsizetype i = std::max<qsizetype>(0, head - context); i < head; ++i)
        report += QStringLiteral("  %1\n").arg(want.at(i));
    const auto show = [&](const QStringList &lines, qsizetype end, QChar mark) {
        const qsizetype stop = std::min(end, head + shownPerSide);
        for (qsizetype i = head; i < stop; ++i)
            report += QStringLiteral("%1 %2\n").arg(mark, lines.at(i));
        if (stop < end)
            report += QStringLiteral("%1 … %2 more\n").arg(mark).arg(end - stop);
    };
    show(want, want.size() - tail, QLatin1Char('-'));
    show(got, got.size() - tail, QLatin1Char('+'));
    for (qsizetype i = want.size() - tail; i < std::min(want.size(), want.size() - tail + context); ++i)
        report += QStringLiteral("  %1\n").arg(want.at(i));
    return report;
}

// Compares two texts line by line and fails the current test with the diff when they differ.
#define COMPARE_TEXT(actual, expected)                                                                                 \
    do {                                                                                                               \
        const QString lineDiffReport = lineDiff((expected), (actual));                                                 \
        QVERIFY2(lineDiffReport.isEmpty(), qPrintable(QLatin1Char('\n') + lineDiffReport));                            \
    } while (false)

// The lines of a text file as the writer ends them: a line feed after every line, the last one included.
inline QString joinedLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/logsink.h"
#include "base/result.h"

#include <QTest>

#include <type_traits>

class ResultTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void logLinesShowTheirLevelsPrefix_data();
    void logLinesShowTheirLevelsPrefix();
    void failureIsLoggedOnceAsAnError();
    void valueSurvivesAFailure();
};

Q_DECLARE_METATYPE(LogLevel)

void ResultTest::logLinesShowTheirLevelsPrefix_data()
{
    QTest::addColumn<LogLevel>("level");
    QTest::addColumn<QString>("shown");

    // Scripts and users read these prefixes; they are the log's as it has always been.
    QTest::addRow("info") << LogLevel::Info << QStringLiteral("Starting…");
    QTest::addRow("warning") << LogLevel::Warning << QStringLiteral("WARNING: Starting…");
    QTest::addRow("task warning") << LogLevel::TaskWarning << QStringLiteral("WARN: Starting…");
    QTest::addRow("error") << LogLevel::Error << QStringLiteral("ERROR: Starting…");
}

void ResultTest::logLinesShowTheirLevelsPrefix()
{
    QFETCH(LogLevel, level);
    QFETCH(QString, shown);

    QList<LogLine> lines;
    QStringList texts;
    const LogSink levels = [&lines](const LogLine &line) { lines << line; };
    // A sink written for plain text still receives the line as the log shows it.
    const LogSink plain = [&texts](const QString &line) { texts << line; };
    emitLog(levels, level, QStringLiteral("Starting…"));
    emitLog(plain, level, QStringLiteral("Starting…"));
    emitLog(LogSink(), level, QStringLiteral("dropped"));

    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constFirst().level, level);
    QCOMPARE(lines.constFirst().text, QStringLiteral("Starting…"));
    QCOMPARE(lines.constFirst().toString(), shown);
    QCOMPARE(texts, QStringList{shown});
}

void ResultTest::failureIsLoggedOnceAsAnError()
{
    QList<LogLine> lines;
    const Result<> result =
        Result<>::failure([&lines](const LogLine &line) { lines << line; }, QStringLiteral("Theme Name required."));
    QVERIFY(result.failed());
    QVERIFY(!result.succeeded() && !result.cancelled() && !result.complete());
    QCOMPARE(result.error, QStringLiteral("Theme Name required."));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constFirst().toString(), QStringLiteral("ERROR: Theme Name required."));
}

// A Result<> becomes a Result<T> only when asked to, so that a success cannot come back without its value unseen.
static_assert(!std::is_convertible_v<Result<>, Result<QString>>);
static_assert(std::is_constructible_v<Result<QString>, Result<>>);

void ResultTest::valueSurvivesAFailure()
{
    const Result<QString> installed(Result<>::failure(QStringLiteral("Install failed.")), QStringLiteral("/out/t"));
    QVERIFY(installed.failed());
    QCOMPARE(installed.value, QStringLiteral("/out/t"));

    const Result<QString> unfinished(Result<>::success({QStringLiteral("rebuild the initramfs")}),
                                     QStringLiteral("/out/t"));
    QVERIFY(unfinished.succeeded());
    QVERIFY(!unfinished.complete());
    QVERIFY(Result<QString>::success(QStringLiteral("/out/t")).complete());
    QVERIFY(Result<>::cancellation().cancelled());
    QVERIFY(Result<QString>::cancellation().cancelled());
    QCOMPARE(Result<QString>::failure(QStringLiteral("No theme script.")).error, QStringLiteral("No theme script."));
}

QTEST_GUILESS_MAIN(ResultTest)
#include "tst_result.moc"

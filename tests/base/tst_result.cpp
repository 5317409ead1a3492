// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/logsink.h"
#include "base/result.h"

#include <QTest>
#include <QVariant>

#include <type_traits>
#include <utility>

class ResultTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void logLinesShowTheirLevelsPrefix_data();
    void logLinesShowTheirLevelsPrefix();
    void failureIsLoggedOnceAsAnError();
    void valueSurvivesAFailure();
    void failureAsAValueResultKeepsItsError();
    void namedChangesKeepTheOutcome_data();
    void namedChangesKeepTheOutcome();
};

Q_DECLARE_METATYPE(LogLevel)
Q_DECLARE_METATYPE(Outcome)

void ResultTest::logLinesShowTheirLevelsPrefix_data()
{
    QTest::addColumn<LogLevel>("level");
    QTest::addColumn<QString>("shown");

    // Scripts and users read these prefixes; they are the log's as it has always been.
    QTest::addRow("info") << LogLevel::Info << QStringLiteral("Starting…");
    QTest::addRow("warning") << LogLevel::Warning << QStringLiteral("WARNING: Starting…");
    // A task's warning has the shorter prefix, so the two warning levels stay apart in plain text
    // too.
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
    // A sink with nothing behind it must be accepted, and the counts below show that its line
    // reaches neither list.
    emitLog(LogSink(), level, QStringLiteral("dropped"));

    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constFirst().level, level);
    // The stored text stays bare; the prefix is added by toString().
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
    QCOMPARE(result.error(), QStringLiteral("Theme Name required."));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.constFirst().toString(), QStringLiteral("ERROR: Theme Name required."));
}

// A Result<> becomes a Result<T> only when asked to, so that a success cannot come back without its value unseen.
static_assert(!std::is_convertible_v<Result<>, Result<QString>>);
static_assert(std::is_constructible_v<Result<QString>, Result<>>);
// Only the factories make one: no success with an error, no failure with steps still to do.
static_assert(!std::is_constructible_v<Result<>, Outcome, QString, QStringList>);

void ResultTest::valueSurvivesAFailure()
{
    const Result<QString> installed(Result<>::failure(QStringLiteral("Install failed.")), QStringLiteral("/out/t"));
    QVERIFY(installed.failed());
    QCOMPARE(installed.value(), QStringLiteral("/out/t"));

    const Result<QString> unfinished(Result<>::success({QStringLiteral("rebuild the initramfs")}),
                                     QStringLiteral("/out/t"));
    QVERIFY(unfinished.succeeded());
    QVERIFY(!unfinished.complete());
    QVERIFY(Result<QString>::success(QStringLiteral("/out/t")).complete());
    QVERIFY(Result<>::cancellation().cancelled());
    QVERIFY(Result<QString>::cancellation().cancelled());
    QCOMPARE(Result<QString>::failure(QStringLiteral("No theme script.")).error(), QStringLiteral("No theme script."));
}

void ResultTest::failureAsAValueResultKeepsItsError()
{
    const Result<QStringList> failed(Result<>::failure(QStringLiteral("No frames found.")));
    QVERIFY(failed.failed());
    QCOMPARE(failed.error(), QStringLiteral("No frames found."));
    QVERIFY(failed.value().isEmpty());
    QVERIFY(failed.stillToDo().isEmpty());

    const Result<QStringList> stopped = Result<QStringList>::cancellation(QStringLiteral("Stopped at frame 3."));
    QVERIFY(stopped.cancelled());
    QCOMPARE(stopped.status().error(), QStringLiteral("Stopped at frame 3."));
    QVERIFY(stopped.value().isEmpty());

    // What a QVariant without a result hands back must not pass for a success.
    QVERIFY(Result<>().failed());
    QVERIFY(QVariant().value<Result<>>().failed());
}

void ResultTest::namedChangesKeepTheOutcome_data()
{
    QTest::addColumn<Result<QString>>("original");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("stillToDo");

    const QString folder = QStringLiteral("/out/t");
    const QString told = QStringLiteral("Background conversion failed: unreadable");
    const QStringList initramfs{QStringLiteral("initramfs: update-initramfs -u")};
    const QStringList both = QStringList{QStringLiteral("grub: update-grub")} + initramfs;
    // A success never gains an error, and a failure or a cancellation never gains steps still to do.
    QTest::addRow("success") << Result<QString>::success(folder) << Outcome::Succeeded << QString() << initramfs;
    QTest::addRow("success with a step already")
        << Result<QString>(Result<>::success({QStringLiteral("grub: update-grub")}), folder) << Outcome::Succeeded
        << QString() << both;
    QTest::addRow("failure") << Result<QString>(Result<>::failure(QStringLiteral("unreadable")), folder)
                             << Outcome::Failed << told << QStringList();
    QTest::addRow("cancellation") << Result<QString>(Result<>::cancellation(), folder) << Outcome::Cancelled << told
                                  << QStringList();
}

void ResultTest::namedChangesKeepTheOutcome()
{
    QFETCH(Result<QString>, original);
    QFETCH(Outcome, outcome);
    QFETCH(QString, error);
    QFETCH(QStringList, stillToDo);

    const Result<QString> changed = original.withError(QStringLiteral("Background conversion failed: unreadable"))
                                        .withStillToDo({QStringLiteral("initramfs: update-initramfs -u")});
    QCOMPARE(changed.outcome(), outcome);
    QCOMPARE(changed.error(), error);
    QCOMPARE(changed.stillToDo(), stillToDo);
    QCOMPARE(changed.value(), QStringLiteral("/out/t"));
}

// A value or an error taken from a temporary is its own copy, not a reference into a result already gone.
static_assert(std::is_same_v<decltype(Result<QString>::success(QString()).value()), QString>);
static_assert(std::is_same_v<decltype(std::declval<const Result<QString> &>().value()), const QString &>);
static_assert(std::is_same_v<decltype(Result<>::failure(QString()).error()), QString>);

QTEST_GUILESS_MAIN(ResultTest)
#include "tst_result.moc"

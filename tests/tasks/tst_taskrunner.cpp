// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/bootsplashtasks.h"
#include "tasks/taskrunner.h"

#include <QMutex>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

// The one runner behind every task of the window: one task at a time, each on a thread of its own, with one
// finished signal that comes last.
class TestTaskRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot as a test of its own. A slot whose name ends in _data
    // supplies the rows for the slot of the same name, which then runs once per row.
    void finishedComesLastWithTheResult();
    void runsOneTaskAtATime();
    void cancelStopsOnlyWhereATaskMayStop_data();
    void cancelStopsOnlyWhereATaskMayStop();
    void previewIsAnnouncedOnTheRunnersThread();
    void bootSplashTasksCannotBeStopped_data();
    void bootSplashTasksCannotBeStopped();
};

void TestTaskRunner::finishedComesLastWithTheResult()
{
    // The list is filled from two threads: the log sink runs on the task's thread, the progress
    // slot on this one. The mutex keeps those appends apart.
    QStringList events;
    QMutex mutex;
    TaskRunner runner([&](const LogLine &line) {
        QMutexLocker locker(&mutex);
        events << QStringLiteral("log: ") + line.toString();
    });
    connect(&runner, &TaskRunner::progressed, this, [&](const TaskProgress &progress) {
        QMutexLocker locker(&mutex);
        events << QStringLiteral("progress: ") + progress.step;
    });
    // Starts as true so that the check below fails both when the slot did not run and when the
    // runner still counts itself busy while it emits finished.
    bool runningAtEnd = true;
    connect(&runner, &TaskRunner::finished, this, [&](const Result<QString> &result) {
        runningAtEnd = runner.isRunning();
        events << QStringLiteral("finished: %1 %2").arg(result.error(), result.value());
    });
    const QThread *guiThread = QThread::currentThread();
    const QThread *taskThread = nullptr;
    QVERIFY(runner.start([&](const TaskHooks &hooks) {
        taskThread = QThread::currentThread();
        reportProgress(hooks.progress, QStringLiteral("Writing"), 0, 0);
        emitLog(hooks.log, LogLevel::Error, QStringLiteral("Disk full."));
        // A failure may carry a value too. The expected last entry, "finished: Disk full. /out/t",
        // holds both, so neither the reason nor the folder may get lost on the way through the
        // signal.
        return Result<QString>(Result<>::failure(QStringLiteral("Disk full.")), QStringLiteral("/out/t"));
    }));
    QVERIFY(runner.isRunning());
    // Attached after start(), which works as long as finished is delivered through this thread's
    // event loop, and that does not turn before the wait below.
    QSignalSpy finished(&runner, &TaskRunner::finished);
    QVERIFY(finished.wait(5000));
    QVERIFY(!runningAtEnd);
    QVERIFY(taskThread && taskThread != guiThread);
    // The log line is written on the task's thread and the progress is queued to this one, so either may come
    // first; the result always comes after both.
    QCOMPARE(events.size(), 3);
    // With exactly three entries there is one log line, the one the task wrote: the runner must
    // not log the returned error a second time.
    QCOMPARE(events.last(), QStringLiteral("finished: Disk full. /out/t"));
    QVERIFY(events.contains(QStringLiteral("log: ERROR: Disk full.")));
    QVERIFY(events.contains(QStringLiteral("progress: Writing")));
    // Worker and thread may still be waiting for their deletion when finished arrives, so both
    // counts are polled while the event loop runs.
    QTRY_COMPARE(TaskWorker::liveCount(), 0);
    QTRY_COMPARE(runner.findChildren<QThread *>().size(), 0);
}

void TestTaskRunner::runsOneTaskAtATime()
{
    TaskRunner runner{LogSink()};
    // Starts with nothing to acquire, so the first task blocks until the test releases it and is
    // certain to be running when the second is offered.
    QSemaphore release;
    QVERIFY(runner.start([&](const TaskHooks &) {
        release.acquire();
        return Result<QString>::success(QStringLiteral("first"));
    }));
    bool secondRan = false;
    // A refused task is dropped, not queued: start() returns false, and secondRan is read only
    // after the first task has ended, when a queued one would have had its chance.
    QVERIFY(!runner.start([&](const TaskHooks &) {
        secondRan = true;
        return Result<QString>::success(QStringLiteral("second"));
    }));
    QSignalSpy finished(&runner, &TaskRunner::finished);
    release.release();
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).value<Result<QString>>().value(), QStringLiteral("first"));
    QVERIFY(!secondRan);

    // Once the first has ended, the next one may start.
    QVERIFY(runner.start([](const TaskHooks &) { return Result<QString>::success(QStringLiteral("next")); }));
    // The same spy goes on counting, so the next task's result is at index 1.
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.at(1).at(0).value<Result<QString>>().value(), QStringLiteral("next"));
}

void TestTaskRunner::cancelStopsOnlyWhereATaskMayStop_data()
{
    QTest::addColumn<bool>("stepCanCancel");
    QTest::addRow("a step that may stop") << true;
    QTest::addRow("an installation under way") << false;
}

void TestTaskRunner::cancelStopsOnlyWhereATaskMayStop()
{
    QFETCH(bool, stepCanCancel);

    TaskRunner runner{LogSink()};
    QVERIFY(!runner.cancel());
    // The test keeps this token and hands it to start(). A cancel() on the runner has to show up
    // here as well as in the task, so both sides must see one shared flag.
    const CancellationToken token;
    QSemaphore stepStarted;
    QSemaphore mayGoOn;
    QVERIFY(runner.start(
        [&](const TaskHooks &hooks) {
            // The last field says whether the step may be stopped. It is what the two rows vary.
            reportProgress(hooks.progress, TaskProgress{QStringLiteral("Step"), 0, 0, stepCanCancel});
            stepStarted.release();
            mayGoOn.acquire();
            return token.isCancelled() ? Result<QString>(Result<>::cancellation()) : Result<QString>::success({});
        },
        token));
    // True in both rows: the step's report is still queued, since this thread has not returned to
    // its event loop, and until a report says otherwise a running task counts as one that may be
    // cancelled.
    QVERIFY(runner.canCancel());
    // Blocks without running the event loop. The report has been sent by then but not delivered,
    // so the spy attached next cannot miss it.
    QVERIFY(stepStarted.tryAcquire(1, 5000));
    QSignalSpy progressed(&runner, &TaskRunner::progressed);
    QVERIFY(progressed.wait(5000));
    QCOMPARE(runner.canCancel(), stepCanCancel);
    QCOMPARE(runner.cancel(), stepCanCancel);
    // In the row that may not stop, the refused request must leave the token untouched. Otherwise
    // the task, which reads it after mayGoOn, would end as cancelled.
    QCOMPARE(token.isCancelled(), stepCanCancel);
    // Asked once, a second request has nothing more to do.
    QVERIFY(!runner.cancel());
    mayGoOn.release();

    QSignalSpy finished(&runner, &TaskRunner::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.at(0).at(0).value<Result<QString>>().cancelled(), stepCanCancel);
    // The request can still be read after the end, while canCancel() falls back to false because
    // nothing is running.
    QCOMPARE(runner.cancelRequested(), stepCanCancel);
    QVERIFY(!runner.canCancel());
}

void TestTaskRunner::previewIsAnnouncedOnTheRunnersThread()
{
    TaskRunner runner{LogSink()};
    QStringList announced;
    const QThread *announcedOn = nullptr;
    connect(&runner, &TaskRunner::previewReady, this, [&](const QString &path) {
        announced << path;
        announcedOn = QThread::currentThread();
    });
    QVERIFY(runner.start([](const TaskHooks &hooks) {
        hooks.previewReady(QStringLiteral("/out/t/preview.png"), [] {});
        return Result<QString>::success(QStringLiteral("/out/t"));
    }));
    // The path must have been announced by the time finished arrives, as the comparison follows
    // without further waiting.
    QSignalSpy finished(&runner, &TaskRunner::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(announced, QStringList{QStringLiteral("/out/t/preview.png")});
    QCOMPARE(announcedOn, QThread::currentThread());
}

void TestTaskRunner::bootSplashTasksCannotBeStopped_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("error");
    // Each refused before pkexec is started, so nothing here reaches the real system.
    QTest::addRow("install without a name") << QStringLiteral("install") << QStringLiteral("Theme Name required.");
    QTest::addRow("make an unsafe name the default")
        << QStringLiteral("default") << QStringLiteral("Not a theme name that can be passed on: \"-rf\"");
    QTest::addRow("remove a theme not ours")
        << QStringLiteral("remove")
        << QStringLiteral("Text was not installed by Lumivane; remove it with the tools that installed it.");
}

// The tasks are called directly, without a runner, so the hooks run on this thread and need no
// lock. Each task must report one step that cannot be cancelled, even though it is refused, and
// log its error exactly once.
void TestTaskRunner::bootSplashTasksCannotBeStopped()
{
    QFETCH(QString, task);
    QFETCH(QString, error);

    QStringList log;
    QList<TaskProgress> progress;
    TaskHooks hooks;
    hooks.log = [&log](const LogLine &line) { log << line.toString(); };
    hooks.progress = [&progress](const TaskProgress &step) { progress << step; };
    Result<QString> result;
    // Two blanks count as no name at all, which gives "Theme Name required." before the folder
    // matters.
    if (task == QLatin1String("install"))
        result = runInstallTask(hooks, QStringLiteral("  "), QStringLiteral("/nowhere"));
    else if (task == QLatin1String("default"))
        result = Result<QString>(runMakeDefaultTask(hooks, QStringLiteral("-rf")));
    else
        result = Result<QString>(
            runRemoveTask(hooks, InstalledTheme{QStringLiteral("text"), QStringLiteral("Text"),
                                                QStringLiteral("/nowhere/text"), QString(), false, false}));
    QVERIFY(result.failed());
    QCOMPARE(result.error(), error);
    // The two tasks without a value of their own are wrapped into a Result<QString>, which keeps
    // the error and leaves the value empty.
    QCOMPARE(result.value(), QString());
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: ") + error});
    QCOMPARE(progress.size(), 1);
    QVERIFY(!progress.constFirst().canCancel);
}

// Signals and queued calls need an application object with an event loop, but no window system, so
// this test also runs where there is no display.
QTEST_GUILESS_MAIN(TestTaskRunner)
#include "tst_taskrunner.moc"

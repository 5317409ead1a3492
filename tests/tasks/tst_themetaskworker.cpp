// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"
#include "imaging/imagemagick.h"
#include "tasks/themetaskworker.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// What the real writer does with the preview: draws it into the theme it writes, before it returns that theme.
Result<QString> drawPreview(ThemePreview *preview, const QString &themeFolder, const QString &backgroundFile)
{
    // Both the preview and its paint function may be missing. The outcome is stored in drawn and
    // does not change what is returned: a theme whose preview failed still counts as written.
    if (preview && preview->paint)
        preview->drawn = preview->paint(themeFolder, themeFolder, backgroundFile, QImage());
    return Result<QString>::success(themeFolder);
}

// A sink that may be called from the task thread while the test reads it on its own.
class CollectingLog
{
public:
    // The returned sink holds a pointer to this object, so the log must outlive whatever may still
    // call it, including calls queued to the event loop.
    LogSink sink()
    {
        return [this](const QString &line) {
            QMutexLocker locker(&mutex);
            lines.append(line);
        };
    }
    // Returns a copy taken under the lock, so the caller can search or filter it while further
    // lines arrive.
    QStringList snapshot()
    {
        QMutexLocker locker(&mutex);
        return lines;
    }
    int count(const QString &line) { return snapshot().count(line); }

private:
    QMutex mutex;
    QStringList lines;
};

// "finished: true FOLDER", "finished: false ERROR" or "finished: cancelled", with the steps still to do after
// " / still to do: " when there are any.
QString describe(const ThemeTaskResult &result)
{
    QString text = QStringLiteral("finished: ");
    // Cancelled is asked first, because a cancelled result also carries an error text and would
    // otherwise be described as "false" with that text.
    if (result.cancelled())
        text += QStringLiteral("cancelled");
    else
        text +=
            result.succeeded() ? QStringLiteral("true ") + result.value() : QStringLiteral("false ") + result.error();
    if (!result.stillToDo().isEmpty())
        text += QStringLiteral(" / still to do: ") + result.stillToDo().join(QStringLiteral("; "));
    return text;
}

// What a run logged and how the worker ended it, in order, one entry per line or signal. Used where the worker
// runs on the test's own thread, so the sink and the signal arrive in the order they happened.
class RunRecorder
{
public:
    LogSink sink()
    {
        return [this](const QString &line) { events.append(QStringLiteral("log: ") + line); };
    }
    // The connection keeps a pointer to the recorder, so declare the recorder before the worker:
    // it is then destroyed after it.
    void watch(ThemeTaskWorker *worker, QObject *context)
    {
        QObject::connect(worker, &ThemeTaskWorker::finished, context,
                         [this](const ThemeTaskResult &result) { events.append(describe(result)); });
    }
    QStringList events;
};

// Puts a file at the path for tests that look at its name and place, not its content. A failed
// QVERIFY2 marks the test as failed but returns from this helper alone; the calling test goes on.
void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write("not a picture");
}

} // namespace

class TestThemeTaskWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void signalSequences_data();
    void signalSequences();
    void stepsReceiveTheTask();
    void stepsAreReportedAsTheyStart();
    void cancellationStopsBeforeTheNextStep_data();
    void cancellationStopsBeforeTheNextStep();
    void previewOpensOnTheGuiThread();
    void strayPreviewsAreReportedOncePerPath();
    void realWriterRejectsAnEmptyForm();
    void realPreviewOfOptionalPictures_data();
    void realPreviewOfOptionalPictures();

private:
    // A member rather than a local of initTestCase(), as the directory is deleted with its object
    // and has to stay on the PATH for every test.
    QTemporaryDir tools;
    // Returns the path, or an empty string when ImageMagick is not found or fails. Callers check
    // for that before they use the picture.
    QString makeImage(const QString &path, const QStringList &arguments);
};

void TestThemeTaskWorker::initTestCase()
{
    // Tests run as root on CI. Should a fault let a task reach the real installer, this "pkexec" fails it at once
    // instead of installing on this machine.
    QVERIFY(tools.isValid());
    QFile pkexec(tools.filePath(QStringLiteral("pkexec")));
    QVERIFY(pkexec.open(QIODevice::WriteOnly));
    pkexec.write("#!/bin/sh\nexit 127\n");
    // Closed before use so that the script is written out in full; Linux also refuses to execute a
    // file that is still open for writing.
    pkexec.close();
    QVERIFY(pkexec.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Placed in front of the existing PATH, so a lookup of "pkexec" finds this one first while
    // other programs, such as ImageMagick, are still found behind it. Child processes inherit the
    // change.
    qputenv("PATH", (tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
}

QString TestThemeTaskWorker::makeImage(const QString &path, const QStringList &arguments)
{
    const QString program = findImageMagick();
    if (program.isEmpty())
        return QString();
    // The output path goes last, as ImageMagick expects: the background fixture below becomes
    // "-size 64x48 xc:navy" followed by the path of bg.png.
    const Result<ProcessOutput> made = runProcess(program, arguments + QStringList{path});
    if (!made.succeeded()) {
        qWarning() << "ImageMagick failed:" << made.value().standardError;
        return QString();
    }
    return path;
}

enum class StepOutcome { Fails, FailsSilently, Succeeds, SucceedsWithStepsToDo, Cancelled };

// Each row sets how the three steps end and lists every log line and the closing signal in exact
// order. An extra, missing or swapped line fails the row, so a change to a message of the run has
// to be made here too.
void TestThemeTaskWorker::signalSequences_data()
{
    QTest::addColumn<int>("generate");
    QTest::addColumn<bool>("previewOk");
    QTest::addColumn<bool>("doInstall");
    QTest::addColumn<int>("install");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("installCalled");

    const QString folder = QStringLiteral("/out/my-theme");
    const QString start = QStringLiteral("log: Starting…");
    const QString generating = QStringLiteral("log: Generating theme files…");
    const QString previewed = QStringLiteral("log: Preview image created.");
    const QString installing = QStringLiteral("log: Installing theme with elevated privileges…");
    // The stand-in writer writes nothing, so the theme measures as empty.
    const QString cost = QStringLiteral("log: Theme size: about 0 MB on disk; no animation.");
    const QString done = QStringLiteral("log: All done.");
    // Each failure is logged once, by the step that met it or, when it gave no reason, by the run.
    const auto failure = [](const QString &message) {
        // A failed run ends with these two entries and no "All done.": the error line, then the
        // signal with the same message.
        return QStringList{QStringLiteral("log: ERROR: ") + message, QStringLiteral("finished: false ") + message};
    };
    const auto Fails = int(StepOutcome::Fails), Silent = int(StepOutcome::FailsSilently),
               Ok = int(StepOutcome::Succeeds);
    const auto Unfinished = int(StepOutcome::SucceedsWithStepsToDo), Cancelled = int(StepOutcome::Cancelled);

    // Installation is asked for and would succeed, but must not be called: without a theme there
    // is nothing to install. The missing preview and size lines show that the run stops right
    // after the failed step.
    QTest::addRow("generation fails with the writer's text")
        << Fails << true << true << Ok << (QStringList{start, generating} + failure("Theme Name is required."))
        << false;
    QTest::addRow("generation fails without text")
        << Silent << true << true << Ok << (QStringList{start, generating} + failure("Generation failed.")) << false;
    // The install outcome is set to Fails although no install is asked for, so a run that installs
    // anyway would show up as a failure.
    QTest::addRow("generated, no install")
        << Ok << true << false << Fails
        << QStringList{start, generating, previewed, cost, done, QStringLiteral("finished: true ") + folder} << false;
    // A failed preview is a warning, not an error. The run goes on to measure the theme and ends
    // with success and the folder.
    QTest::addRow("generated, preview fails")
        << Ok << false << false << Fails
        << QStringList{start,
                       generating,
                       QStringLiteral("log: WARN: Preview generation failed: No frames found in: /x/frames"),
                       cost,
                       done,
                       QStringLiteral("finished: true ") + folder}
        << false;
    QTest::addRow("installed")
        << Ok << true << true << Ok
        << QStringList{start, generating, previewed, cost, installing, done, QStringLiteral("finished: true ") + folder}
        << true;
    QTest::addRow("installed after a failed preview")
        << Ok << false << true << Ok
        << QStringList{start,
                       generating,
                       QStringLiteral("log: WARN: Preview generation failed: No frames found in: /x/frames"),
                       cost,
                       installing,
                       done,
                       QStringLiteral("finished: true ") + folder}
        << true;
    QTest::addRow("install fails with the installer's text")
        << Ok << true << true << Fails
        << (QStringList{start, generating, previewed, cost, installing} +
            failure("Installer script exited with code 1."))
        << true;
    // The installer gave no reason, so the run supplies "Install failed." and logs it, just as it
    // supplies "Generation failed." for a writer without text.
    QTest::addRow("install fails without text")
        << Ok << true << true << Silent
        << (QStringList{start, generating, previewed, cost, installing} + failure("Install failed.")) << true;
    // The installation's last lines have said what is missing; "All done." would claim the opposite.
    QTest::addRow("installed with a step still to do")
        << Ok << true << true << Unfinished
        << QStringList{start,
                       generating,
                       previewed,
                       cost,
                       installing,
                       QStringLiteral("log: [install] Still to do: rebuild the initramfs"),
                       QStringLiteral("finished: true ") + folder +
                           QStringLiteral(" / still to do: rebuild the initramfs")}
        << true;
    // A cancelled installation ends neither as an error nor with "All done.": the step's own line
    // is the last one logged, and no ERROR line follows it.
    QTest::addRow("password dialog dismissed") << Ok << true << true << Cancelled
                                               << QStringList{start,
                                                              generating,
                                                              previewed,
                                                              cost,
                                                              installing,
                                                              QStringLiteral("log: Installation cancelled."),
                                                              QStringLiteral("finished: cancelled")}
                                               << true;
}

void TestThemeTaskWorker::signalSequences()
{
    QFETCH(int, generate);
    QFETCH(bool, previewOk);
    QFETCH(bool, doInstall);
    QFETCH(int, install);
    QFETCH(QStringList, expected);
    QFETCH(bool, installCalled);

    // The stand-ins keep the real steps' contract: a failure with a reason is logged by the step itself.
    ThemeTaskSteps steps;
    steps.generate = [generate](const LogSink &log, const ThemeOptions &, const QString &, const QString &,
                                const QString &, const QString &, const TaskControl &, ThemePreview *preview) {
        if (generate == int(StepOutcome::Succeeds))
            return drawPreview(preview, QStringLiteral("/out/my-theme"), QString());
        // The failure() that takes the sink logs the message as well as returning it, so the run
        // must not log it again.
        if (generate == int(StepOutcome::Fails))
            return Result<QString>(Result<>::failure(log, QStringLiteral("Theme Name is required.")));
        // A default-made result stands for a failure without text, the case in which the run has
        // to find the words itself.
        return Result<QString>();
    };
    // This step is given no sink. Its reason travels back in the result, and the run turns it into
    // the warning line.
    steps.preview = [previewOk](const ThemeOptions &, const QString &, const PreviewSource &, const QString &) {
        if (!previewOk)
            return Result<>::failure(QStringLiteral("No frames found in: /x/frames"));
        return Result<>::success();
    };
    bool installRan = false;
    steps.install = [install, &installRan](const LogSink &log, const QString &, const QString &) {
        installRan = true;
        switch (StepOutcome(install)) {
        case StepOutcome::Fails:
            return Result<>::failure(log, QStringLiteral("Installer script exited with code 1."));
        // Leaves the switch for the return below it, a failure with an empty message.
        case StepOutcome::FailsSilently:
            break;
        case StepOutcome::Succeeds:
            return Result<>::success();
        case StepOutcome::SucceedsWithStepsToDo:
            emitLog(log, QStringLiteral("[install] Still to do: rebuild the initramfs"));
            // The list in a success names what the user still has to do. It must reach the
            // finished result as well as the log, which is why the expected closing entry repeats
            // it.
            return Result<>::success({QStringLiteral("rebuild the initramfs")});
        case StepOutcome::Cancelled:
            emitLog(log, QStringLiteral("Installation cancelled."));
            return Result<>::cancellation();
        }
        return Result<>::failure(QString());
    };

    ThemeTaskRequest request;
    request.themeName = QStringLiteral("My Theme");
    request.install = doInstall;
    RunRecorder recorder;
    // Neither a receiver nor a function to open the preview is given, so the run has to manage
    // without anyone to show it to.
    ThemeTaskWorker worker(request, recorder.sink(), nullptr, nullptr, steps);
    QSignalSpy finishedSpy(&worker, &ThemeTaskWorker::finished);
    recorder.watch(&worker, this);

    // Called directly on this thread, so the run is over when the call returns and the events can
    // be compared without waiting.
    worker.run();

    QCOMPARE(recorder.events, expected);
    // Exactly one finished signal whatever the outcome; whoever waits for the worker relies on it.
    QCOMPARE(finishedSpy.count(), 1);
    QCOMPARE(installRan, installCalled);

    // The command line runs the same function without a worker, and gets the same lines and the same outcome.
    RunRecorder direct;
    TaskHooks hooks;
    // Only the log hook is set. Progress and previewReady stay empty, so the run must cope with
    // hooks nobody has filled in.
    hooks.log = direct.sink();
    const ThemeTaskResult result = runThemeTask(request, hooks, steps);
    direct.events << describe(result);
    QCOMPARE(direct.events, expected);
}

void TestThemeTaskWorker::stepsAreReportedAsTheyStart()
{
    ThemeTaskSteps steps;
    steps.generate = [](const LogSink &, const ThemeOptions &, const QString &, const QString &, const QString &,
                        const QString &, const TaskControl &control, ThemePreview *preview) {
        // A step can report its own progress through the control it is handed. These counts must
        // come through unchanged, between the reports the run makes itself.
        control.report(QStringLiteral("Resizing frames"), 1, 2);
        control.report(QStringLiteral("Resizing frames"), 2, 2);
        return drawPreview(preview, QStringLiteral("/out/my-theme"), QString());
    };
    steps.preview = [](const ThemeOptions &, const QString &, const PreviewSource &, const QString &) {
        return Result<>::success();
    };
    steps.install = [](const LogSink &, const QString &, const QString &) { return Result<>::success(); };
    ThemeTaskRequest request;
    request.themeName = QStringLiteral("My Theme");
    request.install = true;
    ThemeTaskWorker worker(request, LogSink(), nullptr, nullptr, steps);
    QStringList reports;
    connect(&worker, &ThemeTaskWorker::progressed, this, [&reports](const TaskProgress &progress) {
        // Gives entries such as "Resizing frames 1/2", or "Installing 0/0 (cannot cancel)" for a
        // step that has no count and may not be stopped.
        reports << QStringLiteral("%1 %2/%3%4")
                       .arg(progress.step)
                       .arg(progress.done)
                       .arg(progress.total)
                       .arg(progress.canCancel ? QString() : QStringLiteral(" (cannot cancel)"));
    });
    worker.run();
    // The preview is reported after the resizing although both happen inside generate: the writer
    // calls paint last, and the report is made when drawing starts. Installing is the one step
    // marked as not cancellable.
    QCOMPARE(reports, (QStringList{QStringLiteral("Generating theme files 0/0"), QStringLiteral("Resizing frames 1/2"),
                                   QStringLiteral("Resizing frames 2/2"), QStringLiteral("Drawing the preview 0/0"),
                                   QStringLiteral("Installing 0/0 (cannot cancel)")}));
}

void TestThemeTaskWorker::cancellationStopsBeforeTheNextStep_data()
{
    QTest::addColumn<QString>("cancelledIn");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QStringList>("stepsRun");
    // Whether the preview window was to open: a run cancelled before it says and opens nothing more.
    QTest::addColumn<bool>("previewAnnounced");
    const QString generate = QStringLiteral("generate");
    const QString preview = QStringLiteral("preview");
    QTest::addRow("generation, which stops halfway") << generate << true << QStringList{generate} << false;
    // The token is cancelled after the preview has been drawn but before generate returns. The
    // preview step has therefore run, yet its window must not be announced.
    QTest::addRow("generation, as it finishes")
        << QStringLiteral("generate-finishing") << true << QStringList{generate, preview} << false;
    QTest::addRow("preview") << preview << true << QStringList{generate, preview} << false;
    // Cancel pressed as the preview window opens: the installation must not start.
    QTest::addRow("preview window opening")
        << QStringLiteral("preview-ready") << true << QStringList{generate, preview} << true;
    // An installation that has started goes to its end.
    QTest::addRow("installation") << QStringLiteral("install") << false
                                  << QStringList{generate, preview, QStringLiteral("install")} << true;
}

void TestThemeTaskWorker::cancellationStopsBeforeTheNextStep()
{
    QFETCH(QString, cancelledIn);
    QFETCH(bool, cancelled);
    QFETCH(QStringList, stepsRun);
    QFETCH(bool, previewAnnounced);

    ThemeTaskRequest request;
    request.themeName = QStringLiteral("My Theme");
    request.install = true;
    // A copy of the request's token that shares its flag: cancelling it reaches the run, although
    // runThemeTask() is given the request and not this variable.
    const CancellationToken token = request.cancellation;
    QStringList ran;
    ThemeTaskSteps steps;
    steps.generate = [&](const LogSink &log, const ThemeOptions &, const QString &, const QString &, const QString &,
                         const QString &, const TaskControl &control, ThemePreview *preview) -> Result<QString> {
        ran << QStringLiteral("generate");
        if (cancelledIn == QLatin1String("generate")) {
            token.cancel();
            // The step sees the flag through the control it is handed.
            if (!control.isCancelled())
                ran << QStringLiteral("control does not carry the request's flag");
            // The step returns an ordinary failure, as a conversion that was killed would. The run
            // must look at the token and end as cancelled, not as failed with this text.
            return Result<QString>::failure(log, QStringLiteral("ImageMagick convert failed: Cancelled: convert"));
        }
        const Result<QString> folder = drawPreview(preview, QStringLiteral("/out/my-theme"), QString());
        if (cancelledIn == QLatin1String("generate-finishing"))
            token.cancel();
        return folder;
    };
    steps.preview = [&](const ThemeOptions &, const QString &, const PreviewSource &, const QString &) {
        ran << QStringLiteral("preview");
        if (cancelledIn == QLatin1String("preview"))
            token.cancel();
        // Reports success even when it has just cancelled, so the run cannot learn of the request
        // from the result and has to ask the token before it announces the preview.
        return Result<>::success();
    };
    steps.install = [&](const LogSink &, const QString &, const QString &) {
        ran << QStringLiteral("install");
        if (cancelledIn == QLatin1String("install"))
            token.cancel();
        return Result<>::success();
    };
    CollectingLog log;
    TaskHooks hooks;
    hooks.log = log.sink();
    bool announced = false;
    // Called between the preview and the installation. In the "preview-ready" row the token is
    // cancelled here, the last moment at which the installation can still be prevented.
    hooks.previewReady = [&](const QString &, const std::function<void()> &) {
        announced = true;
        if (cancelledIn == QLatin1String("preview-ready"))
            token.cancel();
    };
    const ThemeTaskResult result = runThemeTask(request, hooks, steps);
    QCOMPARE(ran, stepsRun);
    QCOMPARE(result.cancelled(), cancelled);
    // In the "install" row the token is cancelled while the step runs, yet the result is a plain
    // success: the flag no longer counts once the installation has started and finished.
    QCOMPARE(result.succeeded(), !cancelled);
    QCOMPARE(announced, previewAnnounced);
    // The log line and the announcement go together. A run cancelled during the drawing has
    // neither, even though the preview step returned success.
    QCOMPARE(log.count(QStringLiteral("Preview image created.")), previewAnnounced ? 1 : 0);
    QCOMPARE(log.count(QStringLiteral("All done.")), cancelled ? 0 : 1);
    if (cancelled)
        QVERIFY(!result.error().isEmpty());
}

void TestThemeTaskWorker::stepsReceiveTheTask()
{
    ThemeTaskRequest task;
    // The blanks around the name, and after the output folder below, are there to show whether
    // anything trims the inputs before the steps see them.
    task.themeName = QStringLiteral("  My Theme ");
    task.backgroundPath = QStringLiteral("/pics/bg.jpg");
    task.outputFolder = QStringLiteral("/out ");
    task.animationPath = QStringLiteral("/pics/spin.gif");
    task.install = true;
    task.options.fps = 30;
    task.options.anchor = QStringLiteral("top-left");
    task.previewSize = QSize(2560, 1600);
    const QString themeFolder = QStringLiteral("/out/my-theme");

    QStringList calls;
    CollectingLog log;
    ThemeTaskSteps steps;
    steps.generate = [&](const LogSink &sink, const ThemeOptions &options, const QString &name, const QString &bg,
                         const QString &out, const QString &anim, const TaskControl &, ThemePreview *preview) {
        emitLog(sink, QStringLiteral("from the writer"));
        // Each call becomes one line with its arguments joined by "|", so a swapped or altered
        // argument shows up in the comparison, blanks included.
        calls << QStringList{QStringLiteral("generate"),   name,          bg, out, anim,
                             QString::number(options.fps), options.anchor}
                     .join(QLatin1Char('|'));
        return drawPreview(preview, themeFolder, bg);
    };
    steps.preview = [&](const ThemeOptions &options, const QString &folder, const PreviewSource &source,
                        const QString &) {
        calls << QStringList{QStringLiteral("preview"), folder, source.backgroundPath, options.anchor,
                             QStringLiteral("%1x%2").arg(source.largest.width()).arg(source.largest.height())}
                     .join(QLatin1Char('|'));
        // Fails without a reason. The expected warning then ends right after its colon and blank,
        // and the installation still follows.
        return Result<>::failure(QString());
    };
    steps.install = [&](const LogSink &sink, const QString &name, const QString &folder) {
        emitLog(sink, QStringLiteral("from the installer"));
        calls << QStringList{QStringLiteral("install"), name, folder}.join(QLatin1Char('|'));
        return Result<>::success();
    };

    ThemeTaskWorker worker(task, log.sink(), nullptr, nullptr, steps);
    worker.run();

    // The inputs go through as typed (the writer trims for its checks) and the preview gets the user's picture,
    // not the converted copy, to be made at most the size of the screen asked for.
    QCOMPARE(calls, (QStringList{
                        QStringLiteral("generate|  My Theme |/pics/bg.jpg|/out |/pics/spin.gif|30|top-left"),
                        QStringLiteral("preview|/out/my-theme|/pics/bg.jpg|top-left|2560x1600"),
                        QStringLiteral("install|  My Theme |/out/my-theme"),
                    }));
    // The steps' own lines stand between those of the run, which shows that each step writes to
    // the same sink and does so while it runs, not afterwards.
    QCOMPARE(log.snapshot(),
             (QStringList{QStringLiteral("Starting…"), QStringLiteral("Generating theme files…"),
                          QStringLiteral("from the writer"), QStringLiteral("WARN: Preview generation failed: "),
                          QStringLiteral("Theme size: about 0 MB on disk; no animation."),
                          QStringLiteral("Installing theme with elevated privileges…"),
                          QStringLiteral("from the installer"), QStringLiteral("All done.")}));
}

// Sets up worker and thread by hand, as a window would, and checks that the function given for
// opening the preview runs on the test's thread although the run itself does not.
void TestThemeTaskWorker::previewOpensOnTheGuiThread()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString themeFolder = dir.filePath(QStringLiteral("theme"));

    ThemeTaskSteps steps;
    steps.install = [](const LogSink &, const QString &, const QString &) { return Result<>(); };
    steps.generate = [themeFolder](const LogSink &, const ThemeOptions &, const QString &, const QString &,
                                   const QString &, const QString &, const TaskControl &,
                                   ThemePreview *preview) { return drawPreview(preview, themeFolder, QString()); };
    steps.preview = [](const ThemeOptions &, const QString &, const PreviewSource &, const QString &) {
        return Result<>::success();
    };

    QStringList opened;
    QThread *openerThread = nullptr;
    auto *thread = new QThread(this);
    // Made without a parent, since an object that has one cannot be moved to another thread. The
    // object passed as receiver lives on this thread, and the opening is to happen there.
    auto *worker = new ThemeTaskWorker(
        ThemeTaskRequest(), LogSink(), this,
        [&](const QString &path) {
            opened << path;
            openerThread = QThread::currentThread();
        },
        steps);
    worker->moveToThread(thread);
    // The run starts on the new thread, its finished signal ends that thread's event loop, and the
    // end of the thread deletes the worker. Without the quit the thread would idle on and the wait
    // below would time out.
    connect(thread, &QThread::started, worker, &ThemeTaskWorker::run);
    connect(worker, &ThemeTaskWorker::finished, thread, &QThread::quit);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    // Attached before the thread is started, so that even a very short run cannot end unseen.
    QSignalSpy threadFinished(thread, &QThread::finished);
    thread->start();

    QVERIFY(threadFinished.wait());
    // The call that opens the preview is queued to this thread and may still be waiting when the
    // thread has ended, so the list is polled while events are handled.
    QTRY_COMPARE(opened, QStringList{QDir(themeFolder).filePath(QStringLiteral("preview.png"))});
    QCOMPARE(openerThread, QThread::currentThread());
    // Deleted only once its finished signal has been seen, because Qt aborts the program when a
    // QThread is destroyed while it still runs.
    delete thread;
}

// The run looks for files named preview.png beside the theme and in the working directory, once at
// the end of generation and once more on this thread. Each stray path is to be warned about a
// single time, the theme's own preview not at all, and no file may be deleted.
void TestThemeTaskWorker::strayPreviewsAreReportedOncePerPath()
{
    QTemporaryDir outDir;
    QTemporaryDir workDir;
    QVERIFY(outDir.isValid() && workDir.isValid());
    const QString previousWorkDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
    // The working directory belongs to the whole process, so it is put back even when a check
    // returns early. Declared after workDir, the guard runs before that directory is removed.
    const auto restoreWorkDir = qScopeGuard([&] { QDir::setCurrent(previousWorkDir); });

    const QString themeFolder = QDir(outDir.path()).filePath(QStringLiteral("my-theme"));
    QVERIFY(QDir().mkpath(themeFolder));
    const QString ownPreview = QDir(themeFolder).filePath(QStringLiteral("preview.png"));
    const QString besideTheme = QDir(outDir.path()).filePath(QStringLiteral("preview.png"));
    const QString inWorkDir = QDir(workDir.path()).filePath(QStringLiteral("preview.png"));
    // Exists before the run starts, so both looks come across it. That makes it the file that
    // tests the "once per path" rule.
    writeFile(besideTheme);

    ThemeTaskSteps steps;
    steps.generate = [themeFolder](const LogSink &, const ThemeOptions &, const QString &, const QString &,
                                   const QString &, const QString &, const TaskControl &,
                                   ThemePreview *preview) { return drawPreview(preview, themeFolder, QString()); };
    // Writes the preview where it belongs, so that the theme's own file is really there when the
    // run looks around.
    steps.preview = [ownPreview](const ThemeOptions &, const QString &, const PreviewSource &, const QString &) {
        writeFile(ownPreview);
        return Result<>::success();
    };
    // Runs after the first look: only the second look, on the GUI thread, can find this one.
    steps.install = [inWorkDir](const LogSink &, const QString &, const QString &) {
        writeFile(inWorkDir);
        return Result<>::success();
    };

    CollectingLog log;
    ThemeTaskRequest task;
    task.install = true;
    {
        // Gone before the second look, as a window's worker is once its thread has ended.
        ThemeTaskWorker worker(
            task, log.sink(), this, [](const QString &) {}, steps);
        // Returns after the first look. The second is still queued to this object and must work
        // without the worker, which is destroyed at the end of this block.
        worker.run();
    }

    const QString warnBeside = QStringLiteral("WARN: Found another preview.png at ") + besideTheme;
    const QString warnWorkDir = QStringLiteral("WARN: Found another preview.png at ") + inWorkDir;
    // Keeps just the lines about stray files, so the other messages of the run do not matter to
    // this test.
    const auto warnings = [&log] {
        QStringList lines = log.snapshot();
        lines.removeIf([](const QString &line) { return !line.startsWith(QLatin1String("WARN: Found")); });
        return lines;
    };
    // No events have been handled since the run, so the second look has not happened yet and the
    // file in the working directory must still be unreported.
    QCOMPARE(warnings(), QStringList{warnBeside});
    // Polling turns the event loop, which lets the queued second look run and find the file that
    // the install step wrote.
    QTRY_COMPARE(log.count(warnWorkDir), 1);
    // Counted after the second look, which met this file again: the path was remembered from the
    // first and not repeated.
    QCOMPARE(log.count(warnBeside), 1);
    QVERIFY(!log.snapshot().join(QLatin1Char('\n')).contains(ownPreview));
    for (const QString &path : {ownPreview, besideTheme, inWorkDir})
        QVERIFY2(QFile::exists(path), qPrintable(path + QStringLiteral(" was removed")));
}

// No steps are passed, so the worker uses the real ones. Installation is asked for to prove that
// an empty name ends the run before the installer is reached.
void TestThemeTaskWorker::realWriterRejectsAnEmptyForm()
{
    ThemeTaskRequest task;
    task.install = true;
    RunRecorder recorder;
    ThemeTaskWorker worker(task, recorder.sink(), nullptr, nullptr);
    recorder.watch(&worker, this);
    worker.run();

    const QString message = QStringLiteral("Theme Name is required.");
    // The writer's message appears once in the log and once in the signal, with no installing line
    // after it.
    QCOMPARE(recorder.events,
             (QStringList{QStringLiteral("log: Starting…"), QStringLiteral("log: Generating theme files…"),
                          QStringLiteral("log: ERROR: ") + message, QStringLiteral("finished: false ") + message}));
}

void TestThemeTaskWorker::realPreviewOfOptionalPictures_data()
{
    QTest::addColumn<bool>("withBackground");

    // Both pictures are optional: a background alone is previewed as it is.
    QTest::addRow("background alone") << true;
    // With neither, there is nothing to draw; the task still succeeds, the theme being fine.
    QTest::addRow("neither picture") << false;
}

// Runs the real writer and the real preview in a temporary folder, on this thread and without an
// installation. The row without pictures leaves the background path empty.
void TestThemeTaskWorker::realPreviewOfOptionalPictures()
{
    QFETCH(bool, withBackground);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ThemeTaskRequest task;
    task.themeName = QStringLiteral("Still Night");
    task.outputFolder = dir.path();
    if (withBackground) {
        task.backgroundPath = makeImage(dir.filePath(QStringLiteral("bg.png")),
                                        {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:navy")});
        // Stops here if the fixture is missing: an empty path would silently turn this row into
        // the one without a picture.
        if (task.backgroundPath.isEmpty())
            QFAIL("ImageMagick could not make the background fixture");
    }
    QString opened;
    RunRecorder recorder;
    ThemeTaskWorker worker(task, recorder.sink(), this, [&opened](const QString &path) { opened = path; });
    recorder.watch(&worker, this);
    worker.run();
    // Drops every log line but the five kinds named here, while the finished entry always stays. A
    // new message of the run is ignored by this test until its beginning is added to the list.
    recorder.events.removeIf([](const QString &event) {
        // The writer's own conversion lines; this test is about how the run ends.
        return event.startsWith(QLatin1String("log: ")) && !event.startsWith(QLatin1String("log: Starting")) &&
               !event.startsWith(QLatin1String("log: Generating")) && !event.startsWith(QLatin1String("log: WARN")) &&
               !event.startsWith(QLatin1String("log: Preview")) && !event.startsWith(QLatin1String("log: All done"));
    });

    // The folder name is derived from the theme name: "Still Night" becomes "still-night".
    const QString themeFolder = QDir(dir.path()).filePath(QStringLiteral("still-night"));
    const QString previewPath = QDir(themeFolder).filePath(QStringLiteral("preview.png"));
    const QString previewLine = withBackground
                                    ? QStringLiteral("log: Preview image created.")
                                    : QStringLiteral("log: WARN: Preview generation failed: Nothing to preview in: ") +
                                          themeFolder;
    QCOMPARE(recorder.events,
             (QStringList{QStringLiteral("log: Starting…"), QStringLiteral("log: Generating theme files…"),
                          previewLine, QStringLiteral("log: All done."),
                          QStringLiteral("finished: true ") + themeFolder}));
    // The opening is queued even though the worker ran on this thread, so it takes one round of
    // the event loop before opened can be checked.
    QCoreApplication::processEvents();
    QCOMPARE(opened, withBackground ? previewPath : QString());
    // A picture that cannot be loaded gives a null QImage of size 0x0, so the second value says
    // that no preview file was written. The 64x48 background keeps its size in the preview.
    QCOMPARE(QImage(previewPath).size(), withBackground ? QSize(64, 48) : QSize(0, 0));
}

// QTEST_MAIN creates the fuller application object when the test is built with Qt's GUI module,
// unlike the guiless variant, which creates a QCoreApplication.
QTEST_MAIN(TestThemeTaskWorker)
#include "tst_themetaskworker.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemagick.h"
#include "base/processrunner.h"
#include "tasks/themetaskworker.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A sink that may be called from the task thread while the test reads it on its own.
class CollectingLog
{
public:
    LogSink sink()
    {
        return [this](const QString &line) {
            QMutexLocker locker(&mutex);
            lines.append(line);
        };
    }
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

// What the worker emitted, in emission order, one entry per signal.
class SignalRecorder
{
public:
    explicit SignalRecorder(ThemeTaskWorker *worker, QObject *context)
    {
        QObject::connect(worker, &ThemeTaskWorker::progress, context,
                         [this](const QString &line) { events.append(QStringLiteral("progress: ") + line); });
        QObject::connect(worker, &ThemeTaskWorker::error, context,
                         [this](const QString &message) { events.append(QStringLiteral("error: ") + message); });
        QObject::connect(worker, &ThemeTaskWorker::finished, context, [this](bool ok, const QString &message) {
            events.append(QStringLiteral("finished: ") + (ok ? QStringLiteral("true ") : QStringLiteral("false ")) +
                          message);
        });
    }
    QStringList events;
};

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
    void previewOpensOnTheGuiThread();
    void strayPreviewsAreReportedOncePerPath();
    void realWriterRejectsAnEmptyForm();
    void realPreviewFailureStillSucceeds();

private:
    QTemporaryDir tools;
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
    pkexec.close();
    QVERIFY(pkexec.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    qputenv("PATH", (tools.path() + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
}

QString TestThemeTaskWorker::makeImage(const QString &path, const QStringList &arguments)
{
    const QString program = findImageMagick();
    if (program.isEmpty())
        return QString();
    QString standardError;
    if (!runProcess(program, arguments + QStringList{path}, nullptr, &standardError)) {
        qWarning() << "ImageMagick failed:" << standardError;
        return QString();
    }
    return path;
}

enum class Outcome { Fails, FailsSilently, Succeeds };

void TestThemeTaskWorker::signalSequences_data()
{
    QTest::addColumn<int>("generate");
    QTest::addColumn<bool>("previewOk");
    QTest::addColumn<bool>("doInstall");
    QTest::addColumn<int>("install");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("installCalled");

    const QString folder = QStringLiteral("/out/my-theme");
    const QString start = QStringLiteral("progress: Starting…");
    const QString generating = QStringLiteral("progress: Generating theme files…");
    const QString previewed = QStringLiteral("progress: Preview image created.");
    const QString installing = QStringLiteral("progress: Installing theme with elevated privileges…");
    const QString done = QStringLiteral("progress: All done.");
    const auto failure = [](const QString &message) {
        return QStringList{QStringLiteral("error: ") + message, QStringLiteral("finished: false ") + message};
    };
    const auto Fails = int(Outcome::Fails), Silent = int(Outcome::FailsSilently), Ok = int(Outcome::Succeeds);

    QTest::addRow("generation fails with the writer's text")
        << Fails << true << true << Ok << (QStringList{start, generating} + failure("Theme Name is required."))
        << false;
    QTest::addRow("generation fails without text")
        << Silent << true << true << Ok << (QStringList{start, generating} + failure("Generation failed.")) << false;
    QTest::addRow("generated, no install")
        << Ok << true << false << Fails
        << QStringList{start, generating, previewed, done, QStringLiteral("finished: true ") + folder} << false;
    QTest::addRow("generated, preview fails")
        << Ok << false << false << Fails
        << QStringList{start, generating,
                       QStringLiteral("progress: WARN: Preview generation failed: No frames found in: /x/frames"), done,
                       QStringLiteral("finished: true ") + folder}
        << false;
    QTest::addRow("installed") << Ok << true << true << Ok
                               << QStringList{start,      generating, previewed,
                                              installing, done,       QStringLiteral("finished: true ") + folder}
                               << true;
    QTest::addRow("installed after a failed preview")
        << Ok << false << true << Ok
        << QStringList{start,
                       generating,
                       QStringLiteral("progress: WARN: Preview generation failed: No frames found in: /x/frames"),
                       installing,
                       done,
                       QStringLiteral("finished: true ") + folder}
        << true;
    QTest::addRow("install fails with the installer's text")
        << Ok << true << true << Fails
        << (QStringList{start, generating, previewed, installing} + failure("Installer script exited with code 1."))
        << true;
    QTest::addRow("install fails without text")
        << Ok << true << true << Silent
        << (QStringList{start, generating, previewed, installing} + failure("Install failed.")) << true;
}

void TestThemeTaskWorker::signalSequences()
{
    QFETCH(int, generate);
    QFETCH(bool, previewOk);
    QFETCH(bool, doInstall);
    QFETCH(int, install);
    QFETCH(QStringList, expected);
    QFETCH(bool, installCalled);

    ThemeTaskWorker::Steps steps;
    steps.generate = [generate](const LogSink &, const ThemeOptions &, const QString &, const QString &,
                                const QString &, const QString &, QString *error) {
        if (generate == int(Outcome::Succeeds))
            return QStringLiteral("/out/my-theme");
        if (generate == int(Outcome::Fails))
            *error = QStringLiteral("Theme Name is required.");
        return QString();
    };
    steps.preview = [previewOk](const ThemeOptions &, const QString &, const QString &, QString *error) {
        if (!previewOk)
            *error = QStringLiteral("No frames found in: /x/frames");
        return previewOk;
    };
    bool installRan = false;
    steps.install = [install, &installRan](const LogSink &, const QString &, const QString &, QString *error) {
        installRan = true;
        if (install == int(Outcome::Fails))
            *error = QStringLiteral("Installer script exited with code 1.");
        return install == int(Outcome::Succeeds);
    };

    ThemeTaskWorker::Task task;
    task.themeName = QStringLiteral("My Theme");
    task.doInstall = doInstall;
    ThemeTaskWorker worker(task, LogSink(), nullptr, nullptr, steps);
    QSignalSpy progressSpy(&worker, &ThemeTaskWorker::progress);
    QSignalSpy errorSpy(&worker, &ThemeTaskWorker::error);
    QSignalSpy finishedSpy(&worker, &ThemeTaskWorker::finished);
    SignalRecorder recorder(&worker, this);

    worker.run();

    QCOMPARE(recorder.events, expected);
    QCOMPARE(finishedSpy.count(), 1);
    const bool ok = finishedSpy.at(0).at(0).toBool();
    QCOMPARE(errorSpy.count(), ok ? 0 : 1);
    if (!ok)
        QCOMPARE(errorSpy.at(0).at(0).toString(), finishedSpy.at(0).at(1).toString());
    QCOMPARE(progressSpy.count(), int(std::count_if(expected.cbegin(), expected.cend(), [](const QString &event) {
                 return event.startsWith(QLatin1String("progress: "));
             })));
    QCOMPARE(installRan, installCalled);
}

void TestThemeTaskWorker::stepsReceiveTheTask()
{
    ThemeTaskWorker::Task task;
    task.themeName = QStringLiteral("  My Theme ");
    task.imagePath = QStringLiteral("/pics/bg.jpg");
    task.outDir = QStringLiteral("/out ");
    task.animPath = QStringLiteral("/pics/spin.gif");
    task.doInstall = true;
    task.options.fps = 30;
    task.options.anchor = QStringLiteral("top-left");
    const QString themeFolder = QStringLiteral("/out/my-theme");

    QStringList calls;
    CollectingLog log;
    ThemeTaskWorker::Steps steps;
    steps.generate = [&](const LogSink &sink, const ThemeOptions &options, const QString &name, const QString &bg,
                         const QString &out, const QString &anim, QString *) {
        emitLog(sink, QStringLiteral("from the writer"));
        calls << QStringList{QStringLiteral("generate"),   name,          bg, out, anim,
                             QString::number(options.fps), options.anchor}
                     .join(QLatin1Char('|'));
        return themeFolder;
    };
    steps.preview = [&](const ThemeOptions &options, const QString &folder, const QString &bg, QString *) {
        calls << QStringList{QStringLiteral("preview"), folder, bg, options.anchor}.join(QLatin1Char('|'));
        return false;
    };
    steps.install = [&](const LogSink &sink, const QString &name, const QString &folder, QString *) {
        emitLog(sink, QStringLiteral("from the installer"));
        calls << QStringList{QStringLiteral("install"), name, folder}.join(QLatin1Char('|'));
        return true;
    };

    ThemeTaskWorker worker(task, log.sink(), nullptr, nullptr, steps);
    worker.run();

    // The inputs go through as typed (the writer trims for its checks) and the preview gets the user's picture,
    // not the converted copy.
    QCOMPARE(calls, (QStringList{
                        QStringLiteral("generate|  My Theme |/pics/bg.jpg|/out |/pics/spin.gif|30|top-left"),
                        QStringLiteral("preview|/out/my-theme|/pics/bg.jpg|top-left"),
                        QStringLiteral("install|  My Theme |/out/my-theme"),
                    }));
    QCOMPARE(log.snapshot(), (QStringList{QStringLiteral("from the writer"), QStringLiteral("from the installer")}));
}

void TestThemeTaskWorker::previewOpensOnTheGuiThread()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString themeFolder = dir.filePath(QStringLiteral("theme"));

    ThemeTaskWorker::Steps steps;
    steps.install = [](const LogSink &, const QString &, const QString &, QString *) { return false; };
    steps.generate = [themeFolder](const LogSink &, const ThemeOptions &, const QString &, const QString &,
                                   const QString &, const QString &, QString *) { return themeFolder; };
    steps.preview = [](const ThemeOptions &, const QString &, const QString &, QString *) { return true; };

    QStringList opened;
    QThread *openerThread = nullptr;
    auto *thread = new QThread(this);
    auto *worker = new ThemeTaskWorker(
        ThemeTaskWorker::Task(), LogSink(), this,
        [&](const QString &path) {
            opened << path;
            openerThread = QThread::currentThread();
        },
        steps);
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &ThemeTaskWorker::run);
    connect(worker, &ThemeTaskWorker::finished, thread, &QThread::quit);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy threadFinished(thread, &QThread::finished);
    thread->start();

    QVERIFY(threadFinished.wait());
    QTRY_COMPARE(opened, QStringList{QDir(themeFolder).filePath(QStringLiteral("preview.png"))});
    QCOMPARE(openerThread, QThread::currentThread());
    delete thread;
}

void TestThemeTaskWorker::strayPreviewsAreReportedOncePerPath()
{
    QTemporaryDir outDir;
    QTemporaryDir workDir;
    QVERIFY(outDir.isValid() && workDir.isValid());
    const QString previousWorkDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(workDir.path()));
    const auto restoreWorkDir = qScopeGuard([&] { QDir::setCurrent(previousWorkDir); });

    const QString themeFolder = QDir(outDir.path()).filePath(QStringLiteral("my-theme"));
    QVERIFY(QDir().mkpath(themeFolder));
    const QString ownPreview = QDir(themeFolder).filePath(QStringLiteral("preview.png"));
    const QString besideTheme = QDir(outDir.path()).filePath(QStringLiteral("preview.png"));
    const QString inWorkDir = QDir(workDir.path()).filePath(QStringLiteral("preview.png"));
    writeFile(besideTheme);

    ThemeTaskWorker::Steps steps;
    steps.generate = [themeFolder](const LogSink &, const ThemeOptions &, const QString &, const QString &,
                                   const QString &, const QString &, QString *) { return themeFolder; };
    steps.preview = [ownPreview](const ThemeOptions &, const QString &, const QString &, QString *) {
        writeFile(ownPreview);
        return true;
    };
    // Runs after the first look: only the second look, on the GUI thread, can find this one.
    steps.install = [inWorkDir](const LogSink &, const QString &, const QString &, QString *) {
        writeFile(inWorkDir);
        return true;
    };

    CollectingLog log;
    ThemeTaskWorker::Task task;
    task.doInstall = true;
    ThemeTaskWorker worker(
        task, log.sink(), this, [](const QString &) {}, steps);
    worker.run();

    const QString warnBeside = QStringLiteral("WARN: Found another preview.png at ") + besideTheme;
    const QString warnWorkDir = QStringLiteral("WARN: Found another preview.png at ") + inWorkDir;
    QCOMPARE(log.snapshot(), QStringList{warnBeside});
    QTRY_COMPARE(log.count(warnWorkDir), 1);
    QCOMPARE(log.count(warnBeside), 1);
    QVERIFY(!log.snapshot().join(QLatin1Char('\n')).contains(ownPreview));
    for (const QString &path : {ownPreview, besideTheme, inWorkDir})
        QVERIFY2(QFile::exists(path), qPrintable(path + QStringLiteral(" was removed")));
}

void TestThemeTaskWorker::realWriterRejectsAnEmptyForm()
{
    CollectingLog log;
    ThemeTaskWorker::Task task;
    task.doInstall = true;
    ThemeTaskWorker worker(task, log.sink(), nullptr, nullptr);
    SignalRecorder recorder(&worker, this);
    worker.run();

    const QString message = QStringLiteral("Theme Name is required.");
    QCOMPARE(recorder.events,
             (QStringList{QStringLiteral("progress: Starting…"), QStringLiteral("progress: Generating theme files…"),
                          QStringLiteral("error: ") + message, QStringLiteral("finished: false ") + message}));
    QCOMPARE(log.snapshot(), QStringList{QStringLiteral("ERROR: ") + message});
}

void TestThemeTaskWorker::realPreviewFailureStillSucceeds()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString background = makeImage(dir.filePath(QStringLiteral("bg.png")),
                                         {QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("xc:navy")});
    if (background.isEmpty())
        QFAIL("ImageMagick could not make the background fixture");

    // A theme without an animation has no frames, so the preview cannot be drawn; the task still succeeds.
    ThemeTaskWorker::Task task;
    task.themeName = QStringLiteral("Still Night");
    task.imagePath = background;
    task.outDir = dir.path();
    bool opened = false;
    ThemeTaskWorker worker(task, LogSink(), this, [&opened](const QString &) { opened = true; });
    SignalRecorder recorder(&worker, this);
    worker.run();

    const QString themeFolder = QDir(dir.path()).filePath(QStringLiteral("still-night"));
    const QString framesFolder = QDir(themeFolder).filePath(QStringLiteral("frames"));
    QCOMPARE(recorder.events,
             (QStringList{QStringLiteral("progress: Starting…"), QStringLiteral("progress: Generating theme files…"),
                          QStringLiteral("progress: WARN: Preview generation failed: Frames folder not found: ") +
                              framesFolder,
                          QStringLiteral("progress: All done."), QStringLiteral("finished: true ") + themeFolder}));
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    QVERIFY(!QFile::exists(QDir(themeFolder).filePath(QStringLiteral("preview.png"))));
}

QTEST_MAIN(TestThemeTaskWorker)
#include "tst_themetaskworker.moc"

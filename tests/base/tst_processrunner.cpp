// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace {

// Error texts are compared against this value, since the runner names the program exactly as it
// was passed in.
const QString shell = QStringLiteral("/bin/sh");

// Generous limit for children that must finish by themselves; only a hang in runProcess would reach it.
const ProcessLimits patient{60000, 120000};

// Signal 0 delivers nothing and just asks whether the pid can be signalled. Any error other than
// ESRCH, such as EPERM for a process of another user, still means it exists. An ended child that
// nobody has reaped also counts as existing, so false means it has been waited for as well.
bool processExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

// Runs small shell scripts through the real runner and checks what comes back. Qt Test calls the
// private slots in their declared order, and a slot ending in `_data` supplies the rows for the
// slot of the same name. Tests that write files share one temporary folder but use different names
// in it, so none depends on what another left behind.
class ProcessRunnerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resultAndChannels_data();
    void resultAndChannels();
    void signalThatEndedTheChild_data();
    void signalThatEndedTheChild();
    void addressSpaceIsHeld();
    void argumentsReachChildVerbatim();
    void failsToStart_data();
    void failsToStart();
    void programPathWithSpaces();
    void childReadingStandardInputEndsAtOnce();
    void timeoutKillsChild();
    void cancellationKillsChild();
    void largeOutputOnBothChannelsDoesNotStall();
    void worksWithoutOutTexts();
    void passesEnvironment();
    void streamsOutputWhileTheChildRuns();
    void consumerRefusalKillsTheChild();
    void cancellationStopsAStreamingChild();
    void standardInputReadsTheGivenFile();

private:
    // Deleted with its contents when the test object goes.
    QTemporaryDir dir;
};

void ProcessRunnerTest::initTestCase()
{
    QVERIFY(dir.isValid());
    // A skip or a failure in initTestCase keeps the test slots from running at all, so without a
    // shell the whole class is skipped rather than failing row by row.
    if (!QFileInfo(shell).isExecutable())
        QSKIP("/bin/sh is not available");
}

void ProcessRunnerTest::resultAndChannels_data()
{
    // The values streamed into a row must follow the order and the types of these columns.
    QTest::addColumn<QString>("script");
    QTest::addColumn<ProcessLimits>("limits");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    // A successful row expects an empty error and exit code 0, whatever the script wrote to
    // stderr.
    const auto succeeded = [](const char *name, const QString &script, const QString &out, const QString &err) {
        QTest::addRow("%s", name) << script << patient << Outcome::Succeeded << QString() << 0 << out << err;
    };
    const auto failed = [](const char *name, const QString &script, const QString &error, int exitCode,
                           const QString &out, const QString &err) {
        QTest::addRow("%s", name) << script << patient << Outcome::Failed << error << exitCode << out << err;
    };
    succeeded("success, silent", u"exit 0"_s, QString(), QString());
    // Text on stderr does not turn exit code 0 into a failure.
    succeeded("success with warnings on stderr", u"echo written; echo 'convert: warning: profile' >&2"_s,
              u"written\n"_s, u"convert: warning: profile\n"_s);
    // The error is the child's stderr without its final newline, while the stored channel keeps
    // the newline.
    failed("exit 1 keeps both channels", u"echo partial; echo 'no decode delegate' >&2; exit 1"_s,
           u"no decode delegate"_s, 1, u"partial\n"_s, u"no decode delegate\n"_s);
    // With nothing on stderr to quote, the error is made from the program and its exit code.
    failed("exit 1, silent", u"exit 1"_s, shell + u" exited with code 1"_s, 1, QString(), QString());
    failed("exit 3, silent", u"exit 3"_s, shell + u" exited with code 3"_s, 3, QString(), QString());
    // `$$` is the shell's own pid. A child ended by a signal has no exit code, so -1 stands in for
    // it, and what it wrote to stderr is still preferred over the general "crashed" text used by
    // the next row.
    failed("killed by a signal", u"echo before; echo dying >&2; kill -KILL $$"_s, u"dying"_s, -1, u"before\n"_s,
           u"dying\n"_s);
    failed("terminated by SIGTERM", u"kill -TERM $$"_s, shell + u" crashed"_s, -1, QString(), QString());
    // The writes alternate between the channels, yet each channel comes back on its own and in
    // order: 1 and 3 on one, 2 and 4 on the other.
    succeeded("channels are not merged", u"echo 1; echo 2 >&2; echo 3; echo 4 >&2"_s, u"1\n3\n"_s, u"2\n4\n"_s);
    // The shell's printf turns the octal escapes into raw bytes: 303 251 is é and 342 206 222 is
    // the arrow. No newline is written, so none may appear in the result.
    succeeded("UTF-8 output", u"printf 'caf\\303\\251 \\342\\206\\222'"_s, u"café →"_s, QString());
    // A child that ends before it finished leaves no output, only the run's own message.
    QTest::addRow("timed out") << u"echo partial; echo waiting >&2; exec sleep 300"_s << ProcessLimits{60000, 300}
                               << Outcome::Failed << u"Process timeout: "_s + shell << -1 << QString()
                               << u"Process timeout: "_s + shell;
    // Cancelled before the row is stored, so the run meets a token that is already cancelled.
    CancellationToken cancelled;
    cancelled.cancel();
    QTest::addRow("cancelled before the start")
        << u"echo ran"_s << ProcessLimits(60000, 120000, cancelled) << Outcome::Cancelled << u"Cancelled: "_s + shell
        << -1 << QString() << u"Cancelled: "_s + shell;
}

void ProcessRunnerTest::resultAndChannels()
{
    QFETCH(QString, script);
    QFETCH(ProcessLimits, limits);
    QFETCH(Outcome, outcome);
    QFETCH(QString, error);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Result<ProcessOutput> run = runProcess(shell, {u"-c"_s, script}, limits);
    QCOMPARE(run.outcome(), outcome);
    QCOMPARE(run.error(), error);
    // The value is filled in even when the run failed or was cancelled, so exit code and channels
    // are compared for every row.
    QCOMPARE(run.value().exitCode, exitCode);
    QCOMPARE(run.value().standardOutput, out);
    QCOMPARE(run.value().standardError, err);
}

void ProcessRunnerTest::signalThatEndedTheChild_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("signal");
    // What the kernel sends a child that took too much memory, and a stop by someone else.
    QTest::addRow("killed") << u"kill -KILL $$"_s << int(SIGKILL);
    QTest::addRow("terminated") << u"kill -TERM $$"_s << int(SIGTERM);
    // Exit code 9 has the same number as SIGKILL on Linux. A child that exits by itself must
    // report signal 0, so the two cannot be confused.
    QTest::addRow("exited") << u"exit 9"_s << 0;
}

void ProcessRunnerTest::signalThatEndedTheChild()
{
    QFETCH(QString, script);
    QFETCH(int, signal);
    const Result<ProcessOutput> run = runProcess(shell, {u"-c"_s, script});
    // The row that exits with 9 is a failure too, so this holds for every row.
    QVERIFY(!run.succeeded());
    QCOMPARE(run.value().signal, signal);
}

void ProcessRunnerTest::addressSpaceIsHeld()
{
    ProcessLimits limits;
    limits.addressSpaceBytes = qint64(300) * 1024 * 1024;
    const Result<ProcessOutput> held = runProcess(shell, {u"-c"_s, u"ulimit -v"_s}, limits);
    QVERIFY2(held.succeeded(), qPrintable(held.error()));
    // The shell reports the limit it inherited in KiB: 300 × 1024 × 1024 = 314572800 bytes, and
    // divided by 1024 that is 307200.
    QCOMPARE(held.value().standardOutput.trimmed(), u"307200"_s);
    // A child that asks for more than it may map never gets it.
    const Result<ProcessOutput> refused =
        runProcess(shell, {u"-c"_s, u"x=$(head -c 400000000 /dev/zero | tr '\\0' a); echo ${#x}"_s}, limits);
    // How a shell gives up when memory runs out differs: it may fail, or go on with a shorter
    // text. Either is accepted; what must not happen is that all 400000000 characters fit under a
    // limit of 314572800 bytes.
    QVERIFY(!refused.succeeded() || refused.value().standardOutput.trimmed() != u"400000000"_s);
}

void ProcessRunnerTest::argumentsReachChildVerbatim()
{
    // No shell sits between us and the child: quotes, globs, variables and empty arguments arrive as they are.
    const QStringList arguments{
        u"-c"_s,        u"printf '<%s>' \"$@\""_s, u"sh"_s, u"a b"_s, u"$HOME"_s, u"*"_s, QString(), u"it's"_s,
        u"x;rm -rf y"_s};
    // After `-c` and the script, the next argument becomes `$0`, so "sh" is used up there and
    // `"$@"` starts at "a b".
    const Result<ProcessOutput> run = runProcess(shell, arguments, patient);
    QVERIFY(run.succeeded());
    // printf repeats its format for each argument, so the brackets show where each one begins and
    // ends; the empty argument appears as `<>`.
    QCOMPARE(run.value().standardOutput, u"<a b><$HOME><*><><it's><x;rm -rf y>"_s);
}

void ProcessRunnerTest::failsToStart_data()
{
    QTest::addColumn<QString>("program");

    QTest::addRow("missing file") << dir.filePath(u"no-such-program"_s);
    QTest::addRow("name not on PATH") << u"lumivane-no-such-program"_s;
    // A bare name that failsToStart() recognises and replaces with the path of a file it creates
    // in the temporary folder.
    QTest::addRow("file without execute permission") << u"not-executable"_s;
    QTest::addRow("a folder") << dir.path();
    QTest::addRow("empty program") << QString();
}

void ProcessRunnerTest::failsToStart()
{
    QFETCH(QString, program);

    if (program == u"not-executable"_s) {
        program = dir.filePath(program);
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The content would run as a script, so the missing execute permission is what stops it.
        file.write("#!/bin/sh\necho should not run\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }

    const Result<ProcessOutput> run = runProcess(program, {u"in.png"_s, u"out.png"_s}, patient);
    QCOMPARE(run.outcome(), Outcome::Failed);
    QCOMPARE(run.error(), u"Failed to start: "_s + program);
    // The same message stands in for the child's stderr, as no child ever wrote any.
    QCOMPARE(run.value().standardError, u"Failed to start: "_s + program);
    QCOMPARE(run.value().standardOutput, QString());
    QCOMPARE(run.value().exitCode, -1);
}

void ProcessRunnerTest::programPathWithSpaces()
{
    // Both the folder and the file name hold spaces, so a path that was split at spaces would name
    // a program that does not exist.
    const QString folder = dir.filePath(u"Image Magick 7"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + u"/my convert"_s;
    QFile file(program);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // `$#` is the number of arguments, so a count of 1 shows that "one argument" was not split
    // either.
    file.write("#!/bin/sh\necho \"ran with $#: $1\"\n");
    // Closing writes out the buffered text and ends the write access; Linux refuses to execute a
    // file that is still open for writing.
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    const Result<ProcessOutput> run = runProcess(program, {u"one argument"_s}, patient);
    QVERIFY(run.succeeded());
    QCOMPARE(run.value().standardOutput, u"ran with 1: one argument\n"_s);
}

void ProcessRunnerTest::childReadingStandardInputEndsAtOnce()
{
    // If standard input stayed open, cat would wait for input until the limit ends the run as a timeout.
    const Result<ProcessOutput> run =
        runProcess(shell, {u"-c"_s, u"cat; echo end of input"_s}, ProcessLimits{60000, 30000});
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    // Nothing stands before this line, so cat met the end of its input without reading a byte.
    QCOMPARE(run.value().standardOutput, u"end of input\n"_s);
}

void ProcessRunnerTest::timeoutKillsChild()
{
    // The child records its own pid and becomes sleep through exec, so the pid is the process that must die.
    // "trap '' TERM" makes it deaf to a polite request, so only a forced kill ends it.
    const QString pidFile = dir.filePath(u"child.pid"_s);
    // An ignored signal stays ignored across exec, so sleep is deaf to TERM as well. The "sh"
    // passed after the script fills `$0`, which makes the pid file `$1`.
    const QString script = u"trap '' TERM; echo $$ > \"$1\"; echo started; exec sleep 300"_s;
    const Result<ProcessOutput> run =
        runProcess(shell, {u"-c"_s, script, u"sh"_s, pidFile}, ProcessLimits{60000, 3000});
    QCOMPARE(run.outcome(), Outcome::Failed);
    QCOMPARE(run.error(), u"Process timeout: "_s + shell);
    QCOMPARE(run.value().standardError, u"Process timeout: "_s + shell);
    // The child did print "started", but a run that timed out hands back no output.
    QCOMPARE(run.value().standardOutput, QString());

    QFile file(pidFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), "the child did not start within the limit");
    bool isNumber = false;
    const pid_t pid = file.readAll().trimmed().toInt(&isNumber);
    // A pid of 0 would make kill() address the test's own process group, so it must be ruled out
    // before processExists() is asked.
    QVERIFY(isNumber && pid > 0);
    // runProcess has already reaped it, so the pid must be gone now, not merely dying.
    QVERIFY2(!processExists(pid), "the timed-out child is still running");
}

void ProcessRunnerTest::cancellationKillsChild()
{
    // Cancelled from another thread while the child sleeps, as the window's Cancel does during a conversion; the
    // limit is far off, so only the cancellation can end the run.
    const QString pidFile = dir.filePath(u"cancelled.pid"_s);
    const QString script = u"trap '' TERM; echo $$ > \"$1\"; exec sleep 300"_s;
    CancellationToken cancellation;
    std::thread canceller([&] {
        // The shell creates the file before it writes the number into it: wait for the number.
        for (int waited = 0; waited < 30000 && QFileInfo(pidFile).size() == 0; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Reached also when the wait runs out after about 30 seconds. A child that never wrote its
        // pid is then cancelled too, and the test fails at the pid file instead of waiting for the
        // far limit.
        cancellation.cancel();
    });
    const Result<ProcessOutput> run =
        runProcess(shell, {u"-c"_s, script, u"sh"_s, pidFile}, ProcessLimits(60000, 600000, cancellation));
    // Joined before the first comparison: a failing QCOMPARE returns from the function, and
    // destroying a thread that is still joinable ends the whole program.
    canceller.join();
    QCOMPARE(run.outcome(), Outcome::Cancelled);
    QCOMPARE(run.error(), u"Cancelled: "_s + shell);
    QCOMPARE(run.value().standardError, u"Cancelled: "_s + shell);

    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    QVERIFY(pid > 0);
    QVERIFY2(!processExists(pid), "the cancelled child is still running");

    // A task cancelled already starts nothing more.
    const QString marker = dir.filePath(u"never-started"_s);
    // The token from the first run is used again and stays cancelled; the child would create the
    // marker file if it were started.
    const Result<ProcessOutput> again =
        runProcess(shell, {u"-c"_s, u"touch \"$1\""_s, u"sh"_s, marker}, ProcessLimits(60000, 600000, cancellation));
    QCOMPARE(again.outcome(), Outcome::Cancelled);
    QCOMPARE(again.value().standardError, u"Cancelled: "_s + shell);
    QVERIFY(!QFile::exists(marker));
}

void ProcessRunnerTest::largeOutputOnBothChannelsDoesNotStall()
{
    // Far more than a pipe holds (64 KiB), written to both channels at once: a runner that drains only one of them,
    // or neither until the end, deadlocks with the child.
    constexpr int size = 6 * 1024 * 1024;
    // `&` lets both writers run at the same time, and `wait` keeps the shell alive until both are
    // done. Both `%1` places take the same size, 6291456 bytes.
    const QString script =
        u"(head -c %1 /dev/zero | tr '\\0' o) & (head -c %1 /dev/zero | tr '\\0' e >&2) & wait"_s.arg(size);
    const Result<ProcessOutput> run = runProcess(shell, {u"-c"_s, script}, patient);
    QVERIFY(run.succeeded());
    const QString &out = run.value().standardOutput;
    const QString &err = run.value().standardError;
    QCOMPARE(out.size(), size);
    QCOMPARE(err.size(), size);
    // The sizes alone would not show bytes that landed in the wrong channel; counting the letters
    // does.
    QCOMPARE(out.count(u'o'), size);
    QCOMPARE(err.count(u'e'), size);
}

void ProcessRunnerTest::worksWithoutOutTexts()
{
    // These calls rely on the default arguments and look at nothing but the outcome.
    QVERIFY(runProcess(shell, {u"-c"_s, u"echo out; echo err >&2"_s}).succeeded());
    QVERIFY(runProcess(shell, {u"-c"_s, u"exit 3"_s}).failed());
    QVERIFY(runProcess(dir.filePath(u"absent"_s), {}).failed());
    // exec puts sleep in the shell's place, so stopping the child leaves no sleep running behind
    // it.
    QVERIFY(runProcess(shell, {u"-c"_s, u"exec sleep 300"_s}, ProcessLimits{60000, 200}).failed());
}

void ProcessRunnerTest::passesEnvironment()
{
    // Starts from the current environment, so the child keeps PATH and the rest besides the added
    // variable.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"MAGICK_CONFIGURE_PATH"_s, u"/opt/policy"_s);
    const Result<ProcessOutput> given =
        runProcess(shell, {u"-c"_s, u"printf %s \"$MAGICK_CONFIGURE_PATH\""_s}, patient, environment);
    QVERIFY(given.succeeded());
    QCOMPARE(given.value().standardOutput, u"/opt/policy"_s);

    // Without one, the child inherits ours.
    qputenv("LUMIVANE_TEST_INHERITED", "yes");
    const Result<ProcessOutput> inherited =
        runProcess(shell, {u"-c"_s, u"printf %s \"$LUMIVANE_TEST_INHERITED\""_s}, patient);
    QVERIFY(inherited.succeeded());
    QCOMPARE(inherited.value().standardOutput, u"yes"_s);
}

void ProcessRunnerTest::streamsOutputWhileTheChildRuns()
{
    // The child goes on only once the consumer has answered its first line, which it can only do if that line
    // reached it while the child still ran.
    const QString answer = dir.filePath(u"answer"_s);
    // The child looks for the answer file up to 600 times, 0.1 seconds apart. After about a minute
    // it prints "unanswered" and ends, so output that is held back fails the comparison instead of
    // hanging the test.
    const QString script =
        u"echo first; for i in $(seq 600); do [ -e \"$1\" ] && { echo answered; exit 0; }; sleep 0.1; done; "
        "echo unanswered"_s;
    QByteArray received;
    const Result<ProcessOutput> run = runProcessStreaming(
        shell, {u"-c"_s, script, u"sh"_s, answer},
        [&](QByteArrayView chunk) {
            // A chunk may end anywhere, even inside a line, so the bytes are collected before the
            // first line is looked for.
            received.append(chunk);
            // Opening for writing is enough to create the file. Later chunks pass this test again
            // and merely reopen it.
            if (received.startsWith("first\n"))
                QFile(answer).open(QIODevice::WriteOnly);
            return true;
        },
        patient);
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    QCOMPARE(received, QByteArray("first\nanswered\n"));
}

void ProcessRunnerTest::consumerRefusalKillsTheChild()
{
    const QString pidFile = dir.filePath(u"refused.pid"_s);
    // exec keeps the recorded pid for `yes`, which writes without end, so the run cannot finish by
    // itself.
    const QString script = u"echo $$ > \"$1\"; echo 'about to flood' >&2; exec yes"_s;
    qint64 taken = 0;
    const Result<ProcessOutput> run = runProcessStreaming(
        shell, {u"-c"_s, script, u"sh"_s, pidFile},
        [&taken](QByteArrayView chunk) {
            taken += chunk.size();
            // False refuses further output. With chunks of 65536 bytes, the first leaves the total
            // under 100000 and the second brings it to 131072, which ends the run.
            return taken < 100000;
        },
        patient);
    // A refusal counts as a failure, not as a cancellation.
    QCOMPARE(run.outcome(), Outcome::Failed);
    QCOMPARE(run.error(), u"Output refused: "_s + shell);
    // What the child said before it was stopped is kept.
    QCOMPARE(run.value().standardError, u"about to flood\n"_s);
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t pid = file.readAll().trimmed().toInt();
    QVERIFY(pid > 0);
    QVERIFY2(!processExists(pid), "the refused child is still running");
}

void ProcessRunnerTest::cancellationStopsAStreamingChild()
{
    const ProcessLimits limits(60000, 120000);
    const Result<ProcessOutput> run = runProcessStreaming(
        shell, {u"-c"_s, u"echo start; exec sleep 300"_s},
        [&limits](QByteArrayView) {
            // Cancels from inside the consumer, once "start" has arrived and the child is known to
            // run. Returning true afterwards rules out a refusal as the cause of the stop.
            limits.cancellation.cancel();
            return true;
        },
        limits);
    QCOMPARE(run.outcome(), Outcome::Cancelled);
    QCOMPARE(run.error(), u"Cancelled: "_s + shell);
    // After a cancellation stderr holds the run's own message, whereas a refusal keeps the child's
    // words.
    QCOMPARE(run.value().standardError, u"Cancelled: "_s + shell);
}

void ProcessRunnerTest::standardInputReadsTheGivenFile()
{
    // The child reads the file without seeing its name, whatever the name holds.
    const QString input = dir.filePath(u"-50% [1] *.gif"_s);
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("GIF89a and the rest");
    file.close();
    QByteArray received;
    // cat gets no file name and copies its standard input; the path goes to the runner alone, as
    // the last argument. The environment before it is left empty.
    const Result<ProcessOutput> run = runProcessStreaming(
        shell, {u"-c"_s, u"cat"_s},
        [&received](QByteArrayView chunk) {
            received.append(chunk);
            return true;
        },
        patient, QProcessEnvironment(), input);
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    QCOMPARE(received, QByteArray("GIF89a and the rest"));
}

// Creates a QCoreApplication without a GUI, so the test needs no display. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ProcessRunnerTest)
#include "tst_processrunner.moc"

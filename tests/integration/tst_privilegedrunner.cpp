// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program runs something as root, with the install sandbox's pkexec: it runs the request as root
// inside a read-only view of this machine, or plays a dismissed or refused password dialog.
#include "base/privilegedcommand.h"
#include "support/installsandbox.h"
#include "system/privilegedrunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString tag = QStringLiteral("[tag]");

// True once the file is open and has taken every byte; an older file of that name is truncated.
// Empty content counts as success too (0 == 0), which makes this usable for creating a bare marker
// file. The file is closed on return, so a reader can look at it straight away.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

// The Outcome columns of the data tables travel by metatype. The macro specialises a Qt template,
// so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Outcome)

class TestPrivilegedRunner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around every data row, not just around every function, so
    // no row sees another's sandbox or log.
    void init();
    void cleanup();

    void outcome_data();
    void outcome();
    void argumentsArriveAsTheyAre();
    void scriptFromMemory_data();
    void scriptFromMemory();
    void installedHelper_data();
    void installedHelper();
    void outputLines_data();
    void outputLines();
    void outputIsLoggedWhileTheScriptRuns();
    void missingPkexec();
    void pkexecKilledBySignal();
    void cancelWhileTheScriptRuns_data();
    void cancelWhileTheScriptRuns();

private:
    // The plain case: no cancellation token and no helper path, so the script text itself is
    // handed over. Lines are added to log without clearing it first; a second run in one test
    // would append to the first one's lines.
    Result<> run(const QString &script, const QStringList &arguments = QStringList())
    {
        return PrivilegedRunner([this](const QString &line) { log << line; }, tag)
            .run(QStringLiteral("lumivane-test-helper"), script, arguments);
    }
    // Hidden entries count as leftovers. Without NoDotAndDotDot the folder's own "." and ".."
    // would be listed and it could not be empty.
    bool temporaryFolderIsEmpty() const
    {
        return QDir(sandbox->temporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QStringList systemBefore;
    // Held by pointer so that cleanup() can choose the moment it is destroyed.
    std::unique_ptr<InstallSandbox> sandbox;
    QStringList log;
};

void TestPrivilegedRunner::initTestCase()
{
    // Taken before the first sandbox exists, so it describes the machine as the tests found it.
    systemBefore = InstallSandbox::systemFingerprint();
}

void TestPrivilegedRunner::init()
{
    log.clear();
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    // When this fails Qt Test does not run the test function, which is why the tests use the
    // sandbox without checking it.
    QVERIFY2(sandbox->create(&error), qPrintable(error));
}

void TestPrivilegedRunner::cleanup()
{
    // Destroyed before the comparison, so that anything its teardown leaves behind on the machine
    // is caught as well.
    sandbox.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

void TestPrivilegedRunner::outcome_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("pkexecExitCode");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("expectedLog");

    const int runs = -1;
    QTest::addRow("succeeded") << "echo '[tag] done'" << runs << Outcome::Succeeded << QStringList{"[tag] done"};
    QTest::addRow("script fails") << "echo '[tag] trying'; exit 4" << runs << Outcome::Failed
                                  << QStringList{"[tag] trying", "ERROR: Installer script exited with code 4."};
    // pkexec's own codes, before the script said anything: the dialog was dismissed (the user's choice), or polkit
    // refused, or no authentication agent could ask (a failure the user has to act on).
    QTest::addRow("dialog dismissed") << "echo '[tag] never'" << 126 << Outcome::Cancelled << QStringList();
    QTest::addRow("not authorised")
        << "echo '[tag] never'" << 127 << Outcome::Failed
        << QStringList{"ERROR: Not authorized: pkexec did not run the root script (this account may not do that, or "
                       "no authentication agent is running to ask for the password). Nothing was changed."};

    // The same codes from a script that ran are its own failure.
    QTest::addRow("script ends with 126")
        << "echo '[tag] trying'; exit 126" << runs << Outcome::Failed
        << QStringList{"[tag] trying", "ERROR: Installer script exited with code 126."};
    QTest::addRow("command not found in the script")
        << "echo '[tag] trying'; no-such-command-here" << runs << Outcome::Failed
        << QStringList{"[tag] trying", "@bash-complaint@", "ERROR: Installer script exited with code 127."};
}

void TestPrivilegedRunner::outcome()
{
    QFETCH(QString, script);
    QFETCH(int, pkexecExitCode);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, expectedLog);
    if (pkexecExitCode >= 0)
        sandbox->setPkexecExitCode(pkexecExitCode);

    const Result<> result = run(script);
    QCOMPARE(result.outcome(), outcome);
    const qsizetype complaint = expectedLog.indexOf(QStringLiteral("@bash-complaint@"));
    if (complaint >= 0) {
        QVERIFY2(log.value(complaint).contains(QStringLiteral("no-such-command-here")), qPrintable(log.join('\n')));
        expectedLog[complaint] = log.value(complaint);
    }
    QCOMPARE(log, expectedLog);
    QCOMPARE(result.error(), outcome == Outcome::Failed ? expectedLog.last().mid(7) : QString());
    QVERIFY(temporaryFolderIsEmpty());
}

// Values travel as arguments after the script, each one word however many shell characters it holds.
void TestPrivilegedRunner::argumentsArriveAsTheyAre()
{
    const QStringList arguments = {QStringLiteral("install"), QStringLiteral("it's \"a\" $HOME $(touch /tmp/pwned)"),
                                   QStringLiteral("line\nfeed"), QString(), QStringLiteral("-rf /")};
    const QString script = QStringLiteral("for argument in \"$@\"; do printf '[tag] <%s>\\n' \"$argument\"; done");
    QCOMPARE(run(script, arguments).outcome(), Outcome::Succeeded);

    QStringList expected;
    for (const QString &argument : arguments)
        expected << (tag + QStringLiteral(" <") + argument + QLatin1Char('>')).split(QLatin1Char('\n'));
    QCOMPARE(log, expected);
    const QList<StubCall> calls = sandbox->calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().arguments.mid(4), arguments);
    QVERIFY(!QFile::exists(sandbox->privatePath(QStringLiteral("/tmp/pwned"))));
}

void TestPrivilegedRunner::scriptFromMemory_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("pkexecExitCode");
    QTest::addColumn<bool>("succeeds");

    // The accented letter, the arrow and the ellipsis must survive the trip through the command
    // line; the recorded script is compared with the original text below.
    QTest::addRow("script succeeds") << "echo 'Café → …'" << -1 << true;
    QTest::addRow("script fails") << "echo 'Café → …'; exit 4" << -1 << false;
    QTest::addRow("prompt dismissed") << "echo 'Café → …'" << 126 << false;
}

// Without an installed helper the script goes from memory into bash's command line: no file that another process
// of the user could change while the password dialog waits, nothing left in the temporary folder.
void TestPrivilegedRunner::scriptFromMemory()
{
    QFETCH(QString, script);
    QFETCH(int, pkexecExitCode);
    QFETCH(bool, succeeds);
    if (pkexecExitCode >= 0)
        sandbox->setPkexecExitCode(pkexecExitCode);

    QCOMPARE(run(script, {QStringLiteral("install")}).outcome() == Outcome::Succeeded, succeeds);
    const QList<StubCall> calls = sandbox->calls();
    QCOMPARE(calls.size(), 1);
    // bash by its path: a "bash" early on the user's PATH must not run as root.
    QCOMPARE(Privileged::command(QStringLiteral("x"), "y", {}).program, QStringLiteral("/usr/bin/pkexec"));
    QCOMPARE(calls.first().arguments, (QStringList{QStringLiteral("/bin/bash"), QStringLiteral("-c"), script,
                                                   QStringLiteral("lumivane-test-helper"), QStringLiteral("install")}));
    QCOMPARE(sandbox->pkexecFileModes(), QStringList());
    QVERIFY(temporaryFolderIsEmpty());
}

void TestPrivilegedRunner::installedHelper_data()
{
    // Names the one thing installedHelper() alters in an otherwise acceptable helper; the texts
    // must match its comparisons. The empty one alters nothing.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("trusted");

    QTest::addRow("root's, 0755") << QString() << true;
    QTest::addRow("writable by its group") << "group-writable" << false;
    QTest::addRow("in a folder others may write to") << "open folder" << false;
    QTest::addRow("a symbolic link") << "link" << false;
    QTest::addRow("another user's") << "other owner" << false;
    QTest::addRow("missing") << "missing" << false;
}

// The installed helper, root's and nobody else's to change, is what pkexec runs (and what polkit's action names);
// any other file there is never run as root: the script's own text is.
void TestPrivilegedRunner::installedHelper()
{
    QFETCH(QString, change);
    QFETCH(bool, trusted);
    if (::geteuid() != 0)
        QSKIP("only root can make a helper that only root may change");
    // A folder of root's below /tmp, whose sticky bit keeps others from renaming it.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString folder = prefix.filePath(QStringLiteral("libexec"));
    QVERIFY(QDir().mkpath(folder));
    QString helper = folder + QStringLiteral("/lumivane-test-helper");
    QVERIFY(writeFile(helper, "#!/bin/bash\necho '[tag] helper' \"$@\"\n"));
    QCOMPARE(::chmod(QFile::encodeName(helper).constData(), 0755), 0);
    if (change == QLatin1String("group-writable"))
        QCOMPARE(::chmod(QFile::encodeName(helper).constData(), 0775), 0);
    else if (change == QLatin1String("open folder"))
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    else if (change == QLatin1String("other owner"))
        QCOMPARE(::chown(QFile::encodeName(helper).constData(), 65534, 65534), 0);
    else if (change == QLatin1String("missing"))
        QVERIFY(QFile::remove(helper));
    else if (change == QLatin1String("link")) {
        QVERIFY(QFile::link(helper, folder + QStringLiteral("/linked-helper")));
        helper = folder + QStringLiteral("/linked-helper");
    }
    QCOMPARE(Privileged::isTrustedHelper(helper), trusted);

    const QString script = QStringLiteral("echo '[tag] from memory' \"$@\"");
    const Result<> result = PrivilegedRunner([this](const QString &line) { log << line; }, tag)
                                .run(QStringLiteral("lumivane-test-helper"), script, {QStringLiteral("x")}, helper);
    QVERIFY2(result.succeeded(), qPrintable(log.join(QLatin1Char('\n'))));
    const QList<StubCall> calls = sandbox->calls();
    QCOMPARE(calls.size(), 1);
    if (trusted) {
        QCOMPARE(calls.first().arguments, (QStringList{helper, QStringLiteral("x")}));
        QCOMPARE(log, QStringList{QStringLiteral("[tag] helper x")});
    } else {
        QCOMPARE(calls.first().arguments.first(), QStringLiteral("/bin/bash"));
        QCOMPARE(log, QStringList{QStringLiteral("[tag] from memory x")});
    }
}

void TestPrivilegedRunner::outputLines_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("entries");

    // The raw strings leave \n and \r for the shell's printf to interpret; in ordinary literals
    // C++ would turn them into the characters first.
    QTest::addRow("lines") << "echo one; echo two" << QStringList{"one", "two"};
    QTest::addRow("empty line kept") << R"(printf 'one\n\ntwo\n')" << QStringList{"one", "", "two"};
    // A line ends at the line feed alone, so a carriage return before it remains part of the
    // entry.
    QTest::addRow("carriage return kept") << R"(printf 'one\r\ntwo\r\n')" << QStringList{"one\r", "two\r"};
    QTest::addRow("last line without line feed") << R"(printf 'a\nb')" << QStringList{"a", "b"};
    QTest::addRow("only a partial line") << R"(printf 'x\r')" << QStringList{"x\r"};
    // The pauses let "hel", "lo\nwor" and "ld\n" arrive as separate pieces. Both words come out
    // whole only if an unfinished line is kept until its rest is there.
    QTest::addRow("line split across writes")
        << R"(printf 'hel'; sleep 0.2; printf 'lo\nwor'; sleep 0.2; printf 'ld\n')" << QStringList{"hello", "world"};
    // The order matters as much as the text: "err" has to stay between the two lines of standard
    // output.
    QTest::addRow("standard error merged") << "echo out; echo err >&2; echo out2" << QStringList{"out", "err", "out2"};
    QTest::addRow("non-ASCII") << "echo 'Café → …'" << QStringList{"Café → …"};
    // Silence gives no entry at all, not one empty line.
    QTest::addRow("no output") << "true" << QStringList();
}

void TestPrivilegedRunner::outputLines()
{
    QFETCH(QString, script);
    QFETCH(QStringList, entries);
    const Result<> result = run(script);
    QVERIFY2(result.outcome() == Outcome::Succeeded, qPrintable(result.error()));
    QCOMPARE(log, entries);
}

// The script waits until the test has seen "a" in the log; a loop that logged only at the end would never let it
// print "b".
void TestPrivilegedRunner::outputIsLoggedWhileTheScriptRuns()
{
    const QString seen = sandbox->privatePath(QStringLiteral("/tmp/seen-a"));
    const LogSink sink = [this, seen](const QString &line) {
        log << line;
        if (line == QLatin1String("a"))
            writeFile(seen, QByteArray());
    };
    const QString script = QStringLiteral("printf 'a\\n'\n"
                                          "for i in $(seq 600); do [ -e /tmp/seen-a ] && break; sleep 0.05; done\n"
                                          "if [ -e /tmp/seen-a ]; then printf b; else printf 'a came too late'; fi\n");
    QCOMPARE(PrivilegedRunner(sink, tag).run(QStringLiteral("lumivane-test-helper"), script).outcome(),
             Outcome::Succeeded);
    QCOMPARE(log, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// /usr/bin/pkexec that answers 127 at once, as the real one does with no authentication agent or no permission.
void TestPrivilegedRunner::missingPkexec()
{
    const QString emptyFolder = sandbox->workPath(QStringLiteral("no-programs"));
    QVERIFY(QDir().mkpath(emptyFolder));
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyFolder));
    const Result<> result = run(QStringLiteral("echo never"));
    qputenv("PATH", previousPath);

    QCOMPARE(result.outcome(), Outcome::Failed);
    QVERIFY2(result.error().startsWith(QStringLiteral("Not authorized: ")), qPrintable(result.error()));
    QCOMPARE(log.constLast(), QStringLiteral("ERROR: ") + result.error());
    QCOMPARE(sandbox->toolsCalled(), QStringList());
    QVERIFY(temporaryFolderIsEmpty());
}

// Whatever exit code a killed child reports, it did not run the script to its end, nor was it a cancel.
void TestPrivilegedRunner::pkexecKilledBySignal()
{
    const QString programs = sandbox->workPath(QStringLiteral("killed-bin"));
    QVERIFY(QDir().mkpath(programs));
    QVERIFY(writeFile(programs + QStringLiteral("/pkexec"), "#!/bin/bash\necho 'about to die'\nkill -KILL $$\n"));
    QVERIFY(QFile::setPermissions(programs + QStringLiteral("/pkexec"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(programs) + ':' + previousPath);
    const Result<> result = run(QStringLiteral("echo never"));
    qputenv("PATH", previousPath);

    QCOMPARE(result.outcome(), Outcome::Failed);
    QCOMPARE(result.error(), QStringLiteral("Installer script was killed by signal 9."));
    QCOMPARE(log, (QStringList{QStringLiteral("about to die"), QStringLiteral("ERROR: ") + result.error()}));
    QVERIFY(temporaryFolderIsEmpty());
}

void TestPrivilegedRunner::cancelWhileTheScriptRuns_data()
{
    QTest::addColumn<bool>("signalReachesTheScript");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("expectedLog");
    // The script's trap prints the second line and exits with 143, the usual 128 + 15 for SIGTERM.
    // No "exited with code 143" line is expected, because this end counts as a cancellation.
    QTest::addRow("script stopped by the signal")
        << true << Outcome::Cancelled << QStringList{"[tag] working", "[tag] ERROR: Interrupted."};
    // As root's script is once the password was given: it goes on, and here fails on its own.
    QTest::addRow("script beyond the signal's reach fails")
        << false << Outcome::Failed
        << QStringList{"[tag] working", "[tag] ERROR: no room", "ERROR: Installer script exited with code 4."};
}

// Cancel pressed while the script runs: a cancellation only where it stopped the script.
void TestPrivilegedRunner::cancelWhileTheScriptRuns()
{
    QFETCH(bool, signalReachesTheScript);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, expectedLog);
    // A pkexec that runs its request as this user, ignoring SIGTERM where root's would be out of reach; an ignored
    // signal stays ignored in the script it starts.
    const QString programs = sandbox->workPath(QStringLiteral("running-bin"));
    QVERIFY(QDir().mkpath(programs));
    QVERIFY(writeFile(programs + QStringLiteral("/pkexec"), signalReachesTheScript
                                                                ? "#!/bin/bash\nexec \"$@\"\n"
                                                                : "#!/bin/bash\ntrap '' TERM\nexec \"$@\"\n"));
    QVERIFY(QFile::setPermissions(programs + QStringLiteral("/pkexec"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(programs) + ':' + previousPath);
    CancellationToken cancellation;
    // Cancel is pressed as the script's first line arrives.
    const PrivilegedRunner runner(
        [&](const QString &line) {
            log << line;
            if (line == QLatin1String("[tag] working"))
                cancellation.cancel();
        },
        tag, cancellation);
    const Result<> result =
        runner.run(QStringLiteral("lumivane-test-helper"),
                   QStringLiteral("trap 'echo \"[tag] ERROR: Interrupted.\"; exit 143' TERM; echo '[tag] working'; "
                                  "for i in 1 2 3 4 5 6 7 8 9 10; do sleep 0.2; done; echo '[tag] ERROR: no room'; "
                                  "exit 4"));
    qputenv("PATH", previousPath);

    QCOMPARE(result.outcome(), outcome);
    QCOMPARE(log, expectedLog);
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestPrivilegedRunner)
#include "tst_privilegedrunner.moc"

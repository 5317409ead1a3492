// SPDX-License-Identifier: GPL-3.0-or-later
// "lumivane-cli restore" run whole inside the install sandbox, with its settings in a home folder there.
#include "support/installsandbox.h"
#include "support/testtheme.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

const QString configuration = QStringLiteral("/etc/plymouth/plymouthd.conf");
// A successful restore changes the Theme line and keeps the other two; after a failure the file
// must still equal this byte for byte.
const QByteArray ourThemeConfigured = "[Daemon]\nTheme=my-theme\nShowDelay=0\n";
// Inside the sandbox the program runs as root in a home folder of its own, so its settings land there.
const QString home = QStringLiteral("/tmp/cli-home");

// The exit code stays -1 when the run printed no exit marker, which matches none of the codes the
// tests expect.
struct CliRun
{
    int exitCode = -1;
    QString standardOutput;
    QStringList standardErrorLines;
};

} // namespace

// Each test, and each data row, gets a sandbox of its own: init() builds it with our theme
// configured, the test may record a previous theme, runCli() runs the program, and the test then
// reads the configuration and the tool calls back from the sandbox.
class TestCliRestore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void restoresTheRecordedTheme();
    void failures_data();
    void failures();
    void help();

private:
    CliRun runCli(const QStringList &arguments) const;
    bool record(const QByteArray &theme) const;

    QStringList systemBefore;
    // Held by pointer so that cleanup() can destroy it before it looks at the real system again.
    std::unique_ptr<InstallSandbox> sandbox;
};

void TestCliRestore::initTestCase()
{
    // Taken before any sandbox exists; cleanup() compares against it after each test to show that
    // nothing leaked out to the real system.
    systemBefore = InstallSandbox::systemFingerprint();
    if (InstallSandbox::systemTool(QStringLiteral("plymouth-set-default-theme")).isEmpty())
        QSKIP("plymouth-set-default-theme is not installed (Debian package plymouth)");
}

void TestCliRestore::init()
{
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    QVERIFY2(sandbox->create(&error), qPrintable(error));
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    // The theme that a restore can go back to. "gone-theme" in the failure rows is deliberately
    // not written here.
    QVERIFY(writeTestTheme(sandbox->privatePath(QStringLiteral("/usr/share/plymouth/themes/previous-one")),
                           QStringLiteral("previous-one")));
    QVERIFY(sandbox->writePrivateFile(configuration, ourThemeConfigured));
}

void TestCliRestore::cleanup()
{
    // The sandbox goes first, so the comparison also covers what taking it down does.
    sandbox.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

CliRun TestCliRestore::runCli(const QStringList &arguments) const
{
    // runInside tells success from failure only; the exit code goes to standard output after the program's own.
    QProcessEnvironment environment;
    // Has to be the folder record() writes under, or the program would not find the recorded
    // theme.
    environment.insert(QStringLiteral("HOME"), home);
    QString output;
    QString errors;
    // With bash -c the first word after the script becomes $0 and the others "$@", so the
    // program's path and arguments arrive as they are, without being split or expanded again.
    sandbox->runInside(QStringLiteral("bash"),
                       QStringList{QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\"; echo \"exit $?\""),
                                   QStringLiteral(LUMIVANE_CLI_PATH)} +
                           arguments,
                       &output, &errors, environment);
    CliRun run;
    // The last match is the shell's own line, even if the program printed "exit " too. From "exit
    // 4\n" the text after the five characters trims to 4.
    const qsizetype marker = output.lastIndexOf(QStringLiteral("exit "));
    if (marker < 0)
        return run;
    run.exitCode = output.mid(marker + 5).trimmed().toInt();
    // Cut at the marker, so a program that printed nothing gives an empty string.
    run.standardOutput = output.left(marker);
    // Without the empty parts, last() is the program's final message and not what follows its
    // closing newline.
    run.standardErrorLines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

// The record as the window or an earlier "lumivane-cli install" leaves it, in the one store they share.
bool TestCliRestore::record(const QByteArray &theme) const
{
    return sandbox->writePrivateFile(home + QStringLiteral("/.config/lumivane/lumivane.conf"),
                                     "[restore]\npreviousTheme=" + theme + "\n");
}

void TestCliRestore::restoresTheRecordedTheme()
{
    QVERIFY(record("previous-one"));
    const CliRun run = runCli({QStringLiteral("restore")});
    QCOMPARE(run.exitCode, 0);
    // Progress goes to standard error; standard output stays empty.
    QCOMPARE(run.standardOutput, QString());
    QCOMPARE(run.standardErrorLines.first(), QStringLiteral("Restoring the previous boot splash: previous-one"));
    QCOMPARE(run.standardErrorLines.last(), QStringLiteral("[install] Restore finished successfully."));
    QCOMPARE(sandbox->readPrivateFile(configuration), QByteArray("[Daemon]\nTheme=previous-one\nShowDelay=0\n"));
    const QList<StubCall> calls = sandbox->calls();
    // Compared before the arguments below: a mismatch ends the test here, so calls.at(1) exists
    // and is the update-initramfs call.
    QCOMPARE(sandbox->toolsCalled(), (QStringList{QStringLiteral("pkexec"), QStringLiteral("update-initramfs")}));
    QCOMPARE(calls.at(1).arguments, QStringList{QStringLiteral("-u")});
}

void TestCliRestore::failures_data()
{
    QTest::addColumn<QByteArray>("recorded");
    // -1 leaves the exit code of pkexec unset; any other value is what pkexec is made to return.
    QTest::addColumn<int>("pkexecExitCode");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("pkexecStarted");

    const QStringList restore{QStringLiteral("restore")};
    // A null QByteArray means that no settings file is written at all.
    QTest::addRow("nothing recorded") << QByteArray() << -1 << restore << 1
                                      << "ERROR: No previous boot splash is recorded." << false;
    // A record that looks like an option must count as no record, before pkexec is started.
    QTest::addRow("unsafe record") << QByteArray("--reset") << -1 << restore << 1
                                   << "ERROR: No previous boot splash is recorded." << false;
    // Not a failure: the user chose not to give the password, and the exit status says so.
    QTest::addRow("password prompt dismissed")
        << QByteArray("previous-one") << 126 << restore << 4 << "Restore cancelled." << true;
    // Here pkexec does run the script, and the script itself fails because the theme's folder is
    // missing.
    QTest::addRow("theme no longer installed")
        << QByteArray("gone-theme") << -1 << restore << 1 << "ERROR: Installer script exited with code 1." << true;
    // A usable theme is recorded, so the extra argument alone is what stops the run. Usage errors
    // exit with 2, and their rows leave lastLine empty because it is not compared.
    QTest::addRow("unexpected argument") << QByteArray("previous-one") << -1
                                         << QStringList{QStringLiteral("restore"), QStringLiteral("spinner")} << 2
                                         << QString() << false;
    QTest::addRow("unknown option") << QByteArray("previous-one") << -1
                                    << QStringList{QStringLiteral("restore"), QStringLiteral("--theme=spinner")} << 2
                                    << QString() << false;
}

void TestCliRestore::failures()
{
    QFETCH(QByteArray, recorded);
    QFETCH(int, pkexecExitCode);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, lastLine);
    QFETCH(bool, pkexecStarted);
    // Tests for null, not empty, to tell "no record" from a recorded value.
    if (!recorded.isNull())
        QVERIFY(record(recorded));
    if (pkexecExitCode >= 0)
        sandbox->setPkexecExitCode(pkexecExitCode);

    const CliRun run = runCli(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.standardOutput, QString());
    QVERIFY(!run.standardErrorLines.isEmpty());
    // For a usage error the usage line may stand anywhere in standard error; for the other
    // failures the last line has to match exactly.
    if (exitCode == 2)
        QVERIFY2(run.standardErrorLines.contains(QStringLiteral("Usage: lumivane-cli restore [options]")),
                 qPrintable(run.standardErrorLines.join(QLatin1Char('\n'))));
    else
        QCOMPARE(run.standardErrorLines.last(), lastLine);
    // Even where pkexec was started, update-initramfs must not have been: a failed restore
    // rebuilds nothing.
    QCOMPARE(sandbox->toolsCalled(), pkexecStarted ? QStringList{QStringLiteral("pkexec")} : QStringList());
    QCOMPARE(sandbox->readPrivateFile(configuration), ourThemeConfigured);
}

void TestCliRestore::help()
{
    const CliRun run = runCli({QStringLiteral("restore"), QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    // Help that was asked for goes to standard output with exit code 0, unlike the usage text of
    // an error.
    QVERIFY2(run.standardOutput.startsWith(QStringLiteral("Usage: lumivane-cli restore [options]\n")),
             qPrintable(run.standardOutput));
    // Asking for help must not start any tool, pkexec included.
    QCOMPARE(sandbox->calls(), QList<StubCall>());

    const CliRun overview = runCli({QStringLiteral("--help")});
    QCOMPARE(overview.exitCode, 0);
    // The spaces on both sides match the command's entry in the indented list, not the word inside
    // a sentence.
    QVERIFY2(overview.standardOutput.contains(QStringLiteral("  restore ")), qPrintable(overview.standardOutput));
}

QTEST_GUILESS_MAIN(TestCliRestore)
#include "tst_clirestore.moc"

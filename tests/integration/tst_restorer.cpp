// SPDX-License-Identifier: GPL-3.0-or-later
// Restoring the previous boot splash with the real restore script, real bash, sed and plymouth-set-default-theme,
// run as root inside the install sandbox; only pkexec and the initramfs tools are stand-ins.
#include "support/installsandbox.h"
#include "support/sandboxclient.h"
#include "support/testtheme.h"
#include "system/previoustheme.h"
#include "system/restorer.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A path as the script sees it inside the sandbox. The tests reach it through writePrivateFile(),
// readPrivateFile() or privatePath(), not by opening it directly.
const QString configuration = QStringLiteral("/etc/plymouth/plymouthd.conf");
// This and the next constant differ in the Theme line alone. ShowDelay=0 is there so that a
// comparison of the whole file also shows whether an edit left the other keys alone.
const QByteArray ourThemeConfigured = "[Daemon]\nTheme=my-theme\nShowDelay=0\n";
const QByteArray previousConfigured = "[Daemon]\nTheme=previous-one\nShowDelay=0\n";

// Gives the folder as seen inside the sandbox; wrap it in privatePath() before touching files from
// the test process.
QString themeFolder(const QString &slug)
{
    return QStringLiteral("/usr/share/plymouth/themes/") + slug;
}

} // namespace

class TestRestorer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void recordedThemeIsSetAgain_data();
    void recordedThemeIsSetAgain();
    void withoutPlymouthSetDefaultTheme_data();
    void withoutPlymouthSetDefaultTheme();
    void missingThemeChangesNothing();
    void dismissedPromptChangesNothing();
    void nothingRecordedStartsNothing();
    void installRecordsAndRestoreGoesBack();

private:
    // Appends to log without clearing it, so a test that called this twice would see the lines of
    // both runs. A false return covers failure and cancellation alike; result keeps the outcome
    // that tells them apart, and error is empty after a cancellation.
    bool restore(QString *error = nullptr)
    {
        result = restorePreviousTheme([this](const QString &line) { log << line; });
        if (error)
            *error = result.error();
        return result.succeeded();
    }
    // Runs the restore script for "previous-one" in the sandbox, with or without plymouth-set-default-theme found.
    bool runRestoreScript(bool withTool, QString *output);

    QStringList systemBefore;
    QTemporaryDir settingsRoot;
    // Numbers the settings folders, so that runs sharing settingsRoot do not share settings.
    int settingsCount = 0;
    // Held by pointer so that init() can build a new sandbox for each run and cleanup() can
    // destroy it at a chosen moment.
    std::unique_ptr<InstallSandbox> sandbox;
    QStringList log;
    Result<> result;
};

void TestRestorer::initTestCase()
{
    // Taken before the first sandbox exists, because cleanup() compares every later state of the
    // machine with this one.
    systemBefore = InstallSandbox::systemFingerprint();
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsRoot.isValid());
    // A skip here skips all the test functions, since Qt Test runs none of them after
    // initTestCase() has skipped.
    if (InstallSandbox::systemTool(QStringLiteral("plymouth-set-default-theme")).isEmpty())
        QSKIP("plymouth-set-default-theme is not installed (Debian package plymouth)");
}

// Qt Test calls this before each data row, not just once per function, so rows cannot lean on what
// an earlier row left behind.
void TestRestorer::init()
{
    // The counter goes up first: the first run gets folder "1", the second "2".
    const QString settingsDir = settingsRoot.filePath(QString::number(++settingsCount));
    QVERIFY(QDir().mkpath(settingsDir));
    // Affects only QSettings objects created after this call, so it has to come before the test
    // body stores or reads anything.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    log.clear();

    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    QVERIFY2(sandbox->create(&error), qPrintable(error));
    // The theme to go back to, installed in the sandbox's themes folder as a package would have put it there.
    QVERIFY(writeTestTheme(sandbox->privatePath(themeFolder(QStringLiteral("previous-one"))),
                           QStringLiteral("previous-one")));
    // The starting point is our theme in use. A restore must then change the file to
    // previousConfigured, and a refused one must leave exactly these bytes.
    QVERIFY(sandbox->writePrivateFile(configuration, ourThemeConfigured));
}

void TestRestorer::cleanup()
{
    // The sandbox goes first, so that the fingerprint below also covers whatever taking it down
    // does to the machine.
    sandbox.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

void TestRestorer::recordedThemeIsSetAgain_data()
{
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<StubCall>>("rebuilds");

    const QString finished = QStringLiteral("[install] Restore finished successfully.");

    // Both tools are present but a single call is expected: update-initramfs is preferred and
    // dracut must not run as well.
    QTest::addRow("update-initramfs") << QStringList{"update-initramfs", "dracut"}
                                      << QStringList{"[install] Using update-initramfs -u", finished}
                                      << QList<StubCall>{{"update-initramfs", {"-u"}}};
    QTest::addRow("dracut") << QStringList{"dracut"} << QStringList{"[install] Using dracut -f", finished}
                            << QList<StubCall>{{"dracut", {"-f"}}};
    // This tool is given its output file and kernel by name: for a running kernel 6.1.0 the call
    // is "mkinitramfs -o /boot/initrd.img-6.1.0 6.1.0".
    QTest::addRow("mkinitramfs for the running kernel")
        << QStringList{"mkinitramfs"}
        << QStringList{"[install] Using mkinitramfs (kernel=" + QSysInfo::kernelVersion() + ")", finished}
        << QList<StubCall>{
               {"mkinitramfs", {"-o", "/boot/initrd.img-" + QSysInfo::kernelVersion(), QSysInfo::kernelVersion()}}};
    // Selected again, yet the initramfs still shows the splash it has: said so, and never "finished successfully".
    QTest::addRow("no initramfs tool")
        << QStringList()
        << QStringList{"[install] WARNING: No initramfs tool found; please rebuild initramfs manually.",
                       "[install] The previous theme is selected again, but it may not show at the next boot until "
                       "this is done:",
                       "[install] Still to do: the initramfs was not rebuilt, so it still shows the earlier splash: "
                       "rebuild it with your distribution's initramfs tool"}
        << QList<StubCall>();
}

void TestRestorer::recordedThemeIsSetAgain()
{
    QFETCH(QStringList, tools);
    QFETCH(QStringList, lines);
    QFETCH(QList<StubCall>, rebuilds);
    for (const QString &tool : tools)
        QVERIFY(sandbox->addTool(tool));
    QVERIFY(storePreviousTheme(QStringLiteral("previous-one")));

    QString error;
    // This must succeed in the row without an initramfs tool too: the theme is selected, and the
    // missing rebuild is reported as still to do, not as an error.
    QVERIFY2(restore(&error), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(error, QString());
    // The first line comes from the program; those marked [install] are the script's own output
    // passed on.
    const QStringList expected =
        QStringList{
            QStringLiteral("Restoring the previous boot splash: previous-one"),
            QStringLiteral("[install] Restoring previous theme: previous-one"),
            QStringLiteral("[install] Selecting default Plymouth theme…"),
            QStringLiteral("[install] Rebuilding initramfs…"),
        } +
        lines;
    QCOMPARE(log, expected);
    // Ties the result to the log: no entries in the three rows with a tool, one in the row
    // without.
    QCOMPARE(result.stillToDo().size(), lines.filter(QStringLiteral("Still to do: ")).size());
    QCOMPARE(sandbox->readPrivateFile(configuration), previousConfigured);

    QList<StubCall> calls = sandbox->calls();
    // takeFirst() needs a list that is not empty, so this check has to stay ahead of it.
    QVERIFY(!calls.isEmpty());
    QCOMPARE(calls.takeFirst().tool, QStringLiteral("pkexec"));
    // With pkexec taken off the front, the rest must match in tool, arguments and number, so a
    // second rebuild would fail here.
    QCOMPARE(calls, rebuilds);
    // Restoring does not use up the record; the same theme can be restored again.
    QCOMPARE(recordedPreviousTheme(), QStringLiteral("previous-one"));
}

// Runs without pkexec, so no pkexec call shows up in the sandbox's record. What the script writes
// to its error stream is only printed for the reader; the return value alone tells whether it
// succeeded.
bool TestRestorer::runRestoreScript(bool withTool, QString *output)
{
    if (!sandbox->writePrivateFile(QStringLiteral("/tmp/restore.sh"), BootSplashScript::text().toUtf8()))
        return false;
    // The script searches the system's folders only: the tool is taken out of them.
    sandbox->hideSystemTools(withTool ? QStringList() : QStringList{QStringLiteral("plymouth-set-default-theme")});
    QString errors;
    const bool ok = sandbox->runInside(QStringLiteral("bash"),
                                       {QStringLiteral("/tmp/restore.sh"), QStringLiteral("restore"),
                                        QStringLiteral("previous-one")},
                                       output, &errors);
    // Hiding is a state of the sandbox that outlasts the run, so it is undone before returning,
    // whether the script succeeded or not.
    sandbox->hideSystemTools({});
    if (!errors.isEmpty())
        qInfo("%s", qPrintable(errors));
    return ok;
}

void TestRestorer::withoutPlymouthSetDefaultTheme_data()
{
    // A null "before" means that no file exists at all, which differs from an empty file.
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");

    // The section header and key are commented out here, so they do not count: a new section is
    // expected at the end, with the stock text kept above it.
    const QByteArray stock = "# Administrator customizations go in this file\n#[Daemon]\n#Theme=emerald\n";
    QTest::addRow("no file") << QByteArray() << QByteArray("[Daemon]\nTheme=previous-one\n");
    QTest::addRow("Debian's stock file") << stock << stock + "[Daemon]\nTheme=previous-one\n";
    QTest::addRow("our theme set") << ourThemeConfigured << previousConfigured;
    // The new key belongs directly below the section header, ahead of the keys already there.
    QTest::addRow("section without a theme")
        << QByteArray("[Daemon]\nShowDelay=0\n") << QByteArray("[Daemon]\nTheme=previous-one\nShowDelay=0\n");
    // The old key is recognised despite the spaces around "=". Its replacement moves up from the
    // last line to just below [Daemon], and [Other] stays as it was.
    QTest::addRow("spaced key and another section")
        << QByteArray("[Other]\nKey=1\n[Daemon]\nShowDelay=0\nTheme = my-theme\n")
        << QByteArray("[Other]\nKey=1\n[Daemon]\nTheme=previous-one\nShowDelay=0\n");
}

// The hand-made edit of plymouthd.conf gives what plymouth-set-default-theme itself writes.
void TestRestorer::withoutPlymouthSetDefaultTheme()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    const QString file = sandbox->privatePath(configuration);

    // Both passes are held to the same "after", first with the tool hidden and then with the real
    // one, which is how the script's own edit is measured against the tool.
    for (const bool withTool : {false, true}) {
        // Clears the file that init() or the previous pass wrote; otherwise the "no file" row
        // would start with one.
        QFile::remove(file);
        if (!before.isNull())
            QVERIFY(sandbox->writePrivateFile(configuration, before));
        QString output;
        QVERIFY2(runRestoreScript(withTool, &output), qPrintable(output));
        const QString fallbackLine = QStringLiteral("[install] plymouth-set-default-theme not found; writing "
                                                    "Theme=previous-one into /etc/plymouth/plymouthd.conf");
        // Shows that the intended branch ran: the line must appear in the first pass and be absent
        // from the second.
        QCOMPARE(output.contains(fallbackLine), !withTool);
        QVERIFY(output.endsWith(QStringLiteral("[install] Restore finished successfully.\n")));
        QCOMPARE(sandbox->readPrivateFile(configuration), after);
    }
    // One rebuild for each pass.
    QCOMPARE(sandbox->toolsCalled(),
             (QStringList{QStringLiteral("update-initramfs"), QStringLiteral("update-initramfs")}));
}

// Selecting a theme that is gone would leave the next boot with the text splash; nothing is changed instead.
void TestRestorer::missingThemeChangesNothing()
{
    // The tool is available so that a rebuild, if the script got that far, would show up among the
    // calls checked at the end.
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(storePreviousTheme(QStringLiteral("gone-theme")));

    QString error;
    QVERIFY(!restore(&error));
    QCOMPARE(error, QStringLiteral("Installer script exited with code 1."));
    QVERIFY2(log.contains(QStringLiteral(
                 "[install] ERROR: /usr/share/plymouth/themes/gone-theme/gone-theme.plymouth not found")),
             qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(log.last(), QStringLiteral("ERROR: Installer script exited with code 1."));
    QCOMPARE(sandbox->readPrivateFile(configuration), ourThemeConfigured);
    // pkexec alone was called: the script did start, and it stopped before rebuilding.
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
}

void TestRestorer::dismissedPromptChangesNothing()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(storePreviousTheme(QStringLiteral("previous-one")));
    // 126 is the status pkexec itself returns when the user dismisses the authentication dialog.
    sandbox->setPkexecExitCode(126);

    QString error;
    QVERIFY(!restore(&error));
    // A cancellation is neither success nor error: restore() returns false, yet the error text
    // stays empty.
    QCOMPARE(result.outcome(), Outcome::Cancelled);
    QCOMPARE(error, QString());
    // No [install] line appears, so the script never got to speak.
    QCOMPARE(log, (QStringList{QStringLiteral("Restoring the previous boot splash: previous-one"),
                               QStringLiteral("Restore cancelled.")}));
    QCOMPARE(sandbox->readPrivateFile(configuration), ourThemeConfigured);
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
    QCOMPARE(recordedPreviousTheme(), QStringLiteral("previous-one"));
}

void TestRestorer::nothingRecordedStartsNothing()
{
    QString error;
    QVERIFY(!restore(&error));
    QCOMPARE(error, QStringLiteral("No previous boot splash is recorded."));
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: No previous boot splash is recorded.")});
    // Not even pkexec is called, so a user with nothing to restore is not asked for a password.
    QCOMPARE(sandbox->calls(), QList<StubCall>());
}

// The whole way, as a user goes it: install (which records the splash in use, as the sandbox's own
// plymouth-set-default-theme reports it), install again, then restore.
void TestRestorer::installRecordsAndRestoreGoesBack()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/default/grub"), "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n"));
    // Replaces the configuration from init(), so that previous-one is the splash in use when the
    // first installation looks.
    QVERIFY(sandbox->writePrivateFile(configuration, previousConfigured));
    const QString theme = sandbox->workPath(QStringLiteral("out/my-theme"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("my-theme")));
    const QStringList install = {QStringLiteral("install"), QStringLiteral("My Theme"), theme};

    QString output;
    QVERIFY2(runSandboxClient(*sandbox, install, &output), qPrintable(output));
    // The leading line break makes sure that the message starts a line of its own.
    QVERIFY2(output.contains(QStringLiteral("\nRecorded the boot splash that was in use, to restore it later: "
                                            "previous-one\n")),
             qPrintable(output));
    QCOMPARE(sandbox->readPrivateFile(configuration), ourThemeConfigured);

    // The second installation finds my-theme in use. Recording that would overwrite previous-one
    // and leave the restore below with nowhere to go back to.
    QVERIFY2(runSandboxClient(*sandbox, install, &output), qPrintable(output));
    QVERIFY2(output.contains(
                 QStringLiteral("\nThe boot splash in use now is my-theme itself; the recorded previous one stays.\n")),
             qPrintable(output));
    QVERIFY(runSandboxClient(*sandbox, {QStringLiteral("recorded")}, &output));
    QCOMPARE(output, QStringLiteral("previous-one\n"));

    QVERIFY2(runSandboxClient(*sandbox, {QStringLiteral("restore")}, &output), qPrintable(output));
    QVERIFY(output.endsWith(QStringLiteral("\n[install] Restore finished successfully.\n")));
    QCOMPARE(sandbox->readPrivateFile(configuration), previousConfigured);
    // Three calls for each installation and two for the restore, eight in all: going back rebuilds
    // the initramfs but leaves GRUB alone, and asking for the recorded theme needs no pkexec.
    QCOMPARE(sandbox->toolsCalled(),
             (QStringList{QStringLiteral("pkexec"), QStringLiteral("update-initramfs"), QStringLiteral("update-grub"),
                          QStringLiteral("pkexec"), QStringLiteral("update-initramfs"), QStringLiteral("update-grub"),
                          QStringLiteral("pkexec"), QStringLiteral("update-initramfs")}));
    // The installed theme stays installed; only the choice goes back.
    QVERIFY(QFileInfo::exists(
        sandbox->privatePath(themeFolder(QStringLiteral("my-theme")) + QStringLiteral("/my-theme.plymouth"))));
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestRestorer)
#include "tst_restorer.moc"

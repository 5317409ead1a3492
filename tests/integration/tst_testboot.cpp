// SPDX-License-Identifier: GPL-3.0-or-later
// Test Boot as users run it, before anything is installed: the real root script builds the initramfs as root in a
// read-only view of this machine (a pkexec stand-in), the theme its boot splash; the machine boots it in QEMU, here
// watched through QEMU's monitor in place of the user's window. Nothing of this machine changes, and nothing of the
// test boot is left behind.
#include "base/processrunner.h"
#include "bootcheck/testbootimage.h"
#include "bootcheck/testboottools.h"
#include "support/bootscreen.h"
#include "support/installsandbox.h"
#include "support/qemumachine.h"
#include "support/testtheme.h"
#include "tasks/testboottask.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace BootScreen;

namespace {

// Why the root script cannot build an image here as root through the pkexec stand-in; empty when it can.
QString cannotBuildAsRoot(const TestBootTools &tools)
{
    if (geteuid() != 0)
        return QStringLiteral("the pkexec stand-in makes a request root only when the test runs as root");
    // Building needs a kernel and mkinitramfs but no QEMU, so the tests that call this can run
    // where canBoot() is false. They take an empty string as leave to go on.
    if (!tools.kernel.isValid() || tools.mkinitramfs.isEmpty())
        return tools.missingHint();
    return QString();
}

// The root script as a file of the caller's, and a theme "aurora" beside it.
bool writeScriptAndTheme(const QString &script, const QString &theme)
{
    QFile scriptFile(script);
    const QByteArray text = TestBootScript::text().toUtf8();
    // The theme is written only once the whole script has been accepted. scriptFile is still open
    // at that point; its destructor flushes and closes it on return, so a caller may run the
    // script as soon as this function is back.
    return scriptFile.open(QIODevice::WriteOnly) && scriptFile.write(text) == text.size() &&
           writeTestTheme(theme, QStringLiteral("aurora"));
}

} // namespace

// Qt Test runs the private slots in the order declared here, in one process, so PATH and other
// environment changes outlive a test unless it undoes them. Tests that replace PATH therefore
// restore it before their first check of the outcome: a failed QVERIFY returns from the slot at
// once and would skip the restoring.
class TestBootTest : public QObject
{
    Q_OBJECT

private slots:
    void saysWhatIsMissing();
    void dismissedPasswordPromptCancels();
    void bootsTheThemeWithoutInstallingIt();
    // Qt Test pairs this slot with the test of the same name by the _data suffix and runs that
    // test once for each row.
    void rootReadsOnlyWhatItsUserMay_data();
    void rootReadsOnlyWhatItsUserMay();
    void writesNothingThroughLinksOfEtc();

private:
    // Shared by the tests that go through runTestBoot(), which keep apart by using different names
    // inside it. The two tests that call the root script directly make folders of their own,
    // because they give the whole folder to another user.
    QTemporaryDir scratch;
};

// Only the boot step is replaced here; the root script and the clean-up around it are the real
// ones. The replacement reports success when a screenshot shows the password prompt, so a
// successful result means the splash was really drawn.
void TestBootTest::bootsTheThemeWithoutInstallingIt()
{
    if (geteuid() != 0)
        QSKIP("Building an initramfs needs root; the pkexec stand-in runs requests as root only for a root test");
    const TestBootTools tools = TestBootTools::find();
    if (!tools.canBoot())
        QSKIP(qPrintable(tools.missingHint()));
    if (!tools.canUseTestDisk())
        QSKIP("No encrypted test disk here (cryptsetup-bin, cryptsetup-initramfs)");
    // The skips above come before anything is created or any variable is set, so a skipped run has
    // nothing to undo.
    QVERIFY(scratch.isValid());
    QString error;
    const QString themeFolder = generateTheme(scratch.path(), &error);
    QVERIFY2(!themeFolder.isEmpty(), qPrintable(error));

    // The pkexec stand-in runs the request as root where the whole machine is read-only but the temporary folder.
    const QString bin = scratch.filePath(QStringLiteral("bin"));
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(temporary));
    QVERIFY(QFile::link(QStringLiteral(LUMIVANE_READONLY_PKEXEC), QDir(bin).filePath(QStringLiteral("pkexec"))));
    // Both values are kept for restoring. From the first qputenv() to the restoring after
    // runTestBoot() there is no QVERIFY, which could return early with the changed environment
    // still set.
    const QByteArray path = qgetenv("PATH");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("PATH", bin.toUtf8() + ':' + path);
    qputenv("TMPDIR", temporary.toUtf8());
    qputenv("LUMIVANE_PKEXEC_WRITABLE", temporary.toUtf8());
    const QStringList machineBefore = InstallSandbox::systemFingerprint();

    // Guards the list in case the sink is called from another thread. The checks read it without
    // the lock, after runTestBoot() has returned.
    QMutex linesLock;
    QStringList lines;
    const LogSink log = [&](const LogLine &line) {
        QMutexLocker locker(&linesLock);
        lines << line.toString();
    };
    // These carry what the boot step saw out to the checks below. They are filled inside the step
    // because the files are gone once runTestBoot() returns.
    VirtualMachine booted;
    QStringList madeWhileBooting;
    QString watchError;
    TestBootSteps steps;
    steps.boot = [&](const LogSink &, const VirtualMachine &machine, const CancellationToken &) -> Result<> {
        booted = machine;
        // Lists the folder the initramfs lies in while it still exists. QDir sorts by name unless
        // told otherwise, so the result can be compared with a fixed list.
        madeWhileBooting = QDir(QFileInfo(machine.initramfs).path()).entryList(QDir::Files);
        QemuMachine vm;
        if (!vm.start(machine, &watchError))
            return Result<>::failure(watchError);
        const QSize screen = machine.screen;
        // Where the prompt should be follows from the machine's screen size and the size of the
        // theme's own entry.png, so the test needs no fixed coordinates.
        const QRect box = passwordBox(screen, QImage(QDir(themeFolder).filePath(QStringLiteral("entry.png"))).size());
        QElapsedTimer timer;
        timer.start();
        QImage shot;
        // Gives the guest up to 240 seconds, but stops early if the machine exits. Either way out
        // of the loop is a failure, since success returns from inside it.
        while (timer.elapsed() < 240000 && vm.isRunning()) {
            shot = vm.screenshot();
            // A null picture means this attempt gave no screenshot; it counts as "not yet" and the
            // loop tries again.
            if (!shot.isNull() && promptShows(shot, box, 0))
                return Result<>::success();
            // qWait() keeps handling events during the half second between two screenshots, which
            // a plain sleep would not.
            QTest::qWait(500);
        }
        // The reason is also kept in watchError, because the check after the run prints that
        // variable and the log lines, not the error inside the result.
        watchError = QStringLiteral("No splash with its password prompt after %1 s").arg(vm.uptime());
        return Result<>::failure(watchError);
    };
    // withTestDisk keeps its default here, unlike in dismissedPasswordPromptCancels(); the later
    // check that the machine has a disk depends on that.
    TestBootRequest request;
    request.themeFolder = themeFolder;
    const Result<> result = runTestBoot(request, log, steps);

    qputenv("PATH", path);
    // qgetenv() gives an empty array both for an unset variable and for an empty one, so either
    // case ends with TMPDIR unset.
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    qunsetenv("LUMIVANE_PKEXEC_WRITABLE");

    QVERIFY2(result.succeeded(), qPrintable(watchError + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
    // Splitting at spaces asks for "splash" as a whole word; a command line holding just
    // "nosplash" would not pass.
    QVERIFY(booted.commandLine.split(QLatin1Char(' ')).contains(QStringLiteral("splash")));
    QVERIFY(booted.windowTitle.contains(QStringLiteral("close this window")));
    QVERIFY(!booted.disk.isEmpty());
    // An exact comparison: a third file beside the image and the disk, such as a forgotten
    // intermediate one, fails the test as well.
    QCOMPARE(madeWhileBooting, (QStringList{QStringLiteral("initrd.img"), QStringLiteral("test-disk.img")}));
    QVERIFY(lines.contains(QStringLiteral("Test Boot finished; its files are removed.")));
    // Everything it made is gone, and the machine is as it was: themes, Plymouth's configuration, /boot.
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(InstallSandbox::systemFingerprint(), machineBefore);
}

// The root script, as root with root's capabilities in a read-only view of this machine, asked by "nobody" for a
// folder of nobody's: what it puts into the image is what that user may read, for the plugin Lumivane's themes use.
void TestBootTest::rootReadsOnlyWhatItsUserMay_data()
{
    // The first column is a keyword that rootReadsOnlyWhatItsUserMay() compares to choose how to
    // spoil a good theme or request. A keyword that matches no branch there spoils nothing. The
    // second is the beginning of the last line the script prints, so a message may go on after it.
    QTest::addColumn<QString>("hostile");
    QTest::addColumn<QString>("expectedError");
    QTest::addRow("a file of the user's that the user may not read")
        << QStringLiteral("unreadable") << QStringLiteral("[test boot] ERROR: Cannot copy the theme folder");
    QTest::addRow("a plugin named by a path")
        << QStringLiteral("module")
        << QStringLiteral("[test boot] ERROR: The theme folder is not one Lumivane made: its descriptor does not name "
                          "the script plugin");
    QTest::addRow("a second plugin line")
        << QStringLiteral("second module")
        << QStringLiteral(
               "[test boot] ERROR: The theme folder is not one Lumivane made: its descriptor has ModuleName twice");
    // Debian's hook greps "ImageDir *= *" anywhere in the file: this line would copy /etc into the image.
    QTest::addRow("an ImageDir line behind a slash")
        << QStringLiteral("slashed image dir")
        << QStringLiteral("[test boot] ERROR: The theme folder is not one Lumivane made: its descriptor has a line "
                          "that is not KEY=VALUE: /ImageDir=etc");
    QTest::addRow("more entries than an initramfs should carry")
        << QStringLiteral("many files") << QStringLiteral("[test boot] ERROR: The theme folder holds more than 10000");
    QTest::addRow("a theme folder of another user")
        << QStringLiteral("stranger's folder")
        << QStringLiteral("[test boot] ERROR: The theme folder does not belong to the user who asked");
    // Asked by root itself, the folder is read with its owner's rights: what its owner may not read stays out.
    QTest::addRow("root asks for a folder with a file its owner may not read")
        << QStringLiteral("root asks") << QStringLiteral("[test boot] ERROR: Cannot copy the theme folder");
    QTest::addRow("a theme folder that is a link")
        << QStringLiteral("linked folder") << QStringLiteral("[test boot] ERROR: Not a theme folder");
    QTest::addRow("the kernel named ..") << QStringLiteral("kernel ..")
                                         << QStringLiteral("[test boot] ERROR: Not an installed kernel: ..");
}

// Every row starts from a good theme and changes one thing, so the refusal can be traced to that
// change. The script must then fail, end with the row's message and leave the output folder empty.
void TestBootTest::rootReadsOnlyWhatItsUserMay()
{
    QFETCH(QString, hostile);
    QFETCH(QString, expectedError);
    const TestBootTools tools = TestBootTools::find();
    const QString unable = cannotBuildAsRoot(tools);
    if (!unable.isEmpty())
        QSKIP(qPrintable(unable));

    // Serves as both user and group id: the chown argument below becomes "65534:65534".
    const int nobody = 65534;
    // QTemporaryDir creates its folder for its owner alone. The folder itself must therefore
    // change hands along with its contents, or "nobody" could not even enter it.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("lumivane-caller-XXXXXX")));
    QVERIFY(folder.isValid());
    const QString script = folder.filePath(QStringLiteral("test-boot.sh"));
    const QString theme = folder.filePath(QStringLiteral("aurora"));
    QVERIFY(writeScriptAndTheme(script, theme));
    const QString output = folder.filePath(QStringLiteral("output"));
    QVERIFY(QDir().mkpath(output));
    const QString descriptor = QDir(theme).filePath(QStringLiteral("aurora.plymouth"));
    QFile descriptorFile(descriptor);
    QVERIFY(descriptorFile.open(QIODevice::ReadOnly));
    QByteArray text = descriptorFile.readAll();
    descriptorFile.close();
    // Rows without a branch here get their descriptor back unchanged. With "second module" the
    // file holds ModuleName=script followed by ModuleName=evil. The slashed line is appended at
    // the end, so it stands alone only if the descriptor ends with a newline; the expected message
    // quotes it as a whole line.
    if (hostile == QLatin1String("module"))
        text.replace("ModuleName=script", "ModuleName=../../../../tmp/evil");
    else if (hostile == QLatin1String("second module"))
        text.replace("ModuleName=script", "ModuleName=script\nModuleName=evil");
    else if (hostile == QLatin1String("slashed image dir"))
        text += "/ImageDir=etc\n";
    QVERIFY(descriptorFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && descriptorFile.write(text) > 0);
    descriptorFile.close();
    // Comes after the descriptor is rewritten and before the row's other changes. What root
    // creates further down is not covered by it and has to be handed over separately where the
    // owner matters.
    const Result<ProcessOutput> owned =
        runProcess(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(nobody), folder.path()});
    QVERIFY2(owned.succeeded(), qPrintable(owned.error()));
    // The 10000 empty files alone would only reach the limit; together with the theme's own files,
    // at least its descriptor, the folder holds more than 10000.
    if (hostile == QLatin1String("many files")) {
        const QDir many(QDir(theme).filePath(QStringLiteral("many")));
        QVERIFY(QDir().mkpath(many.path()));
        for (int entry = 0; entry < 10000; ++entry) {
            QFile file(many.filePath(QString::number(entry)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(runProcess(QStringLiteral("chown"),
                           {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(nobody), many.path()})
                    .succeeded());
    }
    // Changes the owner of the folder alone, to 65533. The files inside still belong to "nobody",
    // so what the script refuses here is the owner of the folder.
    if (hostile == QLatin1String("stranger's folder"))
        QVERIFY(::chown(QFile::encodeName(theme).constData(), nobody - 1, nobody - 1) == 0);
    const bool rootAsks = hostile == QLatin1String("root asks");
    // The output folder goes to the user who asks, as it belongs to "nobody" in the other rows.
    // The theme stays with "nobody", which makes its owner differ from the requester.
    if (rootAsks)
        QVERIFY(::chown(QFile::encodeName(output).constData(), 0, 0) == 0);
    QString requested = theme;
    // The link leads to the good theme, so nothing but its being a link can cause the refusal.
    if (hostile == QLatin1String("linked folder")) {
        requested = folder.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(theme, requested));
    }
    // The file belongs to "nobody" but has no permission bits at all, so its owner cannot open it
    // while root's capabilities could. If the script copied the theme with root's rights, the copy
    // would succeed and the row would fail. Contents are written first, as the permissions go
    // last.
    if (hostile == QLatin1String("unreadable") || rootAsks) {
        const QString locked = QDir(theme).filePath(QStringLiteral("locked.png"));
        QFile file(locked);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("only root reads this") > 0);
        file.close();
        QVERIFY(::chown(QFile::encodeName(locked).constData(), nobody, nobody) == 0);
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMIVANE_PKEXEC_UID"), QString::number(rootAsks ? 0 : nobody));
    // A value inherited from the caller's environment would open a folder for writing that these
    // rows do not ask for.
    environment.remove(QStringLiteral("LUMIVANE_PKEXEC_WRITABLE"));
    const Result<ProcessOutput> run = runProcess(
        QStringLiteral("bash"),
        {QStringLiteral(LUMIVANE_READONLY_PKEXEC), QStringLiteral("bash"), script, QStringLiteral("build"), requested,
         QStringLiteral("aurora"), hostile == QLatin1String("kernel ..") ? QStringLiteral("..") : tools.kernel.version,
         output, QStringLiteral("none")},
        {10000, 120000}, environment);
    QVERIFY(!run.succeeded());
    // The output is read from a failed result, so this test relies on runProcess() keeping what
    // was printed beside the error. Trimming comes first: with a newline at the end, the last
    // section would be empty.
    const QString said = run.value().standardOutput.trimmed();
    QVERIFY2(said.section(QLatin1Char('\n'), -1).startsWith(expectedError),
             qPrintable(said + run.value().standardError));
    // A refused request must leave no partial image behind; hidden entries count too.
    QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A machine whose /etc/crypttab is a link to a file elsewhere: the image is built with the private crypttab, and the
// file the link names keeps every line.
void TestBootTest::writesNothingThroughLinksOfEtc()
{
    const TestBootTools tools = TestBootTools::find();
    const QString unable = cannotBuildAsRoot(tools);
    if (!unable.isEmpty())
        QSKIP(qPrintable(unable));

    const int nobody = 65534;
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("lumivane-caller-XXXXXX")));
    QVERIFY(folder.isValid());
    const QString script = folder.filePath(QStringLiteral("test-boot.sh"));
    const QString theme = folder.filePath(QStringLiteral("aurora"));
    QVERIFY(writeScriptAndTheme(script, theme));
    const QString writable = folder.filePath(QStringLiteral("writable"));
    const QString output = QDir(writable).filePath(QStringLiteral("output"));
    QVERIFY(QDir().mkpath(output));
    const QString realCrypttab = QDir(writable).filePath(QStringLiteral("real-crypttab"));
    QFile crypttab(realCrypttab);
    const QByteArray precious = "cryptroot UUID=00000000-0000-0000-0000-000000000000 none luks\n";
    QVERIFY(crypttab.open(QIODevice::WriteOnly) && crypttab.write(precious) == precious.size());
    crypttab.close();
    const Result<ProcessOutput> owned =
        runProcess(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(nobody), folder.path()});
    QVERIFY2(owned.succeeded(), qPrintable(owned.error()));

    // This machine's /etc, with the link, in a mount namespace of the test's own.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMIVANE_PKEXEC_UID"), QString::number(nobody));
    environment.insert(QStringLiteral("LUMIVANE_PKEXEC_WRITABLE"), writable);
    // In this script $1 is the test's folder and $2 the real crypttab; "shift 2" leaves the
    // command to run. The upper layer holds just the link, which hides the machine's own crypttab
    // while the rest of /etc shows through. Overlayfs wants the upper and work folders on one
    // filesystem, so both are made in the same folder. With "set -e" a failed mount ends the run
    // before anything is built against the plain /etc.
    const QString linkedEtc = QStringLiteral(
        "set -e; mkdir \"$1/etc-upper\" \"$1/etc-work\"; ln -s \"$2\" \"$1/etc-upper/crypttab\"; "
        "mount -t overlay lumivane-linked-etc -o \"lowerdir=/etc,upperdir=$1/etc-upper,workdir=$1/etc-work\" /etc; "
        "shift 2; exec \"$@\"");
    // Private propagation keeps the overlay from spreading to the machine's own mounts, and it
    // vanishes with the namespace when the last process in it ends. "linked-etc" fills $0 of the
    // inline script, so that the folder arrives as $1.
    const Result<ProcessOutput> run = runProcess(QStringLiteral("unshare"),
                                                 {QStringLiteral("--mount"),
                                                  QStringLiteral("--propagation"),
                                                  QStringLiteral("private"),
                                                  QStringLiteral("--"),
                                                  QStringLiteral("/bin/bash"),
                                                  QStringLiteral("-c"),
                                                  linkedEtc,
                                                  QStringLiteral("linked-etc"),
                                                  folder.path(),
                                                  realCrypttab,
                                                  QStringLiteral("/bin/bash"),
                                                  QStringLiteral(LUMIVANE_READONLY_PKEXEC),
                                                  QStringLiteral("/bin/bash"),
                                                  script,
                                                  QStringLiteral("build"),
                                                  theme,
                                                  QStringLiteral("aurora"),
                                                  tools.kernel.version,
                                                  output,
                                                  QStringLiteral("none")},
                                                 {10000, 240000}, environment);
    QVERIFY2(run.succeeded(), qPrintable(run.value().standardOutput + run.value().standardError));
    // Shows that the build got as far as an image with the link in place; without this, an
    // unchanged crypttab could simply mean that the script stopped early.
    QVERIFY(QFileInfo(QDir(output).filePath(QStringLiteral("initrd.img"))).isFile());
    QVERIFY(crypttab.open(QIODevice::ReadOnly));
    QCOMPARE(crypttab.readAll(), precious);
}

// Needs neither root nor QEMU, since it hides the tools itself, and so has nothing to skip for.
void TestBootTest::saysWhatIsMissing()
{
    const QByteArray path = qgetenv("PATH");
    // Nothing on the PATH: QEMU is gone (it lives in /usr/bin, where only the PATH leads).
    qputenv("PATH", scratch.filePath(QStringLiteral("nothing")).toUtf8());
    const TestBootTools tools = TestBootTools::find();
    QStringList lines;
    TestBootRequest request;
    // This folder is never created. The error expected below still names QEMU, so the tools must
    // be checked before the theme.
    request.themeFolder = scratch.filePath(QStringLiteral("some-theme"));
    // No tools are handed over, so the call has to come before PATH is restored: it must meet the
    // same empty PATH as find() above.
    const Result<> result = runTestBoot(request, [&](const LogLine &line) { lines << line.toString(); });
    qputenv("PATH", path);
    QVERIFY(!tools.canBoot());
    QVERIFY(tools.missing().contains(QStringLiteral("QEMU (package qemu-system-x86)")));
    QVERIFY(result.failed());
    // Compares just the beginning, because with an empty PATH other tools may be listed after
    // QEMU.
    QVERIFY2(result.error().startsWith(QStringLiteral("Test Boot needs QEMU (package qemu-system-x86)")),
             qPrintable(result.error()));
    // The failure must be logged exactly once, with the same words as the returned error.
    QCOMPARE(lines, QStringList{QStringLiteral("ERROR: ") + result.error()});
}

void TestBootTest::dismissedPasswordPromptCancels()
{
    const TestBootTools tools = TestBootTools::find();
    if (!tools.canBoot())
        QSKIP(qPrintable(tools.missingHint()));
    QVERIFY(scratch.isValid());
    QString error;
    // A folder of its own keeps this theme apart from the one bootsTheThemeWithoutInstallingIt()
    // generates directly in scratch.
    const QString work = scratch.filePath(QStringLiteral("dismissed"));
    QVERIFY(QDir().mkpath(work));
    const QString themeFolder = generateTheme(work, &error);
    QVERIFY2(!themeFolder.isEmpty(), qPrintable(error));
    // pkexec's own answer when the user closes its password prompt.
    const QString bin = scratch.filePath(QStringLiteral("dismissing-bin"));
    QVERIFY(QDir().mkpath(bin));
    QFile pkexec(QDir(bin).filePath(QStringLiteral("pkexec")));
    QVERIFY(pkexec.open(QIODevice::WriteOnly));
    pkexec.write("#!/bin/sh\nexit 126\n");
    pkexec.close();
    // Without the execute bit the file could not be run as a program, and the test would meet a
    // failed start instead of the exit code 126.
    QVERIFY(pkexec.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // Put in front and not in place of the old PATH, so that this pkexec wins while the other
    // tools are still found.
    qputenv("PATH", bin.toUtf8() + ':' + path);

    QStringList lines;
    TestBootRequest request;
    request.themeFolder = themeFolder;
    // Without the disk the test needs no cryptsetup, so canBoot() is enough of a condition above.
    request.withTestDisk = false;
    bool booted = false;
    TestBootSteps steps;
    // Reports success without starting a machine. If the dismissed prompt were overlooked, the run
    // would go on to here, set the flag and fail the checks below.
    steps.boot = [&](const LogSink &, const VirtualMachine &, const CancellationToken &) {
        booted = true;
        return Result<>::success();
    };
    const Result<> result = runTestBoot(
        request, [&](const LogLine &line) { lines << line.toString(); }, steps);
    qputenv("PATH", path);
    // Cancelling is an outcome apart from failure: the result says cancelled, and the log must
    // hold no "ERROR: " line such as the one saysWhatIsMissing() expects.
    QVERIFY(result.cancelled());
    QVERIFY(!booted);
    QCOMPARE(lines.constLast(), QStringLiteral("Test Boot cancelled"));
    for (const QString &line : lines)
        QVERIFY2(!line.startsWith(QLatin1String("ERROR: ")), qPrintable(line));
}

// The guiless main sets up a QCoreApplication, so the tests need no display; QImage works without
// one. The generated moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestBootTest)
#include "tst_testboot.moc"

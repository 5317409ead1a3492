// SPDX-License-Identifier: GPL-3.0-or-later
// Test Boot as users run it, before anything is installed: the real root script builds the initramfs as root in a
// read-only view of this machine (a pkexec stand-in), the theme its boot splash; the machine boots it in QEMU, here
// watched through QEMU's monitor in place of the user's window. Nothing of this machine changes, and nothing of the
// test boot is left behind.
#include "bootcheck/testboottools.h"
#include "support/bootscreen.h"
#include "support/installsandbox.h"
#include "support/qemumachine.h"
#include "tasks/testboottask.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace BootScreen;

class TestBootTest : public QObject
{
    Q_OBJECT

private slots:
    void saysWhatIsMissing();
    void bootsTheThemeWithoutInstallingIt();

private:
    QTemporaryDir scratch;
};

void TestBootTest::bootsTheThemeWithoutInstallingIt()
{
    if (geteuid() != 0)
        QSKIP("Building an initramfs needs root; the pkexec stand-in runs requests as root only for a root test");
    const TestBootTools tools = TestBootTools::find();
    if (!tools.canBoot())
        QSKIP(qPrintable(tools.missingHint()));
    if (!tools.canUseTestDisk())
        QSKIP("No encrypted test disk here (cryptsetup-bin, cryptsetup-initramfs)");
    QVERIFY(scratch.isValid());
    QString error;
    const QString themeFolder = generateTheme(scratch.path(), &error);
    QVERIFY2(!themeFolder.isEmpty(), qPrintable(error));

    // The pkexec stand-in runs the request as root where the whole machine is read-only but the temporary folder.
    const QString bin = scratch.filePath(QStringLiteral("bin"));
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(bin) && QDir().mkpath(temporary));
    QVERIFY(QFile::link(QStringLiteral(LUMIVANE_READONLY_PKEXEC), QDir(bin).filePath(QStringLiteral("pkexec"))));
    const QByteArray path = qgetenv("PATH");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("PATH", bin.toUtf8() + ':' + path);
    qputenv("TMPDIR", temporary.toUtf8());
    qputenv("LUMIVANE_PKEXEC_WRITABLE", temporary.toUtf8());
    const QStringList machineBefore = InstallSandbox::systemFingerprint();

    QMutex linesLock;
    QStringList lines;
    const LogSink log = [&](const LogLine &line) {
        QMutexLocker locker(&linesLock);
        lines << line.toString();
    };
    VirtualMachine booted;
    QStringList madeWhileBooting;
    QString watchError;
    TestBootSteps steps;
    steps.boot = [&](const LogSink &, const VirtualMachine &machine, const CancellationToken &) -> Result<> {
        booted = machine;
        madeWhileBooting = QDir(QFileInfo(machine.initramfs).path()).entryList(QDir::Files);
        QemuMachine vm;
        if (!vm.start(machine, &watchError))
            return Result<>::failure(watchError);
        const QSize screen = machine.screen;
        const QRect box = passwordBox(screen, QImage(QDir(themeFolder).filePath(QStringLiteral("entry.png"))).size());
        QElapsedTimer timer;
        timer.start();
        QImage shot;
        while (timer.elapsed() < 240000 && vm.isRunning()) {
            shot = vm.screenshot();
            if (!shot.isNull() && promptShows(shot, box, 0))
                return Result<>::success();
            QTest::qWait(500);
        }
        watchError = QStringLiteral("No splash with its password prompt after %1 s").arg(vm.uptime());
        return Result<>::failure(watchError);
    };
    TestBootRequest request;
    request.themeFolder = themeFolder;
    const Result<> result = runTestBoot(request, log, steps);

    qputenv("PATH", path);
    if (tmpdir.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    qunsetenv("LUMIVANE_PKEXEC_WRITABLE");

    QVERIFY2(result.succeeded(), qPrintable(watchError + QLatin1Char('\n') + lines.join(QLatin1Char('\n'))));
    QVERIFY(booted.commandLine.split(QLatin1Char(' ')).contains(QStringLiteral("splash")));
    QVERIFY(booted.windowTitle.contains(QStringLiteral("close this window")));
    QVERIFY(!booted.disk.isEmpty());
    QCOMPARE(madeWhileBooting, (QStringList{QStringLiteral("initrd.img"), QStringLiteral("test-disk.img")}));
    QVERIFY(lines.contains(QStringLiteral("Test Boot finished; its files are removed.")));
    // Everything it made is gone, and the machine is as it was: themes, Plymouth's configuration, /boot.
    QCOMPARE(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(InstallSandbox::systemFingerprint(), machineBefore);
}

void TestBootTest::saysWhatIsMissing()
{
    const QByteArray path = qgetenv("PATH");
    // Nothing on the PATH: QEMU is gone (it lives in /usr/bin, where only the PATH leads).
    qputenv("PATH", scratch.filePath(QStringLiteral("nothing")).toUtf8());
    const TestBootTools tools = TestBootTools::find();
    QStringList lines;
    TestBootRequest request;
    request.themeFolder = scratch.filePath(QStringLiteral("some-theme"));
    const Result<> result = runTestBoot(request, [&](const LogLine &line) { lines << line.toString(); });
    qputenv("PATH", path);
    QVERIFY(!tools.canBoot());
    QVERIFY(tools.missing().contains(QStringLiteral("QEMU (package qemu-system-x86)")));
    QVERIFY(result.failed());
    QVERIFY2(result.error.startsWith(QStringLiteral("Test Boot needs QEMU (package qemu-system-x86)")),
             qPrintable(result.error));
    QCOMPARE(lines, QStringList{QStringLiteral("ERROR: ") + result.error});
}

QTEST_GUILESS_MAIN(TestBootTest)
#include "tst_testboot.moc"

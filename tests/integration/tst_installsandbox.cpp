// SPDX-License-Identifier: GPL-3.0-or-later
// The sandbox that the installer tests rely on, as root, to keep this machine untouched.
#include "base/processrunner.h"
#include "support/installsandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>
#include <unistd.h>

// Starts a fresh sandbox for each test, runs small bash scripts in it, and checks from outside
// what they could write, which tools they found and which calls were recorded. The scripts go
// through inside(), except in the pkexec tests that start a program straight from this process. A
// fingerprint of the real system, taken once before the first test, is compared again after each
// one, so a write that leaks out fails the test that made it. Data rows are built before the
// sandbox exists, so they can hold only fixed paths or placeholders.
class TestInstallSandbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void privatePlacesAreWritableInside_data();
    void privatePlacesAreWritableInside();
    void everythingElseIsReadOnly_data();
    void everythingElseIsReadOnly();
    void realRebuildToolsAreHidden();
    void realInitramfsToolsOnRequest();
    void standInsRecordTheirCalls();
    void pkexecRunsItsRequestAsRootInRootsHome();
    void pkexecCanPlayADismissedPrompt();
    void innerPkexecRefusesToRunOutside();
    void programsRunInsideFindTheInnerPkexec();
    void bootSizeAndCrypttabCanBeChosen();

private:
    // The script is bash source, and its last command decides the exit status, so a script whose
    // final step may fail harmlessly has to end in something that succeeds.
    bool inside(const QString &script, QString *output = nullptr, QString *errors = nullptr,
                const QProcessEnvironment &environment = QProcessEnvironment());

    QStringList systemBefore;
    std::unique_ptr<InstallSandbox> sandbox;
};

void TestInstallSandbox::initTestCase()
{
    // Has to come before the first sandbox is created, or changes made by creating one would be
    // part of the baseline.
    systemBefore = InstallSandbox::systemFingerprint();
}

void TestInstallSandbox::init()
{
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    QVERIFY2(sandbox->create(&error), qPrintable(error));
}

void TestInstallSandbox::cleanup()
{
    // The sandbox goes first, so that the comparison also covers whatever its teardown does to the
    // real system.
    sandbox.reset();
    // The baseline is that of the whole run, not of this test: a lasting change made by one test
    // makes the cleanup of later ones fail too, so the first failure is the one to look at.
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

bool TestInstallSandbox::inside(const QString &script, QString *output, QString *errors,
                                const QProcessEnvironment &environment)
{
    return sandbox->runInside(QStringLiteral("bash"), {QStringLiteral("-c"), script}, output, errors, environment);
}

void TestInstallSandbox::privatePlacesAreWritableInside_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("GRUB defaults") << "/etc/default/grub";
    QTest::addRow("Plymouth configuration") << "/etc/plymouth/plymouthd.conf";
    QTest::addRow("themes") << "/usr/share/plymouth/themes/sandbox-test/sandbox-test.plymouth";
    QTest::addRow("alternatives links") << "/etc/alternatives/sandbox-test";
    QTest::addRow("alternatives database") << "/var/lib/dpkg/alternatives/sandbox-test";
    QTest::addRow("boot") << "/boot/grub/grub.cfg";
    QTest::addRow("temporary folder") << "/tmp/sandbox-test";
    // The private /etc takes new files (a mkinitcpio.conf, a grub.d override…) and replaced ones alike.
    QTest::addRow("new file in /etc") << "/etc/sandbox-test";
    // The parent folder may be missing on this machine, which is why the test runs mkdir -p before
    // it writes.
    QTest::addRow("new folder in /etc") << "/etc/mkinitcpio.conf.d/sandbox-test.conf";
    QTest::addRow("kernel command line") << "/etc/kernel/cmdline";
    QTest::addRow("initramfs configuration") << "/etc/initramfs-tools/conf.d/sandbox-test";
    QTest::addRow("mkinitramfs's work folder") << "/var/tmp/sandbox-test";
}

void TestInstallSandbox::privatePlacesAreWritableInside()
{
    QFETCH(QString, path);
    // Some of these paths, such as /etc/default/grub, may really exist here, so the test asks that
    // existence stays the same rather than that the file is absent.
    const bool existed = QFileInfo::exists(path);
    QString errors;
    // The path lands between single quotes, so a row's path must not contain one. printf adds no
    // newline, which lets the content be compared exactly.
    QVERIFY2(inside(QStringLiteral("mkdir -p \"$(dirname '%1')\" && printf inside >'%1'").arg(path), nullptr, &errors),
             qPrintable(errors));
    QCOMPARE(sandbox->readPrivateFile(path), QByteArray("inside"));
    QCOMPARE(QFileInfo::exists(path), existed);
    // cleanup() compares the real places with their state before the test.
}

void TestInstallSandbox::everythingElseIsReadOnly_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("system binaries") << "/usr/bin/sandbox-test";
    QTest::addRow("password database") << "/etc/passwd";
    QTest::addRow("package database") << "/var/lib/dpkg/status";
    QTest::addRow("new file in /var/lib/dpkg") << "/var/lib/dpkg/sandbox-test";
    QTest::addRow("root's home") << "/root/sandbox-test";
    // The work folder is known only once init() has made the sandbox, after this row is built; the
    // test swaps the placeholder for the path.
    QTest::addRow("the test's scratch folder") << "@work@/sandbox-test";
}

void TestInstallSandbox::everythingElseIsReadOnly()
{
    QFETCH(QString, path);
    path.replace(QStringLiteral("@work@"), sandbox->workPath());
    const bool existed = QFile::exists(path);

    // Opening for appending without writing leaves an existing file as it is, should the sandbox ever leak.
    QString errors;
    const bool opened = inside(QStringLiteral(": >>'%1'").arg(path), nullptr, &errors);
    // Removes a leaked file before the check below, because a failing QVERIFY returns at once and
    // would leave it on the real system. A file that was there before is never removed.
    if (!existed && QFile::exists(path))
        QFile::remove(path);
    QVERIFY(!opened);
    // Without root, the sandbox is a user namespace whose "root" could not write there anyway.
    const bool refused = errors.contains(QStringLiteral("Read-only file system")) ||
                         (geteuid() != 0 && errors.contains(QStringLiteral("Permission denied")));
    // Failure alone proves little, since a missing folder or a sandbox that did not start would
    // fail as well; the message has to show that the write itself was refused.
    QVERIFY2(refused, qPrintable(errors));
}

void TestInstallSandbox::realRebuildToolsAreHidden()
{
    QString output;
    QString errors;
    // The loop covers lookup by name, and ls covers the usual full paths. When the tools are
    // hidden, ls fails, so the closing true keeps that from looking like a failed script.
    const QString script = QStringLiteral(
        "for tool in update-initramfs mkinitcpio dracut mkinitramfs mkinitrd update-grub update-grub2 grub-mkconfig "
        "grub2-mkconfig grubby lsinitramfs lsinitrd lsinitcpio; do command -v $tool && echo \"found $tool\"; done; "
        "ls /usr/sbin/update-initramfs /usr/sbin/mkinitramfs /sbin/update-initramfs /usr/bin/lsinitramfs 2>/dev/null; "
        "true");
    QVERIFY2(inside(script, &output, &errors), qPrintable(errors));
    QCOMPARE(output, QString());

    // plymouth-set-default-theme --rebuild-initrd calls this by its full path.
    if (QFile::exists(QStringLiteral("/usr/libexec/plymouth/plymouth-update-initrd"))) {
        QVERIFY2(inside(QStringLiteral("/usr/libexec/plymouth/plymouth-update-initrd"), &output, &errors),
                 qPrintable(errors));
        // Exactly one call is expected: the lookups with command -v above run nothing and so
        // record nothing.
        QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("plymouth-update-initrd")});
    }
}

void TestInstallSandbox::realInitramfsToolsOnRequest()
{
    if (InstallSandbox::systemTool(QStringLiteral("update-initramfs")).isEmpty())
        QSKIP("initramfs-tools is not installed");
    QString error;
    QVERIFY2(sandbox->useRealInitramfsTools(&error), qPrintable(error));
    QString output;
    QString errors;
    QVERIFY2(inside(QStringLiteral("for tool in update-initramfs mkinitramfs lsinitramfs dracut update-grub; do "
                                   "command -v $tool >/dev/null && echo $tool; done; ls /boot"),
                    &output, &errors),
             qPrintable(errors));
    QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The loop prints before ls does, so the tools come first, in the order the loop names them,
    // and the kernels follow.
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("update-initramfs"), QStringLiteral("mkinitramfs"),
                                           QStringLiteral("lsinitramfs")}));
    // This machine's kernels, in the private /boot.
    const QStringList kernels = QDir(QStringLiteral("/boot")).entryList({QStringLiteral("vmlinuz-*")}, QDir::Files);
    for (const QString &kernel : kernels) {
        QVERIFY2(lines.contains(kernel), qPrintable(output));
        QVERIFY(QFileInfo::exists(sandbox->privatePath(QStringLiteral("/boot/") + kernel)));
    }
}

void TestInstallSandbox::standInsRecordTheirCalls()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs"), 4));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // A scripted one acts on its arguments too, here as a lister that names what it was asked for.
    QVERIFY(sandbox->addScriptedTool(QStringLiteral("lsinitramfs"), QStringLiteral("printf 'listed %s\\n' \"$@\""), 3));
    QString output;
    QString errors;
    // The argument with a space and the empty one show that arguments are recorded one by one, not
    // joined and split again. The semicolons let the script go on after a non-zero exit, and the
    // last echo makes it succeed as a whole.
    QVERIFY2(inside(QStringLiteral("update-initramfs -u 'two words' ''; echo $?; update-grub; echo $?; "
                                   "lsinitramfs '/boot/an image'; echo $?"),
                    &output, &errors),
             qPrintable(errors));
    // 4 is the code given to update-initramfs, 0 the default for update-grub, then comes the
    // scripted lister's line and its code 3.
    QCOMPARE(output, QStringLiteral("4\n0\nlisted /boot/an image\n3\n"));
    const QList<StubCall> expected = {
        {QStringLiteral("update-initramfs"), {QStringLiteral("-u"), QStringLiteral("two words"), QString()}},
        {QStringLiteral("update-grub"), {}},
        {QStringLiteral("lsinitramfs"), {QStringLiteral("/boot/an image")}},
    };
    QCOMPARE(sandbox->calls(), expected);
}

void TestInstallSandbox::pkexecRunsItsRequestAsRootInRootsHome()
{
    // The stand-in found on this process's PATH, as the installer finds it.
    const Result<ProcessOutput> run =
        runProcess(QStringLiteral("pkexec"), {QStringLiteral("bash"), QStringLiteral("-c"),
                                              QStringLiteral("id -u; pwd; test -w /etc/plymouth && echo private")});
    QVERIFY2(run.succeeded(), qPrintable(run.value().standardError));
    // Root's home is out of reach for a user namespace started without root.
    QCOMPARE(run.value().standardOutput,
             geteuid() == 0 ? QStringLiteral("0\n/root\nprivate\n") : QStringLiteral("0\n/\nprivate\n"));
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
}

void TestInstallSandbox::pkexecCanPlayADismissedPrompt()
{
    // pkexec exits with 126 when the user dismisses the authentication dialog.
    sandbox->setPkexecExitCode(126);
    // The private side of /tmp/ran, where the file would turn up if the request ran in spite of
    // the exit code.
    const QString marker = sandbox->privatePath(QStringLiteral("/tmp/ran"));
    QVERIFY(!runProcess(QStringLiteral("pkexec"),
                        {QStringLiteral("bash"), QStringLiteral("-c"), QStringLiteral("touch /tmp/ran")})
                 .succeeded());
    QVERIFY(!QFile::exists(marker));
    // The dismissed request is still recorded, so tests can tell a refused prompt from one that
    // was never shown.
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
}

void TestInstallSandbox::innerPkexecRefusesToRunOutside()
{
    const QString marker = sandbox->workPath(QStringLiteral("ran"));
    const Result<ProcessOutput> refused =
        runProcess(sandbox->workPath(QStringLiteral("state/stubs/pkexec")), {QStringLiteral("touch"), marker});
    QVERIFY(!refused.succeeded());
    const QString &errors = refused.value().standardError;
    QVERIFY2(errors.contains(QStringLiteral("refusing")), qPrintable(errors));
    QVERIFY(!QFile::exists(marker));
}

// A whole program (the command-line tool, say) can run inside, and its pkexec runs the request right there.
void TestInstallSandbox::programsRunInsideFindTheInnerPkexec()
{
    // Holds just this one variable and no PATH, yet the script must still find pkexec by its bare
    // name.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("GREETING"), QStringLiteral("hello from the test"));
    QString output;
    QString errors;
    QVERIFY2(inside(QStringLiteral("echo \"$GREETING\"; pkexec bash -c 'id -u; echo x >/etc/default/grub'"), &output,
                    &errors, environment),
             qPrintable(errors));
    QCOMPARE(output, QStringLiteral("hello from the test\n0\n"));
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
    // The write made through the inner pkexec lands in the same private /etc that the test reads
    // from outside.
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")), QByteArray("x\n"));
}

void TestInstallSandbox::bootSizeAndCrypttabCanBeChosen()
{
    sandbox->setBootSize(2 * 1024 * 1024);
    sandbox->setCrypttab("cryptroot UUID=1234 none luks\n");
    QString output;
    QString errors;
    // df prints a heading and a padded number; tail keeps the number's line and tr strips the
    // padding, leaving 2 * 1024 * 1024 = 2097152.
    QVERIFY2(inside(QStringLiteral("df -B1 --output=size /boot | tail -n 1 | tr -d ' '; cat /etc/crypttab"), &output,
                    &errors),
             qPrintable(errors));
    QCOMPARE(output, QStringLiteral("2097152\ncryptroot UUID=1234 none luks\n"));

    // Takes back the crypttab set above in the same sandbox, so the next run must find no file at
    // all, not an empty one.
    sandbox->hideCrypttab();
    QVERIFY2(inside(QStringLiteral("test ! -e /etc/crypttab"), nullptr, &errors), qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestInstallSandbox)
#include "tst_installsandbox.moc"

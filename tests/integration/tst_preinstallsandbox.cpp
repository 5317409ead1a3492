// SPDX-License-Identifier: GPL-3.0-or-later
// The checks that installTheme runs before pkexec, with the whole installation running inside the install sandbox:
// there /boot is a tmpfs of a chosen size and /etc/crypttab is the test's, and the sandbox's pkexec records whether
// it was ever started.
#include "support/installsandbox.h"
#include "support/sandboxclient.h"
#include "support/testtheme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

const QString finished = QStringLiteral("[install] Install finished successfully.");

// Just under 20 MB in all, so the rounded figures of the messages are known: the theme takes about 20 MB and,
// with a tenth more, needs about 22 MB.
constexpr qint64 bigFileBytes = 19990000;
constexpr qint64 smallFilesAtMost = 10000;

qint64 folderBytes(const QString &folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

class TestPreInstallSandbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bootSpace_data();
    void bootSpace();
    void encryptedDisks_data();
    void encryptedDisks();

private:
    bool install(const QString &folder, QStringList &log);

    QStringList systemBefore;
    std::unique_ptr<InstallSandbox> sandbox;
};

void TestPreInstallSandbox::initTestCase()
{
    systemBefore = InstallSandbox::systemFingerprint();
}

void TestPreInstallSandbox::init()
{
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    QVERIFY2(sandbox->create(&error), qPrintable(error));
    // It writes the image even where /boot is an empty tmpfs of a test's size, without a kernel in it.
    QVERIFY(sandbox->addScriptedTool(QStringLiteral("update-initramfs"),
                                     QStringLiteral("echo rebuilt >\"/boot/initrd.img-$(uname -r)\"")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // A machine on which the splash shows once installed: what the checks say is all that differs.
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/default/grub"), "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n"));
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf"), "[Daemon]\nTheme=text\n"));
}

void TestPreInstallSandbox::cleanup()
{
    sandbox.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

bool TestPreInstallSandbox::install(const QString &folder, QStringList &log)
{
    QString output;
    QString errors;
    const bool ok =
        runSandboxClient(*sandbox, {QStringLiteral("install"), QStringLiteral("My Theme"), folder}, &output, &errors);
    log = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!errors.isEmpty())
        qInfo("%s", qPrintable(errors));
    return ok;
}

void TestPreInstallSandbox::bootSpace_data()
{
    QTest::addColumn<qint64>("bootBytes");
    QTest::addColumn<bool>("stops");
    QTest::addColumn<QString>("line");

    QTest::addRow("smaller than the theme")
        << qint64(10000000) << true
        << "ERROR: Not enough free space in /boot: the theme needs about 22 MB and 10 MB are free.";
    QTest::addRow("room for the theme but not a tenth more")
        << qint64(21500000) << true
        << "ERROR: Not enough free space in /boot: the theme needs about 22 MB and 21 MB are free.";
    QTest::addRow("a tenth more but far from twice")
        << qint64(30000000) << false
        << "WARNING: /boot is nearly full: the theme adds about 20 MB to the initramfs and 30 MB are free.";
    QTest::addRow("just under twice the theme")
        << qint64(39900000) << false
        << "WARNING: /boot is nearly full: the theme adds about 20 MB to the initramfs and 39 MB are free.";
    QTest::addRow("twice the theme") << qint64(40100000) << false << QString();
}

void TestPreInstallSandbox::bootSpace()
{
    QFETCH(qint64, bootBytes);
    QFETCH(bool, stops);
    QFETCH(QString, line);
    const QString theme = sandbox->workPath(QStringLiteral("out/my-theme"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("my-theme")));
    QVERIFY(folderBytes(theme) <= smallFilesAtMost);
    // Sparse: it costs nothing on disk, yet goes into the initramfs in full.
    QFile big(theme + QStringLiteral("/frames/big.bin"));
    QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(bigFileBytes));
    big.close();
    sandbox->setBootSize(bootBytes);

    QStringList log;
    QCOMPARE(install(theme, log), !stops);
    const QString megabytesFree = QString::number(bootBytes / 1000000);
    QVERIFY2(
        log.contains(QStringLiteral("Check: the theme takes about 20 MB; /boot has %1 MB free.").arg(megabytesFree)),
        qPrintable(log.join(QLatin1Char('\n'))));
    const QStringList bootWarnings = log.filter(QStringLiteral("WARNING: /boot"));
    if (stops) {
        QCOMPARE(log.last(), line);
        QCOMPARE(log.filter(QStringLiteral("[install]")), QStringList());
        // Nothing started: no password prompt, no script, no rebuild, not even a record of the splash in use.
        QCOMPARE(sandbox->calls(), QList<StubCall>());
        QVERIFY(!QFileInfo::exists(sandbox->privatePath(QStringLiteral("/usr/share/plymouth/themes/my-theme"))));
        QString recorded;
        QVERIFY(runSandboxClient(*sandbox, {QStringLiteral("recorded")}, &recorded));
        QCOMPARE(recorded, QStringLiteral("\n"));
    } else {
        // The script's own last line; the record of the splash it replaced follows once it has ended.
        QCOMPARE(log.filter(QStringLiteral("[install]")).last(), finished);
        QCOMPARE(log.last(), QStringLiteral("Recorded the boot splash that was in use, to restore it later: text"));
        QCOMPARE(bootWarnings, line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(sandbox->toolsCalled(), (QStringList{QStringLiteral("pkexec"), QStringLiteral("update-initramfs"),
                                                      QStringLiteral("update-grub")}));
    }
}

void TestPreInstallSandbox::encryptedDisks_data()
{
    QTest::addColumn<QByteArray>("crypttab");
    QTest::addColumn<bool>("prompts");
    QTest::addColumn<QString>("line");

    const QString none = QStringLiteral("Check: no encrypted disks to unlock at boot.");
    const QString blind = QStringLiteral(
        "WARNING: This machine unlocks encrypted disks at boot, but the theme shows no password prompt: the "
        "passphrase would have to be typed blind. Generate it with \"Show password prompts and messages\" on.");
    const QString shown =
        QStringLiteral("Check: encrypted disks are unlocked at boot; the theme shows the password prompt.");
    const QByteArray disk = "# <target name> <source device> <key file> <options>\n"
                            "cryptroot UUID=0b8e6a3c-6c1a-4d8e-9a63-1c2f3d4e5f60 none luks,discard\n";

    QTest::addRow("no crypttab") << QByteArray() << false << none;
    QTest::addRow("comments and blank lines only")
        << QByteArray("# <target name> <source device> <key file> <options>\n\n   \n#cryptroot /dev/sda3 none\n")
        << false << none;
    QTest::addRow("a disk to unlock, theme without prompts") << disk << false << blind;
    QTest::addRow("a disk to unlock, theme with prompts") << disk << true << shown;
}

void TestPreInstallSandbox::encryptedDisks()
{
    QFETCH(QByteArray, crypttab);
    QFETCH(bool, prompts);
    QFETCH(QString, line);
    if (crypttab.isNull())
        sandbox->hideCrypttab();
    else
        sandbox->setCrypttab(crypttab);
    const QString theme = sandbox->workPath(QStringLiteral("out/my-theme"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("my-theme"), prompts));

    // A warning, never a stop: the user may have reasons, and the theme can be generated again.
    QStringList log;
    QVERIFY2(install(theme, log), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY2(log.contains(line), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(log.filter(QStringLiteral("encrypted disks")).size(), 1);
    QCOMPARE(log.filter(QStringLiteral("[install]")).last(), finished);
    QCOMPARE(sandbox->toolsCalled().first(), QStringLiteral("pkexec"));
}

QTEST_GUILESS_MAIN(TestPreInstallSandbox)
#include "tst_preinstallsandbox.moc"

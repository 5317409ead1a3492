// SPDX-License-Identifier: GPL-3.0-or-later
// The boot splash changed by a user who is not root, through the real setuid pkexec and a real polkitd, as on a
// desktop: pkexec starts the root script in root's home, with PKEXEC_UID and its own small environment. Each row
// installs two themes, restores the first, makes the second the default and removes the first, with the real
// update-initramfs; once with Lumivane laid out as "cmake --install --prefix /usr" lays it out (its own helper and
// polkit action), once from the build folder (the script from memory). Everything happens in private namespaces
// with overlays over /usr, /etc, /boot and /var (tests/support/real-pkexec-sandbox.sh); this machine stays as it is.
#include "support/installsandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString sandboxScript = QStringLiteral(LUMIVANE_SOURCE_DIR "/tests/support/real-pkexec-sandbox.sh");
const QString buildFolderCli = QStringLiteral(LUMIVANE_BINARY_DIR "/src/cli/lumivane-cli");
const QString buildFolderClient = QStringLiteral(LUMIVANE_SANDBOX_CLIENT);

// What the user runs, step by step; each step's exit code and the default theme after it go to steps.log.
const char *const userSteps = R"steps(set -u
cli=$1 client=$2 background=$3 animation=$4
step() {
    local name=$1 status=0
    shift
    "$@" >>"$HOME/output.log" 2>&1 || status=$?
    printf '%s exit=%s default=%s\n' "$name" "$status" "$(/usr/sbin/plymouth-set-default-theme)" >>"$HOME/steps.log"
}
step "generate first" "$cli" generate --name "Real User" --output "$HOME/out" --background "$background" \
    --animation "$animation"
step "install first" "$cli" install --name "Real User" "$HOME/out/real-user"
step "generate second" "$cli" generate --name "Second Splash" --output "$HOME/out" --background "$background" \
    --animation "$animation"
step "install second" "$cli" install --name "Second Splash" "$HOME/out/second-splash"
step "restore" "$cli" restore
step "make default" "$client" default second-splash
step "remove" "$client" remove real-user
)steps";

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool run(const QString &program, const QStringList &arguments, QString *output = nullptr, int timeout = 600000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(timeout);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class TestRealPkexec : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void changesTheBootSplashAsAUser_data();
    void changesTheBootSplashAsAUser();
    void cleanupTestCase();

private:
    QTemporaryDir work;
    QString stage;
    QString background;
    QString animation;
    QStringList systemBefore;
};

void TestRealPkexec::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("the real pkexec, polkitd and the overlays need real root (CI runs as root)");
    struct stat pkexec = {};
    if (::stat("/usr/bin/pkexec", &pkexec) != 0 || !(pkexec.st_mode & S_ISUID))
        QSKIP("the setuid /usr/bin/pkexec is not installed (Debian package pkexec)");
    for (const char *tool : {"/usr/lib/polkit-1/polkitd", "/usr/bin/dbus-daemon", "/usr/sbin/update-initramfs",
                             "/usr/sbin/plymouth-set-default-theme", "/usr/bin/convert"}) {
        if (!QFileInfo::exists(QLatin1String(tool)))
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(tool))));
    }
    if (QDir(QStringLiteral("/boot")).entryList({QStringLiteral("vmlinuz-*")}, QDir::Files).isEmpty())
        QSKIP("no kernel in /boot to rebuild an initramfs for (Debian package linux-image-amd64)");
    systemBefore = InstallSandbox::systemFingerprint();
    QVERIFY(work.isValid());
    // The test user reaches the pictures, as a user reaches their own.
    QVERIFY(QFile::setPermissions(work.path(),
                                  QFile::permissions(work.path()) | QFileDevice::ExeOther | QFileDevice::ReadOther));

    background = work.filePath(QStringLiteral("background.png"));
    animation = work.filePath(QStringLiteral("spinner.gif"));
    QVERIFY(run(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("320x200"),
                                            QStringLiteral("gradient:navy-black"), background}));
    QVERIFY(
        run(QStringLiteral("convert"), {QStringLiteral("-size"), QStringLiteral("40x40"), QStringLiteral("-delay"),
                                        QStringLiteral("10"), QStringLiteral("xc:orange"), QStringLiteral("xc:teal"),
                                        QStringLiteral("-loop"), QStringLiteral("0"), animation}));
    for (const QString &picture : {background, animation})
        QVERIFY(QFile::setPermissions(picture, QFile::permissions(picture) | QFileDevice::ReadOther));

    // Laid out as a package would, under a umask that leaves folders group-writable: the helpers' folders must
    // still be root's alone, or the program would not trust its own helper.
    stage = work.filePath(QStringLiteral("stage"));
    QString output;
    QVERIFY2(
        run(QStringLiteral("bash"),
            {QStringLiteral("-c"), QStringLiteral("umask 0002; DESTDIR=\"$1\" cmake --install \"$2\" --prefix /usr"),
             QStringLiteral("bash"), stage, QStringLiteral(LUMIVANE_BINARY_DIR)},
            &output),
        qPrintable(output));
    for (const QString &folder : {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/libexec/lumivane")}) {
        QCOMPARE(QFileInfo(stage + folder).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }
    // The window's Installed Themes actions, run from the installed place so that they use the installed helper.
    QVERIFY(QFile::copy(buildFolderClient, stage + QStringLiteral("/usr/bin/lumivane-sandbox-client")));
}

void TestRealPkexec::changesTheBootSplashAsAUser_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addRow("installed with its own helper and action") << true;
    QTest::addRow("from the build folder") << false;
}

void TestRealPkexec::changesTheBootSplashAsAUser()
{
    QFETCH(bool, installed);
    const QString session = work.filePath(installed ? QStringLiteral("installed") : QStringLiteral("build"));
    QVERIFY(QDir().mkpath(session));
    const QString steps = work.filePath(QStringLiteral("user-steps.sh"));
    QFile stepsFile(steps);
    QVERIFY(stepsFile.open(QIODevice::WriteOnly) && stepsFile.write(userSteps) > 0);
    stepsFile.close();
    QVERIFY(QFile::setPermissions(steps, QFile::permissions(steps) | QFileDevice::ReadOther));

    const QString cli = installed ? QStringLiteral("/usr/bin/lumivane-cli") : buildFolderCli;
    const QString client = installed ? QStringLiteral("/usr/bin/lumivane-sandbox-client") : buildFolderClient;
    QStringList arguments{session};
    if (installed)
        arguments << QStringLiteral("--lower") << stage;
    arguments << QStringLiteral("--") << QStringLiteral("bash") << steps << cli << client << background << animation;
    QString output;
    QVERIFY2(run(sandboxScript, arguments, &output, 900000), qPrintable(output));

    const QString home = session + QStringLiteral("/home");
    const QString log = readText(home + QStringLiteral("/output.log"));
    // The splash this machine had before comes first, whichever it is.
    QStringList stepLines = readText(home + QStringLiteral("/steps.log")).split(QLatin1Char('\n'));
    QVERIFY2(stepLines.constFirst().startsWith(QStringLiteral("generate first exit=0 default=")), qPrintable(log));
    stepLines.removeFirst();
    QCOMPARE(stepLines.join(QLatin1Char('\n')), QStringLiteral("install first exit=0 default=real-user\n"
                                                               "generate second exit=0 default=real-user\n"
                                                               "install second exit=0 default=second-splash\n"
                                                               "restore exit=0 default=real-user\n"
                                                               "make default exit=0 default=second-splash\n"
                                                               "remove exit=0 default=second-splash\n"));
    QVERIFY2(!log.contains(QLatin1String("Failed to restore initial working directory")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("[install] Install finished successfully.")), qPrintable(log));

    // What the machine holds afterwards: the second theme, root's, without its preview picture; the first one gone.
    const QString themes = session + QStringLiteral("/upper/usr/share/plymouth/themes");
    const QFileInfo descriptor(themes + QStringLiteral("/second-splash/second-splash.plymouth"));
    QVERIFY(descriptor.isFile());
    QCOMPARE(descriptor.ownerId(), 0u);
    QVERIFY(!QFileInfo::exists(themes + QStringLiteral("/second-splash/preview.png")));
    QVERIFY(!QFileInfo::exists(themes + QStringLiteral("/real-user")));
    QVERIFY(readText(session + QStringLiteral("/upper/etc/plymouth/plymouthd.conf"))
                .contains(QStringLiteral("Theme=second-splash")));
    // The machine's own record of what the last installation replaced, which Restore read.
    QCOMPARE(readText(session + QStringLiteral("/upper/var/lib/lumivane/previous-theme")),
             QStringLiteral("real-user\n"));
    // The rebuilt image of the newest kernel carries it.
    const QStringList images =
        QDir(session + QStringLiteral("/upper/boot")).entryList({QStringLiteral("initrd.img-*")}, QDir::Files);
    QVERIFY(!images.isEmpty());
    QString listing;
    QVERIFY(
        run(QStringLiteral("lsinitramfs"), {session + QStringLiteral("/upper/boot/") + images.constLast()}, &listing));
    QVERIFY(listing.contains(QStringLiteral("usr/share/plymouth/themes/second-splash/second-splash.plymouth")));
    QVERIFY(listing.contains(QStringLiteral("usr/share/plymouth/themes/second-splash/second-splash.script")));
    QVERIFY(!listing.contains(QStringLiteral("preview.png")));
}

void TestRealPkexec::cleanupTestCase()
{
    if (!systemBefore.isEmpty())
        QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

QTEST_GUILESS_MAIN(TestRealPkexec)
#include "tst_realpkexec.moc"

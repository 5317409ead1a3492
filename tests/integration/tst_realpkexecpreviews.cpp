// SPDX-License-Identifier: GPL-3.0-or-later
// Test in Plymouth's privileged mode and Test Boot's image, asked for by a user who is not root, through the real
// setuid pkexec and a real polkitd (tests/support/real-pkexec-sandbox.sh): pkexec starts the root script in root's
// home with the asker's uid in PKEXEC_UID, a minimal environment and its own PATH, as on a user's desktop. Once as
// "cmake --install --prefix /usr" lays the helpers out, once from the build folder with the script's text from
// memory. Nothing of this machine changes: the sandbox's overlays take every write.
#include "base/privilegedcommand.h"
#include "base/processrunner.h"
#include "bootcheck/testbootimage.h"
#include "bootcheck/testboottools.h"
#include "livetest/plymouthlivetest.h"
#include "support/testtheme.h"
#include "support/xvfbdisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString sandboxScript = QStringLiteral(LUMIVANE_SOURCE_DIR "/tests/support/real-pkexec-sandbox.sh");
const QString installedHelpers = QStringLiteral("/usr/libexec/lumivane/");
// The sandbox's test account.
const uint tester = 64123;

QByteArray resourceText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool chownTree(const QString &path, uint user)
{
    return runProcess(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(user), path},
                      {10000, 30000})
        .succeeded();
}

} // namespace

class RealPkexecPreviews : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void testBootImageForAUser_data();
    void testBootImageForAUser();
    void liveTestForAUser_data();
    void liveTestForAUser();
    void refusedLiveTestSaysSo();
    void refusedLiveTestInside();

private:
    void addLayouts();
    // The command that the program runs for `helper`: the installed helper, or the script's text in bash.
    QStringList pkexecCommand(bool installed, const QString &helper, const QByteArray &text,
                              const QStringList &arguments) const;
    // A folder of its own for one run, its home the test account's, with a theme of the account's in it.
    QString prepareRun(const QString &name, QString *theme);
    Result<ProcessOutput> runAsTester(const QString &work, const QStringList &command, int timeoutMs,
                                      const QStringList &sandboxOptions = {}) const;

    QTemporaryDir m_work;
    QString m_tree;
};

void RealPkexecPreviews::initTestCase()
{
    // Started by a test of its own as the sandbox's account, to run the one function it was asked for.
    if (getuid() == tester)
        return;
    if (geteuid() != 0)
        QSKIP("the real pkexec sandbox needs real root: it puts overlays over /usr, /etc, /boot and /var");
    struct stat pkexec
    {
    };
    if (::stat("/usr/bin/pkexec", &pkexec) != 0 || !(pkexec.st_mode & S_ISUID))
        QSKIP("the setuid /usr/bin/pkexec is not installed (package pkexec)");
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/polkit-1/polkitd")))
        QSKIP("polkitd is not installed (package polkitd)");
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed (package dbus)");
    // Below /tmp, which the sandbox keeps, in folders the test account may enter.
    QVERIFY(m_work.isValid());
    QVERIFY(QFile::setPermissions(m_work.path(), QFile::permissions(m_work.path()) | QFileDevice::ExeOther |
                                                     QFileDevice::ReadOther | QFileDevice::ExeGroup));
    m_tree = m_work.filePath(QStringLiteral("tree"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), m_tree);
    const Result<ProcessOutput> installed =
        runProcess(QStringLiteral("cmake"),
                   {QStringLiteral("--install"), QStringLiteral(LUMIVANE_BINARY_DIR), QStringLiteral("--prefix"),
                    QStringLiteral("/usr")},
                   {10000, 120000}, environment);
    QVERIFY2(installed.succeeded(), qPrintable(installed.error() + installed.value().standardError));
    QVERIFY(QFileInfo(m_tree + installedHelpers + QStringLiteral("lumivane-test-boot")).isExecutable());
}

void RealPkexecPreviews::addLayouts()
{
    QTest::addColumn<bool>("installed");
    QTest::addRow("installed helper") << true;
    QTest::addRow("from the build folder") << false;
}

QStringList RealPkexecPreviews::pkexecCommand(bool installed, const QString &helper, const QByteArray &text,
                                              const QStringList &arguments) const
{
    if (installed)
        return QStringList{QStringLiteral("/usr/bin/pkexec"), installedHelpers + helper} + arguments;
    const PrivilegedCommand command = Privileged::command(helper, text, arguments);
    return QStringList{command.program} + command.arguments;
}

QString RealPkexecPreviews::prepareRun(const QString &name, QString *theme)
{
    const QString work = m_work.filePath(name);
    const QString home = QDir(work).filePath(QStringLiteral("home"));
    *theme = QDir(home).filePath(QStringLiteral("aurora"));
    if (!QDir().mkpath(home) || !writeTestTheme(*theme, QStringLiteral("aurora")) || !chownTree(home, tester))
        return QString();
    return work;
}

Result<ProcessOutput> RealPkexecPreviews::runAsTester(const QString &work, const QStringList &command, int timeoutMs,
                                                      const QStringList &sandboxOptions) const
{
    return runProcess(QStringLiteral("/bin/bash"),
                      QStringList{sandboxScript, work, QStringLiteral("--lower"), m_tree} + sandboxOptions +
                          QStringList{QStringLiteral("--")} + command,
                      {10000, timeoutMs});
}

void RealPkexecPreviews::testBootImageForAUser_data()
{
    addLayouts();
}

// The image holds the theme with the descriptor root wrote, and lands in the user's folder as the user's file.
void RealPkexecPreviews::testBootImageForAUser()
{
    QFETCH(bool, installed);
    const TestBootTools tools = TestBootTools::find();
    if (!tools.kernel.isValid() || tools.mkinitramfs.isEmpty())
        QSKIP(qPrintable(tools.missingHint()));
    QString theme;
    const QString work = prepareRun(QStringLiteral("boot-%1").arg(installed), &theme);
    QVERIFY(!work.isEmpty());
    const QString output = QDir(work).filePath(QStringLiteral("home/output"));
    QVERIFY(QDir().mkpath(output) && chownTree(output, tester));

    const QStringList arguments{QStringLiteral("build"), theme,  QStringLiteral("aurora"),
                                tools.kernel.version,    output, QStringLiteral("none")};
    const Result<ProcessOutput> run = runAsTester(
        work,
        pkexecCommand(installed, QStringLiteral("lumivane-test-boot"), TestBootScript::text().toUtf8(), arguments),
        240000);
    const QString said = run.value().standardOutput + run.value().standardError;
    QVERIFY2(run.succeeded(), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("[test boot] The initramfs is ready: ") + output), qPrintable(said));
    const QString image = QDir(output).filePath(QStringLiteral("initrd.img"));
    QCOMPARE(QFileInfo(image).ownerId(), tester);

    QTemporaryDir unpacked;
    const Result<ProcessOutput> unpacking =
        runProcess(QStringLiteral("unmkinitramfs"), {image, unpacked.path()}, {10000, 120000});
    QVERIFY2(unpacking.succeeded(), qPrintable(unpacking.error()));
    QString root = unpacked.path();
    if (QFileInfo::exists(unpacked.filePath(QStringLiteral("main"))))
        root = unpacked.filePath(QStringLiteral("main"));
    const QByteArray descriptor =
        resourceText(QDir(root).filePath(QStringLiteral("usr/share/plymouth/themes/aurora/aurora.plymouth")));
    // The source said "Description=Test theme": what went in is root's own text.
    QCOMPARE(descriptor, QByteArray("[Plymouth Theme]\nName=aurora\nDescription=Theme generated by Lumivane helper\n"
                                    "ModuleName=script\n\n[script]\nImageDir=/usr/share/plymouth/themes/aurora\n"
                                    "ScriptFile=/usr/share/plymouth/themes/aurora/aurora.script\n"));
    QVERIFY(QFileInfo::exists(
        QDir(root).filePath(QStringLiteral("usr/share/plymouth/themes/aurora/frames/frame_0001.png"))));
    QCOMPARE(resourceText(QDir(root).filePath(QStringLiteral("etc/plymouth/plymouthd.conf"))),
             QByteArray("[Daemon]\nTheme=aurora\n"));
}

void RealPkexecPreviews::liveTestForAUser_data()
{
    addLayouts();
}

// plymouthd shows the theme on the user's X display, run as root by pkexec, and quits cleanly.
void RealPkexecPreviews::liveTestForAUser()
{
    QFETCH(bool, installed);
    if (!PlymouthLiveTest::findTools().canShowInWindow())
        QSKIP("plymouthd and its x11 renderer (plymouth-x11) are not installed");
    const QString missing = XvfbDisplay::unavailableReason();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    XvfbDisplay screen;
    QString error;
    QVERIFY2(screen.start(QSize(800, 600), &error), qPrintable(error));
    QString theme;
    const QString work = prepareRun(QStringLiteral("live-%1").arg(installed), &theme);
    QVERIFY(!work.isEmpty());
    const QString scratch = QDir(work).filePath(QStringLiteral("home/scratch"));
    QVERIFY(QDir().mkpath(scratch) && chownTree(scratch, tester));

    Q_INIT_RESOURCE(livetestrunner);
    const QStringList arguments{QStringLiteral("privileged"), QStringLiteral("pkexec"), scratch,   theme,
                                QStringLiteral("aurora"),     screen.display(),         QString(), QStringLiteral("3"),
                                QStringLiteral("0")};
    const Result<ProcessOutput> run =
        runAsTester(work,
                    pkexecCommand(installed, QStringLiteral("lumivane-plymouth-live-test"),
                                  resourceText(QStringLiteral(":/livetest/plymouth-live-test.sh")), arguments),
                    120000);
    const QString said = run.value().standardOutput + run.value().standardError;
    QVERIFY2(run.succeeded(), qPrintable(said));
    QVERIFY2(run.value().standardOutput.contains(QStringLiteral("@@ splash\n")), qPrintable(said));
    QVERIFY2(run.value().standardOutput.contains(QStringLiteral("plymouthd has quit.")), qPrintable(said));
    QCOMPARE(QDir(scratch).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// polkit refuses the account everything: pkexec ends with 127 before the runner speaks, and the window's live test
// says why, not that the prompt was dismissed. The program runs as the account inside the sandbox
// (refusedLiveTestInside), as it does on a desktop.
void RealPkexecPreviews::refusedLiveTestSaysSo()
{
    if (!PlymouthLiveTest::findTools().canShowInWindow())
        QSKIP("plymouthd and its x11 renderer (plymouth-x11) are not installed");
    const QString work = m_work.filePath(QStringLiteral("refused"));
    const QString rules = QDir(work).filePath(QStringLiteral("refuse-all.rules"));
    QVERIFY(QDir().mkpath(QDir(work).filePath(QStringLiteral("home"))));
    QFile rulesFile(rules);
    QVERIFY(rulesFile.open(QIODevice::WriteOnly) &&
            rulesFile.write("polkit.addRule(function(action, subject) { return polkit.Result.NO; });\n") > 0);
    rulesFile.close();
    const Result<ProcessOutput> run =
        runAsTester(work, {QCoreApplication::applicationFilePath(), QStringLiteral("refusedLiveTestInside")}, 120000,
                    {QStringLiteral("--rules"), rules});
    const QString &output = run.value().standardOutput;
    QVERIFY2(output.contains(QStringLiteral("PASS   : RealPkexecPreviews::refusedLiveTestInside()")),
             qPrintable(output + run.value().standardError));
}

void RealPkexecPreviews::refusedLiveTestInside()
{
    if (getuid() != tester)
        QSKIP("runs as the sandbox's test account, started by refusedLiveTestSaysSo");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString theme = folder.filePath(QStringLiteral("aurora"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("aurora")));
    QStringList log;
    PlymouthLiveTest liveTest([&log](const LogLine &line) { log << line.toString(); });
    liveTest.setPrivilege(PlymouthLiveTest::Privilege::Pkexec);
    liveTest.setDisplay(QStringLiteral(":99"), QString());
    QSignalSpy finished(&liveTest, &PlymouthLiveTest::finished);
    QVERIFY(liveTest.start(theme).succeeded());
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 60000);
    const auto result = finished.first().at(0).value<Result<>>();
    QVERIFY(result.failed());
    QCOMPARE(result.error(), QStringLiteral("Not authorized: pkexec did not run the live test (this account may not do "
                                            "that, or no authentication agent is running to ask for the password)."));
}

QTEST_GUILESS_MAIN(RealPkexecPreviews)
#include "tst_realpkexecpreviews.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The installer with the real install script, real bash and the real system tools, run as root inside the install
// sandbox; only pkexec and the initramfs and GRUB tools are stand-ins.
#include "base/settingsstore.h"
#include "support/installsandbox.h"
#include "system/installer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString themesFolder = QStringLiteral("/usr/share/plymouth/themes");

const QByteArray stockGrubDefaults = "GRUB_DEFAULT=0\n"
                                     "GRUB_TIMEOUT=5\n"
                                     "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n"
                                     "GRUB_CMDLINE_LINUX=\"\"\n";

QStringList installLines(const QStringList &log)
{
    QStringList lines;
    for (const QString &line : log) {
        if (line.startsWith(QStringLiteral("[install]")))
            lines << line;
    }
    return lines;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A theme folder as the writer leaves it, small: descriptor, script, background, two frames, manifest, preview.
bool makeTheme(const QString &folder, const QString &slug, bool withDescriptor = true)
{
    const QDir theme(folder);
    if (!QDir().mkpath(theme.filePath(QStringLiteral("frames"))))
        return false;
    const QByteArray installed = (themesFolder + QLatin1Char('/') + slug).toUtf8();
    const QByteArray descriptor = "[Plymouth Theme]\nName=" + slug.toUtf8() +
                                  "\nDescription=Test theme\nModuleName=script\n\n[script]\nImageDir=" + installed +
                                  "\nScriptFile=" + installed + "/" + slug.toUtf8() + ".script\n";
    if (withDescriptor && !writeFile(theme.filePath(slug + QStringLiteral(".plymouth")), descriptor))
        return false;
    if (!writeFile(theme.filePath(slug + QStringLiteral(".script")), "bg = Sprite(Image(\"background.png\"));\n") ||
        !writeFile(theme.filePath(QStringLiteral("files.txt")), "frames/frame_0000.png\nframes/frame_0001.png\n"))
        return false;

    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    for (const QString &name :
         {QStringLiteral("background.png"), QStringLiteral("preview.png"), QStringLiteral("frames/frame_0000.png")}) {
        if (!picture.save(theme.filePath(name)))
            return false;
    }
    picture.fill(Qt::yellow);
    QFile frame(theme.filePath(QStringLiteral("frames/frame_0001.png")));
    if (!picture.save(frame.fileName()))
        return false;
    // "cp -a" must keep permissions and times, so give the copy something to keep.
    return frame.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup) &&
           frame.open(QIODevice::ReadWrite) &&
           frame.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime);
}

} // namespace

class TestInstaller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void installCopiesThemeAndMakesItDefault();
    void grubDefaults_data();
    void grubDefaults();
    void splashIsAddedOnlyOnce();
    void grubRegeneration_data();
    void grubRegeneration();
    void initramfsTool_data();
    void initramfsTool();
    void failingScript_data();
    void failingScript();
    void nastyFolderPathIsCopiedLiterally();
    void relativeFolderPathIsMadeAbsolute();
    void dismissedPromptTouchesNothing_data();
    void dismissedPromptTouchesNothing();
    void temporaryScriptFile_data();
    void temporaryScriptFile();
    void unwritableScriptFileRunsNothing();
    void outputLines_data();
    void outputLines();
    void outputIsLoggedWhileTheScriptRuns();
    void missingPkexec();
    void pkexecKilledBySignal();
    void invalidInputStartsNothing_data();
    void invalidInputStartsNothing();

private:
    LogSink logSink()
    {
        return [this](const QString &line) { log << line; };
    }
    bool install(const QString &name, const QString &folder, QString *error = nullptr)
    {
        return installTheme(logSink(), name, folder, error);
    }
    QStringList calledTools(const QStringList &ignored = {}) const;
    bool temporaryFolderIsEmpty() const;

    QStringList systemBefore;
    QTemporaryDir settingsRoot;
    std::unique_ptr<InstallSandbox> sandbox;
    QStringList log;
    QString theme;
};

void TestInstaller::initTestCase()
{
    systemBefore = InstallSandbox::systemFingerprint();
    // Installing records the boot splash in use now; that record must land in a store of this test's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsRoot.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsRoot.path());
}

void TestInstaller::init()
{
    log.clear();
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    QVERIFY2(sandbox->create(&error), qPrintable(error));
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/default/grub"), stockGrubDefaults));
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf"),
                                      "[Daemon]\nTheme=spinner\nShowDelay=0\n"));
    theme = sandbox->workPath(QStringLiteral("out/my-theme"));
    QVERIFY(makeTheme(theme, QStringLiteral("my-theme")));
}

void TestInstaller::cleanup()
{
    sandbox.reset();
    // However a test went, the real system must look exactly as before.
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

QStringList TestInstaller::calledTools(const QStringList &ignored) const
{
    QStringList tools = sandbox->toolsCalled();
    for (const QString &tool : ignored)
        tools.removeAll(tool);
    return tools;
}

bool TestInstaller::temporaryFolderIsEmpty() const
{
    return QDir(sandbox->temporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void TestInstaller::installCopiesThemeAndMakesItDefault()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));

    QString error;
    QVERIFY2(install(QStringLiteral("My Theme"), theme, &error), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(error, QString());

    const QString installed = themesFolder + QStringLiteral("/my-theme");
    const QString descriptor = installed + QStringLiteral("/my-theme.plymouth");
    const QStringList expectedLines = {
        QStringLiteral("[install] Installing theme: my-theme"),
        QStringLiteral("[install] Source: ") + theme,
        QStringLiteral("[install] Destination: ") + installed,
        QStringLiteral("[install] Creating destination directory…"),
        QStringLiteral("[install] Copying files…"),
        QStringLiteral("[install] Files copied. Verifying key file: ") + descriptor,
        QStringLiteral("[install] Selecting default Plymouth theme…"),
        QStringLiteral("[install] Rebuilding initramfs…"),
        QStringLiteral("[install] Using update-initramfs -u"),
        QStringLiteral("[install] Ensuring GRUB has 'splash' flag…"),
        QStringLiteral("[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT"),
        QStringLiteral("[install] Running update-grub"),
        QStringLiteral("[install] Install finished successfully."),
    };
    QCOMPARE(installLines(log), expectedLines);
    QCOMPARE(log.last(), expectedLines.last());

    // The whole folder, frames included, with permissions and times.
    const QStringList source = InstallSandbox::folderFingerprint(theme);
    QCOMPARE(source.size(), 8);
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(installed)), source);

    const QList<StubCall> calls = sandbox->calls();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(0).tool, QStringLiteral("pkexec"));
    QCOMPARE(calls.at(0).arguments.size(), 2);
    QCOMPARE(calls.at(0).arguments.at(0), QStringLiteral("bash"));
    QCOMPARE(calls.at(1), (StubCall{QStringLiteral("update-initramfs"), {QStringLiteral("-u")}}));
    QCOMPARE(calls.at(2), (StubCall{QStringLiteral("update-grub"), {}}));

    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")),
             QByteArray(stockGrubDefaults).replace("\"quiet\"", "\"quiet splash\""));
    QVERIFY(temporaryFolderIsEmpty());

    if (!InstallSandbox::systemTool(QStringLiteral("update-alternatives")).isEmpty()) {
        const QByteArray alternative =
            sandbox->readPrivateFile(QStringLiteral("/var/lib/dpkg/alternatives/default.plymouth"));
        QVERIFY2(alternative.contains(descriptor.toUtf8() + "\n100\n"), alternative.constData());
        QCOMPARE(QFileInfo(sandbox->privatePath(QStringLiteral("/etc/alternatives/default.plymouth"))).symLinkTarget(),
                 descriptor);
    }
    if (InstallSandbox::systemTool(QStringLiteral("plymouth-set-default-theme")).isEmpty())
        QSKIP("plymouth-set-default-theme is not installed (Debian package plymouth)");
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf")),
             QByteArray("[Daemon]\nTheme=my-theme\nShowDelay=0\n"));
}

void TestInstaller::grubDefaults_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("line");

    const QString added = QStringLiteral("[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT");
    const QString present = QStringLiteral("[install] 'splash' already present");
    QTest::addRow("splash appended inside the quotes")
        << stockGrubDefaults << QByteArray(stockGrubDefaults).replace("\"quiet\"", "\"quiet splash\"") << added;
    QTest::addRow("empty value") << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"\"\nGRUB_CMDLINE_LINUX=\"ro\"\n")
                                 << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\" splash\"\nGRUB_CMDLINE_LINUX=\"ro\"\n")
                                 << added;
    QTest::addRow("already on the command line")
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n")
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n") << present;
    QTest::addRow("mentioned only in a comment")
        << QByteArray("# no splash wanted here\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n")
        << QByteArray("# no splash wanted here\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n") << present;
    QTest::addRow("no defaults file") << QByteArray() << QByteArray()
                                      << QStringLiteral(
                                             "[install] WARNING: /etc/default/grub not found; skipping GRUB changes");
}

void TestInstaller::grubDefaults()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(QString, line);
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    const QString grubFile = sandbox->privatePath(QStringLiteral("/etc/default/grub"));
    if (before.isEmpty())
        QVERIFY(QFile::remove(grubFile));
    else
        QVERIFY(writeFile(grubFile, before));

    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));
    const QStringList lines = installLines(log);
    QCOMPARE(lines.at(lines.indexOf(QStringLiteral("[install] Ensuring GRUB has 'splash' flag…")) + 1), line);
    QCOMPARE(lines.last(), QStringLiteral("[install] Install finished successfully."));
    if (before.isEmpty()) {
        QVERIFY(!QFile::exists(grubFile));
        QVERIFY(!sandbox->toolsCalled().contains(QStringLiteral("update-grub")));
    } else {
        QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")), after);
        QVERIFY(sandbox->toolsCalled().contains(QStringLiteral("update-grub")));
    }
}

void TestInstaller::splashIsAddedOnlyOnce()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(install(QStringLiteral("My Theme"), theme));
    log.clear();
    QVERIFY(install(QStringLiteral("My Theme"), theme));

    QVERIFY(installLines(log).contains(QStringLiteral("[install] 'splash' already present")));
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")),
             QByteArray(stockGrubDefaults).replace("\"quiet\"", "\"quiet splash\""));
}

void TestInstaller::grubRegeneration_data()
{
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<StubCall>>("calls");

    QTest::addRow("update-grub first") << QStringList{"update-grub", "grub-mkconfig"} << 0
                                       << "[install] Running update-grub" << QList<StubCall>{{"update-grub", {}}};
    QTest::addRow("grub-mkconfig without update-grub")
        << QStringList{"grub-mkconfig"} << 0 << "[install] Running grub-mkconfig -o /boot/grub/grub.cfg"
        << QList<StubCall>{{"grub-mkconfig", {"-o", "/boot/grub/grub.cfg"}}};
    QTest::addRow("failing update-grub is ignored")
        << QStringList{"update-grub"} << 1 << "[install] Running update-grub" << QList<StubCall>{{"update-grub", {}}};
    QTest::addRow("no GRUB tool")
        << QStringList() << 0
        << "[install] WARNING: No GRUB regeneration tool found; please update your bootloader manually."
        << QList<StubCall>();
}

void TestInstaller::grubRegeneration()
{
    QFETCH(QStringList, tools);
    QFETCH(int, exitCode);
    QFETCH(QString, line);
    QFETCH(QList<StubCall>, calls);
    for (const QString &tool : tools)
        QVERIFY(sandbox->addTool(tool, exitCode));

    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));
    const QStringList lines = installLines(log);
    QCOMPARE(lines.at(lines.indexOf(QStringLiteral("[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT")) + 1),
             line);
    QList<StubCall> actual = sandbox->calls();
    actual.removeFirst();
    QCOMPARE(actual, calls);
}

void TestInstaller::initramfsTool_data()
{
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<StubCall>>("calls");

    const QString kernel = QSysInfo::kernelVersion();
    QTest::addRow("update-initramfs first")
        << QStringList{"update-initramfs", "mkinitcpio", "dracut", "mkinitramfs", "mkinitrd"}
        << "[install] Using update-initramfs -u" << QList<StubCall>{{"update-initramfs", {"-u"}}};
    QTest::addRow("mkinitcpio") << QStringList{"mkinitcpio", "dracut", "mkinitramfs", "mkinitrd"}
                                << "[install] Using mkinitcpio -P" << QList<StubCall>{{"mkinitcpio", {"-P"}}};
    QTest::addRow("dracut") << QStringList{"dracut", "mkinitramfs", "mkinitrd"} << "[install] Using dracut -f"
                            << QList<StubCall>{{"dracut", {"-f"}}};
    QTest::addRow("mkinitramfs for the running kernel")
        << QStringList{"mkinitramfs", "mkinitrd"} << "[install] Using mkinitramfs (kernel=" + kernel + ")"
        << QList<StubCall>{{"mkinitramfs", {"-o", "/boot/initrd.img-" + kernel, kernel}}};
    QTest::addRow("mkinitrd") << QStringList{"mkinitrd"} << "[install] Using mkinitrd"
                              << QList<StubCall>{{"mkinitrd", {}}};
    QTest::addRow("no initramfs tool")
        << QStringList() << "[install] WARNING: No initramfs tool found; please rebuild initramfs manually."
        << QList<StubCall>();
}

void TestInstaller::initramfsTool()
{
    QFETCH(QStringList, tools);
    QFETCH(QString, line);
    QFETCH(QList<StubCall>, calls);
    for (const QString &tool : tools)
        QVERIFY(sandbox->addTool(tool));

    QString error;
    QVERIFY2(install(QStringLiteral("My Theme"), theme, &error), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(error, QString());
    const QStringList lines = installLines(log);
    QCOMPARE(lines.at(lines.indexOf(QStringLiteral("[install] Rebuilding initramfs…")) + 1), line);
    QCOMPARE(lines.last(), QStringLiteral("[install] Install finished successfully."));
    QList<StubCall> actual = sandbox->calls();
    actual.removeFirst();
    QCOMPARE(actual, calls);
}

void TestInstaller::failingScript_data()
{
    QTest::addColumn<QString>("failingTool");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("withDescriptor");
    QTest::addColumn<QString>("lastInstallLine");

    QTest::addRow("initramfs rebuild fails")
        << "update-initramfs" << 3 << true << "[install] Using update-initramfs -u";
    QTest::addRow("dracut fails") << "dracut" << 1 << true << "[install] Using dracut -f";
    QTest::addRow("descriptor missing")
        << QString() << 1 << false << "[install] ERROR: /usr/share/plymouth/themes/broken/broken.plymouth not found";
}

void TestInstaller::failingScript()
{
    QFETCH(QString, failingTool);
    QFETCH(int, exitCode);
    QFETCH(bool, withDescriptor);
    QFETCH(QString, lastInstallLine);
    if (!failingTool.isEmpty())
        QVERIFY(sandbox->addTool(failingTool, exitCode));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    const QString folder = sandbox->workPath(QStringLiteral("out/broken"));
    QVERIFY(makeTheme(folder, QStringLiteral("broken"), withDescriptor));

    QString error;
    QVERIFY(!install(QStringLiteral("Broken"), folder, &error));
    const QString message = QStringLiteral("Installer script exited with code %1.").arg(exitCode);
    QCOMPARE(error, message);
    QCOMPARE(log.last(), QStringLiteral("ERROR: ") + message);
    QCOMPARE(installLines(log).last(), lastInstallLine);
    // Nothing after the failing step ran.
    QVERIFY(!sandbox->toolsCalled().contains(QStringLiteral("update-grub")));
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")), stockGrubDefaults);
    QVERIFY(temporaryFolderIsEmpty());
}

void TestInstaller::nastyFolderPathIsCopiedLiterally()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    const bool realMarkerExisted = QFile::exists(QStringLiteral("/tmp/pwned"));
    // Every character that a shell would act on; the "/" in the substitutions make it a few folders deep.
    const QString folder =
        sandbox->workPath(QStringLiteral(R"(it's "a" $HOME ${PATH} $(touch /tmp/pwned) `touch /tmp/pwned2`)"
                                         R"( \ \\ & ; | * ? ~ ' x)"));
    QVERIFY(makeTheme(folder, QStringLiteral("nasty")));

    QVERIFY2(install(QStringLiteral("Nasty"), folder), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.contains(QStringLiteral("[install] Source: ") + folder));
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themesFolder + QStringLiteral("/nasty"))),
             InstallSandbox::folderFingerprint(folder));
    QVERIFY(!QFile::exists(sandbox->privatePath(QStringLiteral("/tmp/pwned"))));
    QVERIFY(!QFile::exists(sandbox->privatePath(QStringLiteral("/tmp/pwned2"))));
    QCOMPARE(QFile::exists(QStringLiteral("/tmp/pwned")), realMarkerExisted);
}

// pkexec starts bash in root's home folder, so the script must get the folder as an absolute path.
void TestInstaller::relativeFolderPathIsMadeAbsolute()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(sandbox->workPath(QStringLiteral("out"))));
    const bool installed = install(QStringLiteral("My Theme"), QStringLiteral("my-theme"));
    QDir::setCurrent(previous);

    QVERIFY2(installed, qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(log.contains(QStringLiteral("[install] Source: ") + theme));
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themesFolder + QStringLiteral("/my-theme"))),
             InstallSandbox::folderFingerprint(theme));
}

void TestInstaller::dismissedPromptTouchesNothing_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addRow("prompt dismissed") << 126;
    QTest::addRow("not authorised") << 127;
}

void TestInstaller::dismissedPromptTouchesNothing()
{
    QFETCH(int, exitCode);
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    sandbox->setPkexecExitCode(exitCode);
    const QStringList places = {themesFolder,
                                QStringLiteral("/etc/plymouth"),
                                QStringLiteral("/etc/default"),
                                QStringLiteral("/etc/alternatives"),
                                QStringLiteral("/var/lib/dpkg/alternatives"),
                                QStringLiteral("/boot")};
    QList<QStringList> before;
    for (const QString &place : places)
        before << InstallSandbox::folderFingerprint(sandbox->privatePath(place));
    const QStringList themeBefore = InstallSandbox::folderFingerprint(theme);

    QString error;
    QVERIFY(!install(QStringLiteral("My Theme"), theme, &error));
    const QString message = QStringLiteral("Installer script exited with code %1.").arg(exitCode);
    QCOMPARE(error, message);
    // The checks before the password prompt log their lines; after it, only the failure.
    QCOMPARE(installLines(log), QStringList());
    QCOMPARE(log.last(), QStringLiteral("ERROR: ") + message);
    QCOMPARE(log.filter(QStringLiteral("ERROR: ")).size(), 1);
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
    for (qsizetype i = 0; i < places.size(); ++i)
        QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(places.at(i))), before.at(i));
    QCOMPARE(InstallSandbox::folderFingerprint(theme), themeBefore);
    QVERIFY(temporaryFolderIsEmpty());
}

void TestInstaller::temporaryScriptFile_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("pkexecExitCode");
    QTest::addColumn<bool>("succeeds");

    QTest::addRow("script succeeds") << "echo 'Café → …'" << -1 << true;
    QTest::addRow("script fails") << "echo 'Café → …'; exit 4" << -1 << false;
    QTest::addRow("prompt dismissed") << "echo 'Café → …'" << 126 << false;
}

// Owner-only while it exists, in the system's temporary folder, the script as UTF-8, gone afterwards.
void TestInstaller::temporaryScriptFile()
{
    QFETCH(QString, script);
    QFETCH(int, pkexecExitCode);
    QFETCH(bool, succeeds);
    if (pkexecExitCode >= 0)
        sandbox->setPkexecExitCode(pkexecExitCode);

    // With no umask at all, only explicitly set permissions keep the file private.
    const mode_t previousMask = umask(0);
    const bool ok = runPkexecScript(logSink(), script);
    umask(previousMask);
    QCOMPARE(ok, succeeds);

    const QList<StubCall> calls = sandbox->calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().arguments.size(), 2);
    QCOMPARE(calls.first().arguments.first(), QStringLiteral("bash"));
    const QString scriptPath = calls.first().arguments.last();
    QCOMPARE(QFileInfo(scriptPath).path(), QDir::tempPath());
    QCOMPARE(QDir::tempPath(), sandbox->temporaryFolder());
    QCOMPARE(sandbox->pkexecFileModes(), QStringList{QStringLiteral("600 ") + scriptPath});
    QCOMPARE(sandbox->pkexecFileContents(), script.toUtf8());
    QVERIFY(!QFile::exists(scriptPath));
    QVERIFY(temporaryFolderIsEmpty());
}

// A script cut short by a full disk would still run as root, up to wherever it was cut.
void TestInstaller::unwritableScriptFileRunsNothing()
{
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 16;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    QString error;
    const bool ok = runPkexecScript(logSink(), composeInstallScript(QStringLiteral("my-theme"), theme), &error);
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("Cannot create temporary script file."));
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: Cannot create temporary script file.")});
    QCOMPARE(sandbox->toolsCalled(), QStringList());
    QVERIFY(temporaryFolderIsEmpty());
}

void TestInstaller::outputLines_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("entries");

    QTest::addRow("lines") << "echo one; echo two" << QStringList{"one", "two"};
    QTest::addRow("empty line kept") << R"(printf 'one\n\ntwo\n')" << QStringList{"one", "", "two"};
    QTest::addRow("carriage return kept") << R"(printf 'one\r\ntwo\r\n')" << QStringList{"one\r", "two\r"};
    QTest::addRow("last line without line feed") << R"(printf 'a\nb')" << QStringList{"a", "b"};
    QTest::addRow("only a partial line") << R"(printf 'x\r')" << QStringList{"x\r"};
    QTest::addRow("line split across writes")
        << R"(printf 'hel'; sleep 0.2; printf 'lo\nwor'; sleep 0.2; printf 'ld\n')" << QStringList{"hello", "world"};
    QTest::addRow("standard error merged") << "echo out; echo err >&2; echo out2" << QStringList{"out", "err", "out2"};
    QTest::addRow("non-ASCII") << "echo 'Café → …'" << QStringList{"Café → …"};
    QTest::addRow("no output") << "true" << QStringList();
}

void TestInstaller::outputLines()
{
    QFETCH(QString, script);
    QFETCH(QStringList, entries);
    QString error;
    QVERIFY2(runPkexecScript(logSink(), script, &error), qPrintable(error));
    QCOMPARE(log, entries);
}

// The script waits until the test has seen "a" in the log; a loop that logged only at the end would never let it
// print "b".
void TestInstaller::outputIsLoggedWhileTheScriptRuns()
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
    QVERIFY(runPkexecScript(sink, script));
    QCOMPARE(log, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void TestInstaller::missingPkexec()
{
    const QString emptyFolder = sandbox->workPath(QStringLiteral("no-programs"));
    QVERIFY(QDir().mkpath(emptyFolder));
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(emptyFolder));
    QString error;
    const bool ok = runPkexecScript(logSink(), QStringLiteral("echo never"), &error);
    qputenv("PATH", previousPath);

    QVERIFY(!ok);
    QCOMPARE(error, QStringLiteral("Failed to start pkexec."));
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: Failed to start pkexec.")});
    QCOMPARE(sandbox->toolsCalled(), QStringList());
    QVERIFY(temporaryFolderIsEmpty());
}

// Whatever exit code a killed child reports, it did not run the script to its end.
void TestInstaller::pkexecKilledBySignal()
{
    const QString programs = sandbox->workPath(QStringLiteral("killed-bin"));
    QVERIFY(QDir().mkpath(programs));
    QVERIFY(writeFile(programs + QStringLiteral("/pkexec"), "#!/bin/bash\necho 'about to die'\nkill -KILL $$\n"));
    QVERIFY(QFile::setPermissions(programs + QStringLiteral("/pkexec"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(programs) + ':' + previousPath);
    QString error;
    const bool ok = runPkexecScript(logSink(), QStringLiteral("echo never"), &error);
    qputenv("PATH", previousPath);

    QVERIFY(!ok);
    QVERIFY2(error.startsWith(QStringLiteral("Installer script exited with code ")), qPrintable(error));
    QCOMPARE(log, (QStringList{QStringLiteral("about to die"), QStringLiteral("ERROR: ") + error}));
    QVERIFY(temporaryFolderIsEmpty());
}

void TestInstaller::invalidInputStartsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");

    QTest::addRow("empty name") << ""
                                << "@theme@"
                                << "Theme Name required.";
    QTest::addRow("blank name") << " \t "
                                << "@theme@"
                                << "Theme Name required.";
    QTest::addRow("missing folder") << "My Theme"
                                    << "@work@/nothing-here"
                                    << "Theme dir does not exist: @work@/nothing-here";
    QTest::addRow("empty folder path") << "My Theme"
                                       << ""
                                       << "Theme dir does not exist: ";
}

void TestInstaller::invalidInputStartsNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    for (QString *text : {&folder, &message}) {
        text->replace(QStringLiteral("@theme@"), theme);
        text->replace(QStringLiteral("@work@"), sandbox->workPath());
    }

    QString error;
    QVERIFY(!install(name, folder, &error));
    QCOMPARE(error, message);
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: ") + message});
    QCOMPARE(sandbox->toolsCalled(), QStringList());
    QVERIFY(temporaryFolderIsEmpty());
}

QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"

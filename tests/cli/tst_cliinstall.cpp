// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"
#include "imaging/imagemagick.h"
#include "support/installsandbox.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <signal.h>

namespace {

// Runs lumivane-cli as a child process and checks its exit code, its two output streams and what
// its install, generate and restore commands leave behind. The pictures are made once and the
// state of the real system is recorded before the first test. Each test or data row then gets a
// sandbox of its own, and the system is compared with that record once the sandbox is gone. A
// typical test generates a theme, runs the command under test and looks into the sandbox. The home
// folder lies among the fixtures, not in the sandbox, so settings and cached pictures in it
// outlast a single test.
struct CliRun
{
    // Stays -1 when the program did not start, crashed or ran too long. No test expects -1, so
    // such a run fails the comparison of exit codes.
    int exitCode = -1;
    QStringList standardOutputLines;
    QStringList standardErrorLines;
};

// Splits at newlines and drops the empty piece after the final one: "a\nb\n" gives "a" and "b". No
// output at all gives an empty list, which is what the tests for a silent standard output rely on.
QStringList lines(const QByteArray &bytes)
{
    QStringList result = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    // Only one trailing piece goes, so a blank last line that the program really printed is kept:
    // "a\n\n" gives "a" and "".
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();
    return result;
}

// An installation records the boot splash it replaces in the user's settings, so the program gets a home of its own.
QProcessEnvironment cliEnvironment(const QString &home)
{
    // Starting from our own environment hands on the PATH, through which the program finds the
    // sandbox's pkexec.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // Set besides HOME because an inherited XDG_CONFIG_HOME or XDG_CACHE_HOME would take
    // precedence over it and lead to the real user's folders.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    return environment;
}

// runProcess reports success or failure only; these tests need the exit code itself.
CliRun runCli(const QStringList &arguments, const QString &home, const QStringList &settings = QStringList())
{
    QProcess process;
    QProcessEnvironment environment = cliEnvironment(home);
    // Each setting is NAME=value, cut at the first equals sign; the second section runs to the
    // end, so a value may contain more of them. "LANGUAGE=de_DE:de" sets LANGUAGE to "de_DE:de",
    // replacing an inherited value.
    for (const QString &setting : settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMIVANE_CLI_PATH), arguments);
    CliRun run;
    // Three minutes at most. After a timeout the default CliRun goes back with no output, and the
    // QProcess destructor kills the program, so it does not run on into the next test.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.standardOutputLines = lines(process.readAllStandardOutput());
    run.standardErrorLines = lines(process.readAllStandardError());
    return run;
}

} // namespace

class TestCliInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void usageErrors_data();
    void usageErrors();
    void installsAThemeFolder();
    void installWithAStepStillToDo();
    void installInGermanWordsTheRootScriptsLines();
    void installFailures_data();
    void installFailures();
    void generateWithInstallRunsTheWholeTask();
    void generateWithInstallStopsAtTheFirstFailure_data();
    void generateWithInstallStopsAtTheFirstFailure();
    void interruptedWhileThePasswordIsAsked_data();
    void interruptedWhileThePasswordIsAsked();
    void riskyInstallAsksFirst_data();
    void riskyInstallAsksFirst();

private:
    QString generateTheme(const QString &name);
    // Hides the free function of the same name and fills in the shared home folder. The leading ::
    // in the body is needed: without it the name would find this method again, which takes no
    // home.
    CliRun runCli(const QStringList &arguments, const QStringList &settings = QStringList()) const
    {
        return ::runCli(arguments, fixtures.filePath(QStringLiteral("home")), settings);
    }

    // Holds the pictures and the home folder for the whole run; it is deleted with the test
    // object.
    QTemporaryDir fixtures;
    QString background;
    QString animation;
    QStringList systemBefore;
    // A pointer, so that init() can make a new sandbox for each test and cleanup() can end it at a
    // chosen moment.
    std::unique_ptr<InstallSandbox> sandbox;
};

// Runs once before the tests. A failure here keeps all of them from running, since they depend on
// the two pictures.
void TestCliInstall::initTestCase()
{
    QVERIFY(fixtures.isValid());
    const QString imageMagick = findImageMagick();
    QVERIFY2(!imageMagick.isEmpty(), "ImageMagick is needed for the fixtures and the generation");
    background = fixtures.filePath(QStringLiteral("dusk.png"));
    animation = fixtures.filePath(QStringLiteral("dots.gif"));
    const Result<ProcessOutput> madeBackground =
        runProcess(imageMagick, {QStringLiteral("-size"), QStringLiteral("160x120"),
                                 QStringLiteral("gradient:orange-purple"), background});
    QVERIFY2(madeBackground.succeeded(), qPrintable(madeBackground.value().standardError));
    // Two frames, white and gray, so a theme made from them has frame_0000.png and frame_0001.png.
    // The delay of 10 is in hundredths of a second, and a loop count of 0 repeats for ever.
    const Result<ProcessOutput> madeAnimation =
        runProcess(imageMagick, {QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"),
                                 QStringLiteral("16x16"), QStringLiteral("xc:white"), QStringLiteral("xc:gray"),
                                 QStringLiteral("-loop"), QStringLiteral("0"), animation});
    QVERIFY2(madeAnimation.succeeded(), qPrintable(madeAnimation.value().standardError));
    // Taken before the first sandbox exists, so cleanup() compares with the untouched system.
    systemBefore = InstallSandbox::systemFingerprint();
}

// Runs before each test function and each data row, so a tool or file that one test changes in the
// sandbox is back to this state for the next.
void TestCliInstall::init()
{
    // From here on "pkexec" on our PATH, and so on the program's, runs its request inside the sandbox.
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    QVERIFY2(sandbox->create(&error), qPrintable(error));
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // With this file in place an install can end with exit code 0. The tests for a step still to
    // do remove it and expect 3.
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/default/grub"), "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n"));
}

void TestCliInstall::cleanup()
{
    // The sandbox has to be gone before the comparison, so that whatever its removal might leave
    // on the system is seen too.
    sandbox.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

// A theme folder where the sandbox can read it (its /tmp is private).
QString TestCliInstall::generateTheme(const QString &name)
{
    // Under the sandbox's work path, so the install that follows can reach the folder. It goes
    // with the sandbox.
    const QString outputFolder = sandbox->workPath(QStringLiteral("out"));
    QDir().mkpath(outputFolder);
    const CliRun run =
        runCli({QStringLiteral("generate"), QStringLiteral("--name"), name, QStringLiteral("--output"), outputFolder,
                QStringLiteral("--background"), background, QStringLiteral("--animation"), animation});
    // The first line of standard output is the theme folder's path. A failed run gives an empty
    // string, which callers must check before they use it; value(0) also gives one when nothing
    // was printed.
    return run.exitCode == 0 ? run.standardOutputLines.value(0) : QString();
}

// Each row pairs a wrong command line with the first line expected on standard error.
void TestCliInstall::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::addRow("install without anything")
        << QStringList{QStringLiteral("install")} << QStringLiteral("Missing THEME_DIR.");
    QTest::addRow("install without a name")
        << QStringList{QStringLiteral("install"), QStringLiteral("/some/theme")} << QStringLiteral("Missing --name.");
    // The option takes "x" and /a becomes the theme folder, so the complaint is about /b, the
    // first argument left over.
    QTest::addRow("install with two folders")
        << QStringList{QStringLiteral("install"), QStringLiteral("--name"), QStringLiteral("x"), QStringLiteral("/a"),
                       QStringLiteral("/b")}
        << QStringLiteral("Unexpected argument: /b");
    QTest::addRow("install with an unknown option")
        << QStringList{QStringLiteral("install"), QStringLiteral("--force"), QStringLiteral("/a")}
        << QStringLiteral("Unknown option 'force'.");
    // Both options are valid alone. The installed theme's folder or picture does not matter here:
    // the row gives no background or animation, and the clash is still what gets reported first.
    QTest::addRow("generate --install without a preview")
        << QStringList{QStringLiteral("generate"),    QStringLiteral("--name"), QStringLiteral("x"),
                       QStringLiteral("--output"),    QStringLiteral("/out"),   QStringLiteral("--install"),
                       QStringLiteral("--no-preview")}
        << QStringLiteral("--no-preview cannot be used with --install.");
}

void TestCliInstall::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const CliRun run = runCli(arguments);
    // Exit code 2 is kept for wrong usage. The other tests expect 1 for a failure, 3 for an
    // install with a step still to do, 4 for one the user called off, and 128 plus the signal's
    // number after an interruption.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.standardErrorLines.value(0), reason);
    QVERIFY(run.standardOutputLines.isEmpty());
    // The command line must be refused before a tool in the sandbox is run, so no password is
    // asked for a mistyped command.
    QVERIFY(sandbox->calls().isEmpty());
}

// Installs a generated theme under its own name and compares what the program says with what the
// sandbox then holds. The name "Dusk Dots" becomes dusk-dots in the folder and the file names.
void TestCliInstall::installsAThemeFolder()
{
    const QString themeFolder = generateTheme(QStringLiteral("Dusk Dots"));
    QVERIFY(!themeFolder.isEmpty());

    const CliRun run =
        runCli({QStringLiteral("install"), QStringLiteral("--name"), QStringLiteral("Dusk Dots"), themeFolder});

    QCOMPARE(run.exitCode, 0);
    // The whole list is compared: standard output carries the installed folder and nothing else,
    // so a script can capture it. Progress goes to standard error.
    QCOMPARE(run.standardOutputLines, QStringList{QStringLiteral("/usr/share/plymouth/themes/dusk-dots")});
    QVERIFY(run.standardErrorLines.contains(QStringLiteral("[install] Installing theme: dusk-dots")));
    // constLast() needs a list that is not empty; the check just above has already found one
    // "[install]" line.
    QCOMPARE(run.standardErrorLines.filter(QStringLiteral("[install]")).constLast(),
             QStringLiteral("[install] Install finished successfully."));
    // frame_0001.png is the second of the two frames, so its presence shows that the copy did not
    // stop at the first. An absent file reads as empty here, which is why a size of zero counts as
    // missing.
    for (const char *file : {"dusk-dots.plymouth", "dusk-dots.script", "frames/frame_0001.png"}) {
        QVERIFY2(
            !sandbox->readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/dusk-dots/") + QLatin1String(file))
                 .isEmpty(),
            file);
    }
    // Only what boot needs is installed: the preview picture stays in the theme folder.
    QVERIFY(sandbox->readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/dusk-dots/preview.png")).isEmpty());
    // One call means one password prompt for the whole install.
    QCOMPARE(sandbox->toolsCalled().count(QStringLiteral("pkexec")), 1);
    QCOMPARE(run.standardErrorLines.filter(QStringLiteral("elevated privileges")),
             QStringList{QStringLiteral("Installing theme with elevated privileges…")});
    QCOMPARE(run.standardErrorLines.constLast(), QStringLiteral("All done."));
    // Installed Themes shows it by a small picture kept in the user's cache, whatever the themes folder holds.
    const QString thumbnail = fixtures.filePath(QStringLiteral("home/.cache/lumivane/thumbnails/dusk-dots.png"));
    // Only the size is asked for. A missing or unreadable picture gives an invalid QSize, so
    // isValid() below also tells whether the file is there. Its path follows from the
    // XDG_CACHE_HOME set in cliEnvironment().
    const QSize thumbnailSize = QImageReader(thumbnail).size();
    QVERIFY2(thumbnailSize.isValid() && thumbnailSize.width() <= 256 && thumbnailSize.height() <= 144,
             qPrintable(thumbnail));
}

// Installed, but the machine has no boot loader configuration the script knows: the theme folder is printed, and
// the exit status and the last lines say that a step is still to do.
void TestCliInstall::installWithAStepStillToDo()
{
    const QString themeFolder = generateTheme(QStringLiteral("Dusk Dots"));
    QVERIFY(!themeFolder.isEmpty());
    // privatePath() gives the place outside where the sandbox's file really lies, so it can be
    // removed directly. init() writes it anew for the next test.
    QVERIFY(QFile::remove(sandbox->privatePath(QStringLiteral("/etc/default/grub"))));

    const CliRun run =
        runCli({QStringLiteral("install"), QStringLiteral("--name"), QStringLiteral("Dusk Dots"), themeFolder});

    // Neither 0 nor 1: the theme is in place, as the last check shows, but the user has something
    // left to do.
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.standardOutputLines, QStringList{QStringLiteral("/usr/share/plymouth/themes/dusk-dots")});
    QVERIFY(!run.standardErrorLines.contains(QStringLiteral("[install] Install finished successfully.")));
    const QStringList stillToDo = run.standardErrorLines.filter(QStringLiteral("[install] Still to do: "));
    // Checked before first() is called, which needs an entry; it also proves that the step is
    // named only once.
    QCOMPARE(stillToDo.size(), 1);
    QVERIFY2(stillToDo.first().contains(QStringLiteral("kernel command line")), qPrintable(stillToDo.first()));
    QVERIFY(
        !sandbox->readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/dusk-dots/dusk-dots.plymouth")).isEmpty());
}

// The root script sends codes; lumivane-cli words them in the user's language, the steps still to do included.
void TestCliInstall::installInGermanWordsTheRootScriptsLines()
{
    const QString themeFolder = generateTheme(QStringLiteral("Dusk Dots"));
    QVERIFY(!themeFolder.isEmpty());
    QVERIFY(QFile::remove(sandbox->privatePath(QStringLiteral("/etc/default/grub"))));

    // Both variables are given because the tests may inherit either one, and an inherited value
    // could choose another language. The installation is otherwise that of
    // installWithAStepStillToDo().
    const CliRun run =
        runCli({QStringLiteral("install"), QStringLiteral("--name"), QStringLiteral("Dusk Dots"), themeFolder},
               {QStringLiteral("LANGUAGE=de_DE:de"), QStringLiteral("LC_ALL=de_DE.UTF-8")});

    QCOMPARE(run.exitCode, 3);
    const QStringList said = run.standardErrorLines;
    QVERIFY2(said.contains(QStringLiteral("[install] Thema wird installiert: dusk-dots")), qPrintable(said.join('\n')));
    QVERIFY2(said.contains(QStringLiteral("[install] Quelle: ") + themeFolder), qPrintable(said.join('\n')));
    // The word WARNING and the path stay as they are; the rest of the line is in German.
    QVERIFY2(said.contains(QStringLiteral("[install] WARNING: /etc/default/grub nicht gefunden; GRUB wird nicht "
                                          "geändert")),
             qPrintable(said.join('\n')));
    // Comparing the filtered list with a list of one checks the full wording and that the step is
    // said once.
    QCOMPARE(said.filter(QStringLiteral("[install] Noch zu tun: ")),
             QStringList{QStringLiteral(
                 "[install] Noch zu tun: es wurde keine Konfiguration von GRUB oder systemd-boot gefunden, daher fehlt "
                 "der Kernel-Befehlszeile womöglich ‚splash‘: Fügen Sie splash in den Einstellungen Ihres Bootloaders "
                 "hinzu")});
    // No line of the script's reaches the user as it was sent.
    QCOMPARE(said.filter(QStringLiteral("[install:")), QStringList());
}

void TestCliInstall::installFailures_data()
{
    // The name given to install. The theme itself is generated as "Dusk" where it exists, so a
    // blank name is the only thing wrong in its row.
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<bool>("folderExists");
    // What the sandbox's pkexec exits with, as against exitCode, which is the program's own. A
    // dismissed prompt is 126 from pkexec and becomes 4.
    QTest::addColumn<int>("pkexecExit");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("pkexecCalled");
    // Not a failure: the user chose not to give the password, and the exit status says so.
    QTest::addRow("password prompt dismissed")
        << QStringLiteral("Dusk") << true << 126 << 4 << QStringLiteral("Installation cancelled.") << true;
    QTest::addRow("blank name") << QStringLiteral("  ") << true << 0 << 1
                                << QStringLiteral("ERROR: Theme Name required.") << false;
    // The @ stands for the theme folder, whose path is known only once the sandbox exists; the
    // test puts it in.
    QTest::addRow("missing theme folder")
        << QStringLiteral("Dusk") << false << 0 << 1 << QStringLiteral("ERROR: Theme dir does not exist: @") << false;
}

void TestCliInstall::installFailures()
{
    QFETCH(QString, themeName);
    QFETCH(bool, folderExists);
    QFETCH(int, pkexecExit);
    QFETCH(int, exitCode);
    QFETCH(QString, lastLine);
    QFETCH(bool, pkexecCalled);
    // Nothing creates this folder, so it serves the row without a theme.
    QString themeFolder = sandbox->workPath(QStringLiteral("no-such-theme"));
    if (folderExists) {
        themeFolder = generateTheme(QStringLiteral("Dusk"));
        QVERIFY(!themeFolder.isEmpty());
    }
    // Zero leaves pkexec as init() set it up. Those rows expect a stop before pkexec is reached.
    if (pkexecExit)
        sandbox->setPkexecExitCode(pkexecExit);

    const CliRun run = runCli({QStringLiteral("install"), QStringLiteral("--name"), themeName, themeFolder});

    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(run.standardOutputLines.isEmpty());
    // replace() changes lastLine itself, so the count below looks for the text with the real path
    // in it. Swapping the two checks would search for the @.
    QCOMPARE(run.standardErrorLines.constLast(), lastLine.replace(QLatin1Char('@'), themeFolder));
    QCOMPARE(run.standardErrorLines.count(lastLine), 1);
    QCOMPARE(sandbox->toolsCalled().contains(QStringLiteral("pkexec")), pkexecCalled);
    QVERIFY(sandbox->readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/dusk/dusk.plymouth")).isEmpty());
}

// Generates and installs with one command. Its output mixes lines of the generation, of the task
// and of the root script, so the order is checked as well as the wording.
void TestCliInstall::generateWithInstallRunsTheWholeTask()
{
    const QString outputFolder = sandbox->workPath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(outputFolder));

    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("Night Owl"),
                               QStringLiteral("--output"), outputFolder, QStringLiteral("--background"), background,
                               QStringLiteral("--animation"), animation, QStringLiteral("--install")});

    const QString themeFolder = QDir(outputFolder).filePath(QStringLiteral("night-owl"));
    QCOMPARE(run.exitCode, 0);
    // Prints the generated folder, whereas the install command prints the folder under
    // /usr/share/plymouth/themes.
    QCOMPARE(run.standardOutputLines, QStringList{themeFolder});
    // The worker's progress lines in order, with the installer's own output between the last two.
    const QStringList workerLines{QStringLiteral("Starting…"), QStringLiteral("Generating theme files…"),
                                  QStringLiteral("Preview image created."),
                                  QStringLiteral("Installing theme with elevated privileges…"),
                                  QStringLiteral("All done.")};
    // Keeps the order and the repeats of the known lines, so a line that is missing, doubled or
    // out of place makes the comparison fail.
    QStringList seen;
    for (const QString &line : run.standardErrorLines) {
        if (workerLines.contains(line))
            seen.append(line);
    }
    QCOMPARE(seen, workerLines);
    const int installing = run.standardErrorLines.indexOf(workerLines.at(3));
    const int finished = run.standardErrorLines.indexOf(QStringLiteral("[install] Install finished successfully."));
    // indexOf() gives -1 for a line that is not there. If the installer's last line were missing,
    // installing < -1 would be false and the check would fail as it should.
    QVERIFY(installing < finished && finished < run.standardErrorLines.indexOf(workerLines.at(4)));
    QVERIFY(!sandbox->readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/night-owl/frames/frame_0000.png"))
                 .isEmpty());
    QVERIFY(
        !sandbox->readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/night-owl/night-owl.plymouth")).isEmpty());
}

void TestCliInstall::generateWithInstallStopsAtTheFirstFailure_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<int>("initramfsExit");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("pkexecCalled");
    // A name of spaces fails in the generation, so pkexec must not be called at all.
    QTest::addRow("generation fails") << QStringLiteral("   ") << 0 << QStringLiteral("ERROR: Theme Name is required.")
                                      << false;
    // The 3 is what update-initramfs exits with and what the message reports for the script. The
    // program's own exit code is still 1, not the 3 that means a step is still to do.
    QTest::addRow("initramfs rebuild fails")
        << QStringLiteral("Night Owl") << 3 << QStringLiteral("ERROR: Installer script exited with code 3.") << true;
}

void TestCliInstall::generateWithInstallStopsAtTheFirstFailure()
{
    QFETCH(QString, themeName);
    QFETCH(int, initramfsExit);
    QFETCH(QString, error);
    QFETCH(bool, pkexecCalled);
    // Takes the place of the tool that init() added; 0 lets it succeed as before.
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs"), initramfsExit));
    const QString outputFolder = sandbox->workPath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(outputFolder));

    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("--name"), themeName,
                               QStringLiteral("--output"), outputFolder, QStringLiteral("--background"), background,
                               QStringLiteral("--animation"), animation, QStringLiteral("--install")});

    QCOMPARE(run.exitCode, 1);
    // Empty even in the second row, where the theme was generated before the install failed: a
    // path is printed only when the whole task succeeds.
    QVERIFY(run.standardOutputLines.isEmpty());
    // Logged once by the failing step; the task does not repeat it.
    QCOMPARE(run.standardErrorLines.count(error), 1);
    QCOMPARE(run.standardErrorLines.constLast(), error);
    QVERIFY(!run.standardErrorLines.contains(QStringLiteral("All done.")));
    QCOMPARE(sandbox->toolsCalled().contains(QStringLiteral("pkexec")), pkexecCalled);
}

void TestCliInstall::interruptedWhileThePasswordIsAsked_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("exitCode");
    // The exit code follows the shell's custom of 128 plus the signal's number: SIGTERM is 15,
    // giving 143, and SIGINT is 2, giving 130.
    QTest::addRow("install, SIGTERM") << "install" << int(SIGTERM) << 143;
    QTest::addRow("install, SIGINT") << "install" << int(SIGINT) << 130;
    QTest::addRow("restore, SIGTERM") << "restore" << int(SIGTERM) << 143;
}

// As generate does: the signal stops the pkexec that still asks for the password, nothing is left, and the exit
// code says which signal it was.
void TestCliInstall::interruptedWhileThePasswordIsAsked()
{
    QFETCH(QString, command);
    QFETCH(int, signalNumber);
    QFETCH(int, exitCode);
    const QString themeFolder = generateTheme(QStringLiteral("Dusk Dots"));
    QVERIFY(!themeFolder.isEmpty());
    const QString home = fixtures.filePath(QStringLiteral("home"));
    // restore needs an earlier theme to go back to. The file lies where XDG_CONFIG_HOME points the
    // program, and the block ends before the program starts, so that the QSettings destructor has
    // written the value by then.
    if (command == QLatin1String("restore")) {
        QSettings settings(home + QStringLiteral("/.config/lumivane/lumivane.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("restore/previousTheme"), QStringLiteral("text"));
    }
    // A password dialog that waits for an answer that never comes.
    const QString programs = sandbox->workPath(QStringLiteral("waiting-bin"));
    const QString asking = sandbox->workPath(QStringLiteral("asking"));
    QVERIFY(QDir().mkpath(programs));
    QFile pkexec(programs + QStringLiteral("/pkexec"));
    QVERIFY(pkexec.open(QIODevice::WriteOnly));
    // The empty file tells the test that the question is being asked. exec replaces bash with
    // sleep, so there is a single process to stop and no child outlives it. Sixty seconds is
    // longer than the 20 allowed for the exit below, so sleep running out cannot pass for a
    // handled signal.
    pkexec.write("#!/bin/bash\n: >" + QFile::encodeName(asking) + "\nexec sleep 60\n");
    pkexec.close();
    QVERIFY(pkexec.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QProcess cli;
    QProcessEnvironment environment = cliEnvironment(home);
    // First in the PATH, so this pkexec is found before the sandbox's own.
    environment.insert(QStringLiteral("PATH"), programs + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    cli.setProcessEnvironment(environment);
    QStringList arguments{command};
    if (command == QLatin1String("install"))
        arguments << QStringLiteral("--name") << QStringLiteral("Dusk Dots") << themeFolder;
    // Started directly, since runCli() returns only at the end and the test needs the process
    // while it runs.
    cli.start(QStringLiteral(LUMIVANE_CLI_PATH), arguments);
    QVERIFY(cli.waitForStarted());
    // Also ends when the program stops early, so a failure shows at once with its standard error
    // in the next check instead of after 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(asking) || cli.state() == QProcess::NotRunning, 30000);
    QVERIFY2(cli.state() == QProcess::Running, cli.readAllStandardError().constData());
    // The signal goes to the program alone, not to its process group as Ctrl+C on a terminal
    // would, so the program has to stop pkexec itself.
    QCOMPARE(::kill(pid_t(cli.processId()), signalNumber), 0);
    QVERIFY(cli.waitForFinished(20000));
    const QStringList errors = lines(cli.readAllStandardError());
    // A program killed by the signal would count as crashed. A normal exit shows that it caught
    // the signal and ended by itself.
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), exitCode);
    QCOMPARE(errors.constLast(), QStringLiteral("Interrupted by signal %1.").arg(signalNumber));
    // Hidden entries count too, so no temporary file may be left under a dotted name.
    QVERIFY(QDir(sandbox->temporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QVERIFY(!QFileInfo::exists(sandbox->privatePath(QStringLiteral("/usr/share/plymouth/themes/dusk-dots"))));
}

void TestCliInstall::riskyInstallAsksFirst_data()
{
    QTest::addColumn<QString>("command");
    // Empty: standard input is no terminal. Otherwise what is typed on the terminal at the question.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("said");

    // The texts in the "said" column are parts of lines, looked up with filter(), so they need not
    // be complete.
    const QString refused = QStringLiteral("give --yes to install without asking");
    const QString question = QStringLiteral("Install the theme anyway? It asks for the administrator password next.");
    QTest::addRow("no terminal") << "install" << QString() << false << 1 << false << refused;
    QTest::addRow("no terminal, --yes") << "install" << QString() << true << 0 << true
                                        << QStringLiteral("[install] Install finished successfully.");
    QTest::addRow("answered no") << "install" << QStringLiteral("n") << false << 4 << false
                                 << QStringLiteral("Nothing was installed.");
    QTest::addRow("answered with Return alone")
        << "install" << QStringLiteral("") << false << 4 << false << QStringLiteral("Nothing was installed.");
    // Rows that end in an install look for the question itself, which shows that the answer was
    // really asked for.
    QTest::addRow("answered yes") << "install" << QStringLiteral("yes") << false << 0 << true << question;
    QTest::addRow("generate --install, no terminal") << "generate" << QString() << false << 1 << false << refused;
    QTest::addRow("generate --install, answered y")
        << "generate" << QStringLiteral("y") << false << 0 << true << question;
}

// As the window's "Install Anyway?" box does: an animation that takes more memory at boot than is safe is named,
// and only a yes, on the terminal or as --yes, installs it.
void TestCliInstall::riskyInstallAsksFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(bool, yes);
    QFETCH(int, exitCode);
    QFETCH(bool, installed);
    QFETCH(QString, said);

    // Two frames of 6000 x 6000 pixels take about 275 MiB at boot, far beyond the warning's 150 MiB, and little
    // room on disk, being of one colour each.
    const QString outputFolder = sandbox->workPath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(outputFolder));
    // The 16 x 16 animation is square, so a width of 6000 gives frames 6000 high as well. At 4
    // bytes a pixel, 2 x 6000 x 6000 x 4 is 288,000,000 bytes, or about 275 MiB.
    QStringList arguments{QStringLiteral("generate"),
                          QStringLiteral("--name"),
                          QStringLiteral("Huge"),
                          QStringLiteral("--output"),
                          outputFolder,
                          QStringLiteral("--animation"),
                          animation,
                          QStringLiteral("--width"),
                          QStringLiteral("6000")};
    const QString themeFolder = QDir(outputFolder).filePath(QStringLiteral("huge"));
    // For install the theme is generated by a run of its own, which must succeed without asking.
    // For generate the same arguments get --install, so the check comes within one run.
    if (command == QLatin1String("install")) {
        const CliRun generated = runCli(arguments);
        QCOMPARE(generated.exitCode, 0);
        arguments =
            QStringList{QStringLiteral("install"), QStringLiteral("--name"), QStringLiteral("Huge"), themeFolder};
    } else {
        arguments << QStringLiteral("--install");
    }
    if (yes)
        arguments << QStringLiteral("--yes");

    QStringList output;
    int exited = -1;
    // isNull() picks the rows made with QString(). The row for Return alone types no letters but
    // still needs a terminal, so it has to take the other branch.
    if (typed.isNull()) {
        const CliRun run = runCli(arguments);
        exited = run.exitCode;
        output = run.standardErrorLines;
        // A refused run prints the heading as an error; one allowed by --yes goes on to lines of
        // the install. Either shows that the program got as far as the checks.
        QVERIFY(output.contains(QStringLiteral("ERROR: The checks before installing found this:")) ||
                !output.filter(QStringLiteral("[install]")).isEmpty());
    } else {
        // script(1) gives the program a terminal, and what is written to script's input is typed there.
        QStringList quoted{QStringLiteral(LUMIVANE_CLI_PATH)};
        // script hands the command to a shell as one string, so each argument is put in single
        // quotes to stay whole. This relies on no argument containing a single quote.
        for (const QString &argument : std::as_const(arguments))
            quoted << QLatin1Char('\'') + argument + QLatin1Char('\'');
        QProcess terminal;
        terminal.setProcessEnvironment(cliEnvironment(fixtures.filePath(QStringLiteral("home"))));
        // With -e script exits with the program's own exit code, which is compared below. -q
        // leaves out script's messages, -f flushes at once, -c takes the command, and /dev/null
        // discards the recording.
        terminal.start(QStringLiteral("script"),
                       {QStringLiteral("-qfec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
        QVERIFY(terminal.waitForStarted());
        // Can be written before the question appears, as the input waits until the program reads
        // it. The newline is the Return key.
        terminal.write((typed + QLatin1Char('\n')).toUtf8());
        QVERIFY(terminal.waitForFinished(180000));
        exited = terminal.exitCode();
        // A terminal carries both streams together and ends lines with "\r\n". Without the "\r"
        // removed, the lines would not match those of a plain run.
        output = lines(terminal.readAllStandardOutput().replace('\r', ""));
        QVERIFY(!output.filter(QStringLiteral("The checks before installing found this:")).isEmpty());
    }
    QVERIFY2(!output.filter(QStringLiteral("MiB of memory at boot")).isEmpty(), qPrintable(output.join(u'\n')));
    QVERIFY2(!output.filter(said).isEmpty(), qPrintable(output.join(u'\n')));
    QCOMPARE(exited, exitCode);
    // Without a yes, pkexec is not even called, so no password is asked for a theme that will not
    // be installed.
    QCOMPARE(sandbox->toolsCalled().contains(QStringLiteral("pkexec")), installed);
    QCOMPARE(!sandbox->readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/huge/huge.plymouth")).isEmpty(),
             installed);
}

QTEST_GUILESS_MAIN(TestCliInstall)
#include "tst_cliinstall.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The installer with the real install script, real bash and the real system tools, run as root inside the install
// sandbox; only pkexec and the initramfs, GRUB and boot-entry tools are stand-ins.
#include "base/processrunner.h"
#include "base/settingsstore.h"
#include "support/installsandbox.h"
#include "system/bootsplashscript.h"
#include "system/installer.h"
#include "system/previoustheme.h"
#include "textdiff.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <memory>

namespace {

// The system path as the install script sees it. From outside the sandbox the same folder is
// reached through sandbox->privatePath(themesFolder). Compare script output and arguments with
// this plain form, and open or list files through the private one, or a test would look at the
// machine's real themes.
const QString themesFolder = QStringLiteral("/usr/share/plymouth/themes");

// init() writes this text as /etc/default/grub for each test, and several expected results are
// derived from it by replacing "quiet", quotes included, with "quiet splash". QByteArray::replace
// changes each match, so the quoted word must stay in here exactly once.
const QByteArray stockGrubDefaults = "GRUB_DEFAULT=0\n"
                                     "GRUB_TIMEOUT=5\n"
                                     "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n"
                                     "GRUB_CMDLINE_LINUX=\"\"\n";

// The script's closing line when nothing is left for the user. The table tests tie it to the
// result: result.complete() must be true exactly when the expected lines end with this one.
const QString finished = QStringLiteral("[install] Install finished successfully.");
// The other ending of a successful run. One or more "Still to do" lines follow it, so it is not
// the last expected line itself, and the same texts turn up without their prefix in
// result.stillToDo.
const QString unfinished = QStringLiteral(
    "[install] The theme is installed, but the splash may not show at the next boot until this is done:");

// Keeps the script's tagged lines in their order and drops the rest: output of the real tools, and
// the "ERROR: " and "Recorded " lines that carry no tag. So last() on this list is the script's
// last word even when the log goes on after it.
QStringList installLines(const QStringList &log)
{
    QStringList lines;
    for (const QString &line : log) {
        if (line.startsWith(QStringLiteral("[install]")))
            lines << line;
    }
    return lines;
}

// The install lines from the initramfs rebuild on: where the layouts of different machines differ.
QStringList linesFromRebuild(const QStringList &log)
{
    // The rebuild line itself comes first in the returned list, which is why callers go on with
    // mid(1) or mid(2). If it is missing, indexOf() gives -1 and mid(-1) returns the whole list,
    // so the comparison fails with all the lines in view.
    const QStringList lines = installLines(log);
    return lines.mid(lines.indexOf(QStringLiteral("[install] Rebuilding initramfs…")));
}

// What the script printed that is neither its own tagged line nor a real tool's known words: output of a command
// that should have gone into a variable or a file.
QStringList strayScriptLines(const QStringList &log)
{
    // Two forms are let through: lines that start with "update-alternatives: ", and a lone
    // absolute path to a .so file that does not exist, such as "/usr/lib/no-plugins-here/script.so
    // does not exist". The path may hold no blanks, and the anchors keep longer messages from
    // matching by accident.
    const QRegularExpression toolWords(QStringLiteral("^update-alternatives: |^/\\S+\\.so does not exist$"));
    QStringList stray;
    // Stays false until the script's first line, so whatever is logged before the script starts is
    // not judged. From then on "ERROR: " and "Recorded " lines are still passed over, because they
    // are not the script's output.
    bool inScript = false;
    for (const QString &line : log) {
        if (line.startsWith(QStringLiteral("[install] Installing theme: ")))
            inScript = true;
        else if (!inScript || line.startsWith(QStringLiteral("ERROR: ")) ||
                 line.startsWith(QStringLiteral("Recorded ")))
            continue;
        // The line that switched inScript on gets here too and passes by its tag. The tag is
        // compared with its trailing blank, so a line with text glued to the bracket counts as
        // stray although installLines() would keep it.
        if (!line.startsWith(QStringLiteral("[install] ")) && !toolWords.match(line).hasMatch())
            stray << line;
    }
    return stray;
}

using FileList = QList<QPair<QString, QByteArray>>;
using ToolList = QList<QPair<QString, QString>>;

// Placeholders of the tables: the running kernel's release and the sandbox's machine id.
const QString machineId = QStringLiteral("0123456789abcdef0123456789abcdef");
// Where Plymouth keeps its splash plugins here, as an initramfs lister prints it (no leading slash).
QString pluginFolder()
{
    // Asks the plymouth of the machine, outside the sandbox, because the folder differs between
    // distributions and the tables cannot name it. For example "/usr/lib64/plymouth/" and a
    // newline become "usr/lib64/plymouth". With no output the result is an empty string.
    QString output = runProcess(QStringLiteral("plymouth"), {QStringLiteral("--get-splash-plugin-path")})
                         .value.standardOutput.trimmed();
    // The tables write "@PLUGINS@/script.so" with a slash of their own, so a trailing one left
    // here would give a double slash that matches neither the listings nor the script's messages.
    while (output.endsWith(QLatin1Char('/')))
        output.chop(1);
    return output.mid(1);
}

// Fills in what is known only on the running machine, so that the tables can stay fixed text:
// "/boot/initrd.img-@K@" becomes the image path of the running kernel. The text is taken by value
// and changed in place, so the table's own entry keeps its placeholders.
QString expand(QString text)
{
    return text.replace(QStringLiteral("@K@"), QSysInfo::kernelVersion())
        .replace(QStringLiteral("@MID@"), machineId)
        .replace(QStringLiteral("@PLUGINS@"), pluginFolder());
}
// The same for file contents, by way of UTF-8 text, so table contents must be valid UTF-8.
QByteArray expand(const QByteArray &bytes)
{
    // A null array is the tables' mark for a file that is absent, and is handed back as it is, not
    // sent through the text conversion.
    return bytes.isNull() ? bytes : expand(QString::fromUtf8(bytes)).toUtf8();
}

// Takes a path as this process sees it, in a folder that must exist already, and replaces earlier
// contents. Comparing the count with the full size makes a short write fail as well as an error,
// which write() reports as -1.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A theme folder as the writer leaves it, small: descriptor, script, background, two frames, manifest, preview.
bool makeTheme(const QString &folder, const QString &slug, bool withDescriptor = true)
{
    // The slug names the descriptor and the script, while the folder may be called anything;
    // nastyFolderPathIsCopiedLiterally() depends on the two being independent. Seven files and the
    // frames folder result, and tests that count fingerprint entries rely on that number.
    const QDir theme(folder);
    if (!QDir().mkpath(theme.filePath(QStringLiteral("frames"))))
        return false;
    // The descriptor points at the place the theme will have once installed, not at the folder it
    // is written in, so the copy can be taken over byte for byte and still name its own images and
    // script.
    const QByteArray installed = (themesFolder + QLatin1Char('/') + slug).toUtf8();
    const QByteArray descriptor = "[Plymouth Theme]\nName=" + slug.toUtf8() +
                                  "\nDescription=Test theme\nModuleName=script\n\n[script]\nImageDir=" + installed +
                                  "\nScriptFile=" + installed + "/" + slug.toUtf8() + ".script\n";
    // Without the descriptor the rest of the folder is still complete. failingScript() uses that
    // to get as far as the script's check of the key file and no further.
    if (withDescriptor && !writeFile(theme.filePath(slug + QStringLiteral(".plymouth")), descriptor))
        return false;
    if (!writeFile(theme.filePath(slug + QStringLiteral(".script")), "bg = Sprite(Image(\"background.png\"));\n") ||
        !writeFile(theme.filePath(QStringLiteral("files.txt")), "frames/frame_0000.png\nframes/frame_0001.png\n"))
        return false;

    // A few pixels are enough, since the tests compare files and do not look at pictures.
    // background, preview and the first frame share one colour, and the second frame gets another
    // further down, so the two frames differ in content.
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    for (const QString &name :
         {QStringLiteral("background.png"), QStringLiteral("preview.png"), QStringLiteral("frames/frame_0000.png")}) {
        if (!picture.save(theme.filePath(name)))
            return false;
    }
    picture.fill(Qt::yellow);
    // The QFile only lends its name until the picture has been saved through that name. It is
    // opened after that because setFileTime() needs an open file, and with ReadWrite because
    // WriteOnly alone would empty the image. Setting the time last keeps a later write from
    // changing it.
    QFile frame(theme.filePath(QStringLiteral("frames/frame_0001.png")));
    if (!picture.save(frame.fileName()))
        return false;
    // The copy keeps times (and makes every mode 0644), so give it one to keep.
    return frame.open(QIODevice::ReadWrite) &&
           frame.setFileTime(QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)), QFileDevice::FileModificationTime);
}

} // namespace

// Each test and each table row runs between init() and cleanup(), so it starts with a new sandbox,
// stock GRUB defaults, "spinner" as the splash in use and a fresh theme. A test adds the tools its
// machine should have, calls install(), then compares the log, the result, the recorded tool calls
// and the sandbox's files. Tools must be added before install(), because the script chooses its
// steps by what it finds. A slot ending in _data fills the table of the slot it is named after.
class TestInstaller : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void installCopiesThemeAndMakesItDefault();
    void reinstallLeavesOnlyTheNewFiles();
    void installedFilesBelongToRoot();
    void symlinkedInstalledFolderIsLeftAlone();
    void grubDefaults_data();
    void grubDefaults();
    void noBootLoaderConfiguration();
    void splashIsAddedOnlyOnce();
    void grubRegeneration_data();
    void grubRegeneration();
    void initramfsTool_data();
    void initramfsTool();
    void bootLayouts_data();
    void bootLayouts();
    void failingScript_data();
    void failingScript();
    void nastyFolderPathIsCopiedLiterally();
    void relativeFolderPathIsMadeAbsolute();
    void dismissedPromptTouchesNothing_data();
    void dismissedPromptTouchesNothing();
    void invalidInputStartsNothing_data();
    void invalidInputStartsNothing();
    void refusedBeforeThePassword_data();
    void refusedBeforeThePassword();
    void scriptRefusesBadArguments_data();
    void scriptRefusesBadArguments();

private:
    // The returned function appends to the log member and keeps a pointer to this object. Lines of
    // several installations pile up in one list, so a test that installs twice clears the log in
    // between when it wants the second run alone.
    LogSink logSink()
    {
        return [this](const QString &line) { log << line; };
    }
    // Runs the real installer against the sandbox's folders. True means the installation
    // succeeded, which it also does with steps left for the user; tests that expect nothing left
    // check result.complete() as well. The error text is empty after success and also after a
    // cancelled password prompt, so an empty error does not prove success.
    bool install(const QString &name, const QString &folder, QString *error = nullptr)
    {
        // The splash in use is read from the sandbox's Plymouth configuration, not this machine's.
        SystemLocations locations;
        locations.plymouthdConf = sandbox->privatePath(QStringLiteral("/etc/plymouth/plymouthd.conf"));
        // With no tool to ask, the splash in use has to come from the configuration file named
        // above. init() writes Theme=spinner there, and "spinner" is the name the tests expect on
        // record.
        locations.defaultThemeTool.clear();
        // The checks before the password prompt look into the sandbox's themes folder by this
        // path. The script is still given the plain system path, as
        // installCopiesThemeAndMakesItDefault() compares in the arguments of pkexec.
        locations.themesFolder = sandbox->privatePath(themesFolder);
        // Kept in a member, because the bool and the error text do not carry the outcome or the
        // list of steps still to do, which several tests read afterwards.
        result = installTheme(logSink(), name, folder, locations);
        if (error)
            *error = result.error;
        return result.succeeded();
    }
    bool writeFiles(const FileList &files);
    QStringList calledTools(const QStringList &ignored = {}) const;
    bool temporaryFolderIsEmpty() const;

    // Taken once before the first sandbox exists and compared after each test. A test that changes
    // the real system therefore fails itself and also those after it.
    QStringList systemBefore;
    // Holds the settings store for the whole run and is deleted with this object. Unlike the
    // sandbox it outlives a single test, so init() has to remove the record that the last one
    // left.
    QTemporaryDir settingsRoot;
    // Made anew by init() and destroyed by cleanup(), so nothing that one row installs or
    // configures can be seen by the next.
    std::unique_ptr<InstallSandbox> sandbox;
    // Every line the installer reports, the script's output included, unfiltered and in order.
    QStringList log;
    Result<> result;
    // Absolute path of the theme that init() writes below the sandbox's work folder. The script
    // gets this very path as its source, so it names the same folder inside the sandbox and
    // outside.
    QString theme;
};

void TestInstaller::initTestCase()
{
    // This has to come before any sandbox is created, or traces of one would become part of the
    // state that later counts as untouched.
    systemBefore = InstallSandbox::systemFingerprint();
    // Installing records the boot splash in use now; that record must land in a store of this test's own.
    QStandardPaths::setTestModeEnabled(true);
    // A failure here ends the whole run before a test starts, so no installation can record its
    // splash in a store that was not redirected.
    QVERIFY(settingsRoot.isValid());
    // QSettings::setPath() has no effect on QSettings objects that exist already. It must
    // therefore run before the first openSettings(), which is in init().
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsRoot.path());
}

void TestInstaller::init()
{
    log.clear();
    result = Result<>();
    // The store is shared by all tests. Without this, "spinner" recorded by one successful
    // installation would still be there when the next test expects that nothing was recorded.
    openSettings()->remove(QString::fromLatin1(SettingsKeys::previousTheme));
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    // If the sandbox cannot be made, the test function is not run at all. That matters, as the
    // tests use the pointer without asking whether creation worked.
    QVERIFY2(sandbox->create(&error), qPrintable(error));
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/default/grub"), stockGrubDefaults));
    // Theme=spinner is the splash that an installation replaces and records. The ShowDelay line
    // stands for settings that must survive: after an installation only the Theme line may differ.
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf"),
                                      "[Daemon]\nTheme=spinner\nShowDelay=0\n"));
    // The theme sits one level below the work folder, so relativeFolderPathIsMadeAbsolute() can
    // step into "out" and name the theme without any path.
    theme = sandbox->workPath(QStringLiteral("out/my-theme"));
    QVERIFY(makeTheme(theme, QStringLiteral("my-theme")));
}

void TestInstaller::cleanup()
{
    // Torn down before the comparison, so that whatever the teardown itself does to the system is
    // covered by it too.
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

// Puts the files of a table row into the sandbox, on top of what init() wrote. Both paths and
// contents may hold placeholders. It stops at the first file that cannot be written, and the
// warning says why, since the caller sees no more than false.
bool TestInstaller::writeFiles(const FileList &files)
{
    for (const auto &[path, content] : files) {
        const QString systemPath = expand(path);
        // A null content takes a file away. The systemd-boot rows use it to drop the GRUB defaults
        // that init() wrote. The result of remove() is ignored, because a file that was not there
        // is already as the row wants it.
        if (content.isNull()) {
            QFile::remove(sandbox->privatePath(systemPath));
            continue;
        }
        QString error;
        if (!sandbox->writePrivateFile(systemPath, expand(content), &error)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    return true;
}

bool TestInstaller::temporaryFolderIsEmpty() const
{
    // Hidden entries have to be asked for, or a leftover whose name starts with a dot would go
    // unseen. "." and ".." have to be left out, or no folder would count as empty.
    return QDir(sandbox->temporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Follows one plain installation through everything it leaves behind: the lines it logs, the
// copied folder, the tools it calls, the GRUB defaults and Plymouth's choice of theme. Other tests
// check variations, so a change to the normal course shows here first.
void TestInstaller::installCopiesThemeAndMakesItDefault()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));

    QString error;
    // The whole log goes into the failure message, because the bool alone would not say at which
    // step the script stopped.
    QVERIFY2(install(QStringLiteral("My Theme"), theme, &error), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(error, QString());
    QVERIFY(result.complete());

    // These paths appear in the script's lines as plain system paths, so they are put together
    // without privatePath(), which is added only where the files themselves are opened.
    const QString installed = themesFolder + QStringLiteral("/my-theme");
    const QString descriptor = installed + QStringLiteral("/my-theme.plymouth");
    // The order matters as much as the words. The descriptor is checked before the theme becomes
    // the default, and the default is chosen before the initramfs is rebuilt, since the rebuild
    // packs whichever theme is selected by then.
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
        finished,
    };
    QCOMPARE(installLines(log), expectedLines);
    QCOMPARE(strayScriptLines(log), QStringList());
    // The splash in use before is recorded once the script has got to its end, and only then.
    QCOMPARE(log.mid(log.indexOf(finished)),
             (QStringList{finished,
                          QStringLiteral("Recorded the boot splash that was in use, to restore it later: spinner")}));
    QCOMPARE(recordedPreviousTheme(), QStringLiteral("spinner"));

    // The whole folder, frames included, with its times; nothing of the copy's making left beside it.
    const QStringList source = InstallSandbox::folderFingerprint(theme);
    // The seven files from makeTheme() and one folder. Checking the count first keeps the next
    // comparison from passing on two empty lists.
    QCOMPARE(source.size(), 8);
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(installed)), source);
    // The name of a staging folder starts with a dot, so without the Hidden filter this list would
    // be empty whether or not one had been left.
    QCOMPARE(QDir(sandbox->privatePath(themesFolder))
                 .entryList({QStringLiteral("*lumivane*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
             QStringList());

    const QList<StubCall> calls = sandbox->calls();
    QCOMPARE(calls.size(), 3);
    QCOMPARE(calls.at(0).tool, QStringLiteral("pkexec"));
    // Run from the build folder: the script's own text, from memory, under the installed helper's name.
    QCOMPARE(calls.at(0).arguments.size(), 8);
    QCOMPARE(calls.at(0).arguments.mid(0, 2), (QStringList{QStringLiteral("bash"), QStringLiteral("-c")}));
    QCOMPARE(calls.at(0).arguments.at(2), BootSplashScript::text());
    // After "bash -c TEXT" the next word becomes $0 and the rest are the positional parameters. So
    // the helper's name is $0, "install" is $1, the slug $2, the source $3 and the themes folder
    // $4. With the three words before them that makes the eight arguments counted above.
    QCOMPARE(calls.at(0).arguments.mid(3),
             (QStringList{QStringLiteral("lumivane-boot-splash"), QStringLiteral("install"), QStringLiteral("my-theme"),
                          theme, themesFolder}));
    QCOMPARE(calls.at(1), (StubCall{QStringLiteral("update-initramfs"), {QStringLiteral("-u")}}));
    QCOMPARE(calls.at(2), (StubCall{QStringLiteral("update-grub"), {}}));

    // The stock text is copied before replace(), which works in place. Comparing the whole file
    // shows that the other three lines came through as they were.
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")),
             QByteArray(stockGrubDefaults).replace("\"quiet\"", "\"quiet splash\""));
    QVERIFY(temporaryFolderIsEmpty());

    // update-alternatives belongs to Debian's family of distributions, so elsewhere this part does
    // not apply. It is left out quietly, and not with QSKIP, because more checks follow it.
    if (!InstallSandbox::systemTool(QStringLiteral("update-alternatives")).isEmpty()) {
        const QByteArray alternative =
            sandbox->readPrivateFile(QStringLiteral("/var/lib/dpkg/alternatives/default.plymouth"));
        // In the alternatives' record each choice is its path on one line with the priority on the
        // next. Matching both together ties the 100 to this theme and not to another entry of the
        // same file.
        QVERIFY2(alternative.contains(descriptor.toUtf8() + "\n100\n"), alternative.constData());
        // Read without resolving, because the link holds a path as it is valid inside the sandbox.
        // Following it from here would end up in the machine's real themes folder.
        QCOMPARE(QFileInfo(sandbox->privatePath(QStringLiteral("/etc/alternatives/default.plymouth"))).symLinkTarget(),
                 descriptor);
    }
    // This stands at the end on purpose: QSKIP leaves the function, and all that does not depend
    // on this tool has been checked by now.
    if (InstallSandbox::systemTool(QStringLiteral("plymouth-set-default-theme")).isEmpty())
        QSKIP("plymouth-set-default-theme is not installed (Debian package plymouth)");
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf")),
             QByteArray("[Daemon]\nTheme=my-theme\nShowDelay=0\n"));
}

// A second installation under the same name replaces the first whole: Debian's initramfs hook copies the theme
// folder as it is, so anything left over would go into every initramfs.
void TestInstaller::reinstallLeavesOnlyTheNewFiles()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    const QDir source(theme);
    // Four more files on top of the usual eight entries give the twelve counted after the first
    // installation. Two are frames and two lie beside them, so leftovers would be noticed in the
    // subfolder as well as at the top.
    for (const char *name : {"frames/frame_0002.png", "frames/frame_0003.png", "entry.png", "bullet.png"})
        QVERIFY(QFile::copy(source.filePath(QStringLiteral("frames/frame_0000.png")),
                            source.filePath(QLatin1String(name))));
    QVERIFY(install(QStringLiteral("My Theme"), theme));
    const QString installed = sandbox->privatePath(themesFolder + QStringLiteral("/my-theme"));
    QCOMPARE(InstallSandbox::folderFingerprint(installed).size(), 12);
    // What an installation cut short leaves behind, from a run of its own or of an older version.
    QVERIFY(QDir().mkpath(sandbox->privatePath(themesFolder + QStringLiteral("/.my-theme.lumivane-staging/frames"))));

    // The second version lacks those four files and also one frame that every test theme has.
    // Seven of the twelve entries remain, so a copy laid over the first installation would keep
    // five files that its source no longer has.
    for (const char *name :
         {"frames/frame_0001.png", "frames/frame_0002.png", "frames/frame_0003.png", "entry.png", "bullet.png"})
        QVERIFY(QFile::remove(source.filePath(QLatin1String(name))));
    // Leaves only the second run in the message, should it fail.
    log.clear();
    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY(result.complete());

    // Equal fingerprints cover both directions: no file of the first installation is left, and
    // none of the second is missing.
    QCOMPARE(InstallSandbox::folderFingerprint(installed), InstallSandbox::folderFingerprint(theme));
    // The pattern is a wildcard, not a regular expression, so its dot is literal and it matches
    // hidden names. The staging folder planted above must be gone too, which shows that an earlier
    // broken run neither blocks an installation nor stays behind.
    const QStringList leftovers = QDir(sandbox->privatePath(themesFolder))
                                      .entryList({QStringLiteral(".*lumivane*")}, QDir::AllEntries | QDir::Hidden);
    QCOMPARE(leftovers, QStringList());
}

// The theme was written by an ordinary user; once installed, that user must not be able to change what boots.
void TestInstaller::installedFilesBelongToRoot()
{
    // Changing a file's owner to somebody else takes root's rights. Without them the starting
    // point of this test cannot be set up, so it is skipped, not failed.
    if (::geteuid() != 0)
        QSKIP("only root can hand the theme to another owner first");
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // Readable by all, because root inside the sandbox holds no capability to read another user's private file.
    constexpr uid_t someUser = 65534;
    // Gives one path to the other user, then adds read permission for group and others. Folders
    // get execute permission too, because without it their entries cannot be reached, however
    // readable the files in them are.
    const auto handOver = [](const QString &path) {
        QFile file(path);
        return ::chown(QFile::encodeName(path).constData(), someUser, someUser) == 0 &&
               file.setPermissions(file.permissions() | QFileDevice::ReadOther | QFileDevice::ReadGroup |
                                   (QFileInfo(path).isDir() ? QFileDevice::ExeOther | QFileDevice::ExeGroup
                                                            : QFileDevice::Permissions()));
    };
    // QDirIterator does not return the folder it starts from, so the theme folder itself is handed
    // over separately.
    QVERIFY(handOver(theme));
    QDirIterator sourceFiles(theme, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
    while (sourceFiles.hasNext())
        QVERIFY(handOver(sourceFiles.next()));

    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));

    const QString installed = sandbox->privatePath(themesFolder + QStringLiteral("/my-theme"));
    // Offending paths are collected and compared with an empty list at the end, so a failure names
    // all of them and not just the first.
    QStringList notRoots;
    QDirIterator installedFiles(installed, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDirIterator::Subdirectories);
    int count = 0;
    while (installedFiles.hasNext()) {
        const QFileInfo file(installedFiles.next());
        ++count;
        if (file.ownerId() != 0 || file.groupId() != 0)
            notRoots << file.filePath();
    }
    // Without this an installed folder with nothing in it would pass, as no file in it would have
    // the wrong owner.
    QVERIFY(count > 0);
    QCOMPARE(notRoots, QStringList());
    // The iterator left out the top folder, and its owner matters most: whoever owns it could swap
    // the files inside, no matter who owns those. The literal is unsigned because QCOMPARE wants
    // both sides of one type and ownerId() returns an unsigned number.
    QCOMPARE(QFileInfo(installed).ownerId(), 0u);
    // The copy keeps what matters to Plymouth: every file, with its mode and time.
    QCOMPARE(InstallSandbox::folderFingerprint(installed), InstallSandbox::folderFingerprint(theme));
}

// The theme's place holds a link to somewhere else: copying through it would write into whatever it points to.
void TestInstaller::symlinkedInstalledFolderIsLeftAlone()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // The other theme is a complete one within the same sandbox, so writing through the link would
    // work and would show up in the fingerprint taken below.
    const QString elsewhere = sandbox->privatePath(themesFolder + QStringLiteral("/someone-elses"));
    QVERIFY(makeTheme(elsewhere, QStringLiteral("someone-elses")));
    const QString link = sandbox->privatePath(themesFolder + QStringLiteral("/my-theme"));
    // The link's target is the plain system path, since it has to lead to the other theme when the
    // script follows it inside the sandbox.
    QVERIFY(QFile::link(themesFolder + QStringLiteral("/someone-elses"), link));
    const QStringList elsewhereBefore = InstallSandbox::folderFingerprint(elsewhere);

    // Said before the password is asked for…
    QString error;
    QVERIFY(!install(QStringLiteral("My Theme"), theme, &error));
    QCOMPARE(error, QStringLiteral("A boot splash named 'my-theme' is already installed and was not made by "
                                   "Lumivane; choose another theme name."));
    // Not even pkexec may have been called, so the user is not asked for a password for an
    // installation that is bound to be refused.
    QCOMPARE(sandbox->toolsCalled(), QStringList());
    // …and refused by the root script itself, whoever runs it.
    QString output;
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/tmp/boot-splash.sh"), BootSplashScript::text().toUtf8()));
    // Calls the script directly in the sandbox, without installer and pkexec, because the
    // installer's own check would stop the run before the script could show its refusal.
    // runInside() has to return false here, as the script ends with a failure.
    QVERIFY(!sandbox->runInside(QStringLiteral("bash"),
                                {QStringLiteral("/tmp/boot-splash.sh"), QStringLiteral("install"),
                                 QStringLiteral("my-theme"), theme, themesFolder},
                                &output));
    // The last tagged line is compared whole, since it promises that nothing was changed. The
    // checks after it hold the script to that: the link, the folder behind it, the tool calls, the
    // configuration and the recorded splash.
    QCOMPARE(installLines(output.split(QLatin1Char('\n'))).last(),
             QStringLiteral("[install] ERROR: /usr/share/plymouth/themes/my-theme is a symbolic link, not the theme's "
                            "own folder; nothing was changed. Remove the link or choose another theme name."));
    QCOMPARE(QFileInfo(link).symLinkTarget(), themesFolder + QStringLiteral("/someone-elses"));
    QCOMPARE(InstallSandbox::folderFingerprint(elsewhere), elsewhereBefore);
    QCOMPARE(sandbox->toolsCalled(), QStringList());
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf")),
             QByteArray("[Daemon]\nTheme=spinner\nShowDelay=0\n"));
    QCOMPARE(recordedPreviousTheme(), QString());
}

// Each row gives /etc/default/grub and one file from grub.d before and after, and the single line
// that the script may say about it. Lines that must stay as they are stand in both texts, so a
// change in the wrong place fails too.
void TestInstaller::grubDefaults_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("overrideBefore");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("overrideAfter");
    QTest::addColumn<QString>("line");

    const QString added = QStringLiteral("[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT");
    const QString present = QStringLiteral("[install] 'splash' already present");
    // Null stands for "no grub.d file". grubDefaults() then writes none, and afterwards expects to
    // read nothing from that path, so the script may not create one either.
    const QByteArray none;
    QTest::addRow("splash appended inside the quotes")
        << stockGrubDefaults << none << QByteArray(stockGrubDefaults).replace("\"quiet\"", "\"quiet splash\"") << none
        << added;
    // The word is put before the closing quote with a blank in front of it, whatever the value
    // was. An empty value therefore becomes " splash" with a leading blank, which the kernel
    // command line takes without harm.
    QTest::addRow("empty value") << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"\"\nGRUB_CMDLINE_LINUX=\"ro\"\n") << none
                                 << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\" splash\"\nGRUB_CMDLINE_LINUX=\"ro\"\n")
                                 << none << added;
    QTest::addRow("single quotes") << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT='quiet'\n") << none
                                   << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT='quiet splash'\n") << none << added;
    // Adding a second word makes quotes necessary. The file is read as shell code, where
    // GRUB_CMDLINE_LINUX_DEFAULT=quiet splash would mean running a command called splash. The
    // comment behind the value must stay outside the new quotes.
    QTest::addRow("unquoted, with a comment after it")
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=quiet # as shipped\n") << none
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\" # as shipped\n") << none << added;
    QTest::addRow("exported") << QByteArray("export GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n") << none
                              << QByteArray("export GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n") << none << added;
    // In shell code a later assignment replaces an earlier one, so a splash added to the first
    // line would be lost. The commented line between them contains the variable's name as well and
    // must be neither counted nor changed.
    QTest::addRow("set twice: the last one counts")
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n#GRUB_CMDLINE_LINUX_DEFAULT=\"x\"\n"
                      "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet loglevel=3\"\n")
        << none
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n#GRUB_CMDLINE_LINUX_DEFAULT=\"x\"\n"
                      "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet loglevel=3 splash\"\n")
        << none << added;
    // Without the variable a new line is appended at the end. GRUB_CMDLINE_LINUX is left alone
    // even though it is there, and the script reports the added line in different words from a
    // changed one.
    QTest::addRow("no such line") << QByteArray("GRUB_TIMEOUT=5\nGRUB_CMDLINE_LINUX=\"ro\"\n") << none
                                  << QByteArray("GRUB_TIMEOUT=5\nGRUB_CMDLINE_LINUX=\"ro\"\n"
                                                "GRUB_CMDLINE_LINUX_DEFAULT=\"splash\"\n")
                                  << none
                                  << QStringLiteral("[install] Added GRUB_CMDLINE_LINUX_DEFAULT=\"splash\" to "
                                                    "/etc/default/grub");
    QTest::addRow("already on the command line")
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n") << none
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n") << none << present;
    // GRUB builds the command line of a normal boot from both variables, so the flag in either is
    // enough. The form with a value, splash=silent, counts as well, and a second splash must not
    // be added.
    QTest::addRow("already in GRUB_CMDLINE_LINUX")
        << QByteArray("GRUB_CMDLINE_LINUX=\"splash=silent\"\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n") << none
        << QByteArray("GRUB_CMDLINE_LINUX=\"splash=silent\"\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n") << none
        << present;
    QTest::addRow("rhgb, as Fedora has it") << QByteArray("GRUB_CMDLINE_LINUX=\"rhgb quiet\"\n") << none
                                            << QByteArray("GRUB_CMDLINE_LINUX=\"rhgb quiet\"\n") << none
                                            << QStringLiteral("[install] 'rhgb' already present; Plymouth takes it "
                                                              "as 'splash'");
    // A plain text search for "splash" would find the comment and wrongly report the flag as
    // present.
    QTest::addRow("mentioned only in a comment")
        << QByteArray("# no splash wanted here\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\n") << none
        << QByteArray("# no splash wanted here\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n") << none << added;
    // Here appending is not enough, because the two words would contradict each other. The word is
    // exchanged where it stands, and the message says so.
    QTest::addRow("nosplash") << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet nosplash\"\n") << none
                              << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n") << none
                              << QStringLiteral("[install] Replaced 'nosplash' with 'splash' in /etc/default/grub");
    // Files in grub.d are read after /etc/default/grub, so their assignment is the one that
    // counts. A change to the main file would have no effect. It must stay as it was, and the
    // message has to name the file that was changed.
    QTest::addRow("a grub.d file overrides the line")
        << stockGrubDefaults << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"console=tty1 console=ttyS0\"\n")
        << stockGrubDefaults << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"console=tty1 console=ttyS0 splash\"\n")
        << QStringLiteral("[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT in "
                          "/etc/default/grub.d/50-cloudimg-settings.cfg, which overrides /etc/default/grub");
    // Here the main file is right already, and the drop-in spoils it by adding nosplash to the
    // other variable. The $GRUB_CMDLINE_LINUX in its value must be written back as the reference
    // it is, not as the text it stands for.
    QTest::addRow("a grub.d file says nosplash")
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n")
        << QByteArray("GRUB_CMDLINE_LINUX=\"$GRUB_CMDLINE_LINUX nosplash\"\n")
        << QByteArray("GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n")
        << QByteArray("GRUB_CMDLINE_LINUX=\"$GRUB_CMDLINE_LINUX splash\"\n")
        << QStringLiteral(
               "[install] Replaced 'nosplash' with 'splash' in /etc/default/grub.d/50-cloudimg-settings.cfg");
}

// The defaults read back as grub-mkconfig reads them decide: a line is claimed only once it holds.
void TestInstaller::grubDefaults()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, overrideBefore);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, overrideAfter);
    QFETCH(QString, line);
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    const QString overrideFile = QStringLiteral("/etc/default/grub.d/50-cloudimg-settings.cfg");
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/default/grub"), before));
    // Only rows with a drop-in create one. Its name matters, because the expected messages of
    // those rows contain it.
    if (!overrideBefore.isNull())
        QVERIFY(sandbox->writePrivateFile(overrideFile, overrideBefore));

    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));
    const QStringList lines = installLines(log);
    // Takes all that follows the line announcing the GRUB step, so the row's message must be the
    // only one before GRUB is regenerated. If the announcement is missing, -1 + 1 gives 0, the
    // whole list is compared and the test fails.
    QCOMPARE(lines.mid(lines.indexOf(QStringLiteral("[install] Ensuring GRUB has 'splash' flag…")) + 1),
             (QStringList{line, QStringLiteral("[install] Running update-grub"), finished}));
    QVERIFY(result.complete());
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")), after);
    QCOMPARE(sandbox->readPrivateFile(overrideFile), overrideAfter);
    // This holds for each row, also for those where the flag was there from the start. The
    // defaults may have it while the configuration made from them earlier does not.
    QVERIFY(sandbox->toolsCalled().contains(QStringLiteral("update-grub")));
    // Only the files themselves change; the new text is renamed over the old, with nothing left beside it.
    QCOMPARE(QDir(sandbox->privatePath(QStringLiteral("/etc/default"))).entryList({QStringLiteral("*lumivane*")}),
             QStringList());
}

// Neither GRUB nor systemd-boot: the splash may or may not show, and the installation says so.
void TestInstaller::noBootLoaderConfiguration()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // init() always writes the GRUB defaults, so a machine without GRUB has to be made by taking
    // them away again. No loader entries or kernel command line file exist in their place.
    QVERIFY(QFile::remove(sandbox->privatePath(QStringLiteral("/etc/default/grub"))));

    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));
    // Written without the "[install] Still to do: " prefix, because result.stillToDo holds the
    // bare text. The prefix is put before it for the comparison with the log.
    const QString stillToDo = QStringLiteral(
        "no GRUB or systemd-boot configuration was found, so the kernel command line may lack 'splash': add splash to "
        "it in your boot loader's settings");
    // Skips two lines, the rebuild line itself and the one naming update-initramfs, which are no
    // concern of this test.
    QCOMPARE(linesFromRebuild(log).mid(2),
             (QStringList{QStringLiteral("[install] Ensuring GRUB has 'splash' flag…"),
                          QStringLiteral("[install] WARNING: /etc/default/grub not found; skipping GRUB changes"),
                          unfinished, QStringLiteral("[install] Still to do: ") + stillToDo}));
    QCOMPARE(result.stillToDo, QStringList{stillToDo});
    // install() returned true above, so the difference between done and done with something left
    // shows in the closing line and in the list of steps.
    QVERIFY(!log.contains(finished));
    QVERIFY(!sandbox->toolsCalled().contains(QStringLiteral("update-grub")));
    // The theme is installed and selected all the same, so the splash it replaced is recorded.
    QCOMPARE(recordedPreviousTheme(), QStringLiteral("spinner"));
}

void TestInstaller::splashIsAddedOnlyOnce()
{
    // No GRUB tool is added, so both runs end with a step left to do. That does not disturb the
    // test, since install() is true for those as well.
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(install(QStringLiteral("My Theme"), theme));
    // The first run logs that it added the flag. Clearing the log makes sure that "already
    // present" is found in the lines of the second.
    log.clear();
    QVERIFY(install(QStringLiteral("My Theme"), theme));

    QVERIFY(installLines(log).contains(QStringLiteral("[install] 'splash' already present")));
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")),
             QByteArray(stockGrubDefaults).replace("\"quiet\"", "\"quiet splash\""));
}

// The defaults are always changed in the same way here. What differs is which tool can turn them
// into a boot configuration, where that configuration lies and whether the tool works.
void TestInstaller::grubRegeneration_data()
{
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<StubCall>>("calls");

    // Shared beginnings of messages, so a row spells out only the advice that belongs to its own
    // case.
    const QString noTool = QStringLiteral("[install] WARNING: No GRUB regeneration tool found; please update your "
                                          "bootloader manually.");
    const QString toDo = QStringLiteral("[install] Still to do: GRUB's configuration was not regenerated, so it boots "
                                        "without 'splash': ");
    // With both tools there, update-grub is taken and grub-mkconfig must not run as well. The list
    // of calls shows that, not just the log line.
    QTest::addRow("update-grub first") << QStringList{"update-grub", "grub-mkconfig"} << 0 << "/boot/grub/grub.cfg"
                                       << QStringList{"[install] Running update-grub", finished}
                                       << QList<StubCall>{{"update-grub", {}}};
    QTest::addRow("grub-mkconfig without update-grub")
        << QStringList{"grub-mkconfig"} << 0 << "/boot/grub/grub.cfg"
        << QStringList{"[install] Running grub-mkconfig -o /boot/grub/grub.cfg", finished}
        << QList<StubCall>{{"grub-mkconfig", {"-o", "/boot/grub/grub.cfg"}}};
    QTest::addRow("grub2-mkconfig to the configuration that exists")
        << QStringList{"grub2-mkconfig"} << 0 << "/boot/grub2/grub.cfg"
        << QStringList{"[install] Running grub2-mkconfig -o /boot/grub2/grub.cfg", finished}
        << QList<StubCall>{{"grub2-mkconfig", {"-o", "/boot/grub2/grub.cfg"}}};
    // The output path follows the configuration that exists, not the tool's name: grub-mkconfig
    // without a 2 still writes to /boot/grub2. Going by the name would write a file that the
    // machine does not boot from.
    QTest::addRow("grub-mkconfig where the configuration is in grub2")
        << QStringList{"grub-mkconfig"} << 0 << "/boot/grub2/grub.cfg"
        << QStringList{"[install] Running grub-mkconfig -o /boot/grub2/grub.cfg", finished}
        << QList<StubCall>{{"grub-mkconfig", {"-o", "/boot/grub2/grub.cfg"}}};
    // Unlike update-grub, grub-mkconfig has to be told where to write. With no grub.cfg in either
    // folder the script does not guess, calls nothing and leaves the step to the user.
    QTest::addRow("no configuration to write")
        << QStringList{"grub-mkconfig"} << 0 << QString()
        << QStringList{"[install] WARNING: No GRUB configuration found in /boot/grub or /boot/grub2; please update "
                       "your bootloader manually.",
                       unfinished,
                       "[install] Still to do: GRUB's configuration was not regenerated: run \"sudo grub-mkconfig "
                       "-o\" with the grub.cfg your machine boots from"}
        << QList<StubCall>();
    // A failing GRUB tool does not fail the installation: the theme is in place by then, so it
    // becomes a warning and a step to do. A failing initramfs rebuild is treated differently, see
    // failingScript().
    QTest::addRow("failing update-grub") << QStringList{"update-grub"} << 1 << "/boot/grub/grub.cfg"
                                         << QStringList{"[install] Running update-grub",
                                                        "[install] WARNING: update-grub failed (exit code 1).",
                                                        unfinished, toDo + "run \"sudo update-grub\""}
                                         << QList<StubCall>{{"update-grub", {}}};
    QTest::addRow("no GRUB tool") << QStringList() << 0 << "/boot/grub/grub.cfg"
                                  << QStringList{noTool, unfinished,
                                                 toDo + "regenerate it with your distribution's tool (update-grub or "
                                                        "grub-mkconfig)"}
                                  << QList<StubCall>();
}

void TestInstaller::grubRegeneration()
{
    QFETCH(QStringList, tools);
    QFETCH(int, exitCode);
    QFETCH(QString, configuration);
    QFETCH(QStringList, lines);
    QFETCH(QList<StubCall>, calls);
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    // The exit code applies to the GRUB tools of the row alone. update-initramfs above keeps
    // succeeding, or the script would not get as far as GRUB.
    for (const QString &tool : tools)
        QVERIFY(sandbox->addTool(tool, exitCode));
    if (!configuration.isEmpty())
        QVERIFY(sandbox->writePrivateFile(configuration, "# made by grub-mkconfig\n"));

    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));
    const QStringList installed = installLines(log);
    const qsizetype added = installed.indexOf(QStringLiteral("[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT"));
    // Both lists are joined, so a failure prints the full texts instead of the first index that
    // differs.
    QCOMPARE(installed.mid(added + 1).join(QLatin1Char('\n')), lines.join(QLatin1Char('\n')));
    QCOMPARE(result.complete(), lines.last() == finished);
    // pkexec and the initramfs rebuild come first in each row and are taken off in that order.
    // What remains must be exactly the row's GRUB calls, so an extra call fails as surely as a
    // missing one.
    QList<StubCall> actual = sandbox->calls();
    QCOMPARE(actual.takeFirst().tool, QStringLiteral("pkexec"));
    QCOMPARE(actual.takeFirst().tool, QStringLiteral("update-initramfs"));
    QCOMPARE(actual, calls);
}

void TestInstaller::initramfsTool_data()
{
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<StubCall>>("calls");

    // The sandbox runs on the same kernel as the test, so the release read here is the one that
    // the script finds too.
    const QString kernel = QSysInfo::kernelVersion();
    // Each row drops the tool that the row before it used, so together they fix the order of
    // preference: update-initramfs, mkinitcpio, dracut, mkinitramfs, mkinitrd. The list of calls
    // shows that a tool of lower rank is not run in addition.
    QTest::addRow("update-initramfs first")
        << QStringList{"update-initramfs", "mkinitcpio", "dracut", "mkinitramfs", "mkinitrd"}
        << "[install] Using update-initramfs -u" << QList<StubCall>{{"update-initramfs", {"-u"}}};
    QTest::addRow("mkinitcpio") << QStringList{"mkinitcpio", "dracut", "mkinitramfs", "mkinitrd"}
                                << "[install] Using mkinitcpio -P" << QList<StubCall>{{"mkinitcpio", {"-P"}}};
    QTest::addRow("dracut") << QStringList{"dracut", "mkinitramfs", "mkinitrd"} << "[install] Using dracut -f"
                            << QList<StubCall>{{"dracut", {"-f"}}};
    // mkinitramfs does not choose a kernel or an image by itself, so the script passes both: the
    // output path with the running kernel's release in it, then the release again as the version
    // to build for.
    QTest::addRow("mkinitramfs for the running kernel")
        << QStringList{"mkinitramfs", "mkinitrd"} << "[install] Using mkinitramfs (kernel=" + kernel + ")"
        << QList<StubCall>{{"mkinitramfs", {"-o", "/boot/initrd.img-" + kernel, kernel}}};
    QTest::addRow("mkinitrd") << QStringList{"mkinitrd"} << "[install] Using mkinitrd"
                              << QList<StubCall>{{"mkinitrd", {}}};
    // A missing tool does not stop the installation either. GRUB is still dealt with, and the
    // rebuild is left to the user, as the end of initramfsTool() checks.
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
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // mkinitcpio's image carries the splash only with the plymouth hook; this one has it already.
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/mkinitcpio.conf"), "HOOKS=(base udev plymouth block)\n"));

    QString error;
    QVERIFY2(install(QStringLiteral("My Theme"), theme, &error), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(error, QString());
    QStringList lines = installLines(log);
    // Just the mkinitcpio row logs this, between the line about rebuilding and the one naming the
    // tool. Taking it out lets the next check find the tool's line directly after the first in all
    // rows.
    lines.removeAll(QStringLiteral("[install] mkinitcpio's HOOKS include plymouth"));
    QCOMPARE(lines.at(lines.indexOf(QStringLiteral("[install] Rebuilding initramfs…")) + 1), line);
    // The first call is pkexec and the last is update-grub, which this test adds for each row.
    // What is left in between is the initramfs tool. In the row without one nothing is left, which
    // equals its empty list.
    QList<StubCall> actual = sandbox->calls();
    actual.removeFirst();
    actual.removeLast();
    QCOMPARE(actual, calls);
    // Rows with a tool must end without anything to do. The checks below are meant for the one row
    // that has none.
    if (!calls.isEmpty()) {
        QCOMPARE(lines.last(), finished);
        return;
    }
    // Without a rebuild the initramfs still holds the splash it had: a step the user must still take.
    QCOMPARE(lines.mid(lines.size() - 2),
             (QStringList{unfinished, QStringLiteral("[install] Still to do: the initramfs was not rebuilt, so it "
                                                     "still shows the earlier splash: rebuild it with your "
                                                     "distribution's initramfs tool")}));
    QCOMPARE(result.stillToDo.size(), 1);
}

void TestInstaller::bootLayouts_data()
{
    QTest::addColumn<FileList>("files");
    QTest::addColumn<QStringList>("tools");
    QTest::addColumn<ToolList>("scriptedTools");
    QTest::addColumn<FileList>("expectedFiles");
    QTest::addColumn<QStringList>("called");
    QTest::addColumn<QStringList>("lines");

    const QString ensuringGrub = QStringLiteral("[install] Ensuring GRUB has 'splash' flag…");
    const QString ensuringCommandLine = QStringLiteral("[install] Ensuring the kernel command line has 'splash' flag…");
    const QString stillToDo = QStringLiteral("[install] Still to do: ");
    // As the content of a file, null makes writeFiles() remove it. The systemd-boot rows need
    // that, since init() has written GRUB defaults and the script would otherwise treat the
    // machine as one with GRUB.
    const QByteArray noFile;
    // A lister prints the files of the image it is given: ours, as "ls -l"-like columns do, or another theme's.
    const auto lister = [](const QStringList &paths) {
        QString text =
            QStringLiteral("[ \"$1\" = /boot/initramfs-@K@.img ] || [ \"$1\" = /boot/initrd.img-@K@ ] || exit 1\n"
                           "printf '%s\\n' 'drwxr-xr-x 1 root root 0 Jan  1 00:00 usr/bin'");
        // Each path becomes one more quoted argument of the printf begun above. printf repeats its
        // format until the arguments are used up, so "'%s\n'" prints one line for each of them.
        for (const QString &path : paths)
            text += QStringLiteral(" '-rw-r--r-- 1 root root 9 Jan  1 00:00 ") + path + QLatin1Char('\'');
        return text;
    };
    // What an image needs for the theme to show: its descriptor, its script and Plymouth's script plugin.
    const QStringList ourScript{QStringLiteral("usr/share/plymouth/themes/my-theme/my-theme.plymouth"),
                                QStringLiteral("usr/share/plymouth/themes/my-theme/my-theme.script"),
                                QStringLiteral("@PLUGINS@/script.so")};
    // grubby as Fedora's: the arguments of the one kernel it knows are kept in a file.
    const QString grubby = QStringLiteral(
        "state=/tmp/grubby-args; [ -f $state ] || echo 'ro rd.lvm.lv=fedora/root quiet' >$state\n"
        "case \"$*\" in\n"
        "*--info=ALL*) printf 'index=0\\nkernel=\"/boot/vmlinuz-@K@\"\\nargs=\"%s\"\\n' \"$(cat $state)\" ;;\n"
        "*--args=splash*) echo \"$(cat $state) splash\" >$state ;;\n"
        "esac");
    // There is no GRUB_CMDLINE_LINUX_DEFAULT in it, so the script has to append that line.
    // GRUB_ENABLE_BLSCFG=true is the setup where kernels have boot entries of their own, which is
    // why grubby matters in the rows below.
    const QByteArray fedoraDefaults = "GRUB_TIMEOUT=5\nGRUB_CMDLINE_LINUX=\"rd.lvm.lv=fedora/root quiet\"\n"
                                      "GRUB_ENABLE_BLSCFG=true\n";
    // The word udev stands in it exactly once, so the expected text can be made by replacing it
    // with "udev plymouth". That is also the rule being tested: the hook goes directly behind
    // udev, ahead of block and encrypt.
    const QByteArray archHooks = "MODULES=()\nHOOKS=(base udev autodetect microcode modconf kms keyboard keymap "
                                 "consolefont block encrypt filesystems fsck)\n";
    // Used for several entries. "quiet" occurs once, in the options line, so expected texts are
    // made by replacing that word and the other three lines must stay the same.
    const QByteArray entry = "title   Arch Linux\nlinux   /vmlinuz-linux\ninitrd  /initramfs-linux.img\n"
                             "options root=UUID=1234 rw quiet\n";

    // The full course on Debian: rebuild, look into the image, then GRUB. The claim that the image
    // carries the theme appears only because lsinitramfs lists the descriptor, the script and the
    // plugin.
    QTest::addRow("Debian: the image carries the theme")
        << FileList{{"/boot/initrd.img-@K@", "image"}} << QStringList{"update-initramfs", "update-grub"}
        << ToolList{{"lsinitramfs", lister(ourScript)}}
        << FileList{{"/etc/default/grub", QByteArray(stockGrubDefaults).replace("\"quiet\"", "\"quiet splash\"")}}
        << QStringList{"update-initramfs", "lsinitramfs", "update-grub"}
        << QStringList{"[install] Using update-initramfs -u",
                       "[install] Checked with lsinitramfs: /boot/initrd.img-@K@ carries the theme.",
                       ensuringGrub,
                       "[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT",
                       "[install] Running update-grub",
                       finished};
    // The listing has the theme's script but another theme's descriptor and no plugin. Exactly the
    // two missing paths must be named, so finding one file of the theme is not enough. GRUB is
    // still updated, and the run ends with a step to do.
    QTest::addRow("Debian: the image lacks the theme")
        << FileList{{"/boot/initrd.img-@K@", "image"}} << QStringList{"update-initramfs", "update-grub"}
        << ToolList{{"lsinitramfs", lister({"usr/share/plymouth/themes/spinner/spinner.plymouth",
                                            "usr/share/plymouth/themes/my-theme/my-theme.script"})}}
        << FileList() << QStringList{"update-initramfs", "lsinitramfs", "update-grub"}
        << QStringList{"[install] Using update-initramfs -u",
                       "[install] WARNING: /boot/initrd.img-@K@ does not carry the theme (checked with lsinitramfs: it "
                       "lacks /usr/share/plymouth/themes/my-theme/my-theme.plymouth /@PLUGINS@/script.so), so the "
                       "splash cannot show when it boots.",
                       ensuringGrub,
                       "[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT",
                       "[install] Running update-grub",
                       unfinished,
                       stillToDo + "the initramfs /boot/initrd.img-@K@ does not carry the theme: make sure Plymouth's "
                                   "initramfs support is installed (package plymouth), then run \"sudo "
                                   "update-initramfs -u\""};
    // The boot loader starts the newest kernel, whose image update-initramfs -u leaves alone when it has none.
    QTest::addRow("Debian: a newer kernel without an image")
        << FileList{{"/boot/vmlinuz-999.1.0-amd64", "kernel"}} << QStringList{"update-initramfs", "update-grub"}
        << ToolList{{"lsinitramfs", lister(ourScript)}} << FileList()
        << QStringList{"update-initramfs", "lsinitramfs", "update-grub"}
        << QStringList{"[install] Using update-initramfs -u",
                       "[install] WARNING: The initramfs of the newest kernel (999.1.0-amd64), which the boot loader "
                       "starts by default, was not rebuilt.",
                       "[install] Checked with lsinitramfs: /boot/initrd.img-@K@ carries the theme.",
                       ensuringGrub,
                       "[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT",
                       "[install] Running update-grub",
                       unfinished,
                       stillToDo + "the initramfs of kernel 999.1.0-amd64, which boots next, still shows the earlier "
                                   "splash: run \"sudo update-initramfs -c -k 999.1.0-amd64\" (or your "
                                   "distribution's tool for that kernel)"};
    // A rebuild that writes nothing leaves the earlier splash in every image.
    QTest::addRow("Debian: the rebuild writes no image")
        << FileList() << QStringList{"update-grub"} << ToolList{{"update-initramfs", "true"}} << FileList()
        << QStringList{"update-initramfs", "update-grub"}
        << QStringList{"[install] Using update-initramfs -u",
                       "[install] WARNING: update-initramfs -u wrote no initramfs image (the newest kernel is @K@), "
                       "so the next boot shows the earlier splash.",
                       ensuringGrub,
                       "[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT",
                       "[install] Running update-grub",
                       unfinished,
                       stillToDo + "no initramfs was rebuilt: run \"sudo update-initramfs -u\" and make sure it "
                                   "writes the image of the kernel that boots next (@K@)"};
    // The scripted plymouth names a folder in which there is no script.so, and two separate steps
    // follow from that. The default theme can then not be set by Plymouth's own tool, so the
    // script must say so and not report a complete installation.
    QTest::addRow("Plymouth without its script plugin")
        << FileList() << QStringList{"update-initramfs", "update-grub"}
        << ToolList{{"plymouth", "[ \"$1\" = --get-splash-plugin-path ] && echo /usr/lib/no-plugins-here/"}}
        << FileList() << QStringList{"update-initramfs", "update-grub"}
        << QStringList{"[install] Using update-initramfs -u", ensuringGrub,
                       "[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT", "[install] Running update-grub",
                       unfinished,
                       stillToDo + "Plymouth's script plugin is missing: install the package that has script.so "
                                   "(plymouth on most systems), then rebuild the initramfs",
                       // plymouth-set-default-theme itself refuses a theme whose plugin is missing.
                       stillToDo + "my-theme is not the default theme: run \"sudo plymouth-set-default-theme "
                                   "my-theme\", then rebuild the initramfs"};
    // The image has another name here, initramfs-RELEASE.img, and another lister, lsinitrd. The
    // configuration lies in grub2. The flag goes into a new line, and the existing
    // GRUB_CMDLINE_LINUX keeps its value.
    QTest::addRow("Fedora: dracut, grub2-mkconfig, GRUB_CMDLINE_LINUX only")
        << FileList{{"/etc/default/grub", fedoraDefaults},
                    {"/boot/grub2/grub.cfg", "# grub2\n"},
                    {"/boot/initramfs-@K@.img", "image"}}
        << QStringList{"dracut", "grub2-mkconfig"} << ToolList{{"lsinitrd", lister(ourScript)}}
        << FileList{{"/etc/default/grub", fedoraDefaults + "GRUB_CMDLINE_LINUX_DEFAULT=\"splash\"\n"}}
        << QStringList{"dracut", "lsinitrd", "grub2-mkconfig"}
        << QStringList{"[install] Using dracut -f",
                       "[install] Checked with lsinitrd: /boot/initramfs-@K@.img carries the theme.",
                       ensuringGrub,
                       "[install] Added GRUB_CMDLINE_LINUX_DEFAULT=\"splash\" to /etc/default/grub",
                       "[install] Running grub2-mkconfig -o /boot/grub2/grub.cfg",
                       finished};
    // grubby is called twice, once to add the argument and once to read the kernels' arguments
    // back. Its state file must end in "quiet splash". grub2-mkconfig is there but is not called,
    // as the boot entries are what grubby changes.
    QTest::addRow("Fedora with grubby")
        << FileList{{"/etc/default/grub", fedoraDefaults}, {"/boot/grub2/grub.cfg", "# grub2\n"}}
        << QStringList{"dracut", "grub2-mkconfig"} << ToolList{{"grubby", grubby}}
        << FileList{{"/etc/default/grub", fedoraDefaults + "GRUB_CMDLINE_LINUX_DEFAULT=\"splash\"\n"},
                    {"/tmp/grubby-args", "ro rd.lvm.lv=fedora/root quiet splash\n"}}
        << QStringList{"dracut", "grubby", "grubby"}
        << QStringList{"[install] Using dracut -f",
                       ensuringGrub,
                       "[install] Added GRUB_CMDLINE_LINUX_DEFAULT=\"splash\" to /etc/default/grub",
                       "[install] Running grubby --update-kernel=ALL --args=splash",
                       "[install] Every kernel grubby lists now boots with 'splash'.",
                       finished};
    // This grubby keeps reporting "ro quiet", also after it was told to add splash. Because the
    // script reads the arguments back, it warns and leaves a step to do instead of trusting that
    // the call worked.
    QTest::addRow("Fedora with a grubby that changes nothing")
        << FileList{{"/etc/default/grub", "GRUB_CMDLINE_LINUX=\"rhgb quiet\"\n"}} << QStringList{"dracut"}
        << ToolList{{"grubby", "[ \"$1\" = --info=ALL ] && echo 'args=\"ro quiet\"'"}}
        << FileList{{"/etc/default/grub", "GRUB_CMDLINE_LINUX=\"rhgb quiet\"\n"}}
        << QStringList{"dracut", "grubby", "grubby"}
        << QStringList{"[install] Using dracut -f",
                       ensuringGrub,
                       "[install] 'rhgb' already present; Plymouth takes it as 'splash'",
                       "[install] Running grubby --update-kernel=ALL --args=splash",
                       "[install] WARNING: grubby did not put 'splash' on every kernel's command line.",
                       unfinished,
                       stillToDo + "the boot entries may lack 'splash': run \"sudo grubby --update-kernel=ALL "
                                   "--args=splash\""};
    // The hook has to be added before mkinitcpio runs, because the image is built from HOOKS as
    // they are at that moment. The order of the expected lines fixes this.
    QTest::addRow("Arch: HOOKS without plymouth")
        << FileList{{"/etc/mkinitcpio.conf", archHooks},
                    {"/etc/default/grub", "GRUB_CMDLINE_LINUX_DEFAULT=\"loglevel=3 quiet\"\n"},
                    {"/boot/grub/grub.cfg", "# grub\n"},
                    {"/boot/initramfs-@K@.img", "image"}}
        << QStringList{"mkinitcpio", "grub-mkconfig"} << ToolList{{"lsinitcpio", lister(ourScript)}}
        << FileList{{"/etc/mkinitcpio.conf", QByteArray(archHooks).replace("udev", "udev plymouth")},
                    {"/etc/default/grub", "GRUB_CMDLINE_LINUX_DEFAULT=\"loglevel=3 quiet splash\"\n"}}
        << QStringList{"mkinitcpio", "lsinitcpio", "grub-mkconfig"}
        << QStringList{"[install] Added plymouth to mkinitcpio's HOOKS after udev in /etc/mkinitcpio.conf",
                       "[install] Using mkinitcpio -P",
                       "[install] Checked with lsinitcpio: /boot/initramfs-@K@.img carries the theme.",
                       ensuringGrub,
                       "[install] Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT",
                       "[install] Running grub-mkconfig -o /boot/grub/grub.cfg",
                       finished};
    // The drop-in sets HOOKS again and thereby replaces the list in the main file, so the hook
    // belongs there, behind systemd. The main file lists udev and would be an easy wrong target,
    // so it is expected back unchanged.
    QTest::addRow("Arch: a systemd initramfs set in a drop-in")
        << FileList{{"/etc/mkinitcpio.conf", archHooks},
                    {"/etc/mkinitcpio.conf.d/10-systemd.conf", "HOOKS=(base systemd autodetect block sd-encrypt)\n"},
                    {"/etc/default/grub", "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n"}}
        << QStringList{"mkinitcpio", "update-grub"} << ToolList()
        << FileList{{"/etc/mkinitcpio.conf", archHooks},
                    {"/etc/mkinitcpio.conf.d/10-systemd.conf",
                     "HOOKS=(base systemd plymouth autodetect block sd-encrypt)\n"}}
        << QStringList{"mkinitcpio", "update-grub"}
        << QStringList{"[install] Added plymouth to mkinitcpio's HOOKS after systemd in "
                       "/etc/mkinitcpio.conf.d/10-systemd.conf",
                       "[install] Using mkinitcpio -P",
                       ensuringGrub,
                       "[install] 'splash' already present",
                       "[install] Running update-grub",
                       finished};
    // HOOKS has neither udev nor systemd, so there is no place known for plymouth and the file is
    // left as it is. The rebuild still runs, but lsinitcpio is not called although it is there,
    // and the user is told where to add the hook.
    QTest::addRow("Arch: HOOKS that cannot take plymouth")
        << FileList{{"/etc/mkinitcpio.conf", "HOOKS=(autodetect block filesystems)\n"},
                    {"/etc/default/grub", "GRUB_CMDLINE_LINUX_DEFAULT=\"quiet splash\"\n"}}
        << QStringList{"mkinitcpio", "update-grub"} << ToolList{{"lsinitcpio", lister(ourScript)}}
        << FileList{{"/etc/mkinitcpio.conf", "HOOKS=(autodetect block filesystems)\n"}}
        << QStringList{"mkinitcpio", "update-grub"}
        << QStringList{"[install] WARNING: mkinitcpio's HOOKS lack plymouth, and it could not be added, so the "
                       "initramfs carries no splash.",
                       "[install] Using mkinitcpio -P",
                       ensuringGrub,
                       "[install] 'splash' already present",
                       "[install] Running update-grub",
                       unfinished,
                       stillToDo + "mkinitcpio's HOOKS lack plymouth: add plymouth to HOOKS after base udev (or "
                                   "systemd) in /etc/mkinitcpio.conf, then run \"sudo mkinitcpio -P\""};
    // Splash goes into the kernel command line file, which later entries are made from, and into
    // the entry that exists for this machine's id. The second entry carries another machine id, so
    // it belongs to another system on the same boot partition and must keep its options.
    QTest::addRow("systemd-boot: /etc/kernel/cmdline and loader entries")
        << FileList{{"/etc/default/grub", noFile},
                    {"/etc/machine-id", "@MID@\n"},
                    {"/etc/kernel/cmdline", "root=UUID=1234 rw quiet\n"},
                    {"/boot/loader/entries/@MID@-@K@.conf", entry},
                    {"/boot/loader/entries/fedcba9876543210fedcba9876543210-6.1.0.conf", entry}}
        << QStringList{"dracut"} << ToolList()
        << FileList{{"/etc/kernel/cmdline", "root=UUID=1234 rw quiet splash\n"},
                    {"/boot/loader/entries/@MID@-@K@.conf", QByteArray(entry).replace("quiet", "quiet splash")},
                    {"/boot/loader/entries/fedcba9876543210fedcba9876543210-6.1.0.conf", entry}}
        << QStringList{"dracut"}
        << QStringList{
               "[install] Using dracut -f", ensuringCommandLine, "[install] Added 'splash' to /etc/kernel/cmdline",
               "[install] Added 'splash' to the boot loader entry /boot/loader/entries/@MID@-@K@.conf", finished};
    // An entry with a free name, without any machine id, is treated as this machine's own. The
    // missing mkinitcpio.conf is a separate matter: the script cannot tell whether the hook is
    // set, so it says "may lack" and leaves a step to do.
    QTest::addRow("systemd-boot: nosplash in a hand-written entry")
        << FileList{{"/etc/default/grub", noFile},
                    {"/boot/loader/entries/arch.conf", QByteArray(entry).replace("quiet", "quiet nosplash")}}
        << QStringList{"mkinitcpio"} << ToolList()
        << FileList{{"/boot/loader/entries/arch.conf", QByteArray(entry).replace("quiet", "quiet splash")}}
        << QStringList{"mkinitcpio"}
        << QStringList{"[install] WARNING: /etc/mkinitcpio.conf not found, so whether mkinitcpio's HOOKS include "
                       "plymouth is not known.",
                       "[install] Using mkinitcpio -P",
                       ensuringCommandLine,
                       "[install] Replaced 'nosplash' with 'splash' in the boot loader entry "
                       "/boot/loader/entries/arch.conf",
                       unfinished,
                       stillToDo + "mkinitcpio's HOOKS may lack plymouth: add plymouth to HOOKS after base udev (or "
                                   "systemd) in its configuration, then run \"sudo mkinitcpio -P\""};
    // With no loader entries the command line is built into the kernel images. Changing the file
    // helps only images made after the change, and dracut ran before it, so another rebuild is
    // left to the user.
    QTest::addRow("systemd-boot: unified kernel images only")
        << FileList{{"/etc/default/grub", noFile}, {"/etc/kernel/cmdline", "root=UUID=1234 rw\n"}}
        << QStringList{"dracut"} << ToolList() << FileList{{"/etc/kernel/cmdline", "root=UUID=1234 rw splash\n"}}
        << QStringList{"dracut"}
        << QStringList{"[install] Using dracut -f", ensuringCommandLine,
                       "[install] Added 'splash' to /etc/kernel/cmdline", unfinished,
                       stillToDo + "no boot loader entries were found; kernel images built before 'splash' was added "
                                   "to /etc/kernel/cmdline lack it: rebuild them with \"sudo dracut -f\""};
}

// Whole machines, as each family of distributions lays them out: what is changed, which tools run, and lines that
// claim only what the files show afterwards.
void TestInstaller::bootLayouts()
{
    QFETCH(FileList, files);
    QFETCH(QStringList, tools);
    QFETCH(ToolList, scriptedTools);
    QFETCH(FileList, expectedFiles);
    QFETCH(QStringList, called);
    QFETCH(QStringList, lines);
    // Files come before the installation and after init(), so a row can replace or remove the
    // defaults it was given.
    QVERIFY(writeFiles(files));
    for (const QString &tool : tools)
        QVERIFY(sandbox->addTool(tool));
    for (const auto &[tool, action] : scriptedTools)
        QVERIFY(sandbox->addScriptedTool(tool, expand(action)));

    QVERIFY2(install(QStringLiteral("My Theme"), theme), qPrintable(log.join(QLatin1Char('\n'))));
    for (QString &line : lines)
        line = expand(line);
    const QString expected = lines.join(QLatin1Char('\n'));
    const QString logged = linesFromRebuild(log).mid(1).join(QLatin1Char('\n'));
    // Compared as one text so that a difference can be shown line by line; the lists are long and
    // often differ in one word.
    QVERIFY2(logged == expected, qPrintable(lineDiff(expected, logged)));
    QCOMPARE(strayScriptLines(log), QStringList());
    QCOMPARE(result.complete(), lines.last() == finished);
    // The steps given to the caller and those printed must be equal in number, so the user
    // interface cannot show fewer than the log.
    QCOMPARE(result.stillToDo.size(),
             lines.filter(QRegularExpression(QStringLiteral("^\\[install\\] Still to do: "))).size());
    QStringList actual = sandbox->toolsCalled();
    // Taken off first, since it is called in each row and the tables leave it out.
    QCOMPARE(actual.takeFirst(), QStringLiteral("pkexec"));
    // plymouth-set-default-theme asks "plymouth" for its plugin folder as often as it likes.
    actual.removeAll(QStringLiteral("plymouth"));
    QCOMPARE(actual, called);
    for (const auto &[path, content] : expectedFiles)
        QCOMPARE(sandbox->readPrivateFile(expand(path)), expand(content));
}

void TestInstaller::failingScript_data()
{
    QTest::addColumn<QString>("failingTool");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("withDescriptor");
    QTest::addColumn<QString>("lastInstallLine");

    // The unusual code 3 shows that the tool's own exit code reaches the error message and is not
    // replaced by a general one.
    QTest::addRow("initramfs rebuild fails")
        << "update-initramfs" << 3 << true << "[install] Using update-initramfs -u";
    QTest::addRow("dracut fails") << "dracut" << 1 << true << "[install] Using dracut -f";
    // No tool fails in this row. The 1 is the script's own exit code after it has missed the
    // descriptor in the copy.
    QTest::addRow("descriptor missing")
        << QString() << 1 << false << "[install] ERROR: /usr/share/plymouth/themes/broken/broken.plymouth not found";
}

void TestInstaller::failingScript()
{
    QFETCH(QString, failingTool);
    QFETCH(int, exitCode);
    QFETCH(bool, withDescriptor);
    QFETCH(QString, lastInstallLine);
    // The row without a failing tool adds no initramfs tool either, because the script must stop
    // long before it would need one.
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
    // In the rebuild rows this is the line that announces the tool, so nothing more was said once
    // it had failed. In particular neither of the two closing lines was printed.
    QCOMPARE(installLines(log).last(), lastInstallLine);
    // Nothing after the failing step ran, and the splash in use before is not recorded.
    QVERIFY(!sandbox->toolsCalled().contains(QStringLiteral("update-grub")));
    // The GRUB step comes after the rebuild, so a failure before it must leave the defaults byte
    // for byte as init() wrote them.
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/default/grub")), stockGrubDefaults);
    QCOMPARE(recordedPreviousTheme(), QString());
    QVERIFY(temporaryFolderIsEmpty());
    // A copy that lacks its descriptor never takes the theme's place.
    if (!withDescriptor)
        QVERIFY(QDir(sandbox->privatePath(themesFolder))
                    .entryList({QStringLiteral("*broken*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

void TestInstaller::nastyFolderPathIsCopiedLiterally()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    // A file of that name may be on the machine already for some other reason. The test therefore
    // compares before and after instead of demanding that there is none.
    const bool realMarkerExisted = QFile::exists(QStringLiteral("/tmp/pwned"));
    // Every character that a shell would act on; the "/" in the substitutions make it a few folders deep.
    const QString folder =
        sandbox->workPath(QStringLiteral(R"(it's "a" $HOME ${PATH} $(touch /tmp/pwned) `touch /tmp/pwned2`)"
                                         R"( \ \\ & ; | * ? ~ ' x)"));
    // The slug stays harmless, so it is the source path alone that is put to the test. mkpath()
    // creates the nested folders that the slashes in the name lead to.
    QVERIFY(makeTheme(folder, QStringLiteral("nasty")));

    QVERIFY2(install(QStringLiteral("Nasty"), folder), qPrintable(log.join(QLatin1Char('\n'))));
    // The path must come out exactly as it went in. An expanded $HOME or a dropped backslash would
    // show here even if the copy had somehow worked.
    QVERIFY(log.contains(QStringLiteral("[install] Source: ") + folder));
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themesFolder + QStringLiteral("/nasty"))),
             InstallSandbox::folderFingerprint(folder));
    // The script runs inside the sandbox, so a command started from the path would leave its file
    // in the sandbox's /tmp. The last check looks at the real one as well, in case the path was
    // expanded outside.
    QVERIFY(!QFile::exists(sandbox->privatePath(QStringLiteral("/tmp/pwned"))));
    QVERIFY(!QFile::exists(sandbox->privatePath(QStringLiteral("/tmp/pwned2"))));
    QCOMPARE(QFile::exists(QStringLiteral("/tmp/pwned")), realMarkerExisted);
}

// pkexec starts bash in root's home folder, so the script must get the folder as an absolute path.
void TestInstaller::relativeFolderPathIsMadeAbsolute()
{
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    // The current folder belongs to the whole process. It is set back directly after the
    // installation and before the result is checked, because a failing QVERIFY returns at once and
    // would leave later tests in a folder that cleanup() removes.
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
    // pkexec ends with 126 when the user closes the dialog and with 127 when authorisation was not
    // obtained. Neither is an exit code of the install script, and both must come out as a
    // cancelled installation.
    QTest::addColumn<int>("exitCode");
    QTest::addRow("prompt dismissed") << 126;
    QTest::addRow("not authorised") << 127;
}

// Dismissing the password dialog is the user's choice: said as such, nothing changed, nothing recorded.
void TestInstaller::dismissedPromptTouchesNothing()
{
    QFETCH(int, exitCode);
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->addTool(QStringLiteral("update-grub")));
    // Puts an older record in place first. That it is still there at the end shows more than an
    // empty store would: a cancelled run neither adds a record nor overwrites or clears one.
    QVERIFY(storePreviousTheme(QStringLiteral("the-original")));
    sandbox->setPkexecExitCode(exitCode);
    // All the places in the sandbox that an installation can write to, among them those reached by
    // update-alternatives and the initramfs tools. before holds their fingerprints at the same
    // index.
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
    // Cancelled is an outcome of its own, neither success nor failure. That is why the error text
    // is empty and no "ERROR: " line is logged although install() returned false.
    QCOMPARE(result.outcome, Outcome::Cancelled);
    QCOMPARE(error, QString());
    // The checks before the password prompt log their lines; after it, only the cancel.
    QCOMPARE(installLines(log), QStringList());
    QCOMPARE(log.last(), QStringLiteral("Installation cancelled."));
    QCOMPARE(log.filter(QStringLiteral("ERROR: ")), QStringList());
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
    for (qsizetype i = 0; i < places.size(); ++i)
        QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(places.at(i))), before.at(i));
    QCOMPARE(InstallSandbox::folderFingerprint(theme), themeBefore);
    QCOMPARE(recordedPreviousTheme(), QStringLiteral("the-original"));
    QVERIFY(temporaryFolderIsEmpty());
}

// @theme@ and @work@ stand for paths that do not exist yet: Qt Test calls this function before
// init() has made the sandbox. The test replaces them once it runs.
void TestInstaller::invalidInputStartsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("message");

    QTest::addRow("empty name") << ""
                                << "@theme@"
                                << "Theme Name required.";
    // A name of blanks and a tab has to be treated like an empty one, since no usable folder name
    // could be made from it.
    QTest::addRow("blank name") << " \t "
                                << "@theme@"
                                << "Theme Name required.";
    QTest::addRow("missing folder") << "My Theme"
                                    << "@work@/nothing-here"
                                    << "Theme dir does not exist: @work@/nothing-here";
    // The message ends with the empty path, blank included. An empty path must not be taken for
    // the current folder, which does exist.
    QTest::addRow("empty folder path") << "My Theme"
                                       << ""
                                       << "Theme dir does not exist: ";
}

// What the root script would refuse is said before the password is asked for, in its words.
void TestInstaller::refusedBeforeThePassword_data()
{
    QTest::addColumn<QString>("name");
    // Says what is done to the good theme folder before the installation: "link", "fifo" or
    // nothing. The functions below carry it out, as the folder is not there yet when the table is
    // filled.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addRow("a distribution's theme name")
        << "Details" << QString()
        << "A boot splash named 'details' is already installed and was not made by Lumivane; choose another theme "
           "name.";
    QTest::addRow("a symbolic link in the folder")
        << "My Theme"
        << "link"
        << "The theme folder holds a symbolic link, background.png; only regular files and folders can be installed.";
    QTest::addRow("a FIFO in the folder")
        << "My Theme"
        << "fifo"
        << "The theme folder holds a FIFO, frames/frame_0002.png; only regular files and folders can be installed.";
}

void TestInstaller::refusedBeforeThePassword()
{
    QFETCH(QString, name);
    QFETCH(QString, change);
    QFETCH(QString, message);
    const QString details = sandbox->privatePath(themesFolder + QStringLiteral("/details"));
    // The sandbox may show the details theme that Plymouth brings along. If so, that one is used,
    // and otherwise a small one is made, so the row works on machines without it. "Details" turns
    // into the slug "details", which is then taken.
    if (!QFileInfo::exists(details)) {
        QVERIFY(QDir().mkpath(details));
        QVERIFY(writeFile(details + QStringLiteral("/details.plymouth"),
                          "[Plymouth Theme]\nName=Details\nModuleName=details\n"));
    }
    // The old file has to go first, because QFile::link() does not replace an existing one. The
    // link leads to a picture in the same folder, so even a harmless target is refused.
    if (change == QLatin1String("link")) {
        QVERIFY(QFile::remove(theme + QStringLiteral("/background.png")));
        QVERIFY(QFile::link(theme + QStringLiteral("/preview.png"), theme + QStringLiteral("/background.png")));
    } else if (change == QLatin1String("fifo")) {
        // A FIFO has no contents to copy, and a reader without a writer would wait forever. It
        // lies in the frames folder, so the check has to go below the top level and report the
        // path relative to the theme.
        QCOMPARE(::mkfifo(QFile::encodeName(theme + QStringLiteral("/frames/frame_0002.png")).constData(), 0644), 0);
    }
    QString error;
    QVERIFY(!install(name, theme, &error));
    QCOMPARE(error, message);
    // Looks for the line anywhere in the log, as other checks may have said something before it.
    // invalidInputStartsNothing() is stricter and expects the error to be the only line.
    QVERIFY(log.contains(QStringLiteral("ERROR: ") + message));
    QCOMPARE(sandbox->calls(), QList<StubCall>());
}

void TestInstaller::invalidInputStartsNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    // A pointer to each text is needed because both are changed in place. The message repeats the
    // folder, so the same replacement has to be made in both.
    for (QString *text : {&folder, &message}) {
        text->replace(QStringLiteral("@theme@"), theme);
        text->replace(QStringLiteral("@work@"), sandbox->workPath());
    }

    QString error;
    QVERIFY(!install(name, folder, &error));
    QCOMPARE(error, message);
    // Compares the whole log, so these inputs are refused before anything else is said or started.
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: ") + message});
    QCOMPARE(sandbox->toolsCalled(), QStringList());
    QVERIFY(temporaryFolderIsEmpty());
}

// The arguments are what follows the script's name on its command line. Rows with a single bad
// value keep the others valid, so the line can only be about that value.
void TestInstaller::scriptRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line");

    QTest::addRow("no command") << QStringList() << "[install] ERROR: no command given";
    QTest::addRow("unknown command") << QStringList{"uninstall", "my-theme"}
                                     << "[install] ERROR: unknown command: uninstall";
    QTest::addRow("too few values") << QStringList{"install", "my-theme", "@theme@"}
                                    << "[install] ERROR: install takes SLUG SOURCE THEMES";
    // Joined to the themes folder this slug would name a folder outside it, and the script
    // replaces the folder it installs to.
    QTest::addRow("slug that leaves the themes folder")
        << QStringList{"install", "../../etc", "@theme@", "/usr/share/plymouth/themes"}
        << "[install] ERROR: not a theme slug: ../../etc";
    // A value that begins with a hyphen could be read as options by the commands it is passed to.
    QTest::addRow("slug that reads as an option")
        << QStringList{"install", "-rf", "@theme@", "/usr/share/plymouth/themes"}
        << "[install] ERROR: not a theme slug: -rf";
    QTest::addRow("relative source") << QStringList{"install", "my-theme", "out/my-theme", "/usr/share/plymouth/themes"}
                                     << "[install] ERROR: not an absolute folder: out/my-theme";
    // It starts with the right folder, so a check of the beginning alone would accept it, yet its
    // three steps up lead to the root and the path ends at /etc.
    QTest::addRow("themes folder that climbs")
        << QStringList{"install", "my-theme", "@theme@", "/usr/share/plymouth/../../../etc"}
        << "[install] ERROR: not a themes folder: /usr/share/plymouth/../../../etc";
    // The quotes and the dollar sign reach the script literally. The name is refused by its
    // characters, and the text of the message shows that it was not run as a command.
    QTest::addRow("restore of an unsafe name") << QStringList{"restore", "$(reboot)", "/usr/share/plymouth/themes"}
                                               << "[install] ERROR: not a theme name: $(reboot)";
    QTest::addRow("restore without the themes folder")
        << QStringList{"restore", "spinner"} << "[install] ERROR: restore takes THEME THEMES";
}

// The script runs as root: it checks its values again itself, whoever calls it, before it changes anything.
void TestInstaller::scriptRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    // A row without the placeholder, or with no arguments at all, stays as it is.
    arguments.replaceInStrings(QStringLiteral("@theme@"), theme);
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/tmp/boot-splash.sh"), BootSplashScript::text().toUtf8()));
    const QStringList themesBefore = InstallSandbox::folderFingerprint(sandbox->privatePath(themesFolder));

    QString output;
    QString errors;
    // The outer bash runs the script and prints its exit code, so it succeeds itself and
    // runInside() returns true although the script refused. The last word becomes $0, so "$@"
    // holds just the row's arguments, each as one word, and no word at all in the row without a
    // command.
    const QStringList command = {QStringLiteral("-c"),
                                 QStringLiteral("bash /tmp/boot-splash.sh \"$@\"; echo \"exit $?\""),
                                 QStringLiteral("bash")};
    QVERIFY2(sandbox->runInside(QStringLiteral("bash"), command + arguments, &output, &errors), qPrintable(errors));
    // The refusal and the code 2 are the entire output, so the script said nothing before its
    // check. Code 2 marks bad arguments and differs from the 1 it ends with when a theme lacks its
    // descriptor.
    QCOMPARE(output, line + QStringLiteral("\nexit 2\n"));
    // The refusal goes to standard output like the script's other lines. Anything here would come
    // from a command that the script should not have started.
    QCOMPARE(errors, QString());
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themesFolder)), themesBefore);
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf")),
             QByteArray("[Daemon]\nTheme=spinner\nShowDelay=0\n"));
    QCOMPARE(sandbox->toolsCalled(), QStringList());
}

// Starts the tests with a QCoreApplication, so no display is needed; QImage works without a GUI
// application. The include after it brings in the meta-object code for the class, which has to be
// compiled here because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestInstaller)
#include "tst_installer.moc"

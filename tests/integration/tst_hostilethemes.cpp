// SPDX-License-Identifier: GPL-3.0-or-later
// Theme folders built to attack the root script, installed by the real script with real bash as real root (all of
// root's capabilities that matter here: chown, mknod, setuid) inside the install sandbox, asked for by an ordinary
// user. Each is refused, naming what is wrong, or installed normalised; nothing of it ends up under the themes
// folder, and nothing is left behind.
#include "support/installsandbox.h"
#include "support/testtheme.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>
#include <thread>

namespace {

// The path as the script sees it inside the sandbox. The tests look at the same folder from
// outside, so each use on the test's side goes through sandbox->privatePath(). There is no
// trailing slash: a theme is addressed by adding "/evil", slash included.
const QString themes = QStringLiteral("/usr/share/plymouth/themes");
// LUMIVANE_SOURCE_DIR has to be a string literal, because it is joined to the rest of the path at
// compile time. The script is therefore run from the source tree.
const QString script = QStringLiteral(LUMIVANE_SOURCE_DIR "/src/system/boot-splash.sh");
// The user who asks: nobody, whom the files of the test are readable to, and nothing else.
const QString askingUser = QStringLiteral("65534");

// Replaces whatever the file held. The parent folder has to exist already, as open() does not
// create it. Empty content succeeds, since writing 0 bytes returns 0, and the "many files" row
// relies on that.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// An unreadable or missing file gives the same empty array as an empty file, so a caller that
// needs the difference has to check for the file itself.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the line of the descriptor that starts with `key` (or adds the line, when none does).
bool editDescriptor(const QString &folder, const QString &slug, const QByteArray &key, const QByteArray &line)
{
    // The descriptor is named after the slug, not after the folder, so the two may differ.
    const QString path = QDir(folder).filePath(slug + QStringLiteral(".plymouth"));
    // A file that ends in a newline splits into its lines plus one empty last element. Joining
    // with '\n' at the end gives that final newline back.
    QList<QByteArray> lines = readFile(path).split('\n');
    bool replaced = false;
    for (QByteArray &each : lines) {
        // The key has to stand at the very start of the line, so "Name=" leaves "ModuleName="
        // alone. An empty key is ruled out first because every line starts with the empty string,
        // and the whole descriptor would be overwritten. Each line that matches is replaced, not
        // just the first.
        if (!key.isEmpty() && each.startsWith(key)) {
            each = line;
            replaced = true;
        }
    }
    // Inserting before the last element keeps the final newline: "a\nb\n" splits into a, b and an
    // empty element, the line goes in at index 2, and the result is "a\nb\nline\n". The new line
    // thus belongs to the last section of the descriptor.
    if (!replaced)
        lines.insert(lines.size() - 1, line);
    // The replacement may hold line breaks of its own, which is how one call can write two lines
    // or open a new section.
    return writeFile(path, lines.join('\n'));
}

// Every entry below a folder that is not root's, 0755 for a folder or 0644 for a file.
QStringList abnormalEntries(const QString &folder)
{
    // One readable entry for each deviation, so that comparing with an empty list prints all of
    // them when the check fails. An empty list means that everything below the folder is normal.
    QStringList found;
    // Hidden brings in dot files, and System brings in FIFOs, device nodes and broken links, which
    // QDir leaves out otherwise. The folder itself is not among the entries, so a caller has to
    // check it separately.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        struct stat status = {};
        // lstat() describes a symbolic link itself. With stat() a link to a well-behaved file
        // would pass as that file.
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
            found << path + QStringLiteral(": gone");
            continue;
        }
        // The type bits are part of the wanted value, so whatever is neither a folder nor a
        // regular file differs from it even when its permissions are right. The setuid, setgid and
        // sticky bits count too: a setuid file is 0104755, not 0100644.
        const mode_t wanted = S_ISDIR(status.st_mode) ? (S_IFDIR | 0755) : (S_IFREG | 0644);
        if (status.st_mode != wanted || status.st_uid != 0 || status.st_gid != 0)
            found << QStringLiteral("%1: mode %2, owner %3:%4")
                         .arg(path, QString::number(status.st_mode, 8))
                         .arg(status.st_uid)
                         .arg(status.st_gid);
    }
    return found;
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and around every data row, so each
// row gets a sandbox of its own and no row sees what another one installed. The tests build a
// theme in the sandbox's work folder, run the script through install() or runScript(), and then
// look at the result from outside through privatePath(). The table of hostileFolder_data() covers
// single bad folders; the other functions cover name clashes, parallel runs and runs that were cut
// short.
class TestHostileThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void hostileFolder_data();
    void hostileFolder();
    void distributionThemeIsNeverReplaced();
    void twoInstallsOfOneThemeAtOnce();
    void interruptedCopyLeavesNothing();
    void interruptedAfterTheSwapSaysSo();
    void killedCopyIsClearedByTheNextRun();
    void earlierCopySetAsideIsPutBack();

private:
    // What a run may leave next to the themes: its staging folders, such as
    // ".lumivane-staging.aurora.Ab12Cd".
    QStringList leftovers() const
    {
        // The filter is a wildcard and not a regular expression: a name that starts with a dot and
        // has "lumivane" somewhere after it. Names with a leading dot are hidden on Unix, so
        // without QDir::Hidden the list would be empty whatever was left behind.
        return QDir(sandbox->privatePath(themes))
            .entryList({QStringLiteral(".*lumivane*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }
    // The same path is used on both sides: the test writes and chowns the folder by it, and the
    // script receives it unchanged as an argument.
    QString folder(const QString &name) const { return sandbox->workPath(name); }
    // pkexec puts the number of the calling user into PKEXEC_UID. The script is started by bash
    // directly in these tests, so the variable has to be set by hand for the script to know who
    // asks.
    QProcessEnvironment askedBy(const QString &uid) const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PKEXEC_UID"), uid);
        return environment;
    }
    // Starts the script as the asking user's request and returns whether it succeeded. Errors are
    // added after the standard output, so one contains() finds a message on either stream, but the
    // order between the two streams is lost. The output pointer must not be null.
    bool runScript(const QStringList &arguments, QString *output)
    {
        QString errors;
        const bool ok = sandbox->runInside(QStringLiteral("bash"), QStringList{script} + arguments, output, &errors,
                                           askedBy(askingUser));
        *output += errors;
        return ok;
    }
    // The asking user's own folder, as a folder the user generated is: root refuses to read anyone else's.
    bool install(const QString &slug, const QString &source, QString *output)
    {
        // chown() follows a symbolic link and would give away its target, so a linked source is
        // left alone. Just the top folder changes hands; the files in it stay root's. A chown that
        // fails returns false as a refusal does, which is why tests that expect a refusal also
        // look for its message.
        if (!QFileInfo(source).isSymLink() &&
            ::chown(QFile::encodeName(source).constData(), askingUser.toUInt(), askingUser.toUInt()) != 0)
            return false;
        return runScript({QStringLiteral("install"), slug, source}, output);
    }

    // Taken once before the first test and compared after each one, to notice a run that reached
    // the real system.
    QStringList systemBefore;
    // Replaced in init() and destroyed in cleanup(), so it is there for the whole of a test
    // function.
    std::unique_ptr<InstallSandbox> sandbox;
    // The themes folder of the fresh sandbox, which a refused install has to leave exactly like
    // this.
    QStringList themesBefore;
};

void TestHostileThemes::initTestCase()
{
    // Giving folders to another user and making device nodes both need real root. A skip here, in
    // initTestCase(), skips the whole class and not one function.
    if (::geteuid() != 0)
        QSKIP("only real root can run the root script with root's own capabilities (CI runs as root)");
    if (InstallSandbox::systemTool(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is not installed (Debian package util-linux)");
    // Taken after both skips and before the first sandbox exists, so that it describes the
    // untouched system.
    systemBefore = InstallSandbox::systemFingerprint();
}

void TestHostileThemes::init()
{
    // A new sandbox for every row: an "evil" theme that one row installs must not be there when
    // the next row expects none.
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    QVERIFY2(sandbox->create(&error), qPrintable(error));
    // The asking user reads the theme folders, as a user reads the folders they generated.
    QVERIFY(QFile::setPermissions(sandbox->workPath(), QFile::permissions(sandbox->workPath()) |
                                                           QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Gives the sandbox a known default theme. The refused rows read this file again and expect
    // the same bytes.
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf"), "[Daemon]\nTheme=text\n"));
    // Has to come after create(), which sets up the folder that is being described.
    themesBefore = InstallSandbox::folderFingerprint(sandbox->privatePath(themes));
}

void TestHostileThemes::cleanup()
{
    // The sandbox goes first, so that the comparison below also covers whatever taking it down
    // does to the system.
    sandbox.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

void TestHostileThemes::hostileFolder_data()
{
    // The key by which hostileFolder() picks the change it makes to a good theme. A key that
    // matches no branch there leaves the theme as it was, so a new row needs a new branch; "other
    // owner" is the exception, handled where the script is started.
    QTest::addColumn<QString>("attack");
    // What the refusal names; empty where the theme is installed with its modes and owners normalised.
    QTest::addColumn<QString>("refusal");

    // The file gets mode 04755. Installing it is fine as long as the copy arrives as a plain 0644
    // file.
    QTest::addRow("setuid file") << "setuid" << QString();
    QTest::addRow("setgid, world-writable folder") << "0777 folder" << QString();
    QTest::addRow("world-writable file") << "0666 file" << QString();
    QTest::addRow("device node") << "device"
                                 << "the theme folder holds a device node, frames/disk";
    QTest::addRow("FIFO frame") << "fifo"
                                << "the theme folder holds a FIFO, frames/frame_0002.png";
    QTest::addRow("link to a user's file") << "link"
                                           << "the theme folder holds a symbolic link, background.png";
    QTest::addRow("linked descriptor") << "linked descriptor"
                                       << "the theme folder holds a symbolic link, evil.plymouth";
    QTest::addRow("file the user cannot read") << "unreadable"
                                               << "the theme folder cannot be read";
    QTest::addRow("ModuleName climbing out") << "module"
                                             << "its descriptor does not name the script plugin as ModuleName";
    QTest::addRow("a second ModuleName in another section") << "second module"
                                                            << "its descriptor has a section [boot-up] of no theme";
    QTest::addRow("ImageDir=/etc") << "image dir"
                                   << "its descriptor has an ImageDir other than /usr/share/plymouth/themes/evil";
    QTest::addRow("ScriptFile elsewhere")
        << "script file" << "its descriptor has a ScriptFile other than /usr/share/plymouth/themes/evil/evil.script";
    // Plymouth takes "ImageDir<TAB>=" as ImageDir; Debian's initramfs hook greps "ImageDir *= *" and takes the next
    // line, which put /etc/shadow into a world-readable image.
    QTest::addRow("an ImageDir only the initramfs hook sees")
        << "hook image dir" << "its descriptor has a line that is not KEY=VALUE: ImageDir\t=";
    // The text is matched with contains(), so it may stop before the end of the line that was
    // written, which is "Name=Retro ImageDir = 1999".
    QTest::addRow("a Name the initramfs hook reads as ImageDir")
        << "hook name" << "its descriptor has a value that other readers would take differently: Name=Retro ImageDir";
    QTest::addRow("a manifest that climbs out")
        << "manifest" << "its manifest files.txt names something other than a file of the theme: ../../../etc/shadow";
    // The theme is made by the test, which runs as root, hence uid 0.
    QTest::addRow("a folder of another user's") << "other owner"
                                                << "belongs to another user (uid 0), not to the user who asked";
    // The two lines are parted by a carriage return, not by a newline, so a reader that splits at
    // '\n' sees a single Name line.
    QTest::addRow("Name over two lines") << "name"
                                         << "evil.plymouth holds control characters";
    QTest::addRow("no script") << "no script"
                               << "the theme has no script evil.script";
    // hostileFolder() adds 10000 empty files, and the other 7 entries are the test theme's own.
    // The number has to be adapted when writeTestTheme() writes more or fewer files.
    QTest::addRow("more files than an initramfs should carry")
        << "many files"
        << "the theme holds 10007 files and folders, and an initramfs should carry at most 10000";
    // One frame is made 300 * 1024 * 1024 + 1 = 314572801 bytes long, one byte past 300 MiB.
    // Rounded up to whole MiB the total reads 301, provided that the rest of the theme stays below
    // one MiB.
    QTest::addRow("more bytes than an initramfs should carry")
        << "large"
        << "the theme takes 301 MiB, and an initramfs should carry at most 256 MiB";
}

// Every row starts from a theme that is in order and changes one thing about it, so a refusal can
// be put down to that change. What follows the run depends on the refusal column alone.
void TestHostileThemes::hostileFolder()
{
    QFETCH(QString, attack);
    QFETCH(QString, refusal);
    const QString slug = QStringLiteral("evil");
    const QString theme = folder(QStringLiteral("evil"));
    QVERIFY(writeTestTheme(theme, slug));
    const QDir dir(theme);
    // Kept as an encoded byte array because mknod() and mkfifo() take C strings; adding "/disk" to
    // it gives the full path.
    const QByteArray frames = QFile::encodeName(dir.filePath(QStringLiteral("frames")));
    // Another user's file, which the theme points at.
    const QString usersFile = folder(QStringLiteral("users-file.png"));
    // Copied before the branches below, since "link" removes background.png from the theme. The
    // copy lies beside the theme folder, so it is not part of what is installed.
    QVERIFY(QFile::copy(dir.filePath(QStringLiteral("background.png")), usersFile));

    if (attack == QLatin1String("setuid")) {
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath(QStringLiteral("frames/frame_0000.png"))), 04755), 0);
    } else if (attack == QLatin1String("0777 folder")) {
        // 02777 is the setgid bit together with all rights for everyone.
        QCOMPARE(::chmod(frames.constData(), 02777), 0);
    } else if (attack == QLatin1String("0666 file")) {
        QCOMPARE(::chmod(QFile::encodeName(dir.filePath(slug + QStringLiteral(".script"))), 0666), 0);
    } else if (attack == QLatin1String("device")) {
        // The loop device that a second account could then open.
        QCOMPARE(::mknod(frames + "/disk", S_IFBLK | 0666, makedev(7, 0)), 0);
    } else if (attack == QLatin1String("fifo")) {
        // mkfifo() fails when the name is taken, so the test theme must not bring a frame_0002.png
        // of its own.
        QCOMPARE(::mkfifo(frames + "/frame_0002.png", 0644), 0);
    } else if (attack == QLatin1String("link")) {
        // The name has to be free before link() can use it.
        QVERIFY(QFile::remove(dir.filePath(QStringLiteral("background.png"))));
        QVERIFY(QFile::link(usersFile, dir.filePath(QStringLiteral("background.png"))));
    } else if (attack == QLatin1String("linked descriptor")) {
        const QString descriptor = dir.filePath(slug + QStringLiteral(".plymouth"));
        // The descriptor is moved and not deleted, so the link leads to a valid one. What is left
        // to refuse is the link itself, not a missing or broken descriptor.
        QVERIFY(QFile::rename(descriptor, folder(QStringLiteral("users-descriptor"))));
        QVERIFY(QFile::link(folder(QStringLiteral("users-descriptor")), descriptor));
    } else if (attack == QLatin1String("unreadable")) {
        // This leaves mode 0400 on a file that root owns, and install() gives away the folder but
        // not its files. The asking user can therefore list the file but not open it.
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("background.png")), QFileDevice::ReadOwner));
    } else if (attack == QLatin1String("module")) {
        QVERIFY(editDescriptor(theme, slug, "ModuleName=", "ModuleName=../../../../tmp/x/evil"));
    } else if (attack == QLatin1String("second module")) {
        // The empty key makes editDescriptor() add these lines at the end. The first ModuleName
        // stays correct, so a check that stops at the first match would let the theme pass.
        QVERIFY(editDescriptor(theme, slug, QByteArray(), "[boot-up]\nModuleName=../../../../tmp/x/evil"));
    } else if (attack == QLatin1String("image dir")) {
        QVERIFY(editDescriptor(theme, slug, "ImageDir=", "ImageDir=/etc"));
    } else if (attack == QLatin1String("script file")) {
        QVERIFY(editDescriptor(theme, slug, "ScriptFile=", "ScriptFile=/tmp/x/evil.script"));
    } else if (attack == QLatin1String("hook image dir")) {
        // One replacement writes two lines. The first names the proper folder, with a tab before
        // the sign; in the second, taking "ImageDir=" out of "/ImageDir=etc" leaves "/etc".
        QVERIFY(editDescriptor(theme, slug, "ImageDir=", "ImageDir\t=/usr/share/plymouth/themes/evil\n/ImageDir=etc"));
    } else if (attack == QLatin1String("hook name")) {
        QVERIFY(editDescriptor(theme, slug, "Name=", "Name=Retro ImageDir = 1999"));
    } else if (attack == QLatin1String("manifest")) {
        QVERIFY(writeFile(dir.filePath(QStringLiteral("files.txt")), "background.png\n../../../etc/shadow\n"));
    } else if (attack == QLatin1String("name")) {
        QVERIFY(editDescriptor(theme, slug, "Name=", "Name=Evil\rModuleName=../../../../tmp/x/evil"));
    } else if (attack == QLatin1String("no script")) {
        QVERIFY(QFile::remove(dir.filePath(slug + QStringLiteral(".script"))));
    } else if (attack == QLatin1String("many files")) {
        // Empty files keep the total size small, so that the limit on the number of entries is the
        // one that is hit.
        for (int i = 0; i < 10000; ++i)
            QVERIFY(writeFile(dir.filePath(QStringLiteral("frames/extra_%1").arg(i)), QByteArray()));
    } else if (attack == QLatin1String("large")) {
        // resize() sets the length without writing the data, so the file takes hardly any room on
        // a file system with sparse files. The size still fits an int.
        QFile big(dir.filePath(QStringLiteral("frames/frame_0002.png")));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(300 * 1024 * 1024 + 1));
    }

    QString output;
    bool installed = false;
    // Calling runScript() directly leaves out the chown of install(), so the folder stays root's
    // while the request comes from the asking user.
    if (attack == QLatin1String("other owner"))
        installed = runScript({QStringLiteral("install"), slug, theme}, &output);
    else
        installed = install(slug, theme, &output);
    const QString copy = sandbox->privatePath(themes + QStringLiteral("/evil"));
    if (refusal.isEmpty()) {
        QVERIFY2(installed, qPrintable(output));
        // Either closing line will do: what matters here is the installed copy, not whether a step
        // remains for the user.
        QVERIFY2(output.contains(QStringLiteral("[install] Install finished successfully.")) ||
                     output.contains(QStringLiteral("[install] Still to do: ")),
                 qPrintable(output));
        QCOMPARE(abnormalEntries(copy), QStringList());
        // abnormalEntries() looks below the folder and not at it, so its owner is checked here.
        QCOMPARE(QFileInfo(copy).ownerId(), 0u);
    } else {
        QVERIFY2(!installed, qPrintable(output));
        // A failed run alone proves little, as it could have failed for another reason. The
        // message ties the failure to the change this row made.
        QVERIFY2(output.contains(refusal), qPrintable(output));
        QVERIFY2(output.contains(QStringLiteral("nothing was changed")), qPrintable(output));
        QVERIFY(!QFileInfo::exists(copy));
        // Compares the whole themes folder, so a file dropped beside the theme or a neighbour that
        // was altered is noticed as well.
        QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themes)), themesBefore);
        QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf")),
                 QByteArray("[Daemon]\nTheme=text\n"));
    }
    // Holds for both outcomes: the staging folder has to be gone after an install and after a
    // refusal.
    QCOMPARE(leftovers(), QStringList());
}

// A distribution's folder under the name of the new theme stays as it is, and the default with it.
void TestHostileThemes::distributionThemeIsNeverReplaced()
{
    // The sandbox may already hold a details theme. One is written only if it does not, with
    // ModuleName=details and without a manifest.
    const QString distribution = sandbox->privatePath(themes + QStringLiteral("/details"));
    if (!QFileInfo::exists(distribution)) {
        QVERIFY(QDir().mkpath(distribution));
        QVERIFY(writeFile(distribution + QStringLiteral("/details.plymouth"),
                          "[Plymouth Theme]\nName=Details\nModuleName=details\n"));
    }
    // Taken once the foreign theme is in place, since it is part of what has to stay. Both the
    // install and the removal below are measured against it.
    const QStringList before = InstallSandbox::folderFingerprint(sandbox->privatePath(themes));
    const QString theme = folder(QStringLiteral("details"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("details")));
    QString output;
    QVERIFY2(!install(QStringLiteral("details"), theme, &output), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("[install] ERROR: A boot splash named 'details' is already installed and "
                                            "was not made by Lumivane; choose another theme name.")),
             qPrintable(output));
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themes)), before);
    // Remove follows the same rule.
    QVERIFY(!runScript({QStringLiteral("remove"), QStringLiteral("details")}, &output));
    QVERIFY2(output.contains(QStringLiteral("details was not installed by Lumivane")), qPrintable(output));
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themes)), before);
    QCOMPARE(leftovers(), QStringList());
}

// The second waits for the first; the one installed last is there whole, with nothing of the other mixed in.
void TestHostileThemes::twoInstallsOfOneThemeAtOnce()
{
    // A slow copy, so that both runs are under way together.
    QVERIFY(sandbox->addScriptedTool(QStringLiteral("tar"), QStringLiteral("sleep 1; exec /bin/tar \"$@\"")));
    // Both sources carry the same theme name, so each needs a parent folder of its own.
    const QString first = folder(QStringLiteral("first/aurora"));
    const QString second = folder(QStringLiteral("second/aurora"));
    QVERIFY(writeTestTheme(first, QStringLiteral("aurora")));
    QVERIFY(writeTestTheme(second, QStringLiteral("aurora"), true));
    // The extra frame makes the two themes differ. Without a difference the installed copy could
    // match both, and the test could not tell which one it is.
    QVERIFY(writeFile(second + QStringLiteral("/frames/frame_0002.png"), readFile(first + "/background.png")));
    // init() opened the work folder to the asking user, but these parents are new, and the user
    // has to pass through them to reach the themes.
    for (const QString &path : {folder(QStringLiteral("first")), folder(QStringLiteral("second"))})
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther | QFileDevice::ExeOther));

    // Each run writes to its own output and result, and these are read after join(), so they need
    // no lock.
    QString firstOutput;
    QString secondOutput;
    bool firstInstalled = false;
    bool secondInstalled = false;
    std::thread other([&] { firstInstalled = install(QStringLiteral("aurora"), first, &firstOutput); });
    secondInstalled = install(QStringLiteral("aurora"), second, &secondOutput);
    // Joined before the first check: a failed QVERIFY returns from the function, and destroying a
    // thread that is still joinable ends the whole program.
    other.join();

    QVERIFY2(firstInstalled, qPrintable(firstOutput));
    QVERIFY2(secondInstalled, qPrintable(secondOutput));
    // Which run gets the lock first is left open, so the message is looked for in both outputs.
    QVERIFY2((firstOutput + secondOutput).contains(QStringLiteral("Waiting for another change of the boot splash")),
             qPrintable(firstOutput + secondOutput));
    const QStringList installed = InstallSandbox::installedFingerprint(sandbox->privatePath(themes + "/aurora"));
    const bool wholeFirst = installed == InstallSandbox::installedFingerprint(first);
    const bool wholeSecond = installed == InstallSandbox::installedFingerprint(second);
    // Exactly one of the two has to match. A mixture of both themes matches neither and fails
    // here, with the list of what was installed as the message.
    QVERIFY2(wholeFirst != wholeSecond, qPrintable(installed.join(QLatin1Char('\n'))));
    QCOMPARE(leftovers(), QStringList());
}

// SIGTERM while the files are copied: the script stops, removes its staging folder, and the earlier copy stays.
void TestHostileThemes::interruptedCopyLeavesNothing()
{
    const QString theme = folder(QStringLiteral("aurora"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("aurora")));
    QString output;
    QVERIFY2(install(QStringLiteral("aurora"), theme, &output), qPrintable(output));
    // The state that the interrupted run has to leave in place. It is taken after an ordinary
    // install, before tar is replaced.
    const QStringList earlier = InstallSandbox::folderFingerprint(sandbox->privatePath(themes + "/aurora"));

    // Root takes the reader's archive into its staging folder; the script's process is the lock's holder. (The
    // reader itself, the user's own process, can signal nothing of root's.)
    QVERIFY(sandbox->addScriptedTool(
        QStringLiteral("tar"),
        QStringLiteral("case \"$*\" in *--extract*) holder=$(cat /run/lumivane/boot-splash.holder); "
                       "holder=${holder#* by process }; kill -TERM \"${holder%%,*}\"; sleep 1 ;; esac; "
                       "exec /bin/tar \"$@\"")));
    // The source now differs from the installed copy. Otherwise the comparison below would hold
    // even if the second run had gone through.
    QVERIFY(writeFile(theme + QStringLiteral("/frames/frame_0002.png"), readFile(theme + "/background.png")));
    // Drops the text of the successful install, so that the checks below read the interrupted run
    // alone.
    output.clear();
    QVERIFY(!install(QStringLiteral("aurora"), theme, &output));
    QVERIFY2(output.contains(QStringLiteral("[install] ERROR: Interrupted before the theme was in place; nothing was "
                                            "changed.")),
             qPrintable(output));
    // Equal to the copy from before the new frame, so the second run neither replaced the theme
    // nor changed it in part.
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themes + "/aurora")), earlier);
    QCOMPARE(leftovers(), QStringList());
}

// SIGTERM right after the new copy took the place of the earlier one: the new theme stays, whole, and the log says
// so, and what is left to do, rather than that nothing was changed.
void TestHostileThemes::interruptedAfterTheSwapSaysSo()
{
    const QString theme = folder(QStringLiteral("aurora"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("aurora")));
    QString output;
    QVERIFY2(install(QStringLiteral("aurora"), theme, &output), qPrintable(output));

    // Only the rename of the new copy ("…/theme") into its place is followed by the signal.
    QVERIFY(sandbox->addScriptedTool(
        QStringLiteral("mv"), QStringLiteral("case \"$*\" in *\"/theme \"*) /bin/mv \"$@\" || exit; "
                                             "kill -TERM \"$PPID\"; sleep 1; exit 0 ;; esac; exec /bin/mv \"$@\"")));
    // Makes the new copy differ from the earlier one, so that a match with the source at the end
    // shows the new one is in place.
    QVERIFY(writeFile(theme + QStringLiteral("/frames/frame_0002.png"), readFile(theme + "/background.png")));
    output.clear();
    QVERIFY(!install(QStringLiteral("aurora"), theme, &output));
    QVERIFY2(output.contains(QStringLiteral("[install] ERROR: Interrupted once the new copy of the theme was in place "
                                            "at ")),
             qPrintable(output));
    // The swap has already happened, so this sentence, which is right for an interruption during
    // the copy, would be false here.
    QVERIFY2(!output.contains(QStringLiteral("nothing was changed")), qPrintable(output));
    // Compared with the source as it is now, extra frame included: the run reports a failure, yet
    // the theme is complete.
    QCOMPARE(InstallSandbox::installedFingerprint(sandbox->privatePath(themes + "/aurora")),
             InstallSandbox::installedFingerprint(theme));
    QCOMPARE(leftovers(), QStringList());
}

// A run killed outright (power cut, SIGKILL) cannot clean up: the next run does, before it does anything else.
void TestHostileThemes::killedCopyIsClearedByTheNextRun()
{
    const QString theme = folder(QStringLiteral("aurora"));
    QVERIFY(writeTestTheme(theme, QStringLiteral("aurora")));
    QVERIFY(QDir().mkpath(theme + QStringLiteral("/frames/big")));
    // The reader's archive of the folder stalls once written, until the run is killed.
    QVERIFY(sandbox->addScriptedTool(QStringLiteral("tar"),
                                     QStringLiteral("/bin/tar \"$@\"; : >/tmp/copied; sleep 60")));
    // The script is started below without install(), so the folder has to be given to the asking
    // user here.
    QCOMPARE(::chown(QFile::encodeName(theme).constData(), askingUser.toUInt(), askingUser.toUInt()), 0);

    // The test needs a handle on the running process in order to kill it, so it uses startInside()
    // and not runScript(), which returns once the run is over.
    QProcess run;
    sandbox->startInside(run, QStringLiteral("bash"), {script, QStringLiteral("install"), QStringLiteral("aurora"), theme},
                         askedBy(askingUser));
    QVERIFY(run.waitForStarted());
    // The scripted tar writes this file after the real tar has finished and then sleeps. Waiting
    // for it puts the kill at a known point, with the run under way and the theme not yet
    // installed.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(sandbox->privatePath(QStringLiteral("/tmp/copied"))), 20000);
    // QProcess::kill() sends SIGKILL on Unix, which a script cannot trap, so its clean-up does not
    // run.
    run.kill();
    QVERIFY(run.waitForFinished());
    // Makes sure that there is something to clear; without a leftover the second half of the test
    // would prove nothing. There is one staging folder, and nothing under the theme's own name.
    QCOMPARE(leftovers().size(), 1);
    QVERIFY(!QFileInfo::exists(sandbox->privatePath(themes + "/aurora")));

    QString output;
    // Another action than install, to show that the clearing does not depend on installing the
    // same theme again. "text" is already the default that init() wrote.
    QVERIFY2(runScript({QStringLiteral("default"), QStringLiteral("text")}, &output), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("[install] Removed what an interrupted installation left: ")),
             qPrintable(output));
    QCOMPARE(leftovers(), QStringList());
}

// Killed between its two renames, a run leaves the earlier copy inside its staging folder and nothing in place.
void TestHostileThemes::earlierCopySetAsideIsPutBack()
{
    // Builds by hand what such a run leaves. The name carries the theme's id between "staging."
    // and the random ending, and the copy that was set aside lies in "earlier".
    const QString aside = sandbox->privatePath(themes + QStringLiteral("/.lumivane-staging.aurora.Ab12Cd/earlier"));
    QVERIFY(writeTestTheme(aside, QStringLiteral("aurora")));
    // Has to be taken before the run, because the folder is moved away from this path.
    const QStringList earlier = InstallSandbox::folderFingerprint(aside);
    QString output;
    QVERIFY2(runScript({QStringLiteral("default"), QStringLiteral("text")}, &output), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("[install] Put back the earlier copy of aurora")), qPrintable(output));
    // The same content under the theme's own name: the copy was put back as it was, not rebuilt.
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themes + "/aurora")), earlier);
    QCOMPARE(leftovers(), QStringList());
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestHostileThemes)
#include "tst_hostilethemes.moc"

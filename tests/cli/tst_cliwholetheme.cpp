// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemagick.h"
#include "imaging/imagingtestsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <unistd.h>

using namespace ImagingTest;

namespace {

// A GIF of many frames that ImageMagick takes a few seconds to extract, made in no time: each frame is one pixel on
// a 1000 x 1000 canvas, which -coalesce turns into a full picture. Written byte by byte, since ImageMagick's own
// GIF writer takes longer for it than the extraction. The first frame, two pixels wide, reaches beyond the screen,
// a layout only ImageMagick decodes, so that an ImageMagick is running while the frames are written.
QByteArray slowGif(int frames)
{
    const auto little = [](int value) { return QByteArray(1, char(value & 0xff)) + char((value >> 8) & 0xff); };
    QByteArray gif("GIF89a");
    gif += little(1000) + little(1000) + QByteArray("\xF0\x00\x00\xFF\x00\x00\x00\x00\xFF", 9);
    gif += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int i = 0; i < frames; ++i) {
        gif += QByteArray("\x21\xF9\x04\x00", 4) + little(5) + QByteArray(2, '\0');
        if (i == 0) {
            gif += '\x2C' + little(999) + little(0) + little(2) + little(1) + '\0';
            // LZW: clear, index 0 twice, end.
            gif += QByteArray("\x02\x02\x04\x0A\x00", 5);
            continue;
        }
        gif += '\x2C' + little(i) + little(i) + little(1) + little(1) + '\0';
        // LZW, minimum code size 2: clear (4), the pixel's colour index, end (5), three bits each.
        gif += QByteArray("\x02\x02", 2) + char(0x44 | ((i % 2) << 3)) + QByteArray("\x01\x00", 2);
    }
    return gif + '\x3B';
}

// The result of a finished run. When the program crashed or ran out of time the exit code stays -1
// and the errors stay empty, so a test that expects 0 or 1 fails.
struct CliRun
{
    int exitCode = -1;
    QString errors;
};

// The processes whose parent is the given one, with their command names.
QMap<qint64, QString> childrenOf(qint64 pid)
{
    // Linux lists children per thread, under the thread that started them, so the lists of all the
    // threads are merged here. A child started from a worker thread would be missed if only the
    // main thread were asked.
    QMap<qint64, QString> children;
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        const QString childrenFile = tasks.next() + QStringLiteral("/children");
        for (const QByteArray &child : readFile(childrenFile).split(' ')) {
            // The kernel ends the list with a space, so "12 34 " splits into "12", "34" and an
            // empty piece that is no process.
            if (child.trimmed().isEmpty())
                continue;
            // The name comes from comm, which the kernel cuts to 15 characters and ends with a
            // newline; hence the trimming, and the need to compare it with a short program name.
            const qint64 childPid = child.trimmed().toLongLong();
            children.insert(childPid,
                            QString::fromUtf8(readFile(QStringLiteral("/proc/%1/comm").arg(childPid))).trimmed());
        }
    }
    return children;
}

// Tells whether a process is still running, from the state letter in its stat line. A stat text
// without a closing parenthesis, such as an empty one, counts as gone.
bool processExists(qint64 pid)
{
    // A zombie has given up everything it held; only a running process could still write frames.
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The command name stands in parentheses and may itself contain spaces or parentheses, so the
    // search runs from the end. In "12 (a) b) S 1" the last one is followed by a space and then
    // the state, two characters on.
    const qsizetype end = stat.lastIndexOf(')');
    return end > 0 && stat.mid(end + 2, 1) != "Z";
}

// Waits, with a generous limit, for a condition that the program under test brings about.
bool waitFor(const std::function<bool()> &condition, int limitMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds returns at once, and one
    // that comes true during the last pause still counts.
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        // Unlike a plain sleep, this keeps the event loop turning, so a QProcess owned by the test
        // is still served while it waits.
        QTest::qWait(10);
    }
    return true;
}

} // namespace

class CliWholeThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void failedRunKeepsTheEarlierTheme_data();
    void failedRunKeepsTheEarlierTheme();
    void fullDiskKeepsTheEarlierTheme_data();
    void fullDiskKeepsTheEarlierTheme();
    void diskProblemsInTheUsersWords_data();
    void diskProblemsInTheUsersWords();
    void outputFolderRemovedWhileWriting();
    void percentInPathsIsTakenLiterally();
    void noPreviewLeavesNoStalePreview();
    void unreadableFolderIsLeftAlone();
    void secondRunIsKeptOutWhileTheFirstWrites();
    void killedRunIsCleanedUpByTheNext();
    void interruptedRunCleansUp_data();
    void interruptedRunCleansUp();
    void killedAtEverySystemCall_data();
    void killedAtEverySystemCall();
    void themeReachesTheDiskBeforeTheSwap();

private:
    // An empty output means the member of the same name, the usual theme folder.
    QStringList generateArguments(const QString &animation, const QString &output = QString()) const;
    // Starts the program without waiting for it, for tests that must act while it runs. A
    // non-empty path replaces the child's whole PATH, and another program can be started in its
    // place, as a wrapper that receives the arguments.
    std::unique_ptr<QProcess> startCli(const QStringList &arguments, const QString &path = QString(),
                                       const QString &program = QStringLiteral(LUMIVANE_CLI_PATH)) const;
    CliRun runCli(const QStringList &arguments, const QString &path = QString(),
                  const QString &program = QStringLiteral(LUMIVANE_CLI_PATH)) const;
    // Frame files that a run has put in its hidden staging folder so far. The tests poll this to
    // learn that a run is in the middle of its extraction.
    QStringList stagingFramesBelow(const QString &output) const;
    QStringList policyFolders() const;
    void makeEarlierTheme();

    // Held by pointer so that each test gets a new folder; the paths below all lie inside it and
    // are set again by init().
    std::unique_ptr<QTemporaryDir> work;
    QString output;
    QString temporary;
    QString background;
    QString animation;
    QString slowAnimation;
};

void CliWholeThemeTest::init()
{
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (scripts/test.sh installs it)");
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
    // Only named here, not created: the program has to cope with an output folder that does not
    // exist yet.
    output = work->filePath(QStringLiteral("out"));
    // The program's private temporary folders go here, where the test can see what is left of them.
    temporary = work->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));

    // A single known colour, so that a test can tell from one pixel of the finished theme which
    // background was read.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(20, 40, 160));
    background = work->filePath(QStringLiteral("bg.png"));
    QVERIFY(picture.save(background));
    animation = work->filePath(QStringLiteral("three.gif"));
    // Three plain pictures give three frames. The tests recognise a theme made from this animation
    // by that count, against 60 for the slow one.
    QVERIFY(magick({QStringLiteral("-size"), QStringLiteral("40x30"), QStringLiteral("xc:red"),
                    QStringLiteral("xc:lime"), QStringLiteral("xc:blue"), QStringLiteral("-set"),
                    QStringLiteral("delay"), QStringLiteral("10"), animation}));
    slowAnimation = work->filePath(QStringLiteral("slow.gif"));
    // The 60 is repeated in the tests that count frames, so change them together.
    QVERIFY(writeFile(slowAnimation, slowGif(60)));
}

void CliWholeThemeTest::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder with all it holds. After a skipped init()
    // the pointer is empty and this does nothing.
    work.reset();
}

QStringList CliWholeThemeTest::generateArguments(const QString &animationPath, const QString &outputFolder) const
{
    // The theme name decides the folder the tests look in: "My Theme" is written to "my-theme"
    // below the output folder.
    return {QStringLiteral("generate"),
            QStringLiteral("--name"),
            QStringLiteral("My Theme"),
            QStringLiteral("--output"),
            outputFolder.isEmpty() ? output : outputFolder,
            QStringLiteral("--background"),
            background,
            QStringLiteral("--animation"),
            animationPath};
}

std::unique_ptr<QProcess> CliWholeThemeTest::startCli(const QStringList &arguments, const QString &path,
                                                      const QString &program) const
{
    // The caller owns the process. Should a check fail and leave the test early, the QProcess
    // destructor kills the program and waits for its end, so it cannot go on writing into a folder
    // that is being deleted.
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // Only the child's environment is changed; the test itself keeps its own PATH.
    if (!path.isEmpty())
        environment.insert(QStringLiteral("PATH"), path);
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    return process;
}

CliRun CliWholeThemeTest::runCli(const QStringList &arguments, const QString &path, const QString &program) const
{
    const std::unique_ptr<QProcess> process = startCli(arguments, path, program);
    CliRun run;
    // On a timeout the process goes out of scope here and is killed, so no run outlives this call.
    if (!process->waitForFinished(120000) || process->exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process->exitCode();
    run.errors = QString::fromUtf8(process->readAllStandardError());
    return run;
}

QStringList CliWholeThemeTest::stagingFramesBelow(const QString &outputFolder) const
{
    QStringList frames;
    // The staging name begins with a dot, so without QDir::Hidden the list would always be empty.
    for (const QString &staging :
         QDir(outputFolder).entryList({QStringLiteral(".my-theme.staging-*")}, QDir::Dirs | QDir::Hidden))
        frames += fileNames(QDir(outputFolder).filePath(staging + QStringLiteral("/frames")));
    return frames;
}

QStringList CliWholeThemeTest::policyFolders() const
{
    // The names go on with the process id of the run, which lets a test pick out the folders of
    // one run.
    return QDir(temporary).entryList({QStringLiteral("lumivane-magick-*")}, QDir::Dirs | QDir::Hidden);
}

void CliWholeThemeTest::makeEarlierTheme()
{
    const CliRun first = runCli(generateArguments(animation));
    QVERIFY2(first.exitCode == 0, qPrintable(first.errors));
    QCOMPARE(fileNames(output + QStringLiteral("/my-theme/frames")).size(), 3);
}

void CliWholeThemeTest::failedRunKeepsTheEarlierTheme_data()
{
    QTest::addColumn<QString>("input");
    // Values in angle brackets are markers that the test turns into a generated file; any other
    // content is written as it stands.
    QTest::addColumn<QByteArray>("content"); // empty: the file is not made
    QTest::addColumn<bool>("withoutFfmpeg");
    QTest::addColumn<QString>("message"); // "@" stands for the work folder

    QTest::addRow("mistyped animation path") << QStringLiteral("no-such.gif") << QByteArray() << false
                                             << QStringLiteral("ERROR: Animation not found: @/no-such.gif");
    QTest::addRow("zero-byte animation") << QStringLiteral("empty.gif") << QByteArray("<empty>") << false
                                         << QStringLiteral("ERROR: Animation file is empty: @/empty.gif");
    // The newline at the end of the expected message makes sure that the line stops after the
    // path, with nothing added behind it.
    QTest::addRow("text named .gif") << QStringLiteral("notes.gif") << QByteArray("these are my notes\n") << false
                                     << QStringLiteral("ERROR: Not a picture, or a damaged one: @/notes.gif\n");
    QTest::addRow("truncated animation") << QStringLiteral("truncated.gif") << QByteArray("<truncated>") << false
                                         << QStringLiteral("ERROR: Not a picture, or a damaged one: @/truncated.gif\n");
    QTest::addRow("APNG without ffmpeg") << QStringLiteral("anim.png") << QByteArray("<apng>") << true
                                         << QStringLiteral("ERROR: APNG animations need ffmpeg in PATH.");
}

// The earlier theme stays byte for byte, and nothing of the failed run is left beside it or in the temporary folder.
void CliWholeThemeTest::failedRunKeepsTheEarlierTheme()
{
    QFETCH(QString, input);
    QFETCH(QByteArray, content);
    QFETCH(bool, withoutFfmpeg);
    QFETCH(QString, message);

    makeEarlierTheme();
    const QString inputPath = work->filePath(input);
    // The truncated file keeps 200 bytes of the slow GIF: 38 of header, seven whole frames of 23
    // bytes, which makes 199, and the first byte of the eighth frame.
    if (content == "<empty>")
        QVERIFY(writeFile(inputPath, QByteArray()));
    else if (content == "<truncated>")
        QVERIFY(writeFile(inputPath, readFile(slowAnimation).left(200)));
    else if (content == "<apng>")
        QVERIFY(writeTimedApng(inputPath, QSize(20, 20), {qRgb(255, 0, 0), qRgb(0, 0, 255)}, {100, 100}));
    else if (!content.isEmpty())
        QVERIFY(writeFile(inputPath, content));
    QString path;
    // The child gets a PATH of one folder, for which only ImageMagick is named. ImageMagick must
    // stay reachable, or the run would fail for want of it and not of ffmpeg.
    if (withoutFfmpeg) {
        path = work->filePath(QStringLiteral("bin"));
        QVERIFY(linkPrograms(path, {QFileInfo(findImageMagick()).fileName()}));
    }
    const auto before = snapshot(output);

    const CliRun failed = runCli(generateArguments(inputPath), path);
    QCOMPARE(failed.exitCode, 1);
    // The work folder has a new name each time, so it is filled in here: "@/empty.gif" becomes the
    // full path of that file.
    QVERIFY2(failed.errors.contains(message.replace(QLatin1Char('@'), work->path())), qPrintable(failed.errors));
    QCOMPARE(snapshot(output), before);
    // Hidden entries are listed too, so a forgotten staging folder would show up as a second name.
    QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("my-theme")});
    QCOMPARE(policyFolders(), QStringList());
}

void CliWholeThemeTest::fullDiskKeepsTheEarlierTheme_data()
{
    QTest::addColumn<int>("slack");
    QTest::addColumn<bool>("temporaryOnTheDisk");
    // tmpfs hands out whole pages of 4 KiB. Here, with none left the lock file cannot be made, with two the
    // background cannot, with six the descriptor and with ten the script: failures at every stage of the run.
    for (const bool temporary : {false, true}) {
        // The loop variable hides the member of the same name and is a plain flag here. The suffix
        // keeps the row names of the two rounds apart.
        const char *where = temporary ? ", temporary folder on it too" : "";
        QTest::addRow("disk full%s", where) << 0 << temporary;
        // Slack is given in bytes, in multiples of the 4096-byte page: 2 pages are 8192, 6 are
        // 24576 and 10 are 40960.
        QTest::addRow("two pages left%s", where) << 8192 << temporary;
        QTest::addRow("six pages left%s", where) << 24576 << temporary;
        QTest::addRow("ten pages left%s", where) << 40960 << temporary;
    }
}

void CliWholeThemeTest::fullDiskKeepsTheEarlierTheme()
{
    QFETCH(int, slack);
    QFETCH(bool, temporaryOnTheDisk);
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("unshare (util-linux) is not installed");
    const QString report = work->filePath(QStringLiteral("report"));
    // The script reports through files in this folder, which lies outside the small disk and so
    // can still be written when that is full. The theme goes to "disk/out" below it.
    QVERIFY(QDir().mkpath(report + QStringLiteral("/disk")));

    QProcess sandbox;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    if (temporaryOnTheDisk)
        environment.insert(QStringLiteral("FULL_DISK_TEMPORARY"), QStringLiteral("1"));
    sandbox.setProcessEnvironment(environment);
    // With -r the user appears as root in a new user namespace, and with -m mounts stay private to
    // it, so a tmpfs can be mounted without real root rights and vanishes with the sandbox. The
    // script receives the report folder, the slack and the program first, then the program's own
    // arguments.
    sandbox.start(unshare, QStringList{QStringLiteral("-rm"), QStringLiteral("bash"),
                                       QStringLiteral(LUMIVANE_SOURCE_DIR "/tests/cli/full-disk-rerun.sh"), report,
                                       QString::number(slack), QStringLiteral(LUMIVANE_CLI_PATH)} +
                               generateArguments(animation, report + QStringLiteral("/disk/out")) +
                               QStringList{QStringLiteral("--prompts"), QStringLiteral("--progress-bar")});
    QVERIFY(sandbox.waitForFinished(120000));
    // The script's code 90 means that the surroundings do not allow the mount, which says nothing
    // about the program, so the test is skipped.
    if (sandbox.exitCode() == 90)
        QSKIP("cannot mount a tmpfs in a private mount namespace here");
    QVERIFY2(sandbox.exitCode() == 0, sandbox.readAllStandardError().constData());

    const QString errors = QString::fromUtf8(readFile(report + QStringLiteral("/second.err")));
    // The sandbox must succeed while the program inside it fails, so the program's exit code is
    // taken from a file and not from the process.
    QCOMPARE(readFile(report + QStringLiteral("/second.exit")).trimmed(), QByteArray("1"));
    QVERIFY2(errors.contains(QStringLiteral("ERROR: ")), qPrintable(errors));
    // Whichever step met the full disk says so, in the user's words or the system's.
    QVERIFY2(errors.contains(QStringLiteral("There is no space left on the disk")) ||
                 errors.contains(QStringLiteral("No space left on device")),
             qPrintable(errors));
    if (temporaryOnTheDisk)
        QCOMPARE(readFile(report + QStringLiteral("/tmp-entries")), QByteArray());
    // Without this, two empty reports would pass the comparison that follows.
    QVERIFY(!readFile(report + QStringLiteral("/before")).isEmpty());
    QCOMPARE(readFile(report + QStringLiteral("/after")), readFile(report + QStringLiteral("/before")));
    QCOMPARE(readFile(report + QStringLiteral("/out-entries")), QByteArray("my-theme\n"));
    QCOMPARE(policyFolders(), QStringList());
}

void CliWholeThemeTest::diskProblemsInTheUsersWords_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("outputFolder"); // below the report folder
    QTest::addColumn<QString>("problem");      // the error's first line; "@" stands for the report folder
    QTest::addColumn<QString>("toolLine");     // what the next line, the system's or the tool's, holds

    QTest::addRow("frames meet a full disk")
        << QStringLiteral("full") << QStringLiteral("disk/out")
        << QStringLiteral("ERROR: There is no space left on the disk of @/disk/out: free some space, then try again.")
        << QStringLiteral("frame_0000.png: No space left on device");
    QTest::addRow("no free inodes on the output disk")
        << QStringLiteral("no-inodes") << QStringLiteral("disk/out")
        << QStringLiteral("ERROR: The disk of @/disk/out has no free inodes left, so it takes no new file however "
                          "much space it has: remove some files from it, then try again.")
        << QStringLiteral("Could not create theme directory: @/disk/out/my-theme");
    QTest::addRow("read-only output disk")
        << QStringLiteral("read-only") << QStringLiteral("disk/out")
        << QStringLiteral("ERROR: The folder @/disk/out is on a read-only disk: choose a folder on a disk that can be "
                          "written to, then try again.")
        << QStringLiteral("Could not create theme directory: @/disk/out/my-theme");
    QTest::addRow("no free inodes on the temporary disk")
        << QStringLiteral("temporary-inodes") << QStringLiteral("out")
        << QStringLiteral("ERROR: Background conversion failed: The disk of @/disk/tmp has no free inodes left, so it "
                          "takes no new file however much space it has: remove some files from it, then try again.")
        << QStringLiteral("Cannot make a temporary folder for ImageMagick in @/disk/tmp: No space left on device");
}

// A disk that takes no more says so in the user's words, naming the folder, with what the system or the tool said
// below; the run leaves nothing behind in either folder.
void CliWholeThemeTest::diskProblemsInTheUsersWords()
{
    QFETCH(QString, state);
    QFETCH(QString, outputFolder);
    QFETCH(QString, problem);
    QFETCH(QString, toolLine);
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("unshare (util-linux) is not installed");
    const QString report = work->filePath(QStringLiteral("report"));
    QVERIFY(QDir().mkpath(report + QStringLiteral("/disk")));
    // Frames of noise, far larger than the room the full disk has left; the background takes less.
    const QString noisy = work->filePath(QStringLiteral("noise.gif"));
    QVERIFY(magick({QStringLiteral("-size"), QStringLiteral("300x300"), QStringLiteral("xc:"), QStringLiteral("+noise"),
                    QStringLiteral("Random"), QStringLiteral("xc:"), QStringLiteral("+noise"), QStringLiteral("Random"),
                    QStringLiteral("-set"), QStringLiteral("delay"), QStringLiteral("10"), noisy}));
    // Only ImageMagick writes into the temporary folder, and a PNG background is decoded without it; a BMP is not.
    if (state == QLatin1String("temporary-inodes")) {
        const QString bitmap = work->filePath(QStringLiteral("bg.bmp"));
        QVERIFY(QImage(background).save(bitmap, "BMP"));
        background = bitmap;
    }

    QProcess sandbox;
    sandbox.start(unshare, QStringList{QStringLiteral("-rm"), QStringLiteral("bash"),
                                       QStringLiteral(LUMIVANE_SOURCE_DIR "/tests/cli/disk-state-run.sh"), report,
                                       state, QStringLiteral(LUMIVANE_CLI_PATH)} +
                               generateArguments(noisy, report + QLatin1Char('/') + outputFolder));
    QVERIFY(sandbox.waitForFinished(120000));
    if (sandbox.exitCode() == 90)
        QSKIP("cannot mount a tmpfs in a private mount namespace here");
    QVERIFY2(sandbox.exitCode() == 0, sandbox.readAllStandardError().constData());

    const QString errors = QString::fromUtf8(readFile(report + QStringLiteral("/errors")));
    QCOMPARE(readFile(report + QStringLiteral("/exit")).trimmed(), QByteArray("1"));
    const QStringList lines = errors.split(QLatin1Char('\n'));
    const qsizetype first = lines.indexOf(problem.replace(QLatin1Char('@'), report));
    QVERIFY2(first >= 0, qPrintable(errors));
    QVERIFY2(lines.value(first + 1).contains(toolLine.replace(QLatin1Char('@'), report)), qPrintable(errors));
    QVERIFY2(!errors.contains(QStringLiteral("Unknown error")), qPrintable(errors));
    QCOMPARE(readFile(report + QStringLiteral("/out-entries")), QByteArray());
    QCOMPARE(readFile(report + QStringLiteral("/tmp-entries")), QByteArray());
}

// A user who removes the output folder while the theme is written is told that it went, not why a frame failed.
void CliWholeThemeTest::outputFolderRemovedWhileWriting()
{
    const std::unique_ptr<QProcess> run = startCli(generateArguments(slowAnimation));
    QVERIFY(waitFor([&] { return !stagingFramesBelow(output).isEmpty(); }));
    // New frames may land while it goes; the run is done writing once one of them fails.
    QVERIFY(waitFor([&] {
        QDir(output).removeRecursively();
        return !QFileInfo::exists(output);
    }));
    QVERIFY(run->waitForFinished(120000));
    QCOMPARE(run->exitCode(), 1);
    const QString errors = QString::fromUtf8(run->readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("ERROR: The folder %1 was removed while Lumivane was writing into it: "
                                            "nothing was saved there. Make sure it stays, then try again.\n")
                                 .arg(output)),
             qPrintable(errors));
    QVERIFY(!QFileInfo::exists(output));
    QCOMPARE(policyFolders(), QStringList());
}

// ImageMagick expands "%d" in file names; a folder named "o%d" must not send the theme into "o0", nor a background
// named "b%d.png" be read from "b0.png".
void CliWholeThemeTest::percentInPathsIsTakenLiterally()
{
    // The decoys are what the names would become if "%d" were replaced by 0: "o%d" gives "o0" and
    // "b%d.png" gives "b0.png". The wrong background is red, the right one blue.
    const QString decoy = work->filePath(QStringLiteral("o0"));
    QVERIFY(QDir().mkpath(decoy));
    QVERIFY(writeFile(decoy + QStringLiteral("/mine.txt"), "mine"));
    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(work->filePath(QStringLiteral("b0.png"))));
    QVERIFY(QFile::copy(background, work->filePath(QStringLiteral("b%d.png"))));
    // generateArguments() reads this member, so the run picks up the new name; init() sets it back
    // for the next test.
    background = work->filePath(QStringLiteral("b%d.png"));
    const auto decoyBefore = snapshot(decoy);

    const QString percentOutput = work->filePath(QStringLiteral("o%d"));
    const CliRun run = runCli(generateArguments(animation, percentOutput));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    QCOMPARE(snapshot(decoy), decoyBefore);
    const QString themeFolder = percentOutput + QStringLiteral("/my-theme");
    QCOMPARE(fileNames(themeFolder + QStringLiteral("/frames")),
             QStringList({QStringLiteral("frame_0000.png"), QStringLiteral("frame_0001.png"),
                          QStringLiteral("frame_0002.png")}));
    // The colour from init() shows that the file with the percent sign was read and not the red
    // one.
    QCOMPARE(QImage(themeFolder + QStringLiteral("/background.png")).pixelColor(0, 0), QColor(20, 40, 160));
    // The default folder "out" would match the pattern too, but this run never uses it, so exactly
    // the two folders remain. An expansion to any other number would add a third.
    QCOMPARE(QDir(work->path()).entryList({QStringLiteral("o*")}, QDir::Dirs),
             QStringList({QStringLiteral("o%d"), QStringLiteral("o0")}));
}

// A preview drawn for an earlier theme would show the wrong animation; the installer would ship it.
void CliWholeThemeTest::noPreviewLeavesNoStalePreview()
{
    makeEarlierTheme();
    const QString preview = output + QStringLiteral("/my-theme/preview.png");
    // The preview has to be there first, or its absence after the second run would prove nothing.
    QVERIFY(QFileInfo(preview).size() > 0);

    const CliRun run = runCli(generateArguments(animation) << QStringLiteral("--no-preview"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    QVERIFY(!QFileInfo::exists(preview));
    QCOMPARE(fileNames(output + QStringLiteral("/my-theme/frames")).size(), 3);
}

// A folder its user may not list would look empty, and an empty folder may be replaced: it must be refused instead.
// Root reads every folder, so the run is made as the unprivileged user "nobody".
void CliWholeThemeTest::unreadableFolderIsLeftAlone()
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // Changing owners and switching to another user both need root.
    if (::geteuid() != 0 || setpriv.isEmpty())
        QSKIP("needs root and setpriv to run lumivane-cli as another user");
    const QString themeFolder = output + QStringLiteral("/my-theme");
    QVERIFY(QDir().mkpath(themeFolder));
    QVERIFY(writeFile(themeFolder + QStringLiteral("/diary.txt"), "private"));
    // The other user must own the work, output and temporary folders as well, or the run could
    // fail on one of those before it reaches the unreadable one.
    for (const QString &path : {work->path(), output, temporary, themeFolder})
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    QVERIFY(QFile::setPermissions(work->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther));
    // Writable and enterable, so that only the missing read permission stops the listing.
    QVERIFY(QFile::setPermissions(themeFolder, QFile::WriteOwner | QFile::ExeOwner));
    // Taken as root, which can list the folder in spite of its permissions.
    const auto before = snapshot(output);

    // setpriv drops the user, group and extra groups and then becomes the program given after its
    // options, so the exit code and the errors are the program's own.
    const CliRun run = runCli(QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                          QStringLiteral("--clear-groups"), QStringLiteral(LUMIVANE_CLI_PATH)} +
                                  generateArguments(animation),
                              QString(), setpriv);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(QStringLiteral("ERROR: The folder %1 cannot be read").arg(themeFolder)),
             qPrintable(run.errors));
    QCOMPARE(snapshot(output), before);
}

// While one run writes the theme, a second one on the same folder stops at once with a clear message; the theme
// that results is wholly the first run's, and a run after it wholly its own.
void CliWholeThemeTest::secondRunIsKeptOutWhileTheFirstWrites()
{
    const std::unique_ptr<QProcess> first = startCli(generateArguments(slowAnimation));
    QVERIFY(waitFor([&] { return !stagingFramesBelow(output).isEmpty(); }));

    const CliRun second = runCli(generateArguments(animation));
    QCOMPARE(second.exitCode, 1);
    QVERIFY2(second.errors.contains(QStringLiteral("ERROR: Another run is writing the theme folder ") + output +
                                    QStringLiteral("/my-theme")),
             qPrintable(second.errors));

    QVERIFY(first->waitForFinished(120000));
    QVERIFY2(first->exitCode() == 0, first->readAllStandardError().constData());
    const QString themeFolder = output + QStringLiteral("/my-theme");
    QCOMPARE(fileNames(themeFolder + QStringLiteral("/frames")).size(), 60);
    QCOMPARE(QString::fromUtf8(readFile(themeFolder + QStringLiteral("/my-theme.script")))
                 .count(QStringLiteral("]=\"frames/")),
             60);

    const CliRun third = runCli(generateArguments(animation));
    QVERIFY2(third.exitCode == 0, qPrintable(third.errors));
    QCOMPARE(fileNames(themeFolder + QStringLiteral("/frames")).size(), 3);
}

// SIGKILL gives the program no chance to clean up: its ImageMagick child must die with it, the earlier theme must
// stay as it was, and the next run removes what the killed one left.
void CliWholeThemeTest::killedRunIsCleanedUpByTheNext()
{
    makeEarlierTheme();
    // Only the theme folder is compared, since the killed run is expected to leave its staging
    // folder beside it.
    const auto before = snapshot(output + QStringLiteral("/my-theme"));

    const std::unique_ptr<QProcess> killed = startCli(generateArguments(slowAnimation));
    const qint64 pid = killed->processId();
    QVERIFY(waitFor([&] { return !stagingFramesBelow(output).isEmpty(); }));
    // This must come before the kill: orphaned children get a new parent and would no longer be
    // listed under this process.
    const QMap<qint64, QString> children = childrenOf(pid);
    const QList<qint64> converts = children.keys(QFileInfo(findImageMagick()).fileName());
    // On failure the message names the children that were found, which shows what the program was
    // running instead.
    QVERIFY2(!converts.isEmpty(), qPrintable(QStringList(children.values()).join(QLatin1Char(' '))));
    ::kill(pid_t(pid), SIGKILL);
    QVERIFY(killed->waitForFinished(30000));

    // A child's death follows its parent's with some delay, so each one is waited for.
    for (const qint64 convert : converts)
        QVERIFY2(waitFor([convert] { return !processExists(convert); }), "ImageMagick outlived the program");
    // Had it gone on, it would have written all 60 frames.
    QVERIFY(stagingFramesBelow(output).size() < 60);
    QCOMPARE(snapshot(output + QStringLiteral("/my-theme")), before);

    const CliRun rerun = runCli(generateArguments(animation));
    QVERIFY2(rerun.exitCode == 0, qPrintable(rerun.errors));
    // The rerun has to remove the staging folder of the killed run, hidden though it is, and leave
    // only the theme.
    QCOMPARE(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("my-theme")});
    QCOMPARE(fileNames(output + QStringLiteral("/my-theme/frames")).size(), 3);
    // Only the killed run's folders are looked for. The dash after the process id keeps 432 from
    // matching a folder of process 4321.
    const QStringList killedPolicies =
        policyFolders().filter(QRegularExpression(QStringLiteral("^lumivane-magick-%1-").arg(pid)));
    QCOMPARE(killedPolicies, QStringList());
}

void CliWholeThemeTest::interruptedRunCleansUp_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("exitCode");
    // By shell custom a program ended by a signal reports 128 plus its number: 128 + 2 is 130 for
    // SIGINT, 128 + 15 is 143 for SIGTERM.
    QTest::addRow("SIGINT") << int(SIGINT) << 130;
    QTest::addRow("SIGTERM") << int(SIGTERM) << 143;
}

void CliWholeThemeTest::interruptedRunCleansUp()
{
    QFETCH(int, signalNumber);
    QFETCH(int, exitCode);
    makeEarlierTheme();
    // The whole output folder is compared, unlike after SIGKILL, because here the program itself
    // must remove its staging folder before it exits.
    const auto before = snapshot(output);

    const std::unique_ptr<QProcess> run = startCli(generateArguments(slowAnimation));
    QVERIFY(waitFor([&] { return !stagingFramesBelow(output).isEmpty(); }));
    // Collected while the program still runs, since its process id leads to no children once it is
    // gone.
    const QList<qint64> children = childrenOf(run->processId()).keys();
    ::kill(pid_t(run->processId()), signalNumber);
    QVERIFY(run->waitForFinished(60000));
    // A program that simply died of the signal would count as a crash; a normal exit shows that it
    // caught the signal and ended by itself.
    QCOMPARE(run->exitStatus(), QProcess::NormalExit);
    QCOMPARE(run->exitCode(), exitCode);

    // Checked without waiting: the program has to end its children before it exits, not leave them
    // to die later.
    for (const qint64 child : children)
        QVERIFY(!processExists(child));
    QCOMPARE(snapshot(output), before);
    QCOMPARE(policyFolders(), QStringList());
}

void CliWholeThemeTest::killedAtEverySystemCall_data()
{
    QTest::addColumn<QString>("calls");
    QTest::addRow("making folders") << QStringLiteral("mkdir,mkdirat");
    QTest::addRow("renaming") << QStringLiteral("rename,renameat,renameat2");
    QTest::addRow("removing") << QStringLiteral("unlink,unlinkat,rmdir");
    QTest::addRow("linking") << QStringLiteral("link,linkat,symlink,symlinkat");
    QTest::addRow("syncing to the disk") << QStringLiteral("fsync,fdatasync");
}

// Killed just before the first, second, … call of a kind, in any of its threads or children (strace delivers
// SIGKILL there), a run leaves the theme folder with one whole theme in it, the user's own files included. The next
// run succeeds, keeps the user's files and leaves nothing else beside the theme, in the temporary folder or in it.
void CliWholeThemeTest::killedAtEverySystemCall()
{
    QFETCH(QString, calls);
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/setup-debian.sh installs it)");
    makeEarlierTheme();
    const QString themeFolder = output + QStringLiteral("/my-theme");
    QVERIFY(writeFile(themeFolder + QStringLiteral("/notes.txt"), "my notes\n"));
    QVERIFY(QDir().mkpath(themeFolder + QStringLiteral("/sources")));
    QVERIFY(writeFile(themeFolder + QStringLiteral("/sources/aurora.xcf"), "layers"));
    const auto usersFiles = [&themeFolder] {
        QMap<QString, QByteArray> files = snapshot(themeFolder);
        for (auto entry = files.begin(); entry != files.end();) {
            const bool mine =
                entry.key() == QLatin1String("notes.txt") || entry.key().startsWith(QLatin1String("sources"));
            entry = mine ? std::next(entry) : files.erase(entry);
        }
        return files;
    };
    const auto mine = usersFiles();
    QCOMPARE(mine.size(), 3);

    int killedRuns = 0;
    for (int call = 1; call < 200; ++call) {
        const QString point = QStringLiteral("%1, call %2").arg(calls).arg(call);
        const QStringList traced = {QStringLiteral("-f"),
                                    QStringLiteral("-qq"),
                                    QStringLiteral("-o"),
                                    QStringLiteral("/dev/null"),
                                    QStringLiteral("-e"),
                                    QStringLiteral("trace=") + calls,
                                    QStringLiteral("-e"),
                                    QStringLiteral("inject=%1:signal=KILL:when=%2").arg(calls).arg(call),
                                    QStringLiteral(LUMIVANE_CLI_PATH)};
        const std::unique_ptr<QProcess> killed = startCli(traced + generateArguments(animation), QString(), strace);
        QVERIFY(killed->waitForFinished(120000));
        const bool reachedTheEnd = killed->exitStatus() == QProcess::NormalExit && killed->exitCode() == 0;
        if (!reachedTheEnd)
            ++killedRuns;

        // Whatever the point, one whole theme is in place, the user's files in it.
        QVERIFY2(QFileInfo(themeFolder + QStringLiteral("/my-theme.plymouth")).isFile(), qPrintable(point));
        QVERIFY2(QFileInfo(themeFolder + QStringLiteral("/my-theme.script")).isFile(), qPrintable(point));
        QVERIFY2(usersFiles() == mine, qPrintable(point));
        QVERIFY2(!QFileInfo::exists(themeFolder + QLatin1Char('/') + QStringLiteral(".lumivane-run")),
                 qPrintable(point));

        const CliRun rerun = runCli(generateArguments(animation));
        QVERIFY2(rerun.exitCode == 0, qPrintable(point + QLatin1Char('\n') + rerun.errors));
        QVERIFY2(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) ==
                     QStringList{QStringLiteral("my-theme")},
                 qPrintable(point));
        QVERIFY2(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty(),
                 qPrintable(point));
        QVERIFY2(usersFiles() == mine, qPrintable(point));
        QCOMPARE(fileNames(themeFolder + QStringLiteral("/frames")).size(), 3);
        if (reachedTheEnd)
            break;
    }
    // Every kind is met on the way; strace counts the calls of each thread and child apart.
    QVERIFY(killedRuns >= 1);
}

// Every file of the new theme and every folder of it reach the disk before it takes the earlier theme's place, and
// the swap itself before the earlier theme is removed: after a power cut the theme folder holds one whole theme.
// strace -y names the file behind each descriptor that is synced.
void CliWholeThemeTest::themeReachesTheDiskBeforeTheSwap()
{
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty())
        QSKIP("strace is not installed (scripts/setup-debian.sh installs it)");
    makeEarlierTheme();
    const QString trace = work->filePath(QStringLiteral("trace"));
    const CliRun run = runCli(QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-y"),
                                          QStringLiteral("-o"), trace, QStringLiteral("-e"),
                                          QStringLiteral("trace=fsync,fdatasync,renameat2,rename,unlink,unlinkat"),
                                          QStringLiteral(LUMIVANE_CLI_PATH)} +
                                  generateArguments(animation),
                              QString(), strace);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    const QStringList lines = QString::fromUtf8(readFile(trace)).split(QLatin1Char('\n'));
    static const QRegularExpression swap(
        QStringLiteral("renameat2\\(AT_FDCWD[^,]*, \"[^\"]*/(\\.my-theme\\.staging-[^\"/]+)\", "
                       "AT_FDCWD[^,]*, \"[^\"]*/my-theme\", RENAME_EXCHANGE\\) = 0"));
    qsizetype swapLine = -1;
    QString staging;
    for (qsizetype i = 0; i < lines.size() && swapLine < 0; ++i) {
        const QRegularExpressionMatch match = swap.match(lines.at(i));
        if (match.hasMatch()) {
            swapLine = i;
            staging = match.captured(1);
        }
    }
    QVERIFY2(swapLine >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
    const auto syncedBetween = [&lines](const QString &path, qsizetype from, qsizetype to) {
        const QString target = QLatin1Char('<') + path + QStringLiteral(">) = 0");
        for (qsizetype i = from; i < to; ++i) {
            const QString &line = lines.at(i);
            if ((line.contains(QLatin1String("fdatasync(")) || line.contains(QLatin1String("fsync("))) &&
                line.contains(target))
                return true;
        }
        return false;
    };
    const QString stagingPath = output + QLatin1Char('/') + staging;
    QStringList mustReachTheDisk = {QString(), QStringLiteral("/frames")};
    for (const QString &file : snapshot(output + QStringLiteral("/my-theme")).keys())
        mustReachTheDisk << QLatin1Char('/') + file;
    for (const QString &entry : std::as_const(mustReachTheDisk))
        QVERIFY2(syncedBetween(stagingPath + entry, 0, swapLine), qPrintable(stagingPath + entry));

    qsizetype firstRemoval = -1;
    for (qsizetype i = swapLine + 1; i < lines.size() && firstRemoval < 0; ++i) {
        if (lines.at(i).contains(QLatin1String("unlink")) && lines.at(i).contains(staging))
            firstRemoval = i;
    }
    QVERIFY(firstRemoval > swapLine);
    QVERIFY2(syncedBetween(output, swapLine, firstRemoval), qPrintable(lines.mid(swapLine, 10).join('\n')));
}

// Starts a QCoreApplication, so the tests need no display; QImage works without one. The moc file
// has to be included below because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(CliWholeThemeTest)
#include "tst_cliwholetheme.moc"

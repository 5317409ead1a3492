// SPDX-License-Identifier: GPL-3.0-or-later
// "Test in Plymouth" for real: the program's own runner shows a generated theme in the real plymouthd, whose x11
// renderer opens its window on a private Xvfb standing in for the user's desktop. As root the runner goes through
// a pkexec stand-in that runs it in a read-only view of this machine; the user-namespace path runs as "nobody".
// Every run must leave the real Plymouth folders as they were.
#include "livetest/plymouthlivetest.h"

#include "base/processrunner.h"
#include "imaging/imagemagick.h"
#include "support/installsandbox.h"
#include "support/testtheme.h"
#include "support/xvfbdisplay.h"
#include "theme/themeoptions.h"
#include "theme/themewriter.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

const QString stubPkexec = QStringLiteral(LUMIVANE_READONLY_PKEXEC);
const QString embeddedRunner = QStringLiteral(":/livetest/plymouth-live-test.sh");
const QSize screenSize(800, 600);
// Solid colours that Plymouth and the 24-bit screen keep (the background within a level or two), far apart.
const QColor backgroundColour(40, 80, 160);
const QColor frameColour(255, 0, 0);
const QSize frameSize(64, 48);
// Centred on the 800 × 600 screen.
const QRect frameRect(QPoint(368, 276), frameSize);
// Inside the prompt's entry box (360 × 44, centred at two thirds of the screen height) and clear of its border.
const QPoint insidePromptBox(230, 400);
const int nobody = 65534;
const int runTimeoutMs = 90000;

enum class Finish { Escape, TimeOver, Stop, Delete };

QByteArray embeddedRunnerText()
{
    QFile runner(embeddedRunner);
    return runner.open(QIODevice::ReadOnly) ? runner.readAll() : QByteArray();
}

QColor pixel(const QImage &image, const QPoint &at)
{
    return image.rect().contains(at) ? QColor(image.pixel(at)) : QColor();
}

QString describe(const QColor &colour)
{
    return colour.isValid() ? QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue())
                            : QStringLiteral("nothing");
}

bool closeTo(const QColor &seen, const QColor &expected)
{
    const int room = 3;
    return seen.isValid() && qAbs(seen.red() - expected.red()) <= room &&
           qAbs(seen.green() - expected.green()) <= room && qAbs(seen.blue() - expected.blue()) <= room;
}

// Empty when the shot shows the background everywhere around the first frame and the frame exactly at its place.
QString wrongPixels(const QImage &shot)
{
    QStringList wrong;
    const auto expect = [&](const QPoint &at, const QColor &colour) {
        if (!closeTo(pixel(shot, at), colour))
            wrong << QStringLiteral("(%1,%2) is %3, expected %4")
                         .arg(at.x())
                         .arg(at.y())
                         .arg(describe(pixel(shot, at)), describe(colour));
    };
    for (const QPoint &corner : {frameRect.topLeft(), frameRect.topRight(), frameRect.bottomLeft(),
                                 frameRect.bottomRight(), frameRect.center()})
        expect(corner, frameColour);
    const QPoint middle = frameRect.center();
    for (const QPoint &outside : {QPoint(frameRect.left() - 1, middle.y()), QPoint(frameRect.right() + 1, middle.y()),
                                  QPoint(middle.x(), frameRect.top() - 1), QPoint(middle.x(), frameRect.bottom() + 1),
                                  QPoint(0, 0), QPoint(799, 0), QPoint(0, 599), QPoint(799, 599), QPoint(100, 100)})
        expect(outside, backgroundColour);
    return wrong.join(QStringLiteral("; "));
}

// The real places a run could change, to compare before and after.
QStringList realPlymouthState()
{
    QStringList state = InstallSandbox::systemFingerprint();
    for (const QString &folder : {QStringLiteral("/var/lib/plymouth"), QStringLiteral("/run/plymouth")})
        state << folder + QStringLiteral(":") << InstallSandbox::folderFingerprint(folder);
    return state;
}

// What the pkexec stand-in was asked, request by request.
QList<QStringList> pkexecRequests(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> fields = file.readAll().split('\0');
    fields.removeLast();
    QList<QStringList> requests;
    for (qsizetype at = 0; at < fields.size();) {
        const int count = fields.at(at++).toInt();
        QStringList request;
        for (int i = 0; i < count && at < fields.size(); ++i)
            request << QString::fromUtf8(fields.at(at++));
        requests << request;
    }
    return requests;
}

bool userNamespacesWork()
{
    return runProcess(QStringLiteral("unshare"),
                      {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                       QStringLiteral("--net"), QStringLiteral("true")},
                      {10000, 20000})
        .succeeded();
}

QStringList plymouthdWindows(const XvfbDisplay &screen)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), screen.display());
    const Result<ProcessOutput> windows = runProcess(QStringLiteral("xdotool"),
                                                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                      QStringLiteral("--name"), QStringLiteral("^plymouthd$")},
                                                     {10000, 20000}, environment);
    return windows.value().standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

Q_DECLARE_METATYPE(PlymouthLiveTest::Privilege)
Q_DECLARE_METATYPE(Finish)

class PlymouthLiveTestRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusesWhatItCannotShow_data();
    void refusesWhatItCannotShow();
    void runnerChecksItsArguments_data();
    void runnerChecksItsArguments();
    void privilegedRunReadsAsItsCaller_data();
    void privilegedRunReadsAsItsCaller();
    void showsThemeInPlymouth_data();
    void showsThemeInPlymouth();
    void failsWithoutItsWindow();
    void windowMovesWithoutInput();
    void cleanupTestCase();

private:
    QString makeTheme(const QString &outputFolder, const QString &name, bool withPrompt, QString *error);
    void runAsNobody();

    QTemporaryDir m_work;
    QString m_background;
    QString m_frame;
    QString m_record;
    QString m_temporaryFolder;
    QString m_systemTemporaryFolder;
    QByteArray m_savedPath;
    QStringList m_realStateBefore;
};

void PlymouthLiveTestRun::initTestCase()
{
    if (!PlymouthLiveTest::findTools().canShowInWindow())
        QSKIP("plymouthd and its x11 renderer (plymouth-x11) are not installed");
    const QString missing = XvfbDisplay::unavailableReason();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    if (QStandardPaths::findExecutable(QStringLiteral("bwrap")).isEmpty())
        QSKIP("bwrap is not installed; the pkexec stand-in needs it");
    QVERIFY(m_work.isValid());
    m_realStateBefore = realPlymouthState();

    QImage background(screenSize, QImage::Format_RGB32);
    background.fill(backgroundColour);
    m_background = m_work.filePath(QStringLiteral("background-input.png"));
    QVERIFY(background.save(m_background));
    // One still frame: whatever the moment of a shot, it shows the first frame.
    QImage frame(frameSize, QImage::Format_RGB32);
    frame.fill(frameColour);
    m_frame = m_work.filePath(QStringLiteral("frame-input.png"));
    QVERIFY(frame.save(m_frame));

    // The stand-in comes first on the PATH for every row, so that no run can reach the real pkexec.
    const QString bin = m_work.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QFile::link(stubPkexec, QDir(bin).filePath(QStringLiteral("pkexec"))));
    m_savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_savedPath);
    m_record = m_work.filePath(QStringLiteral("pkexec-requests"));
    qputenv("LUMIVANE_PKEXEC_RECORD", QFile::encodeName(m_record));
    m_systemTemporaryFolder = QDir::tempPath();
    // The live test's own temporary folder lands here, so that a row can see it is gone afterwards.
    m_temporaryFolder = m_work.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(m_temporaryFolder));
    qputenv("TMPDIR", QFile::encodeName(m_temporaryFolder));
    Q_INIT_RESOURCE(livetestrunner);
}

QString PlymouthLiveTestRun::makeTheme(const QString &outputFolder, const QString &name, bool withPrompt,
                                       QString *error)
{
    QStringList lines;
    const LogSink log = [&lines](const QString &line) { lines << line; };
    ThemeOptions options;
    options.scaleToScreen = true;
    options.showPrompts = withPrompt;
    const Result<QString> generated = generateTheme(log, options, name, m_background, outputFolder, m_frame);
    if (!generated.succeeded()) {
        *error = generated.error() + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
        return QString();
    }
    return generated.value();
}

void PlymouthLiveTestRun::refusesWhatItCannotShow_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("descriptorName");
    QTest::addColumn<bool>("withDisplay");
    QTest::addColumn<QString>("expectedError");

    const QString notATheme = QStringLiteral("Not a generated theme folder: ");
    QTest::addRow("no such folder") << QStringLiteral("missing") << QString() << true << notATheme;
    QTest::addRow("folder without its descriptor") << QStringLiteral("bare") << QString() << true << notATheme;
    QTest::addRow("descriptor of another name")
        << QStringLiteral("aurora") << QStringLiteral("other") << true << notATheme;
    // A name that is not a slug would go into plymouthd.conf and a mount path as it is.
    QTest::addRow("folder name that is not a slug")
        << QStringLiteral("My Theme") << QStringLiteral("My Theme") << true << notATheme;
    QTest::addRow("no X display") << QStringLiteral("aurora") << QStringLiteral("aurora") << false
                                  << QStringLiteral("Plymouth's window needs an X display, and DISPLAY is not set.");
    // Debian's text, details and tribar themes: Plymouth's window would stay empty while the log claimed a test.
    for (const char *plugin : {"text", "details", "tribar"}) {
        const QString name = QString::fromLatin1(plugin);
        QTest::addRow("%s plugin", plugin)
            << name << QStringLiteral("plugin:") + name << true
            << QStringLiteral("%1 draws only on a text console (Plymouth's %1 plugin), so Plymouth's window cannot "
                              "show it; it shows at boot on the console.")
                   .arg(name);
    }
}

void PlymouthLiveTestRun::refusesWhatItCannotShow()
{
    QFETCH(QString, folderName);
    QFETCH(QString, descriptorName);
    QFETCH(bool, withDisplay);
    QFETCH(QString, expectedError);

    QTemporaryDir parent;
    const QString folder = parent.filePath(folderName);
    if (folderName != QStringLiteral("missing"))
        QVERIFY(QDir().mkpath(folder));
    if (descriptorName.startsWith(QLatin1String("plugin:"))) {
        QFile descriptor(QDir(folder).filePath(folderName + QStringLiteral(".plymouth")));
        QVERIFY(descriptor.open(QIODevice::WriteOnly));
        descriptor.write("[Plymouth Theme]\nName=" + folderName.toUtf8() +
                         "\nModuleName=" + descriptorName.mid(7).toUtf8() + "\n");
    } else if (!descriptorName.isEmpty()) {
        QVERIFY(writeTestTheme(folder, descriptorName));
    }

    QStringList log;
    PlymouthLiveTest liveTest([&log](const QString &line) { log << line; });
    liveTest.setDisplay(withDisplay ? QStringLiteral(":99") : QString(), QString());
    const Result<> started = liveTest.start(folder);
    QVERIFY(started.failed());
    const QString error = started.error();
    QVERIFY2(error.startsWith(expectedError), qPrintable(error));
    QVERIFY(!liveTest.isRunning());
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: ") + error});
    QVERIFY(pkexecRequests(m_record).isEmpty());
    QCOMPARE(QDir(m_temporaryFolder)
                 .entryList({QStringLiteral("lumivane-live-test-*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
             {});
}

// The runner is where root takes over: whatever reaches it through pkexec is checked again before any mount.
void PlymouthLiveTestRun::runnerChecksItsArguments_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expectedError");
    // A line that replaces the descriptor line with the same key, or that is added.
    QTest::addColumn<QByteArray>("descriptorLine");

    // Arguments after "privileged": privilege, scratch, theme folder, slug, display, X authority, seconds, delay.
    QTest::addRow("slug climbing out") << 3 << QStringLiteral("../etc") << QStringLiteral("Not a theme slug: ../etc")
                                       << QByteArray();
    QTest::addRow("slug with capitals") << 3 << QStringLiteral("Aurora") << QStringLiteral("Not a theme slug")
                                        << QByteArray();
    QTest::addRow("relative theme folder")
        << 2 << QStringLiteral("themes/aurora") << QStringLiteral("The theme folder must be an absolute path")
        << QByteArray();
    QTest::addRow("display with shell text")
        << 4 << QStringLiteral(":0; touch /tmp/lumivane-owned") << QStringLiteral("Not an X display") << QByteArray();
    QTest::addRow("relative X authority")
        << 5 << QStringLiteral("Xauthority") << QStringLiteral("Not an X authority file") << QByteArray();
    QTest::addRow("no time at all") << 6 << QStringLiteral("0") << QStringLiteral("Not a duration in seconds")
                                    << QByteArray();
    QTest::addRow("unknown privilege") << 0 << QStringLiteral("sudo") << QStringLiteral("Unknown privilege: sudo")
                                       << QByteArray();
    QTest::addRow("argument missing") << -1 << QString() << QStringLiteral("Wrong number of arguments.")
                                      << QByteArray();
    // The descriptor as plymouthd would read it, as root where pkexec made the runner root.
    QTest::addRow("ModuleName climbing out")
        << 0 << QStringLiteral("pkexec")
        << QStringLiteral("The theme folder is not one Lumivane made: its descriptor does not name the script plugin "
                          "as ModuleName")
        << QByteArray("ModuleName=../../../../tmp/x/evil");
    QTest::addRow("a plugin Plymouth does not have")
        << 0 << QStringLiteral("pkexec")
        << QStringLiteral("The theme folder is not one Lumivane made: its descriptor does not name the script plugin "
                          "as ModuleName")
        << QByteArray("ModuleName=evil");
    QTest::addRow("ImageDir=/etc") << 0 << QStringLiteral("pkexec")
                                   << QStringLiteral("The theme folder is not one Lumivane made: its descriptor has an "
                                                     "ImageDir other than /usr/share/plymouth/themes/aurora")
                                   << QByteArray("ImageDir=/etc");
    QTest::addRow("ScriptFile elsewhere")
        << 0 << QStringLiteral("pkexec")
        << QStringLiteral("The theme folder is not one Lumivane made: its descriptor has a ScriptFile other than")
        << QByteArray("ScriptFile=/tmp/x/evil.script");
    // Lines that Debian's initramfs hook, with its unanchored grep, reads apart from Plymouth.
    QTest::addRow("a second ImageDir hidden behind a slash")
        << 0 << QStringLiteral("pkexec")
        << QStringLiteral("The theme folder is not one Lumivane made: its descriptor has a line that is not KEY=VALUE: "
                          "/ImageDir=etc")
        << QByteArray("/ImageDir=etc");
    QTest::addRow("a name that holds ImageDir =")
        << 0 << QStringLiteral("pkexec")
        << QStringLiteral("The theme folder is not one Lumivane made: its descriptor has a value that other readers "
                          "would take differently")
        << QByteArray("Name=Retro ImageDir = 1999");
    QTest::addRow("a tab before =") << 0 << QStringLiteral("pkexec")
                                    << QStringLiteral("The theme folder is not one Lumivane made: its descriptor has a "
                                                      "line that is not KEY=VALUE: ImageDir\t=")
                                    << QByteArray("ImageDir\t=/usr/share/plymouth/themes/aurora");
    QTest::addRow("theme folder that is a link") << 2 << QStringLiteral("<link>")
                                                 << QStringLiteral("The theme folder must be an absolute path to a "
                                                                   "folder, not a symbolic link")
                                                 << QByteArray();
}

void PlymouthLiveTestRun::runnerChecksItsArguments()
{
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, expectedError);
    QFETCH(QByteArray, descriptorLine);

    QTemporaryDir folder;
    const QString runner = folder.filePath(QStringLiteral("runner.sh"));
    QVERIFY(QFile::copy(embeddedRunner, runner));
    const QString scratch = folder.filePath(QStringLiteral("scratch"));
    const QString theme = folder.filePath(QStringLiteral("aurora"));
    QVERIFY(QDir().mkpath(scratch));
    QVERIFY(writeTestTheme(theme, QStringLiteral("aurora")));
    if (!descriptorLine.isEmpty()) {
        QFile descriptor(theme + QStringLiteral("/aurora.plymouth"));
        QVERIFY(descriptor.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = descriptor.readAll().split('\n');
        descriptor.close();
        const QByteArray key = descriptorLine.left(descriptorLine.indexOf('=') + 1);
        bool replaced = false;
        for (QByteArray &line : lines) {
            if (line.startsWith(key)) {
                line = descriptorLine;
                replaced = true;
            }
        }
        if (!replaced)
            lines.insert(lines.size() - 1, descriptorLine);
        QVERIFY(descriptor.open(QIODevice::WriteOnly | QIODevice::Truncate));
        descriptor.write(lines.join('\n'));
        descriptor.close();
    }

    QStringList arguments{QStringLiteral("pkexec"),
                          scratch,
                          theme,
                          QStringLiteral("aurora"),
                          QStringLiteral(":99"),
                          QString(),
                          QStringLiteral("5"),
                          QStringLiteral("2")};
    if (value == QLatin1String("<link>")) {
        value = folder.filePath(QStringLiteral("linked"));
        QVERIFY(QFile::link(theme, value));
    }
    if (index < 0)
        arguments.removeLast();
    else
        arguments[index] = value;
    const Result<ProcessOutput> refused = runProcess(
        QStringLiteral("bash"), QStringList{runner, QStringLiteral("privileged")} + arguments, {10000, 20000});
    QVERIFY(!refused.succeeded());
    const QString &errors = refused.value().standardError;
    QVERIFY2(errors.startsWith(expectedError), qPrintable(errors));
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/lumivane-owned")));
}

// Root reads the theme folder with the rights of the user who asked, into a copy that user cannot reach: a file the
// user could not read stops the run, and a folder of the user's own goes on to plymouthd (which finds no X display
// here).
void PlymouthLiveTestRun::privilegedRunReadsAsItsCaller_data()
{
    QTest::addColumn<bool>("withRootOnlyFile");
    QTest::addColumn<QString>("expectedError");
    QTest::addRow("a file only root may read") << true << QStringLiteral("Cannot copy the theme folder");
    QTest::addRow("every file the user's own") << false << QStringLiteral("plymouthd ");
}

void PlymouthLiveTestRun::privilegedRunReadsAsItsCaller()
{
    QFETCH(bool, withRootOnlyFile);
    QFETCH(QString, expectedError);
    if (geteuid() != 0)
        QSKIP("the pkexec stand-in makes a request root only when the test runs as root");

    // Not below this test's own folders, which only root may enter.
    QTemporaryDir folder(QDir(m_systemTemporaryFolder).filePath(QStringLiteral("lumivane-caller-XXXXXX")));
    QVERIFY(folder.isValid());
    const QString runner = folder.filePath(QStringLiteral("runner.sh"));
    QVERIFY(QFile::copy(embeddedRunner, runner));
    const QString scratch = folder.filePath(QStringLiteral("scratch"));
    const QString theme = folder.filePath(QStringLiteral("aurora"));
    QVERIFY(QDir().mkpath(scratch));
    QVERIFY(writeTestTheme(theme, QStringLiteral("aurora")));
    const Result<ProcessOutput> owned =
        runProcess(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(nobody), folder.path()});
    QVERIFY2(owned.succeeded(), qPrintable(owned.error()));
    if (withRootOnlyFile) {
        const QString secret = QDir(theme).filePath(QStringLiteral("secret.png"));
        QFile file(secret);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("root's own") > 0);
        file.close();
        QVERIFY(QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LUMIVANE_PKEXEC_UID"), QString::number(nobody));
    const Result<ProcessOutput> run = runProcess(
        QStringLiteral("bash"),
        {stubPkexec, QStringLiteral("bash"), runner, QStringLiteral("privileged"), QStringLiteral("pkexec"), scratch,
         theme, QStringLiteral("aurora"), QStringLiteral(":99"), QString(), QStringLiteral("5"), QStringLiteral("2")},
        {10000, 60000}, environment);
    QVERIFY(!run.succeeded());
    // The runner's own last word, after what cp or plymouthd said before it.
    const QString &errors = run.value().standardError;
    QVERIFY2(errors.trimmed().section(QLatin1Char('\n'), -1).startsWith(expectedError), qPrintable(errors));
    QCOMPARE(QDir(scratch).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(realPlymouthState(), m_realStateBefore);
}

void PlymouthLiveTestRun::showsThemeInPlymouth_data()
{
    QTest::addColumn<PlymouthLiveTest::Privilege>("privilege");
    QTest::addColumn<Finish>("finish");
    QTest::addColumn<bool>("withPrompt");
    QTest::addColumn<QString>("outputFolderName");

    const auto pkexec = PlymouthLiveTest::Privilege::Pkexec;
    const QString plain = QStringLiteral("themes");
    QTest::addRow("pkexec, ended with Escape") << pkexec << Finish::Escape << false << plain;
    QTest::addRow("pkexec, time over") << pkexec << Finish::TimeOver << false << plain;
    QTest::addRow("pkexec, stopped by the program") << pkexec << Finish::Stop << false << plain;
    QTest::addRow("pkexec, window closed while running") << pkexec << Finish::Delete << false << plain;
    QTest::addRow("pkexec, password prompt") << pkexec << Finish::Escape << true << plain;
    // Reaches root as one argument, never as shell text.
    QTest::addRow("pkexec, folder with shell characters")
        << pkexec << Finish::Escape << false << QStringLiteral("it's $(touch /tmp/lumivane-owned) \"a\"; `b`");
    QTest::addRow("user namespace, ended with Escape")
        << PlymouthLiveTest::Privilege::UserNamespace << Finish::Escape << false << plain;
}

void PlymouthLiveTestRun::showsThemeInPlymouth()
{
    QFETCH(PlymouthLiveTest::Privilege, privilege);
    QFETCH(Finish, finish);
    QFETCH(bool, withPrompt);
    QFETCH(QString, outputFolderName);

    const bool root = geteuid() == 0;
    if (privilege == PlymouthLiveTest::Privilege::UserNamespace && root) {
        // Root in a user namespace could still write root's files; the path users take is tested as a user.
        runAsNobody();
        return;
    }
    if (privilege == PlymouthLiveTest::Privilege::Pkexec && !root)
        QSKIP("the pkexec stand-in makes a request root only when the test runs as root");
    if (privilege == PlymouthLiveTest::Privilege::UserNamespace && !userNamespacesWork())
        QSKIP("user namespaces are not available to this user");

    QFile::remove(m_record);
    QTemporaryDir output;
    QVERIFY(output.isValid());
    const QString outputFolder = output.filePath(outputFolderName);
    QVERIFY(QDir().mkpath(outputFolder));
    QString error;
    const QString theme = makeTheme(outputFolder, QStringLiteral("Live Check"), withPrompt, &error);
    QVERIFY2(!theme.isEmpty(), qPrintable(error));

    XvfbDisplay screen;
    QVERIFY2(screen.start(screenSize, &error), qPrintable(error));

    QStringList log;
    auto liveTest = std::make_unique<PlymouthLiveTest>([&log](const QString &line) { log << line; });
    liveTest->setPrivilege(privilege);
    liveTest->setDisplay(screen.display(), QString());
    // Long enough never to run out before the row ends the test its own way.
    const int duration = finish == Finish::TimeOver ? 2 : 300;
    liveTest->setDuration(duration);
    liveTest->setPromptDelay(0);
    QSignalSpy splash(liveTest.get(), &PlymouthLiveTest::splashShown);
    QSignalSpy prompt(liveTest.get(), &PlymouthLiveTest::passwordPromptShown);
    QSignalSpy finished(liveTest.get(), &PlymouthLiveTest::finished);
    const Result<> started = liveTest->start(theme);
    QVERIFY2(started.succeeded(), qPrintable(started.error()));
    QVERIFY(liveTest->isRunning());

    QTRY_VERIFY_WITH_TIMEOUT(!splash.isEmpty() || !finished.isEmpty(), runTimeoutMs);
    QVERIFY2(finished.isEmpty(), qPrintable(log.join(QLatin1Char('\n'))));
    QVERIFY2(log.contains(QStringLiteral("[live test] plymouthd shows the theme \"live-check\".")),
             qPrintable(log.join(QLatin1Char('\n'))));

    if (finish != Finish::TimeOver) {
        if (withPrompt)
            QTRY_VERIFY_WITH_TIMEOUT(!prompt.isEmpty(), runTimeoutMs);
        // plymouthd draws on the X events that follow show-splash: the first shots may still be black.
        QImage shot;
        QString wrong = QStringLiteral("no shot taken");
        for (int attempt = 0; attempt < 20 && !wrong.isEmpty(); ++attempt) {
            shot = screen.screenshot(&error);
            QVERIFY2(!shot.isNull(), qPrintable(error));
            wrong = wrongPixels(shot);
            if (withPrompt && wrong.isEmpty() && closeTo(pixel(shot, insidePromptBox), backgroundColour))
                wrong = QStringLiteral("no prompt box at (230,400)");
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QCOMPARE(plymouthdWindows(screen).size(), 1);
    }

    switch (finish) {
    case Finish::Escape:
        QVERIFY2(screen.pressKeys({QStringLiteral("Escape")}, &error), qPrintable(error));
        break;
    case Finish::Stop:
        liveTest->stop();
        break;
    case Finish::Delete:
        liveTest.reset();
        break;
    case Finish::TimeOver:
        break;
    }

    const auto leftovers = [this] {
        return QDir(m_temporaryFolder)
            .entryList({QStringLiteral("lumivane-live-test-*")},
                       QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    if (finish == Finish::Delete) {
        // Nobody is left to hear the outcome: the runner quits plymouthd and its folder goes once it has ended.
        QTRY_COMPARE_WITH_TIMEOUT(leftovers(), QStringList(), runTimeoutMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), runTimeoutMs);
        QCOMPARE(finished.size(), 1);
        // However the splash was ended, by Escape, the time or stop(), it is a success and not a cancellation.
        QVERIFY2(finished.first().at(0).value<Result<>>().outcome() == Outcome::Succeeded,
                 qPrintable(log.join(QLatin1Char('\n'))));
        QVERIFY(!liveTest->isRunning());
        const PlymouthLiveTest::Ending expected = finish == Finish::Escape     ? PlymouthLiveTest::Ending::Escape
                                                  : finish == Finish::TimeOver ? PlymouthLiveTest::Ending::TimeOver
                                                                               : PlymouthLiveTest::Ending::Stopped;
        QCOMPARE(liveTest->ending(), expected);
        QCOMPARE(log.last(), QStringLiteral("Live test finished."));
        QVERIFY(log.contains(QStringLiteral("[live test] plymouthd has quit.")));
        QCOMPARE(withPrompt, log.contains(QStringLiteral("[live test] Showing the password prompt once; nothing "
                                                         "typed is kept.")));
        QCOMPARE(leftovers(), QStringList());
    }
    QTRY_COMPARE_WITH_TIMEOUT(plymouthdWindows(screen), QStringList(), runTimeoutMs);

    const QList<QStringList> requests = pkexecRequests(m_record);
    if (privilege == PlymouthLiveTest::Privilege::Pkexec) {
        QCOMPARE(requests.size(), 1);
        const QStringList request = requests.first();
        // From the build folder: the runner's own text from memory, under the installed helper's name, never a
        // file that the user could change while the password dialog waits.
        // The runner's messages come tagged with a token of this run's own.
        QCOMPARE(request.size(), 15);
        QCOMPARE(request.mid(0, 2), (QStringList{QStringLiteral("/bin/bash"), QStringLiteral("-c")}));
        QCOMPARE(request.at(2).toUtf8(), embeddedRunnerText());
        QCOMPARE(request.mid(3, 2),
                 (QStringList{QStringLiteral("lumivane-plymouth-live-test"), QStringLiteral("--report")}));
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(request.at(5)).hasMatch(),
                 qPrintable(request.at(5)));
        QCOMPARE(request.mid(6, 2), (QStringList{QStringLiteral("privileged"), QStringLiteral("pkexec")}));
        QVERIFY2(request.at(8).startsWith(m_temporaryFolder + QLatin1Char('/')), qPrintable(request.at(8)));
        QCOMPARE(request.mid(9), (QStringList{theme, QStringLiteral("live-check"), screen.display(), QString(),
                                              QString::number(duration), QStringLiteral("0")}));
    } else {
        QCOMPARE(requests, QList<QStringList>());
        QVERIFY(log.contains(QStringLiteral("[live test] Running plymouthd in a user namespace of its own.")));
    }
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/lumivane-owned")));
    QCOMPARE(realPlymouthState(), m_realStateBefore);
}

// Plymouth's x11 window draws only when X events reach it, so a user who leaves the pointer alone used to watch the
// first frame for the whole test. Now the animation moves in shots that send no event at all, and the pointer stays
// where it was.
void PlymouthLiveTestRun::windowMovesWithoutInput()
{
    const bool root = geteuid() == 0;
    if (!root && !userNamespacesWork())
        QSKIP("user namespaces are not available to this user");
    QTemporaryDir output;
    const QString animation = output.filePath(QStringLiteral("three.gif"));
    QString errors;
    const Result<ProcessOutput> made = runProcess(
        findImageMagick(),
        {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(frameSize.width()).arg(frameSize.height()),
         QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:blue"), QStringLiteral("-set"),
         QStringLiteral("delay"), QStringLiteral("10"), QStringLiteral("GIF:") + animation});
    QVERIFY2(made.succeeded(), qPrintable(made.value().standardError));
    const QList<QColor> colours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    ThemeOptions options;
    options.fps = 10;
    QStringList lines;
    const Result<QString> generated = generateTheme([&lines](const QString &line) { lines << line; }, options,
                                                    QStringLiteral("Moving"), m_background, output.path(), animation);
    QVERIFY2(generated.succeeded(), qPrintable(generated.error() + lines.join(QLatin1Char('\n'))));
    const QString &theme = generated.value();

    XvfbDisplay screen;
    QString error;
    QVERIFY2(screen.start(screenSize, &error), qPrintable(error));
    QStringList log;
    PlymouthLiveTest liveTest([&log](const QString &line) { log << line; });
    liveTest.setPrivilege(root ? PlymouthLiveTest::Privilege::Pkexec : PlymouthLiveTest::Privilege::UserNamespace);
    liveTest.setDisplay(screen.display(), QString());
    liveTest.setDuration(300);
    QSignalSpy splash(&liveTest, &PlymouthLiveTest::splashShown);
    QSignalSpy finished(&liveTest, &PlymouthLiveTest::finished);
    const QPoint pointer = screen.pointerPosition();
    const Result<> started = liveTest.start(theme);
    QVERIFY2(started.succeeded(), qPrintable(started.error()));
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isEmpty() || !finished.isEmpty(), runTimeoutMs);
    QVERIFY2(finished.isEmpty(), qPrintable(log.join(QLatin1Char('\n'))));

    // Ten shots over two seconds and more, at 10 fps: a window that moves shows more than one of the frames. The
    // gaps differ: shots a whole cycle of the three frames apart (a wait and a screenshot that come to 300 ms) would
    // all see the same frame of a moving window.
    const int gapsMs[] = {170, 310, 230, 90, 270, 130, 350, 210, 150, 290};
    QSet<QRgb> seen;
    QStringList centres;
    for (const int gapMs : gapsMs) {
        QTest::qWait(gapMs);
        const QImage image = screen.screenshotAsIs(&error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        const QColor centre = pixel(image, frameRect.center());
        centres << describe(centre);
        if (colours.contains(centre))
            seen.insert(centre.rgb());
    }
    QVERIFY2(seen.size() >= 2,
             qPrintable(centres.join(QStringLiteral(", ")) + QLatin1Char('\n') + log.join(QLatin1Char('\n'))));
    QCOMPARE(screen.pointerPosition(), pointer);

    liveTest.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), runTimeoutMs);
    QVERIFY2(finished.first().at(0).value<Result<>>().succeeded(), qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(realPlymouthState(), m_realStateBefore);
}

// A display that plymouthd cannot open: it would show its text splash where nobody sees it, and the machine's real
// screens are kept from it, so the test must fail and say why.
void PlymouthLiveTestRun::failsWithoutItsWindow()
{
    const bool root = geteuid() == 0;
    if (!root && !userNamespacesWork())
        QSKIP("user namespaces are not available to this user");
    QString error;
    QTemporaryDir output;
    const QString theme = makeTheme(output.path(), QStringLiteral("No Window"), false, &error);
    QVERIFY2(!theme.isEmpty(), qPrintable(error));
    XvfbDisplay screen;
    QVERIFY2(screen.start(screenSize, &error), qPrintable(error));

    QStringList log;
    PlymouthLiveTest liveTest([&log](const QString &line) { log << line; });
    liveTest.setPrivilege(root ? PlymouthLiveTest::Privilege::Pkexec : PlymouthLiveTest::Privilege::UserNamespace);
    // The server runs, but has no seventh screen.
    const QString display = screen.display() + QStringLiteral(".7");
    liveTest.setDisplay(display, QString());
    liveTest.setDuration(300);
    QSignalSpy splash(&liveTest, &PlymouthLiveTest::splashShown);
    QSignalSpy finished(&liveTest, &PlymouthLiveTest::finished);
    const Result<> started = liveTest.start(theme);
    QVERIFY2(started.succeeded(), qPrintable(started.error()));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), runTimeoutMs);

    const QString message = QStringLiteral("plymouthd could not open its window on the X display %1.").arg(display);
    const Result<> result = finished.first().at(0).value<Result<>>();
    QVERIFY(result.failed());
    QCOMPARE(result.error(), message);
    QCOMPARE(log.last(), QStringLiteral("ERROR: Live test failed: ") + message);
    QVERIFY(splash.isEmpty());
    QCOMPARE(realPlymouthState(), m_realStateBefore);
}

// Runs the current row again in a copy of this test that is "nobody", with folders of its own.
void PlymouthLiveTestRun::runAsNobody()
{
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is not installed");
    // Not below this test's own folders, which only root may enter.
    QTemporaryDir home(QDir(m_systemTemporaryFolder).filePath(QStringLiteral("lumivane-nobody-XXXXXX")));
    QVERIFY(home.isValid());
    QVERIFY(::chown(QFile::encodeName(home.path()).constData(), nobody, nobody) == 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), QString::fromLocal8Bit(m_savedPath));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.remove(QStringLiteral("LUMIVANE_PKEXEC_RECORD"));
    const Result<ProcessOutput> run =
        runProcess(QStringLiteral("setpriv"),
                   {QStringLiteral("--reuid=%1").arg(nobody), QStringLiteral("--regid=%1").arg(nobody),
                    QStringLiteral("--clear-groups"), QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                    QStringLiteral("showsThemeInPlymouth:") + QString::fromUtf8(QTest::currentDataTag())},
                   {10000, 240000}, environment);
    const QString &output = run.value().standardOutput;
    QVERIFY2(run.succeeded(), qPrintable(output + run.value().standardError));
    if (output.contains(QStringLiteral("SKIP   : ")))
        QSKIP(qPrintable(QStringLiteral("as nobody: ") +
                         output.section(QStringLiteral("SKIP   : "), 1).section(QLatin1Char('\n'), 0, 0)));
    QVERIFY2(output.contains(QStringLiteral("PASS   : PlymouthLiveTestRun::showsThemeInPlymouth(")),
             qPrintable(output));
}

void PlymouthLiveTestRun::cleanupTestCase()
{
    if (!m_savedPath.isEmpty())
        qputenv("PATH", m_savedPath);
    if (!m_realStateBefore.isEmpty())
        QCOMPARE(realPlymouthState(), m_realStateBefore);
}

QTEST_GUILESS_MAIN(PlymouthLiveTestRun)
#include "tst_plymouthlivetest.moc"

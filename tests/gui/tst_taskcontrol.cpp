// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"
#include "gui/installedthemesdialog.h"
#include "gui/mainwindow.h"
#include "gui/modaldialogdriver.h"
#include "imaging/imagemagick.h"
#include "messageboxbutton.h"
#include "support/installsandbox.h"
#include "support/testtheme.h"
#include "tasks/themetaskworker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <thread>

namespace {

// Replaces whatever is at path with text as UTF-8 and makes it executable for its owner. The
// execute bit matters: a PATH lookup passes over a file without it, so the programs placed there
// by the tests would not be found. False means that the file could not be opened or its
// permissions could not be set.
bool writeScript(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

// Drives a real MainWindow through its widgets, found by object name, and judges a task by what
// can be seen from outside: message boxes, log lines, files on disk, QThread children of the
// window and the count of live workers. Qt Test runs initTestCase() once, then init() and
// cleanup() around each test and each data row, so every row gets its own window and output
// folder. The tools folder and the PATH set up in initTestCase() are shared, so a test that
// changes either has to put it back.
class TestTaskControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void emptyRequiredFieldsAreNamedInOneMessage_data();
    void emptyRequiredFieldsAreNamedInOneMessage();
    void failedGenerationShowsTheWritersMessage();
    void successfulGenerationShowsResultAndPreview();
    void installTask_data();
    void installTask();
    void twoTasksInARowLeaveNothingBehind();
    void openThemeShowsAThemeFolder_data();
    void openThemeShowsAThemeFolder();
    void installFromThePreviewWindow();
    void testBootIsOneOfTheWindowsTasks();
    void installedThemesChangesRunAsTasks();
    void closingWhileATaskRunsCanKeepIt();
    void closingWhileATaskRunsCanCancelIt();
    void cancelStopsTheTask();
    void destroyingTheWindowMidTaskWaitsForTheThread();

private:
    QStringList logLines() const;
    QMessageBox *waitForMessageBox();
    void fillForm(const QString &themeName);
    void click(const char *buttonName);
    bool formEnabled() const;
    void waitUntilTaskGone();
    QString gatedImageMagick();
    // The file appears only once the substitute pkexec has run. init() deletes it, so in a test
    // its existence means that this very test asked for elevated rights.
    QString pkexecRecord() const { return tools.filePath(QStringLiteral("pkexec-called")); }

    // Lives as long as the test object and holds what the tests share: the bin folder with the
    // substitute pkexec, its call record and the two generated pictures.
    QTemporaryDir tools;
    QString originalPath;
    // Looked up before any test puts a gated script on PATH. Those scripts hand over to this
    // program, so a later lookup could find the script itself and make it call itself without end.
    QString realImageMagick;
    QString background;
    QString animation;
    // Declared before window, so that it is destroyed after it; cleanup() keeps the same order by
    // hand.
    std::unique_ptr<QTemporaryDir> outDir;
    std::unique_ptr<MainWindow> window;
};

void TestTaskControl::initTestCase()
{
    // Sends the writable QStandardPaths locations to test folders, so files that the application
    // keeps there do not mix with those of the user running the tests.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(tools.isValid());
    realImageMagick = findImageMagick();
    QVERIFY2(!realImageMagick.isEmpty(), "ImageMagick is needed for the fixtures and the generation");

    // CI runs as root, where a real pkexec would run the install script on this machine. Outside the install
    // sandbox, "pkexec" is this stand-in, which notes that it was called and runs nothing.
    const QString bin = tools.filePath(QStringLiteral("bin"));
    // The bin folder must exist before writeScript() opens a file in it, as opening a QFile does
    // not create parent folders.
    QVERIFY(QDir().mkpath(bin));
    // The script appends its arguments to the record, one per line, so several calls add up
    // instead of replacing each other. It then exits with 127, which a caller sees as a failed
    // pkexec, so nothing counts as installed.
    QVERIFY(writeScript(QDir(bin).filePath(QStringLiteral("pkexec")), QStringLiteral("#!/bin/bash\n"
                                                                                     "printf '%s\\n' \"$@\" >> '%1'\n"
                                                                                     "exit 127\n")
                                                                          .arg(pkexecRecord())));
    originalPath = qEnvironmentVariable("PATH");
    // Put in front, so that the substitute wins over a pkexec further along. The change applies to
    // the whole process and is inherited by the programs it starts.
    qputenv("PATH", (bin + QLatin1Char(':') + originalPath).toLocal8Bit());
    // Proves that a lookup by name now reaches the substitute. If it does not, initTestCase()
    // fails and Qt Test runs none of the test functions, so no test can come near a real pkexec.
    QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("pkexec")), QDir(bin).filePath(QStringLiteral("pkexec")));

    // Runs ImageMagick with the output path as last argument, where it expects the output file.
    // The path is returned even when the run failed: QVERIFY returns without a value and so cannot
    // be used in a lambda that returns a QString. The two existence checks further down catch the
    // failure instead.
    const auto make = [this](const QString &name, const QStringList &arguments) {
        const QString path = tools.filePath(name);
        const Result<ProcessOutput> made = runProcess(realImageMagick, arguments + QStringList{path});
        if (!made.succeeded())
            qWarning() << "ImageMagick failed:" << made.value().standardError;
        return path;
    };
    background = make(QStringLiteral("night.png"),
                      {QStringLiteral("-size"), QStringLiteral("320x240"), QStringLiteral("gradient:navy-black")});
    // Three plain 32x32 frames, red, lime and blue, shown for 10 hundredths of a second each and
    // looping without end. More than one frame is needed for the file to count as an animation.
    animation = make(QStringLiteral("spinner.gif"),
                     {QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("32x32"),
                      QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:blue"),
                      QStringLiteral("-loop"), QStringLiteral("0")});
    QVERIFY(QFile::exists(background));
    QVERIFY(QFile::exists(animation));
}

void TestTaskControl::init()
{
    outDir = std::make_unique<QTemporaryDir>();
    QVERIFY(outDir->isValid());
    // The record lies in the shared tools folder, so a call made by an earlier test would
    // otherwise be taken for one of this test.
    QFile::remove(pkexecRecord());
    window = std::make_unique<MainWindow>();
    window->show();
    // The tests click with the mouse, check visibility and follow the keyboard focus, all of which
    // need the window to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestTaskControl::cleanup()
{
    // Leave no box or popup behind for the next test, and no thread running under a window about to go.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Message boxes and the preview are QDialogs with windows of their own, so they show up
        // among the top-level widgets. The main window is no QDialog and is left alone here.
        if (qobject_cast<QDialog *>(widget))
            widget->close();
    }
    // A test that stopped at a failed check may leave its task running. QTRY_COMPARE keeps the
    // event loop turning while it waits, which the thread's end and its deferred deletion rely on.
    // The window is null here after the test that destroys it itself.
    if (window)
        QTRY_COMPARE(window->findChildren<QThread *>().size(), 0);
    // The window goes first, so nothing that belongs to it is still using the output folder when
    // that folder is deleted.
    window.reset();
    outDir.reset();
}

// Returns the log without its time stamps, so tests can compare whole lines: "09:41:07  Starting…"
// becomes "Starting…", the stamp being eight characters and two spaces. A line without a stamp is
// kept but gets a prefix, so it matches no expected text and the failure output shows why. Empty
// lines are dropped.
QStringList TestTaskControl::logLines() const
{
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d  "));
    QStringList lines;
    const QString text = window->findChild<QPlainTextEdit *>(QStringLiteral("textLog"))->toPlainText();
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = stamp.match(line);
        lines.append(match.hasMatch() ? line.mid(match.capturedLength()) : QStringLiteral("(no time stamp) ") + line);
    }
    return lines;
}

// The result boxes open without a nested event loop, so the test can read and close them as it likes.
QMessageBox *TestTaskControl::waitForMessageBox()
{
    // Stays null when no box shows within 60 seconds, so callers check the result before they use
    // it. The wait processes events, without which the signals of the worker thread would not
    // reach the window.
    QMessageBox *box = nullptr;
    const auto findBox = [&] {
        // The search goes through all levels of children, so it also finds a box whose parent is
        // the preview window or the installed themes dialog. Boxes that are closed but not yet
        // deleted are skipped by the visibility check. If two were visible, the later one in the
        // list would win, so tests close a box before they wait for the next.
        for (QMessageBox *candidate : window->findChildren<QMessageBox *>()) {
            if (candidate->isVisible())
                box = candidate;
        }
        return box != nullptr;
    };
    return QTest::qWaitFor(findBox, 60000) ? box : nullptr;
}

// Fills in everything a generation needs, with the test's own outDir as output folder. A test that
// wants another folder must set lineOutDir after this call, or its value is overwritten.
void TestTaskControl::fillForm(const QString &themeName)
{
    window->findChild<QLineEdit *>(QStringLiteral("lineThemeName"))->setText(themeName);
    window->findChild<QLineEdit *>(QStringLiteral("lineImagePath"))->setText(background);
    window->findChild<QLineEdit *>(QStringLiteral("lineAnimPath"))->setText(animation);
    window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"))->setText(outDir->path());
}

// Sends a real mouse press and release, which a disabled button ignores just as it does for a
// user. A failed QVERIFY in here marks the test as failed but returns only from this helper; the
// calling test goes on with its next line.
void TestTaskControl::click(const char *buttonName)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(buttonName));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// True only if all four widgets are enabled, so a negative answer says that at least one of them
// is locked, not which. isEnabled() is also false for a widget inside a disabled parent, so
// locking centralwidget locks whatever it contains.
bool TestTaskControl::formEnabled() const
{
    const auto enabled = [this](const char *name) {
        return window->findChild<QWidget *>(QLatin1String(name))->isEnabled();
    };
    return enabled("centralwidget") && enabled("btnGenerate") && enabled("btnInstall") && enabled("lineThemeName");
}

// Waits for two separate things: no QThread object left under the window, and no worker object
// left anywhere in the process. The second would still catch a worker that outlived its thread.
// Both waits turn the event loop, which deferred deletions need in order to happen.
void TestTaskControl::waitUntilTaskGone()
{
    QTRY_COMPARE(window->findChildren<QThread *>().size(), 0);
    QTRY_COMPARE(ThemeTaskWorker::liveCount(), 0);
}

// The focused column holds the object name of the field that should have the keyboard once the box
// is closed. With both fields empty that is the theme name, the first one in the message.
void TestTaskControl::emptyRequiredFieldsAreNamedInOneMessage_data()
{
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<QString>("outputFolder");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::addRow("both empty") << QString() << QString()
                                << QStringLiteral("Please fill in: Theme Name, Output Directory.")
                                << QStringLiteral("lineThemeName");
    // Two spaces count as an empty name. The folder only has to be filled in: no task starts in
    // this test, so nothing is written to it.
    QTest::addRow("name blank") << QStringLiteral("  ") << QStringLiteral("/tmp")
                                << QStringLiteral("Please fill in: Theme Name.") << QStringLiteral("lineThemeName");
    QTest::addRow("no output folder") << QStringLiteral("Dawn") << QString()
                                      << QStringLiteral("Please fill in: Output Directory.")
                                      << QStringLiteral("lineOutDir");
}

void TestTaskControl::emptyRequiredFieldsAreNamedInOneMessage()
{
    QFETCH(QString, themeName);
    QFETCH(QString, outputFolder);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    // Empties the picture fields as well. The expected messages do not name them, so this also
    // checks that a missing picture is not reported as a required field.
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        field->clear();
    window->findChild<QLineEdit *>(QStringLiteral("lineThemeName"))->setText(themeName);
    window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"))->setText(outputFolder);

    // Both buttons must give the same answer. The second round runs in the same window, so it also
    // shows that the first refusal left the form usable and the log empty.
    for (const char *button : {"btnGenerate", "btnInstall"}) {
        click(button);
        // Nothing is started: one box names every empty field, and the first one takes the keyboard after it.
        QMessageBox *box = waitForMessageBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Missing Information"));
        QCOMPARE(box->text(), message);
        QVERIFY(formEnabled());
        QCOMPARE(window->findChildren<QThread *>().size(), 0);
        // Focus moves to the box only after it has become the active window, hence the retry. The
        // Return key that follows is meant for this button.
        QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));
        QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Return);
        QTRY_VERIFY(!box->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(focused));
        QCOMPARE(logLines(), QStringList());
    }
}

// Follows a generation that fails in the worker, after it has started, unlike the empty fields
// that are refused before a thread exists.
void TestTaskControl::failedGenerationShowsTheWritersMessage()
{
    // An output "folder" that is a file: the writer cannot make the theme folder in it.
    const QString notAFolder = outDir->filePath(QStringLiteral("plain-file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    fillForm(QStringLiteral("Dusk"));
    // Has to follow fillForm(), which has just set the field to outDir. For the name "Dusk" the
    // writer then tries to create plain-file/dusk, which cannot exist below a regular file.
    window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"))->setText(notAFolder);

    click("btnGenerate");
    // Checked directly after the click with no wait, so the form must be locked by the click
    // itself. A lock that came later would leave time for a second click.
    QVERIFY(!formEnabled());

    QMessageBox *box = waitForMessageBox();
    QVERIFY(box);
    const QString message = QStringLiteral("Could not create theme directory: ") + notAFolder + QStringLiteral("/dusk");
    QCOMPARE(box->windowTitle(), QStringLiteral("Failure"));
    QCOMPARE(box->icon(), QMessageBox::Critical);
    QCOMPARE(box->text(), message);
    QCOMPARE(box->standardButtons(), QMessageBox::Ok);
    // The form is usable again while the box is still open: the box reports a finished task and
    // does not hold up the window.
    QVERIFY(formEnabled());
    // The result box has the keyboard: Return closes it.
    QTRY_COMPARE(QApplication::focusWidget(), box->button(QMessageBox::Ok));

    // One line per event, in the order things happened: the error once, after the run has started.
    QCOMPARE(logLines(), (QStringList{QStringLiteral("Queued: generate…"), QStringLiteral("Starting…"),
                                      QStringLiteral("Generating theme files…"), QStringLiteral("ERROR: ") + message,
                                      QStringLiteral("Task failed.")}));

    QTest::keyClick(box->button(QMessageBox::Ok), Qt::Key_Return);
    QTRY_VERIFY(!box->isVisible());
    waitUntilTaskGone();
}

void TestTaskControl::successfulGenerationShowsResultAndPreview()
{
    fillForm(QStringLiteral("Night Sky"));
    click("btnGenerate");
    QVERIFY(!formEnabled());

    QMessageBox *box = waitForMessageBox();
    QVERIFY(box);
    // The folder name is derived from the theme name: "Night Sky" is expected as night-sky, in
    // lower case with a hyphen for the space.
    const QString themeFolder = QDir(outDir->path()).filePath(QStringLiteral("night-sky"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Success"));
    QCOMPARE(box->icon(), QMessageBox::Information);
    QCOMPARE(box->text(), QStringLiteral("Files generated successfully!\n\n") + themeFolder);
    QVERIFY(formEnabled());

    // The box is posted after the closing lines, so they are in the log by the time it is up.
    const QStringList lines = logLines();
    QCOMPARE(lines.first(), QStringLiteral("Queued: generate…"));
    // The last two lines are compared as a pair, so their order counts and nothing may follow
    // them.
    QCOMPARE(lines.mid(lines.size() - 2),
             (QStringList{QStringLiteral("Task finished."), QStringLiteral("Result: ") + themeFolder}));
    // These lines may stand anywhere and have others between them. fromUtf8() is needed for the
    // ellipsis, which takes several bytes in the source literal. The literal also serves as the
    // failure message, naming the line that was not found.
    for (const char *line : {"Starting…", "Generating theme files…", "Preview image created.", "All done."})
        QVERIFY2(lines.contains(QString::fromUtf8(line)), line);
    QVERIFY(!lines.contains(QStringLiteral("Installing theme with elevated privileges…")));
    QVERIFY(QFile::exists(QDir(themeFolder).filePath(QStringLiteral("preview.png"))));

    QDialog *popup = nullptr;
    // The lambda runs again at each retry, as the preview may open a little later than the box. A
    // QMessageBox is a QDialog too, so it has to be ruled out by type or the result box would be
    // taken for the preview.
    QTRY_VERIFY([&] {
        for (QDialog *dialog : window->findChildren<QDialog *>()) {
            if (!qobject_cast<QMessageBox *>(dialog) && dialog->isVisible())
                popup = dialog;
        }
        return popup != nullptr;
    }());
    // Titled with the theme, and not modal: the main window stays usable beside it.
    QCOMPARE(popup->windowTitle(), QStringLiteral("Theme Preview — Night Sky"));
    QVERIFY(!popup->isModal());

    box->button(QMessageBox::Ok)->click();
    popup->close();
    waitUntilTaskGone();
    // Generating alone must not ask for elevated rights.
    QVERIFY(!QFile::exists(pkexecRecord()));
}

// An empty title means that no box is expected. A "%1" in a text stands for the theme folder,
// whose path is known only once the test has created its sandbox. The installed column says
// whether the theme files should end up in the sandbox's system folder, which is a separate matter
// from success.
void TestTaskControl::installTask_data()
{
    QTest::addColumn<int>("pkexecExit");
    QTest::addColumn<int>("initramfsExit");
    QTest::addColumn<bool>("withGrub");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("installed");
    // A negative value leaves the sandbox's pkexec to run the install script; zero or more makes
    // it exit with that number instead.
    const int runsTheScript = -1;
    // The icon column is an int, and Qt Test insists that the streamed value has exactly the
    // column's type, so the enumerators are converted here.
    const int information = QMessageBox::Information, warning = QMessageBox::Warning, critical = QMessageBox::Critical;
    QTest::addRow("installed")
        << runsTheScript << 0 << true << QStringLiteral("Success") << information
        << QStringLiteral("Installation complete! The new boot splash shows from the next start of the computer.\n\n%1")
        << QStringLiteral("Task finished.") << true;
    // No boot loader configuration to put "splash" on: installed, and the box says what is still to do.
    QTest::addRow("installed with a step still to do")
        << runsTheScript << 0 << false << QStringLiteral("Installation Not Finished") << warning
        << QStringLiteral("The theme is installed, but the splash may not show at the next boot until this is done:\n"
                          "\u2022 no GRUB or systemd-boot configuration was found, so the kernel command line may lack "
                          "'splash': add splash to it in your boot loader's settings\n\n%1")
        << QStringLiteral("Task finished.") << true;
    // The theme files are in place although the task fails: they are copied before the initramfs
    // is rebuilt. The 3 given to the update-initramfs tool comes back as the script's own exit
    // code and appears in the message.
    QTest::addRow("initramfs rebuild fails")
        << runsTheScript << 3 << true << QStringLiteral("Failure") << critical
        << QStringLiteral("Installer script exited with code 3.") << QStringLiteral("Task failed.") << true;
    // The user's own choice: said in the log, with no box to answer.
    QTest::addRow("password prompt dismissed")
        << 126 << 0 << true << QString() << information << QString() << QStringLiteral("Task cancelled.") << false;
}

// Takes one installation from the form to its result and compares box, log and copied files with
// the row. The sandbox lives in an inner block, so the last check on the real system runs after
// the sandbox has been taken down again.
void TestTaskControl::installTask()
{
    QFETCH(int, pkexecExit);
    QFETCH(int, initramfsExit);
    QFETCH(bool, withGrub);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QFETCH(QString, lastLine);
    QFETCH(bool, installed);

    // Taken before the sandbox exists and compared after it is gone, so a change to the real
    // system made by its setup, the installation or its removal shows up.
    const QStringList systemBefore = InstallSandbox::systemFingerprint();
    {
        // The real install script, run by real bash as root, against private copies of the system folders.
        InstallSandbox sandbox;
        QString error;
        QVERIFY2(sandbox.create(&error), qPrintable(error));
        QVERIFY(sandbox.addTool(QStringLiteral("update-initramfs"), initramfsExit));
        QVERIFY(sandbox.addTool(QStringLiteral("update-grub")));
        if (withGrub)
            QVERIFY(sandbox.writePrivateFile(QStringLiteral("/etc/default/grub"), "GRUB_CMDLINE_LINUX_DEFAULT=\"\"\n"));
        if (pkexecExit >= 0)
            sandbox.setPkexecExitCode(pkexecExit);

        // The theme folder must be readable inside the sandbox, whose /tmp is private.
        const QString outputFolder = sandbox.workPath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(outputFolder));
        fillForm(QStringLiteral("Aurora"));
        // Replaces the outDir path that fillForm() has just entered, which lies outside the
        // sandbox's work folder.
        window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"))->setText(outputFolder);
        click("btnInstall");
        QVERIFY(!formEnabled());

        const QString themeFolder = QDir(outputFolder).filePath(QStringLiteral("aurora"));
        QMessageBox *box = nullptr;
        // With no box to wait for, the unlocked form is the sign that the task is over. The extra
        // 200 ms give a box that should not come the time to appear, or the check for none would
        // pass too early.
        if (title.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(formEnabled(), 60000);
            QTest::qWait(200);
            QVERIFY(window->findChildren<QMessageBox *>().isEmpty());
        } else {
            box = waitForMessageBox();
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), title);
            QCOMPARE(int(box->icon()), icon);
            // arg() is used only where there is a "%1", since QString warns about an argument
            // without a place marker. The failure text has none.
            QCOMPARE(box->text(), text.contains(QLatin1String("%1")) ? text.arg(themeFolder) : text);
            QVERIFY(formEnabled());
            // A splash that may not show is what the bundled help explains: the box leads there.
            QCOMPARE(box->button(QMessageBox::Help) != nullptr, title == QLatin1String("Installation Not Finished"));
        }

        const QStringList lines = logLines();
        QCOMPARE(lines.first(), QStringLiteral("Queued: generate + install…"));
        // The installation runs as the window's next step, once the checks before it had nothing to ask.
        QVERIFY(lines.contains(QStringLiteral("Queued: install %1…").arg(themeFolder)));
        // The generation does not claim that everything is done with the installation still to come.
        QVERIFY(!lines.mid(0, lines.indexOf(QStringLiteral("Queued: install %1…").arg(themeFolder)))
                     .contains(QStringLiteral("All done.")));
        // Both sides are truth values, so this checks two things at once: the line is there in the
        // success row and absent in the others, including the one that installs with a step still
        // to do.
        QCOMPARE(lines.contains(QStringLiteral("[install] Install finished successfully.")), title == "Success");
        QCOMPARE(lines.last(), lastLine.contains(QLatin1String("%1")) ? lastLine.arg(themeFolder) : lastLine);
        // Likewise, an error line belongs to the failure row alone. The dismissed prompt and the
        // unfinished installation must not log one.
        QCOMPARE(lines.filter(QStringLiteral("ERROR: ")).isEmpty(), title != "Failure");

        // Copied, frames included, once the password was given; the preview picture never goes to boot.
        const QString target = QStringLiteral("/usr/share/plymouth/themes/aurora/");
        // Each file must be there exactly when the row says installed. An empty result stands for
        // a file that was not copied, so after a dismissed prompt all three have to read as empty.
        for (const char *file : {"aurora.plymouth", "aurora.script", "frames/frame_0000.png"}) {
            QCOMPARE(!sandbox.readPrivateFile(target + QLatin1String(file)).isEmpty(), installed);
        }
        QVERIFY(sandbox.readPrivateFile(target + QStringLiteral("preview.png")).isEmpty());
        QCOMPARE(sandbox.toolsCalled().contains(QStringLiteral("update-initramfs")), installed);
        if (box)
            box->button(QMessageBox::Ok)->click();
        // Closes what is still open beside the result box, such as the preview that the generation
        // brings up.
        for (QDialog *dialog : window->findChildren<QDialog *>())
            dialog->close();
        // Stays inside the block: the task has to be gone before the sandbox whose files and tools
        // it uses is destroyed.
        waitUntilTaskGone();
    }
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

// Runs a failing generation and then a failing installation in one window. The output path is a
// file, so both end quickly and neither gets as far as pkexec.
void TestTaskControl::twoTasksInARowLeaveNothingBehind()
{
    const QString notAFolder = outDir->filePath(QStringLiteral("plain-file"));
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    fillForm(QStringLiteral("Twice"));
    window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"))->setText(notAFolder);
    // QPointer turns null when its object is deleted, so these show afterwards that both threads
    // are gone. Plain pointers would dangle and tell nothing.
    QList<QPointer<QThread>> threads;
    for (const char *button : {"btnGenerate", "btnInstall"}) {
        click(button);
        // One thread and one worker right after the click. In the second round a leftover from the
        // first task would make it two.
        QCOMPARE(window->findChildren<QThread *>().size(), 1);
        threads.append(window->findChild<QThread *>());
        QCOMPARE(ThemeTaskWorker::liveCount(), 1);
        QMessageBox *box = waitForMessageBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Failure"));
        box->button(QMessageBox::Ok)->click();
        waitUntilTaskGone();
    }
    QVERIFY(!threads.at(0));
    QVERIFY(!threads.at(1));
    QCOMPARE(logLines().count(QStringLiteral("Task failed.")), 2);
    // An installation that fails to generate never asks for the password.
    QVERIFY(!QFile::exists(pkexecRecord()));
}

void TestTaskControl::openThemeShowsAThemeFolder_data()
{
    QTest::addColumn<bool>("isTheme");
    QTest::addRow("a generated theme") << true;
    QTest::addRow("a folder without descriptor") << false;
}

// The theme row first generates a theme and closes its preview, then opens the folder through the
// menu. The other row uses the empty folder plain, which has no descriptor.
void TestTaskControl::openThemeShowsAThemeFolder()
{
    QFETCH(bool, isTheme);
    QString folder = outDir->filePath(QStringLiteral("plain"));
    QVERIFY(QDir().mkpath(folder));
    if (isTheme) {
        // Made by the window itself, then looked at again later without generating.
        fillForm(QStringLiteral("Night Sky"));
        click("btnGenerate");
        QMessageBox *result = waitForMessageBox();
        QVERIFY(result);
        result->button(QMessageBox::Ok)->click();
        for (QDialog *dialog : window->findChildren<QDialog *>())
            dialog->close();
        waitUntilTaskGone();
        folder = QDir(outDir->path()).filePath(QStringLiteral("night-sky"));
    }
    // Noted before the folder is opened and compared later, to show that opening does not write
    // the preview again. The folder without a theme has no such file, and its branch does not use
    // the value.
    const QDateTime written = QFileInfo(QDir(folder).filePath(QStringLiteral("preview.png"))).lastModified();

    // Set up before the action is triggered, because handled() is checked straight after
    // trigger(): the file dialog has to be answered while trigger() is still running. The field
    // fileNameEdit belongs to Qt's own file dialog; a native one has no such child.
    ModalDialogDriver<QFileDialog> driver([&folder](QFileDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open Theme Folder"));
        // The dialog is given the parent folder and the name is typed separately: for a theme in
        // outDir that is outDir as directory and "night-sky" as name.
        dialog->setDirectory(QFileInfo(folder).absolutePath());
        // Typed as a user types it: the name field has the keyboard once the dialog is active, and selectFile()
        // leaves a focused field as it is, so the dialog would answer with the folder above.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QFileInfo(folder).fileName());
        // accept() is protected in QFileDialog but public in QDialog, so the cast makes the call
        // possible. The function is virtual, so the file dialog's own version still runs, with its
        // handling of the typed name.
        static_cast<QDialog *>(dialog)->accept();
    });
    window->findChild<QAction *>(QStringLiteral("actionOpenTheme"))->trigger();
    QVERIFY(driver.handled());

    if (isTheme) {
        QDialog *popup = nullptr;
        // The search is repeated at each retry, as the assignment is part of the condition.
        // Visibility is asked for too, since finding the object does not mean that it is on
        // screen.
        QTRY_VERIFY((popup = window->findChild<QDialog *>(QStringLiteral("themePreview"))) && popup->isVisible());
        QCOMPARE(popup->windowTitle(), QStringLiteral("Theme Preview — Night Sky"));
        QVERIFY(popup->findChild<QPushButton *>(QStringLiteral("btnPlay"))->isEnabled());
        QVERIFY(popup->findChild<QPushButton *>(QStringLiteral("btnInstallTheme"))->isEnabled());
        // Nothing was generated again.
        QCOMPARE(QFileInfo(QDir(folder).filePath(QStringLiteral("preview.png"))).lastModified(), written);
        // Opening a theme only reads it and leaves no task thread behind.
        QCOMPARE(window->findChildren<QThread *>().size(), 0);
        popup->close();
    } else {
        QMessageBox *box = waitForMessageBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Not a Theme Folder"));
        QVERIFY2(box->text().contains(QLatin1String("no .plymouth descriptor")), qPrintable(box->text()));
        QVERIFY(!window->findChild<QDialog *>(QStringLiteral("themePreview")));
        box->close();
    }
}

// Test Boot runs through the window's one runner: while its password prompt waits, the form is busy and an
// installation asked for from the preview window is refused instead of prompting beside it; closing the preview
// window stops the boot, and the window is ready again.
void TestTaskControl::testBootIsOneOfTheWindowsTasks()
{
    fillForm(QStringLiteral("Aurora"));
    click("btnGenerate");
    QMessageBox *generated = waitForMessageBox();
    QVERIFY(generated);
    generated->button(QMessageBox::Ok)->click();
    waitUntilTaskGone();
    // A QPointer, because the preview is closed later in the test and may be deleted from then on.
    QPointer<QDialog> popup = window->findChild<QDialog *>(QStringLiteral("themePreview"));
    QVERIFY(popup);
    auto *testBoot = popup->findChild<QPushButton *>(QStringLiteral("btnTestBoot"));
    if (!testBoot)
        QSKIP("This machine cannot run Test Boot (QEMU, its window or a readable kernel is missing)");

    // A password prompt that waits until it is stopped.
    const QString pkexec = tools.filePath(QStringLiteral("bin/pkexec"));
    const QString asking = tools.filePath(QStringLiteral("asking"));
    QFile::remove(pkexec);
    // The order inside the script matters. It writes the record first and creates the asking file
    // second, so once that file is seen the record is complete. exec replaces the shell with
    // sleep, so stopping the process ends the wait itself and leaves no child behind.
    QVERIFY(writeScript(
        pkexec,
        QStringLiteral("#!/bin/bash\necho pkexec >> '%1'\n: > '%2'\nexec sleep 60\n").arg(pkexecRecord(), asking)));
    // The bin folder is shared, so the usual pkexec that records its arguments and exits with 127
    // has to come back for the other tests. The guard also runs when a check fails and the test
    // returns early.
    const auto restorePkexec = qScopeGuard([&] {
        QFile::remove(pkexec);
        QVERIFY(writeScript(
            pkexec, QStringLiteral("#!/bin/bash\nprintf '%s\\n' \"$@\" >> '%1'\nexit 127\n").arg(pkexecRecord())));
    });

    // The log already holds the generation's lines. Counting them now lets the test look later at
    // those of Test Boot alone.
    const int linesBefore = logLines().size();
    testBoot->click();
    QVERIFY(!formEnabled());
    QVERIFY(!testBoot->isEnabled());
    // From here on the prompt is known to be open, so the installation request below really meets
    // a running task.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(asking), 60000);

    auto *install = popup->findChild<QPushButton *>(QStringLiteral("btnInstallTheme"));
    QVERIFY(install);
    install->click();
    QMessageBox *refused = waitForMessageBox();
    QVERIFY(refused);
    QCOMPARE(refused->windowTitle(), QStringLiteral("Task Running"));
    refused->button(QMessageBox::Ok)->click();
    QFile record(pkexecRecord());
    QVERIFY(record.open(QIODevice::ReadOnly));
    // Only Test Boot's prompt.
    QCOMPARE(record.readAll(), QByteArray("pkexec\n"));

    // Closing the preview is the only thing that ends the boot here. The wait of 20 seconds is
    // well below the 60 that the prompt would sleep, so the form cannot become free just because
    // the sleep ran out.
    popup->close();
    QTRY_VERIFY_WITH_TIMEOUT(formEnabled(), 20000);
    waitUntilTaskGone();
    const QStringList lines = logLines().mid(linesBefore);
    QCOMPARE(lines.first(), QStringLiteral("Queued: Test Boot…"));
    QCOMPARE(lines.last(), QStringLiteral("Task cancelled."));
}

// Generates in the sandbox without installing, then installs that same theme from the preview's
// button. The log slice after the second click shows that only the installation ran.
void TestTaskControl::installFromThePreviewWindow()
{
    const QStringList systemBefore = InstallSandbox::systemFingerprint();
    {
        InstallSandbox sandbox;
        QString error;
        QVERIFY2(sandbox.create(&error), qPrintable(error));
        QVERIFY(sandbox.addTool(QStringLiteral("update-initramfs")));
        QVERIFY(sandbox.addTool(QStringLiteral("update-grub")));
        QVERIFY(sandbox.writePrivateFile(QStringLiteral("/etc/default/grub"), "GRUB_CMDLINE_LINUX_DEFAULT=\"\"\n"));
        const QString outputFolder = sandbox.workPath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(outputFolder));
        fillForm(QStringLiteral("Aurora"));
        window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"))->setText(outputFolder);
        click("btnGenerate");
        QMessageBox *generated = waitForMessageBox();
        QVERIFY(generated);
        QCOMPARE(generated->windowTitle(), QStringLiteral("Success"));
        generated->button(QMessageBox::Ok)->click();
        // The first box must be off the screen before the next wait, or waitForMessageBox() could
        // return it as the result of the installation.
        QTRY_VERIFY(!generated->isVisible());
        waitUntilTaskGone();
        // So far nothing has been installed, so a tool call found further down can only come from
        // the preview's button.
        QVERIFY(sandbox.toolsCalled().isEmpty());

        // The theme just looked at goes in as it is: no second generation, one pkexec run.
        QDialog *popup = window->findChild<QDialog *>(QStringLiteral("themePreview"));
        QVERIFY(popup);
        QPushButton *install = popup->findChild<QPushButton *>(QStringLiteral("btnInstallTheme"));
        QVERIFY(install && install->isEnabled());
        const int linesBefore = logLines().size();
        popup->activateWindow();
        // Makes the preview the active window, as it is when a user clicks in it, before the test
        // checks which window the result box belongs to.
        QVERIFY(QTest::qWaitForWindowActive(popup));
        install->click();
        QVERIFY(!formEnabled());
        QMessageBox *box = waitForMessageBox();
        QVERIFY(box);
        // Over the window that asked, not the main window behind it.
        QCOMPARE(box->parentWidget(), popup);
        const QString themeFolder = QDir(outputFolder).filePath(QStringLiteral("aurora"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Success"));
        QCOMPARE(box->text(), QStringLiteral("Installation complete! The new boot splash shows from the next start of "
                                             "the computer.\n\n") +
                                  themeFolder);
        QVERIFY(formEnabled());
        const QStringList lines = logLines().mid(linesBefore);
        // The slice starts with the installation itself. A "generate + install" line here would
        // mean that the preview's button took the long way round.
        QCOMPARE(lines.first(), QStringLiteral("Queued: install %1…").arg(themeFolder));
        QVERIFY(!lines.contains(QStringLiteral("Generating theme files…")));
        QVERIFY(lines.contains(QStringLiteral("[install] Install finished successfully.")));
        QCOMPARE(lines.last(), QStringLiteral("Task finished."));
        QVERIFY(
            !sandbox.readPrivateFile(QStringLiteral("/usr/share/plymouth/themes/aurora/aurora.plymouth")).isEmpty());
        QVERIFY(sandbox.toolsCalled().contains(QStringLiteral("update-initramfs")));
        box->button(QMessageBox::Ok)->click();
        for (QDialog *dialog : window->findChildren<QDialog *>())
            dialog->close();
        QTRY_COMPARE(window->findChildren<QThread *>().size(), 0);
    }
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

// Changes the default theme inside the sandbox through the dialog's signal and reads the result
// back from the private configuration file.
void TestTaskControl::installedThemesChangesRunAsTasks()
{
    if (InstallSandbox::systemTool(QStringLiteral("plymouth-set-default-theme")).isEmpty())
        QSKIP("plymouth-set-default-theme is not installed (Debian package plymouth)");
    const QStringList systemBefore = InstallSandbox::systemFingerprint();
    {
        InstallSandbox sandbox;
        QString error;
        QVERIFY2(sandbox.create(&error), qPrintable(error));
        QVERIFY(sandbox.addTool(QStringLiteral("update-initramfs")));
        QVERIFY(writeTestTheme(sandbox.privatePath(QStringLiteral("/usr/share/plymouth/themes/aurora")),
                               QStringLiteral("aurora")));
        // Starts with another theme as default, so the change to aurora can be seen in the file. A
        // configuration that already named aurora would pass without anything being done.
        QVERIFY(sandbox.writePrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf"), "[Daemon]\nTheme=text\n"));

        window->findChild<QAction *>(QStringLiteral("actionInstalledThemes"))->trigger();
        auto *dialog = window->findChild<InstalledThemesDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        // The dialog stands for the machine's own list; the request is what its Make Default sends.
        InstalledTheme aurora;
        aurora.id = QStringLiteral("aurora");
        aurora.name = QStringLiteral("Aurora Borealis");
        aurora.folder = QStringLiteral("/usr/share/plymouth/themes/aurora");
        // Signals are public in Qt, so the test can emit this one from outside and pass a theme
        // that the dialog need not have in its list.
        Q_EMIT dialog->makeDefaultRequested(aurora);
        QVERIFY(!formEnabled());
        // The dialog is a separate window outside the form, so it has to lock its own button while
        // the task runs.
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("btnMakeDefault"))->isEnabled());
        QMessageBox *box = waitForMessageBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Success"));
        QCOMPARE(box->parentWidget(), dialog);
        // Named as the user typed it, not by its folder.
        QCOMPARE(box->text(), QStringLiteral("Aurora Borealis is now the boot splash. It shows from the next start of "
                                             "the computer."));
        QVERIFY(formEnabled());
        // Compared byte by byte: only the value after Theme= may differ from what was written
        // above, and the section header stays.
        QCOMPARE(sandbox.readPrivateFile(QStringLiteral("/etc/plymouth/plymouthd.conf")),
                 QByteArray("[Daemon]\nTheme=aurora\n"));
        const QStringList lines = logLines();
        QCOMPARE(lines.first(), QStringLiteral("Queued: make Aurora Borealis the default boot splash…"));
        QVERIFY2(lines.contains(QStringLiteral("Making Aurora Borealis the default boot splash…")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.last(), QStringLiteral("Task finished."));
        box->button(QMessageBox::Ok)->click();
        dialog->close();
        QTRY_COMPARE(window->findChildren<QThread *>().size(), 0);
    }
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

// An ImageMagick that holds its conversions until the test opens the gate, so the task is known to be running.
QString TestTaskControl::gatedImageMagick()
{
    // Kept in outDir, so it goes away with the test. The script creates the file entered when a
    // conversion arrives, then looks every 50 ms for the file gate and finally runs the real
    // program with the same arguments. Once gate exists, later conversions pass straight through.
    // An empty return value means that the setup failed.
    const QString bin = outDir->filePath(QStringLiteral("slow-bin"));
    if (!QDir().mkpath(bin))
        return QString();
    // The quick look at ImageMagick's policy goes through; the first conversion is held.
    const QString script = QStringLiteral("#!/bin/bash\n"
                                          "[ \"$1\" = -list ] && exec '%2' \"$@\"\n"
                                          "touch '%1/entered'\n"
                                          "while [ ! -e '%1/gate' ]; do sleep 0.05; done\n"
                                          "exec '%2' \"$@\"\n")
                               .arg(outDir->path(), realImageMagick);
    // Both names, so that this one is found whichever ImageMagick program the lookup prefers.
    for (const char *name : {"magick", "convert"}) {
        if (!writeScript(QDir(bin).filePath(QLatin1String(name)), script))
            return QString();
    }
    // Put in front of the current PATH, so the substitute pkexec stays reachable behind it.
    // Callers save PATH before and restore it after, as this folder is deleted with outDir.
    qputenv("PATH", (bin + QLatin1Char(':') + qEnvironmentVariable("PATH")).toLocal8Bit());
    return bin;
}

void TestTaskControl::closingWhileATaskRunsCanKeepIt()
{
    const QString savedPath = qEnvironmentVariable("PATH");
    // Created before PATH is changed, so a failing check further down restores it too. It refers
    // to savedPath, which is declared earlier and therefore still exists when the guard runs.
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", savedPath.toLocal8Bit()); });
    QVERIFY(!gatedImageMagick().isEmpty());
    fillForm(QStringLiteral("Slow Dawn"));

    click("btnGenerate");
    // The file entered proves that a conversion has been reached and is being held. The task
    // cannot finish from here until gate is created, so the checks below do not race with its end.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(outDir->filePath(QStringLiteral("entered"))), 30000);
    QPointer<QThread> thread = window->findChild<QThread *>();
    QVERIFY(thread && thread->isRunning());

    // close() returns false when the window refuses the close event. The question box is already
    // closed by the time the test opens the gate.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QMessageBox *question = waitForMessageBox();
    QVERIFY(question);
    QVERIFY2(question->text().contains(QLatin1String("still running")), qPrintable(question->text()));
    // Keeping it is the default, so a stray Return does not throw the work away.
    QCOMPARE(question->defaultButton()->text(), QStringLiteral("&Keep Running"));
    QTest::keyClick(question->defaultButton(), Qt::Key_Return);
    QTRY_VERIFY(!question->isVisible());

    // The form stays locked: a second task cannot be started meanwhile.
    QVERIFY(!formEnabled());
    // The button is disabled, so the click must have no effect: still one thread, and no queued
    // line for an installation.
    click("btnInstall");
    QCOMPARE(window->findChildren<QThread *>().size(), 1);
    QVERIFY(!logLines().contains(QStringLiteral("Queued: generate + install…")));
    QVERIFY(thread && thread->isRunning());

    // An empty file is enough, as the script only checks that it exists.
    QFile gate(outDir->filePath(QStringLiteral("gate")));
    QVERIFY(gate.open(QIODevice::WriteOnly));
    gate.close();

    QMessageBox *result = waitForMessageBox();
    QVERIFY(result);
    QCOMPARE(result->windowTitle(), QStringLiteral("Success"));
    result->button(QMessageBox::Ok)->click();
    for (QDialog *dialog : window->findChildren<QDialog *>())
        dialog->close();
    waitUntilTaskGone();

    // The counterpart of the refusal above: with no task running the window closes at once and
    // asks nothing.
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
}

void TestTaskControl::closingWhileATaskRunsCanCancelIt()
{
    const QString savedPath = qEnvironmentVariable("PATH");
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", savedPath.toLocal8Bit()); });
    QVERIFY(!gatedImageMagick().isEmpty());
    fillForm(QStringLiteral("Cut Short"));

    click("btnGenerate");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(outDir->filePath(QStringLiteral("entered"))), 30000);
    // Held as a QPointer so that it can show after the close that the thread object has been
    // deleted.
    QPointer<QThread> thread = window->findChild<QThread *>();
    QVERIFY(!window->close());
    QMessageBox *question = waitForMessageBox();
    QVERIFY(question);
    QAbstractButton *stop = buttonNamed(question, QStringLiteral("Cancel Task and &Close"));
    QVERIFY(stop);
    stop->click();

    // The gate never opens: only the cancellation can end the held ImageMagick, and then the window goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 30000);
    // Checked without a retry: the window may only disappear once its thread has been deleted.
    QVERIFY(!thread);
    QTRY_COMPARE(ThemeTaskWorker::liveCount(), 0);
    // The window is hidden but still exists, as the test owns it, so its log can be read after the
    // close.
    const QStringList lines = logLines();
    QVERIFY2(lines.contains(QStringLiteral("Cancelling the task…")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(!lines.contains(QStringLiteral("Task failed.")));
    for (QMessageBox *box : window->findChildren<QMessageBox *>())
        QVERIFY2(!box->isVisible(), qPrintable(box->windowTitle()));
}

// Cancels with the window's own button, after which the window stays open and is ready for another
// task. The test before this one cancels by closing.
void TestTaskControl::cancelStopsTheTask()
{
    const QString savedPath = qEnvironmentVariable("PATH");
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", savedPath.toLocal8Bit()); });
    QVERIFY(!gatedImageMagick().isEmpty());
    fillForm(QStringLiteral("Never Mind"));
    auto *cancel = window->findChild<QPushButton *>(QStringLiteral("btnCancel"));
    auto *progress = window->findChild<QWidget *>(QStringLiteral("progressTask"));
    QVERIFY(cancel && progress);
    QVERIFY(!cancel->isVisible());
    QVERIFY(!progress->isVisible());

    click("btnGenerate");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(outDir->filePath(QStringLiteral("entered"))), 30000);
    // Outside the disabled form, so it can be pressed while everything else is locked.
    QVERIFY(cancel->isVisible() && cancel->isEnabled());
    QVERIFY(progress->isVisible());
    QVERIFY(!formEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);

    // The user asked for it and nothing went wrong: the log says so, no box needs an answer, no line is an error.
    QTRY_VERIFY_WITH_TIMEOUT(formEnabled(), 30000);
    // Leaves time for an unwanted box to show up before the test claims that there is none.
    QTest::qWait(200);
    QVERIFY(window->findChildren<QMessageBox *>().isEmpty());
    QVERIFY(!cancel->isVisible());
    QVERIFY(!progress->isVisible());
    const QStringList lines = logLines();
    QVERIFY(lines.contains(QStringLiteral("Cancelling the task…")));
    // The log must end with the cancellation, and the checks below rule out that the same run is
    // also logged as failed, finished or in error.
    QCOMPARE(lines.last(), QStringLiteral("Task cancelled."));
    QVERIFY(!lines.contains(QStringLiteral("Task failed.")));
    QVERIFY(!lines.contains(QStringLiteral("All done.")));
    QVERIFY2(lines.filter(QStringLiteral("ERROR")).isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    waitUntilTaskGone();
}

void TestTaskControl::destroyingTheWindowMidTaskWaitsForTheThread()
{
    const QString savedPath = qEnvironmentVariable("PATH");
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", savedPath.toLocal8Bit()); });
    QVERIFY(!gatedImageMagick().isEmpty());
    fillForm(QStringLiteral("Sudden Quit"));

    click("btnGenerate");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(outDir->filePath(QStringLiteral("entered"))), 30000);
    QPointer<QThread> thread = window->findChild<QThread *>();
    QVERIFY(thread && thread->isRunning());

    // The window goes away while its task is held; the gate opens from elsewhere so the task can end. Destroying
    // a running QThread would abort the test process.
    const QString gatePath = outDir->filePath(QStringLiteral("gate"));
    // Needs a thread of its own, because the main thread is busy inside window.reset() and cannot
    // open the gate. The path is copied into the lambda, so the thread touches no member of the
    // test. The 100 ms give the destruction time to begin while the conversion is still held.
    std::thread opener([gatePath] {
        QThread::msleep(100);
        QFile(gatePath).open(QIODevice::WriteOnly);
    });
    window.reset();
    // A std::thread that is destroyed without being joined ends the program, so the join comes
    // before the checks, which may return early.
    opener.join();

    // No retry here: the thread must be gone by the time the destructor has returned.
    QVERIFY(!thread);
    QTRY_COMPARE(ThemeTaskWorker::liveCount(), 0);
    // The descriptor is there, so the task went on to write its theme once the gate opened, while
    // the window was being destroyed.
    QVERIFY(QFile::exists(QDir(outDir->path()).filePath(QStringLiteral("sudden-quit/sudden-quit.plymouth"))));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestTaskControl)
#include "tst_taskcontrol.moc"

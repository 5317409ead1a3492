// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/settingsstore.h"
#include "base/translationloader.h"
#include "gui/aboutbox.h"
#include "gui/appstylesheet.h"
#include "gui/contrast.h"
#include "gui/mainwindow.h"
#include "gui/outputfolderpicker.h"
#include "gui/pickpreview.h"
#include "imagefixtures.h"
#include "imaging/imagemagick.h"
#include "mnemonics.h"
#include "modaldialogdriver.h"
#include "theme/slug.h"
#include "windowlog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Finds a descendant by object name and type together. The search goes through the whole tree
// below the window, and a wrong name or a mismatched type gives null in the same way. It also
// serves for QAction, since findChild needs just a QObject. Where a test follows the result
// without a check, a renamed object ends the program instead of failing one test.
template <typename T> T *widget(const QWidget &window, const QString &name)
{
    return window.findChild<T *>(name);
}

} // namespace

// Drives the real main window through its widgets, which are looked up by object name, so a
// renamed widget breaks tests here even if the window still works. Each test builds its own window
// after its preparations, because settings, crypttab path and language are process-wide and a
// window made earlier may miss them. A slot whose name ends in _data fills the table for the slot
// of the same name, which then runs once per row. New tests must be slots here to be run.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test knows these three by name: the first runs once before the tests, the other two run
    // around every test, and around every row of a test with a table.
    void initTestCase();
    void init();
    void cleanup();

    void minimumAndInitialSize();
    void minimumSizeFitsTheScreen_data();
    void minimumSizeFitsTheScreen();
    void goesWhileAFieldIsBeingTyped();
    void captions_data();
    void captions();
    void spinBoxes_data();
    void spinBoxes();
    void sizeSpinsStepInTens();
    void spinBoxesClampToTheirRange_data();
    void spinBoxesClampToTheirRange();
    void placementItemsInOrder();
    void percentBoxesFollowCheckBox();
    void ownTimingTakesTheFrameRatesPlace();
    void checkBoxDefaults_data();
    void checkBoxDefaults();
    void bootOptionsBelowScaleToScreen();
    void promptsFollowCrypttab_data();
    void promptsFollowCrypttab();
    void promptsReadTheRealCrypttabByDefault();
    void groupBoxesAreUntitled();
    void layoutSpacing_data();
    void layoutSpacing();
    void filesGridAndButtons();
    void linkLabelOpensHomePage();
    void menuBarWithFileThemeAndHelp();
    void everyFieldAndButtonHasAMnemonic();
    void mnemonicsDoNotClash();
    void altKeyReachesItsField_data();
    void altKeyReachesItsField();
    void browseKeyOpensItsPicker_data();
    void browseKeyOpensItsPicker();
    void controlsHaveDistinctAccessibleNames();
    void generateAsksBeforeReplacingATheme();
    void ctrlQCloses();
    void ctrlReturnGenerates();
    void aboutNamesVersionLicenceAndTools();
    void lastSessionIsRestored();
    void staleSettingsKeepTheDefaults_data();
    void staleSettingsKeepTheDefaults();
    void promptsStayOnWhereDisksAreUnlocked();
    void droppedFilesFillTheirFields_data();
    void droppedFilesFillTheirFields();
    void typedPathsCountLikePickedOnes();
    void outputFolderThatCannotBeUsed_data();
    void outputFolderThatCannotBeUsed();
    void themeFolderShownBesideTheName_data();
    void themeFolderShownBesideTheName();
    void outputFolderFromSettings_data();
    void outputFolderFromSettings();
    void unusableSettingsStore_data();
    void unusableSettingsStore();
    void busyDisablesFormAndButtons();
    void themeOptionsReadTheForm();
    void themeOptionsReadEachItsOwnWidget_data();
    void themeOptionsReadEachItsOwnWidget();

private:
    // Holds the settings folders of the whole run and is removed with its contents when the test
    // object goes.
    QTemporaryDir settingsRoot;
    // The folder of the row now running. Tests also put their own crypttab and image files in it,
    // so those are as short-lived as the settings.
    QString settingsDir;
    // Raised before it is used, so the folders are named 1, 2, 3 and so on, and do not meet the
    // folder "first" that initTestCase uses.
    int settingsCount = 0;
    // What the prompts box showed while the crypttab path was still untouched. It has to be kept
    // from initTestCase, since init() replaces the path before the first test can look.
    bool promptsCheckedByDefault = false;
};

// Takes the one reading that needs an unmodified crypttab path. The window made here still gets a
// settings folder under the temporary root, so the user's own settings neither influence the
// reading nor get written.
void MainWindowTest::initTestCase()
{
    // Sends the per-user configuration, data and cache locations that QStandardPaths reports to
    // separate test folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsRoot.isValid());
    // setPath does not affect QSettings objects that already exist, so it has to come before the
    // window that will open the store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsRoot.filePath(u"first"_s));
    // Before any test points the window at a crypttab of its own.
    MainWindow window;
    // A plain member, not a check: the comparison with the machine's file is made later, in
    // promptsReadTheRealCrypttabByDefault.
    promptsCheckedByDefault = widget<QCheckBox>(window, u"chkPrompts"_s)->isChecked();
}

// Gives the coming row an empty settings folder and a crypttab path at which no file exists, so
// the window starts from its built-in defaults. A test that wants stored values or a disk entry
// writes them afterwards and before it builds its window.
void MainWindowTest::init()
{
    // Every test gets a settings store of its own, so no value or cached file carries over from another test.
    settingsDir = settingsRoot.filePath(QString::number(++settingsCount));
    // The folder is made here because tests write files straight into it, without creating it
    // first.
    QVERIFY(QDir().mkpath(settingsDir));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    // Nor does the machine's own disk setup decide what the form starts with.
    MainWindow::setCrypttabPath(settingsDir + u"/no-crypttab"_s);
}

// Runs after a failed test as well, which matters because a failing check returns from the test at
// once. A language put back at the end of the test itself would then stay German for the tests
// after it.
void MainWindowTest::cleanup()
{
    // The C locale has no catalogue: the next test reads the English texts again.
    installTranslations(QLocale::c());
}

// Pins the size before the window is shown, and again after a request for something smaller.
void MainWindowTest::minimumAndInitialSize()
{
    MainWindow window;
    QCOMPARE(window.minimumSize(), QSize(800, 700));
    QCOMPARE(window.size(), QSize(800, 700));
    QCOMPARE(window.windowTitle(), u"Lumivane - Boot Splash Creator"_s);
    QCOMPARE(window.objectName(), u"MainWindow"_s);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Qt holds a resize to the minimum size, so asking for 300 × 200 must leave 800 × 700.
    window.resize(300, 200);
    QCOMPARE(window.size(), QSize(800, 700));
}

// Crosses two languages with an empty and a filled form, because longer texts and picked files
// each take room of their own.
void MainWindowTest::minimumSizeFitsTheScreen_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("filesPicked");
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::addRow("English") << QLocale::c() << false;
    // German texts run about a third longer than the English ones: the form must still fit without scrolling.
    QTest::addRow("German") << german << false;
    // Picked files fill the log and the preview's two lines of facts beside the fields.
    QTest::addRow("English, files picked") << QLocale::c() << true;
    QTest::addRow("German, files picked") << german << true;
}

// Serves two kinds of screen. Where the minimum size fits, the form must need no scroll bar and
// the test ends early; at a device pixel ratio of 2 the window must shrink to the screen and the
// form must scroll instead. The sideways check applies to both.
void MainWindowTest::minimumSizeFitsTheScreen()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, filesPicked);
    // The return value tells whether a catalogue was installed: German must report true and the C
    // locale false. It comes before the window is built, so that the window takes its texts from
    // the new catalogue.
    QCOMPARE(installTranslations(locale), locale != QLocale::c());
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (filesPicked) {
        const QString background = settingsDir + u"/background.png"_s;
        const QString animation = settingsDir + u"/animation.gif"_s;
        QString error;
        // Writing the fixtures is checked with its own error text, so a missing image plugin or
        // tool is not taken for a layout failure.
        QVERIFY2(ImageFixtures::writeImage(background, ImageFixtures::noiseImage(QSize(320, 180)), "PNG", &error),
                 qPrintable(error));
        QVERIFY2(ImageFixtures::writeAnimatedGif(animation, 3, QSize(32, 32), &error, 10), qPrintable(error));
        window.useBackground(background);
        window.useAnimation(animation);
        auto *preview = window.findChild<PickPreview *>();
        QVERIFY(preview);
        // The preview works on after the picks return. Measuring before it has finished would
        // measure a form without the lines of facts, which are the reason for these rows.
        QTRY_VERIFY(!preview->isPending());
        QVERIFY(!preview->facts().isEmpty());
    }
    const QRect available = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    // What the window manager adds around the window. A frame of 808 × 734 around 800 × 700 adds 8
    // × 34, so a desktop of 1920 × 1080 leaves 1912 × 1046 for the window itself. The minimum size
    // is compared with that room, not with the whole desktop.
    const QSize frameExtra = frame.size() - window.size();
    const QSize room = available.size() - frameExtra;
    auto *scroll = widget<QScrollArea>(window, u"formScroll"_s);
    QVERIFY(scroll);
    // At scale 2, 1600 × 1000 pixels are 800 × 500 of the window's: 800 × 700 would put Generate off the screen.
    const bool smallScreen = window.devicePixelRatio() == 2;
    // Ties the branch below to the real screen: at ratio 2 the full size must not fit, and at
    // another ratio it must. Without this a run on an unsuitable screen could pass while testing
    // the wrong case.
    QCOMPARE(room.width() >= 800 && room.height() >= 700, !smallScreen);
    // A form wider than the window cuts off its right-hand column, and a sideways scroll bar is no way to reach it.
    QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
    if (!smallScreen) {
        // With room enough the minimum stays at its full size and no part of the form is scrolled
        // away. Everything after the return concerns the small screen.
        QCOMPARE(window.minimumSize(), QSize(800, 700));
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        return;
    }
    // boundedTo takes the smaller value of each dimension separately: a room of 800 × 470 gives
    // 800 × 470, and one of 780 × 900 would give 780 × 700.
    QCOMPARE(window.minimumSize(), QSize(800, 700).boundedTo(room));
    QVERIFY(available.contains(window.frameGeometry()));
    // Nothing is out of reach: the form scrolls to its buttons.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    auto *generate = widget<QPushButton>(window, u"btnGenerate"_s);
    // Scrolls as far as needed to bring the button into view; the check after it then asks whether
    // that was enough.
    scroll->ensureWidgetVisible(generate);
    // The button's rectangle in viewport coordinates. It must lie inside the viewport completely,
    // as a button cut off at the edge would still count as partly visible.
    const QRect shown(generate->mapTo(scroll->viewport(), QPoint(0, 0)), generate->size());
    QVERIFY(scroll->viewport()->rect().contains(shown));
    // Nor does a size remembered on a larger screen make the next window larger than this one.
    window.resize(1600, 1400);
    // The window is closed before the next one is built, so that the next one starts from the size
    // left behind, as in lastSessionIsRestored.
    window.close();
    MainWindow next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QVERIFY(available.contains(next.frameGeometry()));
}

// The window destroyed while a path field has the keyboard and a typed change: the field reports the change as it
// loses the keyboard, after the form it would report to is gone.
void MainWindowTest::goesWhileAFieldIsBeingTyped()
{
    // These three fields are tried one after the other, since each has its own handling of a
    // finished edit that could run too late.
    for (const QString &name : {u"lineImagePath"_s, u"lineAnimPath"_s, u"lineOutDir"_s}) {
        // Held by pointer so that the test picks the moment of destruction, while the field still
        // has the keyboard.
        auto window = std::make_unique<MainWindow>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        auto *field = widget<QLineEdit>(*window, name);
        QVERIFY(field);
        field->setFocus();
        // Real key presses are needed: they mark the field as modified, whereas setText() clears
        // that mark.
        QTest::keyClicks(field, u"/tmp/x"_s);
        // Makes sure the edit is still pending. If it had been taken as finished already,
        // destroying the window would test nothing.
        QVERIFY(field->isModified());
        // No check follows, because the expected result is just that the program is still running.
        // A late report to the destroyed form would show as a crash here.
        window.reset();
    }
}

// One row per widget and property, so a failure names the text that changed. The ampersands belong
// to the expected text: each stands before the letter that becomes the Alt key, which the mnemonic
// tests further down depend on.
void MainWindowTest::captions_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");

    // Builds the row's name from both parts, for example "labelW text", because several widgets
    // appear more than once with different properties.
    const auto row = [](const char *name, const char *property, const QString &text) {
        QTest::addRow("%s %s", name, property) << QString::fromLatin1(name) << QByteArray(property) << text;
    };
    row("labelTheme", "text", u"Theme &Name:"_s);
    row("lineThemeName", "placeholderText", u"Enter your theme name..."_s);
    // A number can stand in this table too: the property is compared after conversion to a string,
    // so a limit of 100 reads as "100".
    row("lineThemeName", "maxLength", u"100"_s);
    row("labelBg", "text", u"Background I&mage:"_s);
    row("lineImagePath", "placeholderText", u"Select a background image..."_s);
    row("btnSelectImage", "text", u"Browse..."_s);
    row("btnSelectImage", "toolTip", u"Choose background image (Alt+Down or F4 in its field)"_s);
    row("labelGif", "text", u"&Animation:"_s);
    row("lineAnimPath", "placeholderText", u"Select an animation (GIF, WebP or APNG)..."_s);
    row("btnSelectAnim", "text", u"Browse..."_s);
    row("btnSelectAnim", "toolTip", u"Choose an animation: GIF, WebP or APNG (Alt+Down or F4 in its field)"_s);
    row("labelOut", "text", u"Output &Directory:"_s);
    row("lineOutDir", "placeholderText", u"Select an output directory..."_s);
    row("btnSelectOutDir", "text", u"Browse..."_s);
    row("btnSelectOutDir", "toolTip", u"Choose output folder (Alt+Down or F4 in its field)"_s);
    row("labelResize", "text", u"Resize Animation"_s);
    row("labelBootScreen", "text", u"Boot Screen"_s);
    row("labelW", "text", u"&Width:"_s);
    row("labelH", "text", u"H&eight:"_s);
    row("chkKeepAspect", "text", u"&Keep aspect ratio"_s);
    row("chkScaleToScreen", "text", u"&Scale background to screen"_s);
    row("chkScaleToScreen", "toolTip", u"When enabled, background is scaled to fit screen"_s);
    row("chkPrompts", "text", u"Show &password prompts and messages"_s);
    row("chkPrompts", "toolTip",
        u"Draws the disk-unlock prompt and boot messages. Needed when the disk is encrypted."_s);
    row("chkProgressBar", "text", u"Show &boot progress bar"_s);
    // An empty string here means that the box has no tool tip.
    row("chkProgressBar", "toolTip", QString());
    row("labelPosition", "text", u"Animation P&lacement:"_s);
    row("usePercentPlacement", "text", u"&Use custom percentage placement"_s);
    row("labelXPercent", "text", u"&X Position:"_s);
    row("labelYPercent", "text", u"&Y Position:"_s);
    row("labelFPS", "text", u"Frame &Rate:"_s);
    row("chkOwnTiming", "text", u"Use the animation's &own timing"_s);
    row("chkOwnTiming", "toolTip",
        u"Plays each frame for as long as the animation itself says, instead of at the frame rate."_s);
    row("textLog", "placeholderText", u"Log output will appear here..."_s);
    row("btnGenerate", "text", u"&Generate Theme"_s);
    row("btnGenerate", "toolTip", u"Generate theme files"_s);
    row("btnInstall", "text", u"&Install Theme"_s);
    row("btnInstall", "toolTip",
        u"Generates the theme, then installs it for the whole system and makes it the boot splash. Asks for the "
        u"administrator password; the new splash shows at the next boot."_s);
}

// Reads the property by name through Qt's meta-object system, so one test serves labels, fields,
// buttons and boxes alike.
void MainWindowTest::captions()
{
    QFETCH(QString, objectName);
    QFETCH(QByteArray, property);
    QFETCH(QString, text);

    MainWindow window;
    const QWidget *target = widget<QWidget>(window, objectName);
    QVERIFY2(target, qPrintable(objectName));
    // An unknown property name yields an invalid QVariant, which reads as an empty string. A row
    // that expects empty text therefore has to spell its property correctly to mean anything.
    QCOMPARE(target->property(property.constData()).toString(), text);
}

// Lists range, step and first value next to the text shown for that value, so both the number and
// its presentation are pinned.
void MainWindowTest::spinBoxes_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("toolTip");

    // Zero is the lowest value and is shown as the word "auto" instead of as a size.
    QTest::addRow("spinAnimW") << u"spinAnimW"_s << 0 << 16384 << 10 << 0 << u"auto"_s << true
                               << u"Target width (0 = auto)"_s;
    QTest::addRow("spinAnimH") << u"spinAnimH"_s << 0 << 16384 << 10 << 0 << u"auto"_s << true
                               << u"Target height (0 = auto)"_s;
    // Both percent boxes start disabled but already hold 50, the value they offer once custom
    // placement is ticked.
    QTest::addRow("xPercentSpin") << u"xPercentSpin"_s << 0 << 100 << 1 << 50 << u"50 %"_s << false << QString();
    QTest::addRow("yPercentSpin") << u"yPercentSpin"_s << 0 << 100 << 1 << 50 << u"50 %"_s << false << QString();
    QTest::addRow("fpsSpin") << u"fpsSpin"_s << 1 << 50 << 1 << 16 << u"16 fps"_s << true
                             << u"Frames per second, at most 50: Plymouth redraws the screen 50 times a second."_s;
}

// Compares the number and the visible text separately. text() includes the suffix, so a value of
// 16 has to read "16 fps".
void MainWindowTest::spinBoxes()
{
    QFETCH(QString, objectName);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, step);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(bool, enabled);
    QFETCH(QString, toolTip);

    MainWindow window;
    const QSpinBox *spin = widget<QSpinBox>(window, objectName);
    QVERIFY(spin);
    QCOMPARE(spin->minimum(), minimum);
    QCOMPARE(spin->maximum(), maximum);
    QCOMPARE(spin->singleStep(), step);
    QCOMPARE(spin->value(), value);
    QCOMPARE(spin->text(), shown);
    QCOMPARE(spin->isEnabled(), enabled);
    QCOMPARE(spin->toolTip(), toolTip);
}

// Checks the step together with the change of presentation between the word for zero and a size in
// pixels.
void MainWindowTest::sizeSpinsStepInTens()
{
    MainWindow window;
    for (const QString &name : {u"spinAnimW"_s, u"spinAnimH"_s}) {
        QSpinBox *spin = widget<QSpinBox>(window, name);
        QVERIFY(spin);
        // From 0 one step gives 10, and the text changes from "auto" to "10 px"; the second step
        // gives 20.
        spin->stepUp();
        QCOMPARE(spin->text(), u"10 px"_s);
        spin->stepUp();
        QCOMPARE(spin->text(), u"20 px"_s);
        // Back at the minimum the word replaces number and suffix together, so the box reads
        // "auto" and not "0 px".
        spin->setValue(0);
        QCOMPARE(spin->text(), u"auto"_s);
    }
}

// Values just outside and far outside the ranges, on both ends, with the text that the nearest
// allowed value shows.
void MainWindowTest::spinBoxesClampToTheirRange_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("requested");
    QTest::addColumn<QString>("shown");

    QTest::addRow("width above 16384") << u"spinAnimW"_s << 20000 << u"16384 px"_s;
    QTest::addRow("height above 16384") << u"spinAnimH"_s << 99999 << u"16384 px"_s;
    // -5 is raised to 0, and 0 reads as "auto", so the clamped value does not appear as a number.
    QTest::addRow("width below 0") << u"spinAnimW"_s << -5 << u"auto"_s;
    QTest::addRow("fps 0") << u"fpsSpin"_s << 0 << u"1 fps"_s;
    // Plymouth redraws 50 times a second; a faster rate would drop frames.
    QTest::addRow("fps 60") << u"fpsSpin"_s << 60 << u"50 fps"_s;
    QTest::addRow("x percent 101") << u"xPercentSpin"_s << 101 << u"100 %"_s;
    QTest::addRow("y percent -1") << u"yPercentSpin"_s << -1 << u"0 %"_s;
}

void MainWindowTest::spinBoxesClampToTheirRange()
{
    QFETCH(QString, objectName);
    QFETCH(int, requested);
    QFETCH(QString, shown);

    MainWindow window;
    QSpinBox *spin = widget<QSpinBox>(window, objectName);
    QVERIFY(spin);
    // Works for the percent boxes as well, though they are disabled here: being disabled stops the
    // user, not setValue().
    spin->setValue(requested);
    QCOMPARE(spin->text(), shown);
}

// The order matters beyond looks: other tests choose an entry by its index and expect a key in
// return, such as 5 for bottom-left, 6 for bottom-right and 8 for top-right. Inserting an entry
// shifts those.
void MainWindowTest::placementItemsInOrder()
{
    MainWindow window;
    const QComboBox *combo = widget<QComboBox>(window, u"comboAnimPlacement"_s);
    QVERIFY(combo);
    // Captions and keys are collected side by side in one pass, so entry n of one list belongs to
    // entry n of the other.
    QStringList captions;
    QStringList keys;
    for (int i = 0; i < combo->count(); ++i) {
        captions << combo->itemText(i);
        keys << combo->itemData(i).toString();
    }
    // The user reads words; the theme writer and the settings get the stable keys carried as item data.
    QCOMPARE(captions,
             (QStringList{u"Centre"_s, u"Bottom centre"_s, u"Top centre"_s, u"Left centre"_s, u"Right centre"_s,
                          u"Bottom left"_s, u"Bottom right"_s, u"Top left"_s, u"Top right"_s}));
    QCOMPARE(keys, (QStringList{u"center"_s, u"bottom-center"_s, u"top-center"_s, u"left-center"_s, u"right-center"_s,
                                u"bottom-left"_s, u"bottom-right"_s, u"top-left"_s, u"top-right"_s}));
    // The first entry is the one chosen at the start, which makes "center" the default anchor that
    // themeOptionsReadTheForm expects.
    QCOMPARE(combo->currentIndex(), 0);
}

// The frame rate and the animation's own timing exclude each other, so ticking the box must lock
// the spin box and unticking must release it, also across a busy period.
void MainWindowTest::ownTimingTakesTheFrameRatesPlace()
{
    MainWindow window;
    QCheckBox *ownTiming = widget<QCheckBox>(window, u"chkOwnTiming"_s);
    QSpinBox *fps = widget<QSpinBox>(window, u"fpsSpin"_s);
    QVERIFY(ownTiming && fps);
    // By the frame rate, after its spin box.
    const QLayout *rateRow = window.findChild<QLayout *>(u"fpsLayout"_s);
    QVERIFY(rateRow);
    // Position in the layout decides the visual order: with the spin box at index 1 the check box
    // has to be at index 2.
    QCOMPARE(rateRow->indexOf(ownTiming), rateRow->indexOf(fps) + 1);
    QVERIFY(fps->isEnabled());

    ownTiming->setChecked(true);
    QVERIFY(!fps->isEnabled());
    // A task in between must not give the rate back while the animation's own timing is ticked.
    window.setBusy(true);
    window.setBusy(false);
    QVERIFY(!fps->isEnabled());
    // Proves that the busy period did not leave the spin box locked either: the check box alone
    // decides again.
    ownTiming->setChecked(false);
    QVERIFY(fps->isEnabled());
}

// Switches the box on from code and off by a click, because the two ways do not send the same
// signals.
void MainWindowTest::percentBoxesFollowCheckBox()
{
    MainWindow window;
    QCheckBox *usePercent = widget<QCheckBox>(window, u"usePercentPlacement"_s);
    const QSpinBox *x = widget<QSpinBox>(window, u"xPercentSpin"_s);
    const QSpinBox *y = widget<QSpinBox>(window, u"yPercentSpin"_s);
    QVERIFY(usePercent && x && y);

    QVERIFY(!usePercent->isChecked());
    QVERIFY(!x->isEnabled());
    QVERIFY(!y->isEnabled());
    // setChecked() sends toggled but not clicked. The percent boxes can follow here just if the
    // window listens for the change of state, which a restored session needs as well.
    usePercent->setChecked(true);
    QVERIFY(x->isEnabled());
    QVERIFY(y->isEnabled());
    // A click flips the current state, so from ticked it goes to unticked, and the percent boxes
    // must lock again.
    usePercent->click();
    QVERIFY(!usePercent->isChecked());
    QVERIFY(!x->isEnabled());
    QVERIFY(!y->isEnabled());
}

// The state of the check boxes with an empty settings store and no crypttab, as init() leaves
// things.
void MainWindowTest::checkBoxDefaults_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<bool>("checked");

    QTest::addRow("chkKeepAspect") << u"chkKeepAspect"_s << true;
    QTest::addRow("chkScaleToScreen") << u"chkScaleToScreen"_s << true;
    QTest::addRow("usePercentPlacement") << u"usePercentPlacement"_s << false;
    // Off because no crypttab exists at the path init() sets. promptsFollowCrypttab covers the
    // cases in which a file is there.
    QTest::addRow("chkPrompts without a crypttab") << u"chkPrompts"_s << false;
    QTest::addRow("chkProgressBar") << u"chkProgressBar"_s << false;
    QTest::addRow("chkOwnTiming") << u"chkOwnTiming"_s << false;
}

void MainWindowTest::checkBoxDefaults()
{
    QFETCH(QString, objectName);
    QFETCH(bool, checked);

    MainWindow window;
    const QCheckBox *check = widget<QCheckBox>(window, objectName);
    QVERIFY(check);
    QCOMPARE(check->isChecked(), checked);
    // Only the application style sheet styles check boxes.
    QVERIFY(check->styleSheet().isEmpty());
}

// Checks the places relative to the scale box, so rows may be added above it without touching this
// test.
void MainWindowTest::bootOptionsBelowScaleToScreen()
{
    MainWindow window;
    const QLayout *options = window.findChild<QLayout *>(u"optionsLayout"_s);
    QVERIFY(options);
    QCOMPARE(widget<QWidget>(window, u"chkPrompts"_s)->parentWidget(), widget<QWidget>(window, u"groupOptions"_s));
    // indexOf gives -1 for a widget that is not directly in this layout, hence the check that
    // follows. With the scale box at 4, the prompts must be at 5, the progress bar at 6 and the
    // count must be 7.
    const int scale = options->indexOf(widget<QWidget>(window, u"chkScaleToScreen"_s));
    QVERIFY(scale >= 0);
    QCOMPARE(options->indexOf(widget<QWidget>(window, u"chkPrompts"_s)), scale + 1);
    QCOMPARE(options->indexOf(widget<QWidget>(window, u"chkProgressBar"_s)), scale + 2);
    // Nothing may come after the progress bar in this layout.
    QCOMPARE(options->count(), scale + 3);
}

// Sorts crypttab contents by whether they name a disk. A line counts unless it is blank or begins
// with # once leading white space is gone, so the tab before "# swap" does not turn that comment
// into a disk.
void MainWindowTest::promptsFollowCrypttab_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("checked");

    QTest::addRow("no crypttab") << false << QByteArray() << false;
    QTest::addRow("empty") << true << QByteArray() << false;
    // Debian's own crypttab on a machine without encrypted disks.
    QTest::addRow("comments and blank lines only")
        << true << QByteArray("# <target name>\t<source device>\t\t<key file>\t<options>\n\n   \n\t# swap\n") << false;
    QTest::addRow("one disk") << true << QByteArray("sda3_crypt UUID=1234-abcd none luks,discard\n") << true;
    // The last line has no line break at its end and must count all the same.
    QTest::addRow("disk after comments")
        << true
        << QByteArray("# <target name> <source device> <key file> <options>\n\ncryptroot /dev/nvme0n1p3 none luks")
        << true;
    QTest::addRow("indented disk") << true << QByteArray("   \n  home_crypt /dev/sdb1 /etc/keys/home.key luks\n")
                                   << true;
}

// Writes the row's crypttab, points the window class at it, and looks at what a newly built window
// ticks.
void MainWindowTest::promptsFollowCrypttab()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, checked);

    const QString crypttab = settingsDir + u"/crypttab"_s;
    if (exists) {
        // The file object ends with this block, which closes it and puts its contents on disk
        // before the window reads them.
        QFile file(crypttab);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    // Has to precede the window, as the box is decided while the window is being built. In the
    // first row the path names a file that does not exist.
    MainWindow::setCrypttabPath(crypttab);
    MainWindow window;
    const QCheckBox *prompts = widget<QCheckBox>(window, u"chkPrompts"_s);
    QVERIFY(prompts);
    QCOMPARE(prompts->isChecked(), checked);
    // The box and the options handed on for the theme must agree, so the default reaches the theme
    // and is not just displayed.
    QCOMPARE(window.themeOptions().showPrompts, checked);
    // The progress bar never depends on the disks.
    QVERIFY(!widget<QCheckBox>(window, u"chkProgressBar"_s)->isChecked());
}

// Read-only: the window decides from the machine's own /etc/crypttab unless told otherwise.
void MainWindowTest::promptsReadTheRealCrypttabByDefault()
{
    // Repeats the rule in the test itself instead of asking the window, so the two readings are
    // independent. A file that is missing or unreadable leaves the answer at no disk.
    QFile real(u"/etc/crypttab"_s);
    bool hasDisk = false;
    if (real.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!real.atEnd()) {
            const QByteArray line = real.readLine().trimmed();
            // Once one line has named a disk the answer stays true, whatever follows.
            hasDisk = hasDisk || (!line.isEmpty() && !line.startsWith('#'));
        }
    }
    // The window's side of the comparison comes from initTestCase, since the current crypttab path
    // is the one set by init().
    QCOMPARE(promptsCheckedByDefault, hasDisk);
}

// Looks for the four known group boxes, and then makes sure there is no fifth.
void MainWindowTest::groupBoxesAreUntitled()
{
    MainWindow window;
    const QStringList names{u"groupFiles"_s, u"groupOptions"_s, u"groupPlacement"_s, u"groupLog"_s};
    for (const QString &name : names) {
        const QGroupBox *group = widget<QGroupBox>(window, name);
        QVERIFY2(group, qPrintable(name));
        QVERIFY2(group->title().isEmpty(), qPrintable(name));
    }
    // A new group box fails here until it is added to the list above, which also puts it under the
    // title check.
    QCOMPARE(window.findChildren<QGroupBox *>().size(), names.size());
}

// A spacing for each layout, with margins where the form sets its own.
void MainWindowTest::layoutSpacing_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QMargins>("margins");

    QTest::addRow("mainLayout") << u"mainLayout"_s << 12 << QMargins(16, 16, 16, 16);
    // A default QMargins is zero on each side and is compared as such, so this inner layout must
    // add no margin to that of mainLayout.
    QTest::addRow("settingsLayout") << u"settingsLayout"_s << 12 << QMargins();
    QTest::addRow("optionsLayout") << u"optionsLayout"_s << 10 << QMargins(-1, -1, -1, -1);
    QTest::addRow("placementLayout") << u"placementLayout"_s << 10 << QMargins(-1, -1, -1, -1);
}

// The test of the left margin is enough to tell the two kinds of row apart, because the table uses
// -1 for all four sides or for none.
void MainWindowTest::layoutSpacing()
{
    QFETCH(QString, objectName);
    QFETCH(int, spacing);
    QFETCH(QMargins, margins);

    MainWindow window;
    const QLayout *layout = window.findChild<QLayout *>(objectName);
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), spacing);
    // -1 means the style's default margins, which the form leaves alone.
    if (margins.left() >= 0)
        QCOMPARE(layout->contentsMargins(), margins);
}

// Pins the grid of path rows and the fixed looks of the form that no table covers.
void MainWindowTest::filesGridAndButtons()
{
    MainWindow window;
    const auto *grid = window.findChild<QGridLayout *>(u"gridFiles"_s);
    QVERIFY(grid);
    QCOMPARE(grid->horizontalSpacing(), 12);
    QCOMPARE(grid->verticalSpacing(), 10);
    // The expected object names, by grid row and column: a label, its field, and the button that
    // browses for it.
    const QStringList cells[] = {{u"labelBg"_s, u"lineImagePath"_s, u"btnSelectImage"_s},
                                 {u"labelGif"_s, u"lineAnimPath"_s, u"btnSelectAnim"_s},
                                 {u"labelOut"_s, u"lineOutDir"_s, u"btnSelectOutDir"_s}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QLayoutItem *item = grid->itemAtPosition(row, column);
            // An empty cell gives a null item, and a cell holding a nested layout gives an item
            // without a widget. Both have to be ruled out before the name is read.
            QVERIFY(item && item->widget());
            QCOMPARE(item->widget()->objectName(), cells[row][column]);
        }
        // At least 100 wide, with no lower limit of its own for the height.
        QCOMPARE(widget<QPushButton>(window, cells[row][2])->minimumSize(), QSize(100, 0));
    }
    // The button may grow wider than its natural width but not narrower, and its height is fixed.
    const QSizePolicy outDirPolicy = widget<QPushButton>(window, u"btnSelectOutDir"_s)->sizePolicy();
    QCOMPARE(outDirPolicy.horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(outDirPolicy.verticalPolicy(), QSizePolicy::Fixed);

    for (const QString &name : {u"btnGenerate"_s, u"btnInstall"_s})
        QCOMPARE(widget<QPushButton>(window, name)->minimumSize(), QSize(140, 32));
    QVERIFY(widget<QLabel>(window, u"labelResize"_s)->font().bold());
    QVERIFY(widget<QLabel>(window, u"labelBootScreen"_s)->font().bold());
    QVERIFY(widget<QPlainTextEdit>(window, u"textLog"_s)->isReadOnly());
    // The boot screen's options sit under a heading of their own instead of a line.
    QVERIFY(!window.findChild<QFrame *>(u"separator1"_s));
    for (const QString &name : {u"separator2"_s, u"separator3"_s}) {
        // Separators are plain frames, so just their shape and shadow make them look like a line.
        const QFrame *separator = widget<QFrame>(window, name);
        QVERIFY2(separator, qPrintable(name));
        QCOMPARE(separator->frameShape(), QFrame::HLine);
        QCOMPARE(separator->frameShadow(), QFrame::Sunken);
    }
}

// Follows the link from its markup to the help window, and checks that the menu entry leads to the
// same window.
void MainWindowTest::linkLabelOpensHomePage()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *label = widget<QLabel>(window, u"label"_s);
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::RichText);
    QCOMPARE(label->alignment(), Qt::AlignCenter);

    // The help ships with the program: the link opens it, not a page on a network that may not be there.
    const QString text = label->text();
    // With this off the label does not open the address itself but sends linkActivated, which the
    // program answers.
    QVERIFY(!label->openExternalLinks());
    QVERIFY2(text.contains(u"href=\"help:\""_s), qPrintable(text));
    // A single link in the text, so the colour found below can be taken for the colour of the
    // link.
    QCOMPARE(text.count(u"<a "_s), 1);
    // The link colour must read on the window behind it.
    const QRegularExpressionMatch colour = QRegularExpression(u"color:(#[0-9a-fA-F]{6})"_s).match(text);
    // The pattern wants six hex digits directly after "color:". A colour given by name, or after a
    // space, does not match and fails here with the text shown.
    QVERIFY2(colour.hasMatch(), qPrintable(text));
    // Measured against the application palette's window colour, so a change to either the link or
    // the palette can fail this check.
    const double ratio = contrast(QColor(colour.captured(1)), appPalette().color(QPalette::Window));
    QVERIFY2(ratio >= 4.5, qPrintable(u"link contrast %1"_s.arg(ratio)));
    QVERIFY(text.contains(u"text-decoration: underline"_s));

    // Sent directly rather than by a mouse click, so the test does not depend on where the words
    // of the link are laid out.
    Q_EMIT label->linkActivated(u"help:"_s);
    QDialog *help = nullptr;
    // The search is part of the condition because the wait repeats it: the pointer stays null
    // until the window exists, and isVisible() is asked just after it has been found.
    QTRY_VERIFY((help = window.findChild<QDialog *>(u"helpWindow"_s)) && help->isVisible());
    const QString shown = help->findChild<QTextBrowser *>(u"helpText"_s)->toPlainText();
    QVERIFY2(shown.contains(u"When the splash does not show"_s), qPrintable(shown));
    // Help → How It Works, and F1, raise the same window rather than a second one.
    QCOMPARE(window.findChild<QAction *>(u"actionHowItWorks"_s)->shortcut(), QKeySequence(Qt::Key_F1));
    // Triggered while the help is still open. A second window would be counted on the next line,
    // since hidden and visible children are both found.
    window.findChild<QAction *>(u"actionHowItWorks"_s)->trigger();
    QCOMPARE(window.findChildren<QDialog *>(u"helpWindow"_s).size(), 1);
    help->close();
}

// Checks the menus in the order of the bar, with their Alt keys, and the entries that other tests
// rely on.
void MainWindowTest::menuBarWithFileThemeAndHelp()
{
    MainWindow window;
    const QMenuBar *bar = widget<QMenuBar>(window, u"menubar"_s);
    QVERIFY(bar);
    QCOMPARE(window.menuBar(), bar);
    QStringList menus;
    for (const QAction *action : bar->actions())
        menus << action->text();
    // The Theme menu's actions are tested in tst_restoremenu.
    QCOMPARE(menus, (QStringList{u"&File"_s, u"&Theme"_s, u"&Help"_s}));
    // Actions are not widgets, but the lookup by name and type works for them as well.
    const QAction *quit = widget<QAction>(window, u"actionQuit"_s);
    QVERIFY(quit);
    // The shortcut as declared; ctrlQCloses checks that pressing it really closes the window.
    QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::fromString(u"Ctrl+Q"_s)));
    QVERIFY(widget<QAction>(window, u"actionAbout"_s));
}

// Works from the widgets that exist, not from a list, so a newly added field or button is covered
// without a change here.
void MainWindowTest::everyFieldAndButtonHasAMnemonic()
{
    MainWindow window;
    // Every field is the buddy of a label that has one, and every button and check box has one of its own.
    QSet<QWidget *> reachable;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        // A label's Alt key moves to its buddy. A label with a buddy but no ampersand, or with an
        // ampersand but no buddy, gives no such way in.
        if (label->buddy() && !mnemonicOf(label->text()).isEmpty())
            reachable.insert(label->buddy());
    }
    for (QWidget *field : window.findChildren<QWidget *>()) {
        // A spin box contains a line edit of its own. That one is reached through the spin box and
        // has no label, so it must not be counted as a separate field.
        if (qobject_cast<QLineEdit *>(field) && qobject_cast<QSpinBox *>(field->parentWidget()))
            continue;
        if (qobject_cast<QLineEdit *>(field) || qobject_cast<QSpinBox *>(field) || qobject_cast<QComboBox *>(field))
            QVERIFY2(reachable.contains(field), qPrintable(field->objectName()));
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        // Leaves out helper buttons of other kinds, which carry no caption to hold a mnemonic.
        if (!qobject_cast<QPushButton *>(button) && !qobject_cast<QCheckBox *>(button))
            continue;
        // The Browse buttons are opened from their fields (browseKeyOpensItsPicker).
        if (button->objectName().startsWith(u"btnSelect"_s))
            continue;
        QVERIFY2(!mnemonicOf(button->text()).isEmpty(), qPrintable(button->objectName()));
    }
}

// Two controls with the same Alt letter would make the key move between them instead of acting.
// The clashes are joined one per line, so a single failure shows the full set.
void MainWindowTest::mnemonicsDoNotClash()
{
    MainWindow window;
    const QStringList clashes = clashingMnemonics(window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

// The letters are those behind the ampersands in captions_data: "Frame &Rate:" gives R and
// "Animation P&lacement:" gives L. Moving an ampersand there changes a row here.
void MainWindowTest::altKeyReachesItsField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("target");
    QTest::addRow("Alt+N") << int(Qt::Key_N) << u"lineThemeName"_s;
    QTest::addRow("Alt+A") << int(Qt::Key_A) << u"lineAnimPath"_s;
    QTest::addRow("Alt+D") << int(Qt::Key_D) << u"lineOutDir"_s;
    QTest::addRow("Alt+R") << int(Qt::Key_R) << u"fpsSpin"_s;
    QTest::addRow("Alt+L") << int(Qt::Key_L) << u"comboAnimPlacement"_s;
}

// Presses the key on the window and looks at where the keyboard ends up, which tests buddy,
// caption and focus together.
void MainWindowTest::altKeyReachesItsField()
{
    QFETCH(int, key);
    QFETCH(QString, target);
    MainWindow window;
    window.show();
    // Waits for the window to be active, not merely visible: shortcuts and keyboard focus go to
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
    QVERIFY(QApplication::focusWidget());
    QWidget *focused = QApplication::focusWidget();
    // A spin box hands its focus to its line edit.
    if (qobject_cast<QSpinBox *>(focused->parentWidget()))
        focused = focused->parentWidget();
    QCOMPARE(focused->objectName(), target);
}

// Key and modifiers are stored as int, which needs no registration for test data, and are turned
// back into Qt types in the test.
void MainWindowTest::browseKeyOpensItsPicker_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("caption");
    QTest::addRow("background, Alt+Down")
        << u"lineImagePath"_s << int(Qt::Key_Down) << int(Qt::AltModifier) << u"Select Background Image"_s;
    QTest::addRow("animation, F4") << u"lineAnimPath"_s << int(Qt::Key_F4) << int(Qt::NoModifier)
                                   << u"Select Animation"_s;
    QTest::addRow("animation, Alt+Down") << u"lineAnimPath"_s << int(Qt::Key_Down) << int(Qt::AltModifier)
                                         << u"Select Animation"_s;
    QTest::addRow("output folder, Alt+Down")
        << u"lineOutDir"_s << int(Qt::Key_Down) << int(Qt::AltModifier) << u"Select Output Folder"_s;
}

// Opens each picker from its path field and tells the pickers apart by their window title.
void MainWindowTest::browseKeyOpensItsPicker()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, caption);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *edit = widget<QLineEdit>(window, field);
    // The key means "browse for this field", so the field has to hold the keyboard first.
    edit->setFocus();
    QString seen;
    // The picker runs modally; whatever opened is looked at and closed.
    const ModalDialogDriver<QDialog> picker([&seen](QDialog *dialog) { seen = dialog->windowTitle(); });
    // Does not return until the dialog is gone, so whatever answers the dialog has to be in place
    // before the key is pressed.
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Fails if no dialog opened at all; the empty title alone would leave that unclear.
    QVERIFY(picker.handled());
    QCOMPARE(seen, caption);
}

// Asks Qt's accessibility layer for the name of each control and refuses empty and repeated ones.
// The visible caption is not enough, as the three Browse buttons share it.
void MainWindowTest::controlsHaveDistinctAccessibleNames()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // What a screen reader says for each control: three buttons all read as "Browse..." tell nothing apart.
    QHash<QString, QString> owners;
    const auto controls = window.centralWidget()->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        // The line edit inside a spin box is left out, as it belongs to the spin box and would
        // otherwise be judged as a control without a name of its own.
        const bool isControl =
            qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control) ||
            qobject_cast<QAbstractSpinBox *>(control) || qobject_cast<QPlainTextEdit *>(control) ||
            (qobject_cast<QLineEdit *>(control) && !qobject_cast<QSpinBox *>(control->parentWidget()));
        if (!isControl)
            continue;
        // Can be null for a widget that the accessibility layer does not know, so it is checked
        // before the name is read.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(accessible, qPrintable(control->objectName()));
        const QString name = accessible->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        // On a clash the message gives the shared name and both widgets, which is why the map
        // stores the owner under each name.
        QVERIFY2(!owners.contains(name),
                 qPrintable(name + u": "_s + owners.value(name) + u" and "_s + control->objectName()));
        owners.insert(name, control->objectName());
    }
    // Keeps the loop from passing because it found next to nothing. The fields, buttons, boxes and
    // log named in these tests come to 22, so 20 leaves little room for controls to go missing.
    QVERIFY(owners.size() >= 20);
}

// Prepares an output folder that already holds the theme, asks for the same theme again, and
// declines to replace it.
void MainWindowTest::generateAsksBeforeReplacingATheme()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // The folder has the name that "Aurora Night" is turned into: lower case, with a hyphen for
    // the space.
    QVERIFY(QDir(out.path()).mkdir(u"aurora-night"_s));
    QFile earlier(out.filePath(u"aurora-night/aurora-night.plymouth"_s));
    // Opening for writing creates the file. It stays empty, so the presence of the .plymouth file
    // is enough to bring up the question.
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    widget<QLineEdit>(window, u"lineThemeName"_s)->setText(u"Aurora Night"_s);
    widget<QLineEdit>(window, u"lineOutDir"_s)->setText(out.path());
    // Neither picture is given, which shows that a name and an output folder are enough for the
    // question to be asked.
    widget<QLineEdit>(window, u"lineImagePath"_s)->clear();
    widget<QLineEdit>(window, u"lineAnimPath"_s)->clear();

    widget<QPushButton>(window, u"btnGenerate"_s)->click();
    QMessageBox *box = nullptr;
    // The wait runs after click() has returned, so the question must be shown without blocking
    // inside the click. A box that blocked there would hang the test, with nobody to answer it.
    QTRY_VERIFY((box = window.findChild<QMessageBox *>()) && box->isVisible());
    QCOMPARE(box->windowTitle(), u"Replace Theme?"_s);
    QVERIFY(box->text().contains(out.filePath(u"aurora-night"_s)));
    // Enter pressed without reading must keep the earlier theme.
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    box->button(QMessageBox::Cancel)->click();
    // Nothing was queued, and the earlier theme is as it was.
    QTest::qWait(50);
    // The 50 ms before this let pending events run, so a generation started in spite of Cancel
    // would have had its chance to write to the log.
    QVERIFY(logLines(window).filter(u"Queued"_s).isEmpty());
    QVERIFY(earlier.exists());
    QVERIFY(widget<QPushButton>(window, u"btnGenerate"_s)->isEnabled());
}

// The key goes to the active window, and closing is waited for because it may take a turn of the
// event loop.
void MainWindowTest::ctrlQCloses()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
}

// Uses the message about missing information as proof that generation was started: on an empty
// form it is the first answer, and no theme has to be made.
void MainWindowTest::ctrlReturnGenerates()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *name = widget<QLineEdit>(window, u"lineThemeName"_s);
    // A line edit treats Return itself, so the shortcut has to be shown to work with the keyboard
    // inside one.
    name->setFocus();
    // From inside a field: the empty form answers at once, naming what is missing.
    QTest::keyClick(name, Qt::Key_Return, Qt::ControlModifier);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = window.findChild<QMessageBox *>()) && box->isVisible());
    QCOMPARE(box->windowTitle(), u"Missing Information"_s);
    box->close();
}

// Opens the About box with a PATH that contains one known script, so the versions it reports do
// not depend on the machine. The box must show a placeholder first and replace it when the search
// ends.
void MainWindowTest::aboutNamesVersionLicenceAndTools()
{
    // A PATH with a stand-in ImageMagick only: whatever else it looks for is not on it.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString convert = bin.filePath(u"convert"_s);
    QFile script(convert);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // It takes its time, as a cold ImageMagick does: the box is there at once all the same, and fills in later.
    script.write("#!/bin/sh\n/bin/sleep 1\necho 'Version: ImageMagick 6.9.99-1 Q16 x86_64 2021-01-25 "
                 "https://imagemagick.org'\n");
    script.close();
    // The script needs to be readable as well as executable, because the shell has to read it. It
    // was closed before this, since a file still open for writing cannot be started.
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // PATH belongs to the whole process and is needed again by later tests that run ImageMagick,
    // so the old value is kept.
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    QWidget parent;
    parent.show();
    // A QPointer turns null if the box is deleted meanwhile, so the check after it does not follow
    // a dangling pointer.
    const QPointer<QMessageBox> box = openAboutBox(&parent);
    QVERIFY(box);
    // Holds because the script sleeps for a second: the search cannot be over yet when the box has
    // just been opened.
    QVERIFY2(box->text().contains(u"Looking for them…"_s), qPrintable(box->text()));
    // Allows 15 seconds in place of the usual 5, to leave time for the sleeping script on a slow
    // machine.
    QTRY_VERIFY_WITH_TIMEOUT(!box->text().contains(u"Looking for them…"_s), 15000);
    const QString text = box->text();
    // The text has been copied and the search is over, so the old PATH can return before the
    // contents are judged.
    qputenv("PATH", savedPath);

    QVERIFY2(text.contains(u"Lumivane "_s + QStringLiteral(LUMIVANE_VERSION)), qPrintable(text));
    QVERIFY2(text.contains(u"GPL-3.0-or-later"_s), qPrintable(text));
    // The script prints "Version: ImageMagick 6.9.99-1 …" with a web address at the end. The box
    // must drop the word "Version:" and the address, and add the path of the program it found.
    QVERIFY2(text.contains(u"ImageMagick: ImageMagick 6.9.99-1 Q16 x86_64 2021-01-25 ("_s + convert + u')'),
             qPrintable(text));
    // ffmpeg is not in the script's folder, so it must be listed as not found even if the machine
    // has it.
    QVERIFY2(text.contains(u"ffmpeg: not found"_s), qPrintable(text));
}

// Fills a window with values that differ from the defaults, closes it, and reads them back from a
// second one. The inner block ends the first window before the second starts, so the values can
// pass between them just through the settings.
void MainWindowTest::lastSessionIsRestored()
{
    {
        MainWindow first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // Larger than the minimum in both directions: a smaller size would be raised to 800 × 700
        // and prove nothing.
        first.resize(820, 730);
        widget<QLineEdit>(first, u"lineThemeName"_s)->setText(u"Night Sky"_s);
        widget<QLineEdit>(first, u"lineImagePath"_s)->setText(u"/pictures/night.png"_s);
        widget<QLineEdit>(first, u"lineAnimPath"_s)->setText(u"/pictures/spinner.gif"_s);
        widget<QLineEdit>(first, u"lineOutDir"_s)->setText(u"/themes"_s);
        widget<QSpinBox>(first, u"spinAnimW"_s)->setValue(240);
        widget<QCheckBox>(first, u"chkKeepAspect"_s)->setChecked(false);
        widget<QCheckBox>(first, u"chkProgressBar"_s)->setChecked(true);
        // Index 5 is "Bottom left". The second window is asked for the key bottom-left, not for
        // the index.
        widget<QComboBox>(first, u"comboAnimPlacement"_s)->setCurrentIndex(5);
        widget<QCheckBox>(first, u"usePercentPlacement"_s)->setChecked(true);
        widget<QSpinBox>(first, u"xPercentSpin"_s)->setValue(30);
        widget<QSpinBox>(first, u"fpsSpin"_s)->setValue(25);
        // close() returns false if the window refuses, which would make the comparison below
        // misleading.
        QVERIFY(first.close());
    }
    MainWindow next;
    QCOMPARE(next.size(), QSize(820, 730));
    QCOMPARE(widget<QLineEdit>(next, u"lineThemeName"_s)->text(), u"Night Sky"_s);
    QCOMPARE(widget<QLineEdit>(next, u"lineImagePath"_s)->text(), u"/pictures/night.png"_s);
    QCOMPARE(widget<QLineEdit>(next, u"lineAnimPath"_s)->text(), u"/pictures/spinner.gif"_s);
    QCOMPARE(widget<QLineEdit>(next, u"lineOutDir"_s)->text(), u"/themes"_s);
    // Options are read through themeOptions(), which shows that the restored values reach what a
    // theme is made from, not just the widgets.
    const ThemeOptions options = next.themeOptions();
    QCOMPARE(options.targetWidth, 240);
    QCOMPARE(options.keepAspect, false);
    QCOMPARE(options.showProgressBar, true);
    QCOMPARE(options.anchor, u"bottom-left"_s);
    QCOMPARE(options.usePercentPlacement, true);
    QCOMPARE(options.xPercent, 30);
    QCOMPARE(options.fps, 25);
    // The percent boxes follow their check box as when it is ticked by hand.
    QVERIFY(widget<QSpinBox>(next, u"xPercentSpin"_s)->isEnabled());
    // The default output folder stays where it was kept.
    QVERIFY(!openSettings()->contains(QString::fromLatin1(SettingsKeys::defaultOutputFolder)));
}

// Values that an edited file or another release might hold. Each row damages one key and leaves
// the others absent.
void MainWindowTest::staleSettingsKeepTheDefaults_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addRow("frame rate out of range") << u"form/fpsSpin"_s << QVariant(999);
    QTest::addRow("frame rate not a number") << u"form/fpsSpin"_s << QVariant(u"fast"_s);
    QTest::addRow("placement that is no more") << u"form/comboAnimPlacement"_s << QVariant(u"middle-ish"_s);
    // "Top left" is what the user sees, but the key is top-left. A caption must not be accepted in
    // its place.
    QTest::addRow("placement caption instead of key") << u"form/comboAnimPlacement"_s << QVariant(u"Top left"_s);
    QTest::addRow("check box neither on nor off") << u"form/chkKeepAspect"_s << QVariant(u"maybe"_s);
}

// Checks the same three defaults in every row, so a bad value must neither be used nor disturb its
// neighbours.
void MainWindowTest::staleSettingsKeepTheDefaults()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // The settings object is a temporary that ends with this statement, and a QSettings object
    // writes its changes when it is destroyed. The window then finds them in the store.
    openSettings()->setValue(key, value);
    MainWindow window;
    const ThemeOptions options = window.themeOptions();
    QCOMPARE(options.fps, 16);
    QCOMPARE(options.anchor, u"center"_s);
    QCOMPARE(options.keepAspect, true);
}

// Sets the two sources against each other: the stored choice says off, the crypttab names a disk,
// and the crypttab has to win.
void MainWindowTest::promptsStayOnWhereDisksAreUnlocked()
{
    openSettings()->setValue(u"form/chkPrompts"_s, false);
    const QString crypttab = settingsDir + u"/crypttab"_s;
    QFile file(crypttab);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("cryptroot UUID=1234 none luks\n");
    // Closed explicitly because the file object lives until the end of the test: the contents must
    // be on disk before the window is built.
    file.close();
    MainWindow::setCrypttabPath(crypttab);
    MainWindow window;
    // Unticked last time, but this machine asks for a passphrase at boot: a theme without the prompt would leave
    // the user typing blind.
    QVERIFY(widget<QCheckBox>(window, u"chkPrompts"_s)->isChecked());
}

// Covers three ways in for files: a drop on the window, a drop on a field, and names given at the
// start. The columns hold the expected contents of both path fields and the complete log.
void MainWindowTest::droppedFilesFillTheirFields_data()
{
    // Where the files are dropped: a path field, or the body of the window when empty; "command line" names them,
    // relative to the current folder, as `lumivane FILE…` does.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("animation");
    // "%1" stands for the fixtures' folder.
    QTest::addColumn<QStringList>("log");

    // The size and frame counts come from the fixtures the test makes: a picture of 40 × 30 and
    // animations of two frames at 8 × 8.
    const QString goodBackground = u"Background picture: still.png, 40 × 30 (PNG)."_s;
    const QString goodAnimation = u"Animation: moving.gif, 8 × 8, 2 frames (GIF)."_s;
    const QString pickedBackground = u"Background image selected: %1/still.png"_s;
    const QString pickedAnimation = u"Animation selected: %1/moving.gif"_s;

    // An expected name that is empty means the field must stay empty.
    QTest::addRow("a picture") << QString() << QStringList{u"still.png"_s} << u"still.png"_s << QString()
                               << QStringList{pickedBackground, goodBackground};
    QTest::addRow("an animation") << QString() << QStringList{u"moving.gif"_s} << QString() << u"moving.gif"_s
                                  << QStringList{pickedAnimation, goodAnimation};
    // By content: a GIF of one frame is a picture, and the name does not decide.
    QTest::addRow("a GIF of one frame") << QString() << QStringList{u"one.gif"_s} << u"one.gif"_s << QString()
                                        << QStringList{u"Background image selected: %1/one.gif"_s,
                                                       u"Background picture: one.gif, 8 × 8 (GIF)."_s};
    QTest::addRow("an animation named .png")
        << QString() << QStringList{u"moving-gif.png"_s} << QString() << u"moving-gif.png"_s
        << QStringList{u"Animation selected: %1/moving-gif.png"_s,
                       u"Animation: moving-gif.png, 8 × 8, 2 frames (GIF)."_s};
    // Two files are one pick: both fields, then one probe.
    QTest::addRow("both at once") << QString() << QStringList{u"moving.gif"_s, u"still.png"_s} << u"still.png"_s
                                  << u"moving.gif"_s
                                  << QStringList{pickedBackground, pickedAnimation, goodBackground, goodAnimation};
    // Nothing is filled in, and the log says why, with the full path of the file.
    QTest::addRow("not a picture") << QString() << QStringList{u"notes.txt"_s} << QString() << QString()
                                   << QStringList{u"Dropped file is not a picture or an animation: %1/notes.txt"_s};
    QTest::addRow("an animation on its field") << u"lineAnimPath"_s << QStringList{u"moving.gif"_s} << QString()
                                               << u"moving.gif"_s << QStringList{pickedAnimation, goodAnimation};
    // For one file the field the user chose decides.
    QTest::addRow("a picture on the animation field")
        << u"lineAnimPath"_s << QStringList{u"still.png"_s} << QString() << u"still.png"_s
        << QStringList{u"Animation selected: %1/still.png"_s, u"Animation: still.png, 40 × 30 (PNG)."_s};
    QTest::addRow("a picture on the background field")
        << u"lineImagePath"_s << QStringList{u"still.png"_s} << u"still.png"_s << QString()
        << QStringList{pickedBackground, goodBackground};
    // Several are sorted by kind as on the window, and probed once.
    QTest::addRow("both on the background field")
        << u"lineImagePath"_s << QStringList{u"moving.gif"_s, u"still.png"_s} << u"still.png"_s << u"moving.gif"_s
        << QStringList{pickedBackground, pickedAnimation, goodBackground, goodAnimation};
    const QString commandLine = u"command line"_s;
    QTest::addRow("both named on the command line")
        << commandLine << QStringList{u"moving.gif"_s, u"still.png"_s} << u"still.png"_s << u"moving.gif"_s
        << QStringList{pickedBackground, pickedAnimation, goodBackground, goodAnimation};
    // One unusable name must not stop the rest: the picture after it is still taken, and the
    // message about the missing file comes first.
    QTest::addRow("a missing file and a picture named on the command line")
        << commandLine << QStringList{u"gone.png"_s, u"still.png"_s} << u"still.png"_s << QString()
        << QStringList{u"File given to open is not a picture or an animation: %1/gone.png"_s, pickedBackground,
                       goodBackground};
    // The test replaces the part after "file:" with the full path of the fixture, so what is
    // opened is a complete file URL.
    QTest::addRow("a file URL named on the command line")
        << commandLine << QStringList{u"file:moving.gif"_s} << QString() << u"moving.gif"_s
        << QStringList{pickedAnimation, goodAnimation};
}

// Makes the fixtures, hands them over in the row's way, and compares both fields and the whole
// log.
void MainWindowTest::droppedFilesFillTheirFields()
{
    QFETCH(QString, field);
    QFETCH(QStringList, files);
    QFETCH(QString, background);
    QFETCH(QString, animation);
    QFETCH(QStringList, log);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage still(40, 30, QImage::Format_RGB32);
    still.fill(Qt::darkBlue);
    QVERIFY(still.save(dir.filePath(u"still.png"_s)));
    QFile notes(dir.filePath(u"notes.txt"_s));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("not a picture\n");
    notes.close();
    // GIFs are made by ImageMagick: Qt writes none.
    const QList<QPair<QString, QStringList>> gifs{{u"moving.gif"_s, {u"xc:red"_s, u"xc:blue"_s}},
                                                  {u"moving-gif.png"_s, {u"xc:red"_s, u"xc:blue"_s}},
                                                  {u"one.gif"_s, {u"xc:green"_s}}};
    // The "gif:" prefix sets the format whatever the file name says, so moving-gif.png really
    // contains a GIF. One colour gives a GIF of one frame, two colours give two frames.
    for (const auto &[name, frames] : gifs) {
        QProcess convert;
        convert.start(findImageMagick(),
                      QStringList{u"-size"_s, u"8x8"_s} + frames + QStringList{u"gif:"_s + dir.filePath(name)});
        // waitForFinished() returns false if the program did not start or ran too long, so a
        // missing ImageMagick stops the test here and not at a later comparison.
        QVERIFY(convert.waitForFinished() && convert.exitCode() == 0);
    }

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    widget<QLineEdit>(window, u"lineImagePath"_s)->clear();
    widget<QLineEdit>(window, u"lineAnimPath"_s)->clear();
    if (field == u"command line"_s) {
        // The current folder belongs to the whole process, so it is remembered and set back once
        // the names have been opened.
        const QString folder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QStringList named = files;
        // Just the first name is looked at, as the URL row has a single one. mid(5) removes the
        // five characters of "file:", leaving moving.gif to be completed with the fixture folder.
        if (named.constFirst().startsWith(u"file:"_s))
            named.first() = QUrl::fromLocalFile(dir.filePath(named.constFirst().mid(5))).toString();
        window.openFiles(named);
        QVERIFY(QDir::setCurrent(folder));
    } else {
        // An empty field name stands for the window. The cast gives both branches one common type,
        // which the conditional operator needs.
        QWidget *target = field.isEmpty() ? static_cast<QWidget *>(&window) : widget<QLineEdit>(window, field);
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &name : files)
            urls << QUrl::fromLocalFile(dir.filePath(name));
        data.setUrls(urls);
        const QPoint inside = target->rect().center();
        // A real drag announces itself first, and a target that does not accept it gets no drop.
        // Both events are therefore sent, and the acceptance is checked in between.
        QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    // Turns a fixture name into its full path but leaves an empty one empty. Without that case the
    // fixture folder itself would be expected in a field that has to stay blank.
    const auto expected = [&dir](const QString &name) { return name.isEmpty() ? QString() : dir.filePath(name); };
    QCOMPARE(widget<QLineEdit>(window, u"lineImagePath"_s)->text(), expected(background));
    QCOMPARE(widget<QLineEdit>(window, u"lineAnimPath"_s)->text(), expected(animation));
    // The fetched list is this row's own copy, so the folder can be put into it. It is not known
    // when the table is filled, as the folder is made anew for each row.
    for (QString &line : log)
        line.replace(u"%1"_s, dir.path());
    // Compares the complete log, so an extra line or a different order fails as well. There is no
    // wait before it: the result of the probe must be in the log by the time the files have been
    // handed over.
    QCOMPARE(logLines(window), log);
}

// Types paths instead of picking them, and expects the same probing and the same effect on the
// own-timing box.
void MainWindowTest::typedPathsCountLikePickedOnes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QImage still(40, 30, QImage::Format_RGB32);
    still.fill(Qt::darkBlue);
    QVERIFY(still.save(dir.filePath(u"still.png"_s)));
    const QString moving = dir.filePath(u"moving.gif"_s);
    QProcess convert;
    // The delay of 20 hundredths of a second gives the frames a timing of their own, which is what
    // the check box is about.
    convert.start(findImageMagick(), {u"-size"_s, u"8x8"_s, u"-delay"_s, u"20"_s, u"xc:red"_s, u"xc:blue"_s, moving});
    QVERIFY(convert.waitForFinished() && convert.exitCode() == 0);

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *animation = widget<QLineEdit>(window, u"lineAnimPath"_s);
    auto *ownTiming = widget<QCheckBox>(window, u"chkOwnTiming"_s);
    QVERIFY(!ownTiming->isChecked());
    // Selecting the old text first lets the typing replace it rather than add to it. Return then
    // ends the edit, which is the moment the path is acted upon.
    const auto typeInto = [](QLineEdit *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };

    // Typed and confirmed: probed, and the box follows the file as it does for a picked one.
    typeInto(animation, moving);
    // Checked at once, without waiting: the box has to follow within the handling of Return.
    QVERIFY(ownTiming->isChecked());
    // One line and no more. A typed path is not announced as "selected", unlike a dropped one,
    // since the user has just written it.
    QCOMPARE(logLines(window), QStringList{u"Animation: moving.gif, 8 × 8, 2 frames (GIF)."_s});
    // Return again on an unchanged field says nothing new.
    QTest::keyClick(animation, Qt::Key_Return);
    QCOMPARE(logLines(window).size(), 1);
    // A still picture has no timing of its own.
    typeInto(animation, dir.filePath(u"still.png"_s));
    // The second file replaces the first, so the tick made for the animation has to be withdrawn
    // again.
    QVERIFY(!ownTiming->isChecked());
    QCOMPARE(logLines(window).constLast(), u"Animation: still.png, 40 × 30 (PNG)."_s);
    // A typed background is probed when the field is left.
    auto *background = widget<QLineEdit>(window, u"lineImagePath"_s);
    background->setFocus();
    QTest::keyClicks(background, dir.filePath(u"gone.png"_s));
    // Moving the keyboard to another field ends the edit without Return. The file gone.png was not
    // made, so the probe must end in a warning.
    widget<QLineEdit>(window, u"lineThemeName"_s)->setFocus();
    QTRY_VERIFY(
        logLines(window).contains(u"WARNING: Background picture: no such file: "_s + dir.filePath(u"gone.png"_s)));
}

// Pairs a typed folder with the warning it must cause, or with an empty string where the log has
// to stay silent.
void MainWindowTest::outputFolderThatCannotBeUsed_data()
{
    // Relative to a fresh folder: "file" is a file, "locked" a folder its user may not write to.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    // The test cleans the joined path, so "." becomes the fresh folder itself.
    QTest::addRow("existing folder") << u"."_s << QString();
    // Made by the generation when first used.
    QTest::addRow("folder still to be made") << u"Boot Splashes/new"_s << QString();
    // The warning names both the file in the way and the folder wanted below it. Both places are
    // filled with the same fixture folder.
    QTest::addRow("below a file") << u"file/themes"_s
                                  << u"WARNING: %1/file is a file, not a folder: themes cannot be made in "
                                     u"%1/file/themes."_s;
    QTest::addRow("not the user's to write") << u"locked/themes"_s
                                             << u"WARNING: You may not write to %1/locked: pick a folder of your own "
                                                u"for the themes."_s;
}

// Prepares a plain file and a folder without write permission, types the row's path, and compares
// the whole log with the expected warning.
void MainWindowTest::outputFolderThatCannotBeUsed()
{
    QFETCH(QString, typed);
    QFETCH(QString, warning);
    // Permission bits do not hold root back, so as root the warning would not be due and the row
    // would fail without reason.
    if (typed.startsWith(u"locked"_s) && geteuid() == 0)
        QSKIP("root may write to any folder");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(dir.path()).mkdir(u"locked"_s));
    // Read and enter, but no write: the owner can look into the folder but make nothing in it.
    QVERIFY(QFile::setPermissions(dir.filePath(u"locked"_s), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *outDir = widget<QLineEdit>(window, u"lineOutDir"_s);
    outDir->setFocus();
    outDir->selectAll();
    // Said when the folder is typed, not as a lock file that cannot be made once Generate is pressed.
    QTest::keyClicks(outDir, QDir::cleanPath(dir.filePath(typed)));
    QTest::keyClick(outDir, Qt::Key_Return);
    // arg() replaces each %1 in the text, so one call fills a warning that names the folder twice.
    QCOMPARE(logLines(window), warning.isEmpty() ? QStringList() : QStringList{warning.arg(dir.path())});
    // Write permission is given back so that the temporary folder can be cleared when it goes out
    // of scope.
    QFile::setPermissions(dir.filePath(u"locked"_s),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Expected captions for the folder name made from a theme name. Where %1 appears the folder is not
// spelled out, and the test fills it in.
void MainWindowTest::themeFolderShownBesideTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addRow("empty") << QString() << QString();
    QTest::addRow("words") << u"Dawn Light"_s << u"Folder: dawn-light"_s;
    // An accented letter is reduced to its base letter instead of being dropped, so the name
    // remains readable.
    QTest::addRow("accented") << u"Thème"_s << u"Folder: theme"_s;
    // Named by a hash of itself, which the user could not guess: the caption says why.
    QTest::addRow("only symbols") << u"★ ☾ ★"_s << u"Folder: %1 (the name has no a–z or 0–9)"_s;
    QTest::addRow("another script") << u"夜明け"_s << u"Folder: %1 (the name has no a–z or 0–9)"_s;
}

void MainWindowTest::themeFolderShownBesideTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    MainWindow window;
    // Setting a text that is already there sends no change signal. Starting from "x" makes even
    // the empty row a real change, so the caption has to be cleared and not just be blank from the
    // start.
    widget<QLineEdit>(window, u"lineThemeName"_s)->setText(u"x"_s);
    widget<QLineEdit>(window, u"lineThemeName"_s)->setText(name);
    // Uses the same function that names theme folders, so the caption is held to the folder name
    // it stands for.
    const QString folder = slugifyThemeName(name);
    if (caption.contains(u"%1"_s)) {
        // A fixed prefix is the part of such a name that can be checked here; the rest depends on
        // the name typed.
        QVERIFY2(folder.startsWith(u"theme-"_s), qPrintable(folder));
        caption = caption.arg(folder);
    }
    QCOMPARE(widget<QLabel>(window, u"labelThemeFolder"_s)->text(), caption);
}

// The stored value, or its absence, and the folder the form must show for it.
void MainWindowTest::outputFolderFromSettings_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");

    QTest::addRow("remembered folder") << true << u"/home/ana/Splash Themes"_s << u"/home/ana/Splash Themes"_s;
    // Spaces at either end can be part of a folder name, so they must survive the way through the
    // settings.
    QTest::addRow("kept untrimmed") << true << u"  /srv/themes  "_s << u"  /srv/themes  "_s;
    // A first theme needs no folder picked: it goes to one of the user's, made when first used.
    const QString suggested = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + u"/Boot Splashes"_s;
    QTest::addRow("nothing remembered") << false << QString() << suggested;
    // A stored empty string counts as no folder at all, so the suggested one is shown just as if
    // the key were absent.
    QTest::addRow("empty value") << true << QString() << suggested;
}

// Tests two layers: the reading function must hand back the stored value as it is, and the window
// must replace an empty one with the suggestion.
void MainWindowTest::outputFolderFromSettings()
{
    QFETCH(bool, stored);
    QFETCH(QString, value);
    QFETCH(QString, shown);

    if (stored) {
        const std::unique_ptr<QSettings> store = openSettings();
        QSettings &settings = *store;
        settings.setValue(u"paths/defaultOutDir"_s, value);
        // Writes to disk now, so the next line can check that the file exists and that the store
        // works at all.
        settings.sync();
        QVERIFY(QFileInfo::exists(settings.fileName()));
    }
    // An empty result is expected for a missing key and for an empty value: the suggestion is not
    // added at this level.
    QCOMPARE(readDefaultOutDir(), value);

    MainWindow window;
    const QLineEdit *outDir = widget<QLineEdit>(window, u"lineOutDir"_s);
    QVERIFY(outDir);
    QCOMPARE(outDir->text(), shown);
    // The other path fields are never pre-filled.
    QVERIFY(widget<QLineEdit>(window, u"lineImagePath"_s)->text().isEmpty());
    QVERIFY(widget<QLineEdit>(window, u"lineAnimPath"_s)->text().isEmpty());
}

// Each row names one way to spoil the store, and the test carries it out.
void MainWindowTest::unusableSettingsStore_data()
{
    // How a store can be unusable even for root: the settings file or its folder is something else.
    QTest::addColumn<QString>("blocker");

    QTest::addRow("settings file is a folder") << u"file-is-folder"_s;
    QTest::addRow("settings folder is a file") << u"folder-is-file"_s;
    QTest::addRow("settings file is garbage") << u"garbage"_s;
}

// Spoils the settings store, then expects reading, starting the window and writing to go on as if
// nothing were stored.
void MainWindowTest::unusableSettingsStore()
{
    QFETCH(QString, blocker);

    // Where the shared store lives.
    // Named without opening it: opening the store writes it.
    const QString fileName = QSettings(u"lumivane"_s, u"lumivane"_s).fileName();
    // Makes sure the path lies in this test's folder before anything is put in its place.
    // Otherwise the steps below would spoil the settings of the user running the tests.
    QVERIFY2(fileName.startsWith(settingsDir), qPrintable(fileName));
    const QString folder = QFileInfo(fileName).path();
    if (blocker == u"file-is-folder"_s) {
        // Creates a folder, parents included, under the exact name of the settings file, so the
        // file can be neither opened nor created.
        QVERIFY(QDir().mkpath(fileName));
    } else if (blocker == u"folder-is-file"_s) {
        // A file in the place of the settings folder, so nothing can be created below it.
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(folder));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xff\xfe\0[paths\n=defaultOutDir\x01\n", 28));
    }

    // The unusable store must read as no folder remembered, and the window then falls back on its
    // suggestion.
    QCOMPARE(readDefaultOutDir(), QString());
    MainWindow window;
    QCOMPARE(widget<QLineEdit>(window, u"lineOutDir"_s)->text(), suggestedOutputFolder());

    // Remembering a folder later must fail quietly too.
    const std::unique_ptr<QSettings> store = openSettings();
    QSettings &settings = *store;
    settings.setValue(u"paths/defaultOutDir"_s, u"/tmp"_s);
    // Forces the write attempt to happen here. No result is checked, because getting past this
    // line is the expected outcome.
    settings.sync();
}

// Locks and releases the form, and looks at single widgets as well as at their container, because
// being enabled depends on both.
void MainWindowTest::busyDisablesFormAndButtons()
{
    MainWindow window;
    QWidget *central = widget<QWidget>(window, u"centralwidget"_s);
    QPushButton *generate = widget<QPushButton>(window, u"btnGenerate"_s);
    QPushButton *install = widget<QPushButton>(window, u"btnInstall"_s);
    QVERIFY(central && generate && install);
    QCOMPARE(window.centralWidget(), central);

    window.setBusy(true);
    // Disabling the central widget also disables what is inside it. The widgets checked below
    // therefore report false without having been switched off one by one.
    QVERIFY(!central->isEnabled());
    QVERIFY(!generate->isEnabled());
    QVERIFY(!install->isEnabled());
    for (const QString &name : {u"lineThemeName"_s, u"btnSelectImage"_s, u"fpsSpin"_s, u"comboAnimPlacement"_s})
        QVERIFY2(!widget<QWidget>(window, name)->isEnabled(), qPrintable(name));
    // The menu bar is not part of the central widget and must stay usable while a task runs.
    QVERIFY(window.menuBar()->isEnabled());

    window.setBusy(false);
    QVERIFY(central->isEnabled());
    QVERIFY(generate->isEnabled());
    QVERIFY(install->isEnabled());
    QVERIFY(widget<QWidget>(window, u"lineThemeName"_s)->isEnabled());
    // Leaving the busy state must not enable what the form keeps disabled for its own reasons.
    QVERIFY(!widget<QWidget>(window, u"xPercentSpin"_s)->isEnabled());
}

// Reads the options from an untouched form, changes every one of them, and reads again. It shows
// that the form is read at the moment of the call and not remembered from the start.
void MainWindowTest::themeOptionsReadTheForm()
{
    MainWindow window;
    const ThemeOptions initial = window.themeOptions();
    QCOMPARE(initial.fps, 16);
    QCOMPARE(initial.useOwnTiming, false);
    QCOMPARE(initial.usePercentPlacement, false);
    QCOMPARE(initial.xPercent, 50);
    QCOMPARE(initial.yPercent, 50);
    QCOMPARE(initial.anchor, u"center"_s);
    QCOMPARE(initial.targetWidth, 0);
    QCOMPARE(initial.targetHeight, 0);
    QCOMPARE(initial.keepAspect, true);
    QCOMPARE(initial.scaleToScreen, true);
    QCOMPARE(initial.showPrompts, false);
    QCOMPARE(initial.showProgressBar, false);

    // The new values all differ from the defaults, and the pairs differ between themselves: 12 and
    // 87, 320 and 240. A swapped pair would therefore be noticed.
    widget<QSpinBox>(window, u"fpsSpin"_s)->setValue(33);
    // This locks the frame rate box, yet its value of 33 must still be reported below.
    widget<QCheckBox>(window, u"chkOwnTiming"_s)->setChecked(true);
    widget<QCheckBox>(window, u"usePercentPlacement"_s)->setChecked(true);
    widget<QSpinBox>(window, u"xPercentSpin"_s)->setValue(12);
    widget<QSpinBox>(window, u"yPercentSpin"_s)->setValue(87);
    // Index 6 is "Bottom right", which has to come back as the key bottom-right.
    widget<QComboBox>(window, u"comboAnimPlacement"_s)->setCurrentIndex(6);
    widget<QSpinBox>(window, u"spinAnimW"_s)->setValue(320);
    widget<QSpinBox>(window, u"spinAnimH"_s)->setValue(240);
    widget<QCheckBox>(window, u"chkKeepAspect"_s)->setChecked(false);
    widget<QCheckBox>(window, u"chkScaleToScreen"_s)->setChecked(false);
    widget<QCheckBox>(window, u"chkPrompts"_s)->setChecked(true);
    widget<QCheckBox>(window, u"chkProgressBar"_s)->setChecked(true);

    const ThemeOptions changed = window.themeOptions();
    QCOMPARE(changed.fps, 33);
    QCOMPARE(changed.useOwnTiming, true);
    QCOMPARE(changed.usePercentPlacement, true);
    QCOMPARE(changed.xPercent, 12);
    QCOMPARE(changed.yPercent, 87);
    QCOMPARE(changed.anchor, u"bottom-right"_s);
    QCOMPARE(changed.targetWidth, 320);
    QCOMPARE(changed.targetHeight, 240);
    QCOMPARE(changed.keepAspect, false);
    QCOMPARE(changed.scaleToScreen, false);
    QCOMPARE(changed.showPrompts, true);
    QCOMPARE(changed.showProgressBar, true);
}

// One row for each widget that feeds an option. A new option needs its name here and its own
// branch in the test below.
void MainWindowTest::themeOptionsReadEachItsOwnWidget_data()
{
    QTest::addColumn<QString>("objectName");

    for (const char *name :
         {"fpsSpin", "chkOwnTiming", "usePercentPlacement", "xPercentSpin", "yPercentSpin", "comboAnimPlacement",
          "spinAnimW", "spinAnimH", "chkKeepAspect", "chkScaleToScreen", "chkPrompts", "chkProgressBar"})
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

// Looks for options wired to the wrong widget. In the row for xPercentSpin, for example, that box
// goes from 10 to the fallback while yPercentSpin stays at 90; if the two were mixed up, both
// comparisons would fail.
void MainWindowTest::themeOptionsReadEachItsOwnWidget()
{
    QFETCH(QString, objectName);

    // Every widget is first moved away from both its form default and its fallback, then the one under test is
    // set to the fallback: only its field may change, and it must change to the fallback.
    MainWindow window;
    widget<QSpinBox>(window, u"fpsSpin"_s)->setValue(40);
    widget<QCheckBox>(window, u"chkOwnTiming"_s)->setChecked(true);
    widget<QCheckBox>(window, u"usePercentPlacement"_s)->setChecked(true);
    widget<QSpinBox>(window, u"xPercentSpin"_s)->setValue(10);
    widget<QSpinBox>(window, u"yPercentSpin"_s)->setValue(90);
    // Index 8 is the last entry, "Top right", which matches the anchor expected below.
    widget<QComboBox>(window, u"comboAnimPlacement"_s)->setCurrentIndex(8);
    widget<QSpinBox>(window, u"spinAnimW"_s)->setValue(100);
    widget<QSpinBox>(window, u"spinAnimH"_s)->setValue(200);
    widget<QCheckBox>(window, u"chkKeepAspect"_s)->setChecked(false);
    widget<QCheckBox>(window, u"chkScaleToScreen"_s)->setChecked(true);
    widget<QCheckBox>(window, u"chkPrompts"_s)->setChecked(true);
    widget<QCheckBox>(window, u"chkProgressBar"_s)->setChecked(true);

    // The expected values are written out by hand and not read from the window, so that a wrong
    // reading cannot confirm itself.
    ThemeOptions expected;
    expected.fps = 40;
    expected.useOwnTiming = true;
    expected.usePercentPlacement = true;
    expected.xPercent = 10;
    expected.yPercent = 90;
    expected.anchor = u"top-right"_s;
    expected.targetWidth = 100;
    expected.targetHeight = 200;
    expected.keepAspect = false;
    expected.scaleToScreen = true;
    expected.showPrompts = true;
    expected.showProgressBar = true;

    // A default-constructed ThemeOptions supplies the fallback values, so a changed default in
    // that type needs no change here.
    const ThemeOptions fallback;
    // Exactly one expected field is replaced, according to the row. A name without a branch would
    // change nothing and leave the row without meaning.
    if (objectName == u"fpsSpin"_s)
        expected.fps = fallback.fps;
    else if (objectName == u"chkOwnTiming"_s)
        expected.useOwnTiming = fallback.useOwnTiming;
    else if (objectName == u"usePercentPlacement"_s)
        expected.usePercentPlacement = fallback.usePercentPlacement;
    else if (objectName == u"xPercentSpin"_s)
        expected.xPercent = fallback.xPercent;
    else if (objectName == u"yPercentSpin"_s)
        expected.yPercent = fallback.yPercent;
    else if (objectName == u"comboAnimPlacement"_s)
        expected.anchor = fallback.anchor;
    else if (objectName == u"spinAnimW"_s)
        expected.targetWidth = fallback.targetWidth;
    else if (objectName == u"spinAnimH"_s)
        expected.targetHeight = fallback.targetHeight;
    else if (objectName == u"chkKeepAspect"_s)
        expected.keepAspect = fallback.keepAspect;
    else if (objectName == u"chkScaleToScreen"_s)
        expected.scaleToScreen = fallback.scaleToScreen;
    else if (objectName == u"chkPrompts"_s)
        expected.showPrompts = fallback.showPrompts;
    else if (objectName == u"chkProgressBar"_s)
        expected.showProgressBar = fallback.showProgressBar;

    // Only the widget under test goes back to the fallback: each option is read from its own widget.
    const QMap<QString, int> numbers{{u"fpsSpin"_s, expected.fps},
                                     {u"xPercentSpin"_s, expected.xPercent},
                                     {u"yPercentSpin"_s, expected.yPercent},
                                     {u"spinAnimW"_s, expected.targetWidth},
                                     {u"spinAnimH"_s, expected.targetHeight}};
    // Together with the numbers above, this maps a widget name to the value to set. As expected
    // already holds the fallback for the row's widget, the lookup gives exactly that.
    const QMap<QString, bool> ticks{
        {u"chkOwnTiming"_s, expected.useOwnTiming}, {u"usePercentPlacement"_s, expected.usePercentPlacement},
        {u"chkKeepAspect"_s, expected.keepAspect},  {u"chkScaleToScreen"_s, expected.scaleToScreen},
        {u"chkPrompts"_s, expected.showPrompts},    {u"chkProgressBar"_s, expected.showProgressBar}};
    // Picks the setter by the widget's real type. The combo box is set through findData with the
    // key, so it does not depend on the order of the entries.
    if (auto *spin = qobject_cast<QSpinBox *>(widget<QWidget>(window, objectName)))
        spin->setValue(numbers.value(objectName));
    else if (auto *check = qobject_cast<QCheckBox *>(widget<QWidget>(window, objectName)))
        check->setChecked(ticks.value(objectName));
    else if (auto *combo = qobject_cast<QComboBox *>(widget<QWidget>(window, objectName)))
        combo->setCurrentIndex(combo->findData(expected.anchor));

    // Read once, after the last change; all twelve options are then compared, so a side effect on
    // another one shows up too.
    const ThemeOptions options = window.themeOptions();
    QCOMPARE(options.fps, expected.fps);
    QCOMPARE(options.useOwnTiming, expected.useOwnTiming);
    QCOMPARE(options.usePercentPlacement, expected.usePercentPlacement);
    QCOMPARE(options.xPercent, expected.xPercent);
    QCOMPARE(options.yPercent, expected.yPercent);
    QCOMPARE(options.anchor, expected.anchor);
    QCOMPARE(options.targetWidth, expected.targetWidth);
    QCOMPARE(options.targetHeight, expected.targetHeight);
    QCOMPARE(options.keepAspect, expected.keepAspect);
    QCOMPARE(options.scaleToScreen, expected.scaleToScreen);
    QCOMPARE(options.showPrompts, expected.showPrompts);
    QCOMPARE(options.showProgressBar, expected.showProgressBar);
}

// Supplies main() with the application object that widgets need, and runs the slots of the class.
// The moc file is included after it because the class with Q_OBJECT is defined in a source file,
// not in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"

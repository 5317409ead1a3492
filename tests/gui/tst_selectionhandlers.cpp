// SPDX-License-Identifier: GPL-3.0-or-later
// The three Browse buttons of the main window, driven through their real dialogs.
#include "base/settingsstore.h"
#include "gui/mainwindow.h"
#include "gui/outputfolderpicker.h"
#include "imagefixtures.h"
#include "modaldialogdriver.h"
#include "windowlog.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ImageFixtures;

namespace {

// The output folder tests use this key to prepare and check the remembered default. Its last part,
// defaultOutDir, is also searched for in the raw settings file, where INI format would keep the
// group "paths" apart as a section name.
const QString settingKey = QStringLiteral("paths/defaultOutDir");
const QString saveBoxText = QStringLiteral("Save as default location");

// Delivers the deletions that deleteLater() has queued for this thread's objects, so that a closed
// dialog is really gone before a test looks for leftovers. The second pass is for deletions still
// queued after the first, such as ones requested by a destructor that ran in it.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A missing field yields a text naming it, so the caller's comparison fails with a readable
// message instead of following a null pointer.
QString fieldText(MainWindow &window, const QString &name)
{
    auto *field = window.findChild<QLineEdit *>(name);
    return field ? field->text() : QStringLiteral("<no field %1>").arg(name);
}

// The settings store as it is on disk, not as this process has it cached.
QByteArray storedSettings()
{
    QFile file(openSettings()->fileName());
    // A file that cannot be opened gives empty bytes, so a check that a key is absent also holds
    // when no settings file has been written yet.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Runs file and folder pickers from a real window and compares what they showed with what they
// left in the window's fields, log and settings. A test prepares the store, builds a window,
// installs a ModalDialogDriver with a callback, and only then clicks Browse. The order matters:
// the checks follow the click directly, so the callback must have run and closed the dialog by the
// time click() returns. The callback copies what it sees into locals captured by reference. The
// fixture folder is shared by the tests, while the settings are emptied before each one.
class SelectionHandlersTest : public QObject
{
    Q_OBJECT

private:
    // Only builds the path and does not look whether anything is there, so it also serves for
    // files that are about to be written.
    QString fixture(const QString &name) const { return QDir(dir.path()).absoluteFilePath(name); }

    // Tests that need stored settings write them before calling this, so the window and its
    // dialogs find them. The window belongs to the test function and is destroyed when that
    // returns, before cleanup() runs.
    std::unique_ptr<MainWindow> makeWindow() { return std::make_unique<MainWindow>(); }

    // Filled once in initTestCase() and removed together with the test object. Tests only read
    // from it; one that needs an exact folder listing makes a folder of its own.
    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        // Switched on before the first window exists, so that the writable locations
        // QStandardPaths reports are Qt's test folders and not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(dir.isValid());
        QString error;
        // The size and format come back in the expected log line, "bg.png, 1920 × 1080 (PNG)", so
        // a change here needs the same change in pickFile_data().
        QImage background(QSize(1920, 1080), QImage::Format_RGB32);
        background.fill(Qt::darkBlue);
        QVERIFY2(writeImage(fixture(QStringLiteral("bg.png")), background, "PNG", &error), qPrintable(error));
        // 12 frames of 40 × 30 are what pickFile_data() expects to read in the log. No delay is
        // passed, which makes this the animation without timing of its own.
        QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("spin.gif")), 12, QSize(40, 30), &error), qPrintable(error));
        // The last argument, 8, gives the frames a delay. That is the difference from spin.gif
        // that pickedAnimationSetsOwnTiming() relies on.
        QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("timed.gif")), 2, QSize(20, 10), &error, 8),
                 qPrintable(error));
        // Has a picture's name but plain text inside: the dialog's name filter lets it through,
        // and only reading the content can tell that it is no picture.
        QFile text(fixture(QStringLiteral("notes.png")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("These are notes, not a picture.\n");
        text.close();
        // Three separate folders, so that a test can tell the typed, the remembered and the newly
        // chosen one apart by path.
        for (const QString &folder : {QStringLiteral("typed"), QStringLiteral("remembered"), QStringLiteral("themes")})
            QVERIFY(QDir(dir.path()).mkdir(folder));
    }

    // Qt Test runs this before each data row too, so no row sees a folder remembered by the row
    // before it.
    void init()
    {
        const std::unique_ptr<QSettings> store = openSettings();
        QSettings &settings = *store;
        settings.clear();
        // Writes the emptied store out at once. storedSettings() reads the file itself and could
        // otherwise find values left by an earlier test.
        settings.sync();
    }

    // Runs after the test function has returned, also when a failed check made it return before
    // its own flush.
    void cleanup() { flushDeferredDeletes(); }

    // Columns give the button to click, the field it fills, a background to set beforehand, the
    // file to pick, and then what the dialog and the log must show.
    void pickFile_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("presetBackground");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("log");

        const QStringList imageFilters = {QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)"),
                                          QStringLiteral("All files (*.*)")};
        // The animation picker offers its own filter first and then the two image filters, three
        // in all. The order counts, because pickFile() expects the first one to be active when the
        // dialog opens.
        const QStringList animationFilters = QStringList{QStringLiteral("Animated (*.gif *.webp *.apng *.png)")}
                                             << imageFilters;
        const QString bg = fixture(QStringLiteral("bg.png"));
        const QString anim = fixture(QStringLiteral("spin.gif"));
        const QString notes = fixture(QStringLiteral("notes.png"));
        // Each pick is followed by the probe of the file picked alone: the other field was said when it was filled.
        const QString goodBackground = QStringLiteral("Background picture: bg.png, 1920 × 1080 (PNG).");
        // These figures repeat those given to writeAnimatedGif() in initTestCase().
        const QString goodAnimation = QStringLiteral("Animation: spin.gif, 40 × 30, 12 frames (GIF).");

        QTest::addRow("only a background")
            << QStringLiteral("btnSelectImage") << QStringLiteral("lineImagePath") << QString() << bg
            << QStringLiteral("Select Background Image") << imageFilters
            << QStringList{QStringLiteral("Background image selected: ") + bg, goodBackground};
        // The background is set before the click, yet the expected log has only the two animation
        // lines: picking one file must not report the other again.
        QTest::addRow("animation with a background set")
            << QStringLiteral("btnSelectAnim") << QStringLiteral("lineAnimPath") << bg << anim
            << QStringLiteral("Select Animation") << animationFilters
            << QStringList{QStringLiteral("Animation selected: ") + anim, goodAnimation};
        QTest::addRow("animation without a background")
            << QStringLiteral("btnSelectAnim") << QStringLiteral("lineAnimPath") << QString() << anim
            << QStringLiteral("Select Animation") << animationFilters
            << QStringList{QStringLiteral("Animation selected: ") + anim, goodAnimation};
        // An unreadable pick is still accepted: the path stays in the field and is logged as
        // selected, and a warning with the full path follows.
        QTest::addRow("background that is not a picture")
            << QStringLiteral("btnSelectImage") << QStringLiteral("lineImagePath") << QString() << notes
            << QStringLiteral("Select Background Image") << imageFilters
            << QStringList{QStringLiteral("Background image selected: ") + notes,
                           QStringLiteral("WARNING: Background picture: not a picture this computer can read: ") +
                               notes};
    }

    // Picks one file through the dialog and checks the dialog's setup, the field, the complete log
    // and that no dialog stays behind.
    void pickFile()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, presetBackground);
        QFETCH(QString, picked);
        QFETCH(QString, caption);
        QFETCH(QStringList, filters);
        QFETCH(QStringList, log);
        auto window = makeWindow();
        auto *browse = window->findChild<QPushButton *>(button);
        QVERIFY(browse);
        if (!presetBackground.isEmpty())
            window->findChild<QLineEdit *>(QStringLiteral("lineImagePath"))->setText(presetBackground);

        QString seenCaption;
        QStringList seenFilters;
        QString seenActiveFilter;
        // This and preview start with the values that fail, so the checks below cannot pass unless
        // the callback has set them.
        bool native = true;
        bool preview = false;
        ModalDialogDriver<QFileDialog> driver([&](QFileDialog *dialog) {
            seenCaption = dialog->windowTitle();
            seenFilters = dialog->nameFilters();
            seenActiveFilter = dialog->selectedNameFilter();
            // The child widgets looked up here by name exist only in Qt's own dialog. A native one
            // would offer no name field to type into.
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            preview = dialog->findChild<QLabel *>(QStringLiteral("previewLabel"));
            // Typed rather than clicked: the list fills in the background, the name field is there at once.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(picked);
            // QFileDialog declares accept() protected while QDialog has it public. The call is
            // virtual, so going through the base class still runs the file dialog's own handling
            // of the typed name.
            static_cast<QDialog *>(dialog)->accept();
        });
        browse->click();
        QVERIFY(driver.handled());

        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenFilters, filters);
        QCOMPARE(seenActiveFilter, filters.first());
        QVERIFY(!native);
        QVERIFY(preview);
        QCOMPARE(fieldText(*window, field), picked);
        // Compares the whole log, so an additional line fails the test as much as a missing one.
        QCOMPARE(logLines(*window), log);
        // A dialog released with deleteLater() is still a child of the window until its deletion
        // is delivered. Without this the next check could count a dialog that is already on its
        // way out.
        flushDeferredDeletes();
        QVERIFY(window->findChildren<QFileDialog *>().isEmpty());
    }

    // In each row "before" is the opposite of "after", so the box has to be changed by the pick
    // and cannot be right by chance.
    void pickedAnimationSetsOwnTiming_data()
    {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        QTest::addRow("animation with delays") << QStringLiteral("timed.gif") << false << true;
        // ImageMagick writes a delay of 0 where none is asked for, as many GIFs have.
        QTest::addRow("animation without delays") << QStringLiteral("spin.gif") << true << false;
        // A still picture chosen through the animation button has no frame delays, so the box must
        // end up unticked.
        QTest::addRow("still picture") << QStringLiteral("bg.png") << true << false;
    }

    void pickedAnimationSetsOwnTiming()
    {
        QFETCH(QString, picked);
        QFETCH(bool, before);
        QFETCH(bool, after);
        auto window = makeWindow();
        auto *ownTiming = window->findChild<QCheckBox *>(QStringLiteral("chkOwnTiming"));
        QVERIFY(ownTiming);
        ownTiming->setChecked(before);
        ModalDialogDriver<QFileDialog> driver([&](QFileDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(fixture(picked));
            static_cast<QDialog *>(dialog)->accept();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnSelectAnim"))->click();
        QVERIFY(driver.handled());
        QCOMPARE(ownTiming->isChecked(), after);
        // The frame rate can be edited exactly when the animation's own timing is off: with
        // timed.gif the box is ticked and fpsSpin disabled, with spin.gif the other way round.
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("fpsSpin"))->isEnabled(), !after);
        flushDeferredDeletes();
    }

    // Covers all three Browse buttons, since cancelling must leave the field alone whichever
    // picker was open.
    void cancelledPickChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addRow("background") << QStringLiteral("btnSelectImage") << QStringLiteral("lineImagePath");
        QTest::addRow("animation") << QStringLiteral("btnSelectAnim") << QStringLiteral("lineAnimPath");
        QTest::addRow("output folder") << QStringLiteral("btnSelectOutDir") << QStringLiteral("lineOutDir");
    }

    void cancelledPickChangesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        auto window = makeWindow();
        auto *browse = window->findChild<QPushButton *>(button);
        auto *line = window->findChild<QLineEdit *>(field);
        QVERIFY(browse && line);
        // Just a recognisable text that must survive the cancel. It is not a folder, which does
        // not matter for the output folder row, as nothing is accepted.
        line->setText(fixture(QStringLiteral("bg.png")));

        ModalDialogDriver<QFileDialog> driver([&](QFileDialog *dialog) {
            // Where the dialog has a check box, it is ticked before cancelling, to show that the
            // tick alone stores nothing.
            if (auto *box = dialog->findChild<QCheckBox *>())
                box->setChecked(true);
            static_cast<QDialog *>(dialog)->reject();
        });
        browse->click();
        QVERIFY(driver.handled());

        QCOMPARE(line->text(), fixture(QStringLiteral("bg.png")));
        QCOMPARE(logLines(*window), QStringList());
        // Asked twice: here through the settings object, and below in the file, so neither a
        // cached nor a written value goes unnoticed.
        QVERIFY(!openSettings()->contains(settingKey));
        QVERIFY(!storedSettings().contains("defaultOutDir"));
        flushDeferredDeletes();
        QVERIFY(window->findChildren<QFileDialog *>().isEmpty());
    }

    // The rows follow the order of precedence: the field, then the remembered folder, then home.
    // The first field has blanks around the path, so the start folder is right only if they are
    // trimmed. A field of blanks alone counts as empty.
    void outputFolderStartsAt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("start");
        QTest::addRow("the field, over a remembered folder")
            << QStringLiteral("  ") + fixture(QStringLiteral("typed")) + QStringLiteral(" ")
            << fixture(QStringLiteral("remembered")) << fixture(QStringLiteral("typed"));
        QTest::addRow("the remembered folder, with a blank field")
            << QStringLiteral("   ") << fixture(QStringLiteral("remembered")) << fixture(QStringLiteral("remembered"));
        QTest::addRow("home, with neither") << QString() << QString() << QDir::homePath();
    }

    void outputFolderStartsAt()
    {
        QFETCH(QString, field);
        QFETCH(QString, remembered);
        QFETCH(QString, start);
        // An empty value means that the key is not written at all, which is the state of a user
        // who never saved a default.
        if (!remembered.isEmpty())
            openSettings()->setValue(settingKey, remembered);
        auto window = makeWindow();
        auto *line = window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"));
        QVERIFY(line);
        line->setText(field);

        QString seenStart;
        QString seenCaption;
        bool foldersOnly = false;
        bool native = true;
        // Once the dialog has closed, this pointer serves only to tell whether a box was found. It
        // must not be dereferenced there, as the box goes away with its dialog; its state is
        // copied to boxChecked inside the callback.
        QCheckBox *box = nullptr;
        bool boxChecked = true;
        ModalDialogDriver<QFileDialog> driver([&](QFileDialog *dialog) {
            seenStart = dialog->directory().absolutePath();
            seenCaption = dialog->windowTitle();
            foldersOnly = dialog->fileMode() == QFileDialog::Directory && dialog->testOption(QFileDialog::ShowDirsOnly);
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            box = dialog->findChild<QCheckBox *>();
            if (box) {
                boxChecked = box->isChecked();
                QCOMPARE(box->text(), saveBoxText);
                QVERIFY(box->isVisible());
            }
            static_cast<QDialog *>(dialog)->reject();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnSelectOutDir"))->click();
        QVERIFY(driver.handled());
        // A failed QCOMPARE or QVERIFY in the callback returns from the callback only. This ends
        // the row there, so that the first failure is not followed by others that merely result
        // from it.
        if (QTest::currentTestFailed())
            return;

        // Both sides go through QDir, so they are compared in the same absolute form.
        QCOMPARE(seenStart, QDir(start).absolutePath());
        QCOMPARE(seenCaption, QStringLiteral("Select Output Folder"));
        QVERIFY(foldersOnly);
        QVERIFY(!native);
        QVERIFY(box);
        QVERIFY(!boxChecked);
        // The blanks are ignored for finding the start folder but stay in the field: looking and
        // cancelling does not tidy up what the user typed.
        QCOMPARE(line->text(), field);
    }

    // The file pickers use the folder of the field's path if it exists, then the folder of the
    // last pick, then home. An empty "chosen" means that the selection is not checked in that row.
    void pickerStartsAt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("chosen");

        const QString typed = fixture(QStringLiteral("typed"));
        const QString remembered = fixture(QStringLiteral("remembered"));
        QTest::addRow("the folder of the field's file, that file chosen")
            << QStringLiteral("btnSelectAnim") << QStringLiteral("lineAnimPath") << fixture(QStringLiteral("spin.gif"))
            << remembered << dir.path() << fixture(QStringLiteral("spin.gif"));
        // The file typed/gone.png does not exist but its folder does, and that is enough to win
        // over the remembered folder.
        QTest::addRow("a file the field names that is gone: its folder")
            << QStringLiteral("btnSelectImage") << QStringLiteral("lineImagePath")
            << typed + QStringLiteral("/gone.png") << remembered << typed << QString();
        QTest::addRow("an empty field: where the last pick was")
            << QStringLiteral("btnSelectImage") << QStringLiteral("lineImagePath") << QString() << remembered
            << remembered << QString();
        // Here the folder is missing as well, so the path in the field gives no start and the
        // remembered folder takes over.
        QTest::addRow("a field in a folder that is gone: where the last pick was")
            << QStringLiteral("btnSelectAnim") << QStringLiteral("lineAnimPath")
            << QStringLiteral("/nowhere/at/all/spin.gif") << remembered << remembered << QString();
        QTest::addRow("neither: the home folder") << QStringLiteral("btnSelectImage") << QStringLiteral("lineImagePath")
                                                  << QString() << QString() << QDir::homePath() << QString();
    }

    void pickerStartsAt()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, remembered);
        QFETCH(QString, start);
        QFETCH(QString, chosen);
        // This key is separate from settingKey: the last picked folder guides the file pickers,
        // the default location the output folder picker.
        if (!remembered.isEmpty())
            openSettings()->setValue(QStringLiteral("paths/lastPickedFolder"), remembered);
        auto window = makeWindow();
        window->findChild<QLineEdit *>(field)->setText(text);

        QString seenStart;
        QStringList seenChosen;
        ModalDialogDriver<QFileDialog> driver([&](QFileDialog *dialog) {
            seenStart = dialog->directory().absolutePath();
            // Read before rejecting, while the dialog still has the file it preselected from the
            // field.
            seenChosen = dialog->selectedFiles();
            static_cast<QDialog *>(dialog)->reject();
        });
        window->findChild<QPushButton *>(button)->click();
        QVERIFY(driver.handled());
        QCOMPARE(seenStart, QDir(start).absolutePath());
        if (!chosen.isEmpty())
            QCOMPARE(seenChosen, QStringList{chosen});
    }

    // The two file pickers share one remembered folder: a background picked in the fixture folder
    // makes the animation picker open there. As init() emptied the store, that folder can only
    // come from the first pick.
    void pickIsRememberedForTheNextPicker()
    {
        auto window = makeWindow();
        ModalDialogDriver<QFileDialog> pick([&](QFileDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(fixture(QStringLiteral("bg.png")));
            static_cast<QDialog *>(dialog)->accept();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnSelectImage"))->click();
        QVERIFY(pick.handled());
        flushDeferredDeletes();

        QString seenStart;
        ModalDialogDriver<QFileDialog> next([&](QFileDialog *dialog) {
            seenStart = dialog->directory().absolutePath();
            static_cast<QDialog *>(dialog)->reject();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnSelectAnim"))->click();
        QVERIFY(next.handled());
        QCOMPARE(seenStart, QDir(dir.path()).absolutePath());
    }

    // Both PNG files match *.png by name, but only moving.png is animated. The animated filter
    // must therefore look into the files and list two of the three, while the image filter lists
    // all three.
    void animationFilterFindsApngByContent()
    {
        // A folder of its own, because the test counts the files listed and the shared one holds
        // others.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString error;
        QVERIFY2(writeApng(folder.filePath(QStringLiteral("moving.png")), QSize(16, 12), &error), qPrintable(error));
        QVERIFY2(writeAnimatedGif(folder.filePath(QStringLiteral("spin.gif")), 3, QSize(8, 8), &error),
                 qPrintable(error));
        QImage still(QSize(8, 8), QImage::Format_RGB32);
        still.fill(Qt::red);
        QVERIFY(still.save(folder.filePath(QStringLiteral("still.png"))));
        // With the animation field empty, the picker opens at the last picked folder, which is how
        // the dialog gets to this one.
        openSettings()->setValue(QStringLiteral("paths/lastPickedFolder"), folder.path());
        auto window = makeWindow();

        // The names the dialog's list shows, once its folder has been read.
        const auto listed = [&folder](QFileDialog *dialog) {
            QStringList names;
            // The content check shows in the proxy model, so that is the model to read. Without
            // one the list stays empty and the waiting comparison below fails.
            QAbstractItemModel *model = dialog->proxyModel();
            auto *view = dialog->findChild<QAbstractItemView *>(QStringLiteral("treeView"));
            if (!model || !view)
                return names;
            // The model is a tree of the file system, so only the rows below the view's root, the
            // folder on display, are counted.
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                names << model->index(row, 0, view->rootIndex()).data().toString();
            // Sorted here, so the expected lists do not depend on how the view orders its rows.
            names.sort();
            return names;
        };
        QStringList animated;
        QStringList images;
        ModalDialogDriver<QFileDialog> driver([&](QFileDialog *dialog) {
            // The folder is read in the background, so the list may be empty at first.
            // QTRY_COMPARE keeps events running until the two animated files appear or the time is
            // up.
            QTRY_COMPARE(listed(dialog).size(), 2);
            animated = listed(dialog);
            auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            // As the user changes it: the filter follows.
            QTest::keyClick(types, Qt::Key_Down);
            QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)"));
            // The image filter goes by name alone, so still.png joins the list and the count rises
            // from 2 to 3.
            QTRY_COMPARE(listed(dialog).size(), 3);
            images = listed(dialog);
            static_cast<QDialog *>(dialog)->reject();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnSelectAnim"))->click();
        QVERIFY(driver.handled());
        QCOMPARE(animated, (QStringList{QStringLiteral("moving.png"), QStringLiteral("spin.gif")}));
        QCOMPARE(images,
                 (QStringList{QStringLiteral("moving.png"), QStringLiteral("spin.gif"), QStringLiteral("still.png")}));
    }

    void outputFolderSaveAsDefault_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("saved");
        QTest::addRow("unticked: only the field changes") << false << false;
        QTest::addRow("ticked: remembered and on disk at once") << true << true;
    }

    // Uses three different folders: "remembered" is the stored default, "typed" is in the field,
    // and "themes" is chosen. Whichever one turns up in the field or the store afterwards shows
    // where it came from.
    void outputFolderSaveAsDefault()
    {
        QFETCH(bool, tick);
        QFETCH(bool, saved);
        const QString earlier = fixture(QStringLiteral("remembered"));
        const QString chosen = fixture(QStringLiteral("themes"));
        {
            const std::unique_ptr<QSettings> store = openSettings();
            QSettings &settings = *store;
            // Starting with a stored default lets the unticked row show that the old value is
            // kept, not merely that no new one was written.
            settings.setValue(settingKey, earlier);
            settings.sync();
        }
        auto window = makeWindow();
        auto *line = window->findChild<QLineEdit *>(QStringLiteral("lineOutDir"));
        QVERIFY(line);
        line->setText(fixture(QStringLiteral("typed")));

        ModalDialogDriver<QFileDialog> driver([&](QFileDialog *dialog) {
            if (auto *box = dialog->findChild<QCheckBox *>())
                box->setChecked(tick);
            // Moving the dialog into the folder and accepting without typing a name chooses that
            // folder itself.
            dialog->setDirectory(chosen);
            static_cast<QDialog *>(dialog)->accept();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnSelectOutDir"))->click();
        QVERIFY(driver.handled());

        QCOMPARE(line->text(), chosen);
        QCOMPARE(readDefaultOutDir(), saved ? chosen : earlier);
        // Looks for the path in the file, since readDefaultOutDir() alone would not show that the
        // value has reached the disk.
        QCOMPARE(storedSettings().contains(chosen.toUtf8()), saved);
        QCOMPARE(logLines(*window), QStringList());
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SelectionHandlersTest)
#include "tst_selectionhandlers.moc"

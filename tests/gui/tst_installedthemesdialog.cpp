// SPDX-License-Identifier: GPL-3.0-or-later
// The Installed Themes dialog on a themes folder of the test's own: what it lists, which actions it offers for
// which theme, and what it asks the main window to do.
#include "gui/installedthemesdialog.h"
#include "imagefixtures.h"
#include "support/testtheme.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

// Lets removeIsConfirmedFirst() take the theme back out of the QVariant in which QSignalSpy stores
// a signal's argument.
Q_DECLARE_METATYPE(InstalledTheme)

namespace {

// The tile a row shows while its picture is being read, and the grey of the large fixture.
const QColor waitingTile(0x16, 0x16, 0x16);
const QColor grey(0x80, 0x80, 0x80);

bool sameColour(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
}

// The colour in the middle of the picture of the theme's row.
QColor pictureCentre(const InstalledThemesDialog &dialog, const QString &id)
{
    const auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listThemes"));
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == id) {
            const QImage picture = list->item(row)->icon().pixmap(list->iconSize()).toImage();
            return picture.pixelColor(picture.rect().center());
        }
    }
    return QColor();
}

// Every picture being read has been read, and what was read has been handed to the GUI thread.
void finishReading()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

} // namespace

class TestInstalledThemesDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void listsThemesWithTheDefaultMarked();
    void actionsFollowTheSelection_data();
    void actionsFollowTheSelection();
    void makeDefaultAsksTheWindow();
    void removeIsConfirmedFirst_data();
    void removeIsConfirmedFirst();
    void noActionsWhileATaskRuns();
    void showsTheStepOfItsChange();
    void refreshKeepsTheSelection();
    void readsALargePictureOffTheGuiThread();
    void refreshWhileReadingShowsTheNewPicture();
    void goneBeforeThePictureArrives();

private:
    // The preview of aurora: 8000 × 6000, 192 MB once decoded at its own size. ImageMagick writes it so that this
    // process never holds it; a JPEG under the name the themes give their preview, which the readers take by content.
    void makeLargePreview();

    std::unique_ptr<InstalledThemesDialog> makeDialog();
    void select(InstalledThemesDialog &dialog, const QString &id);
    QPushButton *button(InstalledThemesDialog &dialog, const char *name);

    // Replaced by init() before each test, which also deletes the folder of the test before.
    std::unique_ptr<QTemporaryDir> themes;
    // The dialog reads this through the callback given in makeDialog(), so a test can change the
    // default while a dialog is open.
    QString defaultTheme;
};

// Runs before each test and each data row, so every one starts with the same three themes and with
// "spinner" as the default, whatever the one before changed.
void TestInstalledThemesDialog::init()
{
    themes = std::make_unique<QTemporaryDir>();
    QVERIFY(themes->isValid());
    // Ours with a preview, ours without one, and a package's theme that is the default.
    QVERIFY(writeTestTheme(themes->filePath(QStringLiteral("aurora")), QStringLiteral("aurora")));
    QImage preview(64, 36, QImage::Format_RGB32);
    preview.fill(Qt::red);
    QVERIFY(preview.save(themes->filePath(QStringLiteral("aurora/preview.png"))));
    QVERIFY(writeTestTheme(themes->filePath(QStringLiteral("dusk")), QStringLiteral("dusk")));
    QVERIFY(QDir().mkpath(themes->filePath(QStringLiteral("spinner"))));
    QFile spinner(themes->filePath(QStringLiteral("spinner/spinner.plymouth")));
    QVERIFY(spinner.open(QIODevice::WriteOnly));
    // Written by hand rather than with writeTestTheme(), so the dialog takes it for a theme from
    // elsewhere. Its Name differs from the folder name, which is why the list shows "Spinner
    // (spinner)".
    spinner.write("[Plymouth Theme]\nName=Spinner\nModuleName=two-step\n");
    spinner.close();
    defaultTheme = QStringLiteral("spinner");
}

// The callback captures this and reads defaultTheme on each call instead of keeping a copy, which
// refreshKeepsTheSelection() depends on. The caller owns the dialog, as it has no parent.
std::unique_ptr<InstalledThemesDialog> TestInstalledThemesDialog::makeDialog()
{
    auto dialog =
        std::make_unique<InstalledThemesDialog>(LogSink(), nullptr, themes->path(), [this] { return defaultTheme; });
    dialog->show();
    return dialog;
}

// Finds the row by the id in its UserRole data, since the visible text also carries the state. An
// unknown id leaves the selection as it was.
void TestInstalledThemesDialog::select(InstalledThemesDialog &dialog, const QString &id)
{
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listThemes"));
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toString() == id)
            list->setCurrentRow(row);
    }
}

// Gives null for an unknown name; apart from the check for btnTestInPlymouth, the tests use the
// result without looking.
QPushButton *TestInstalledThemesDialog::button(InstalledThemesDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

void TestInstalledThemesDialog::listsThemesWithTheDefaultMarked()
{
    const auto dialog = makeDialog();
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listThemes"));
    QVERIFY(list);
    QCOMPARE(list->count(), 3);
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("aurora\nInstalled by Lumivane"),
                                 QStringLiteral("dusk\nInstalled by Lumivane"),
                                 QStringLiteral("Spinner (spinner)\nDefault boot splash")}));
    // The default one is selected at first, and stands out.
    QCOMPARE(list->currentRow(), 2);
    QVERIFY(list->item(2)->font().bold());
    QVERIFY(!list->item(0)->font().bold());
    // The preview picture where there is one: its red shows in the middle of the tile once it has been read.
    QTRY_COMPARE(pictureCentre(*dialog, QStringLiteral("aurora")), QColor(Qt::red));
    const QColor without = pictureCentre(*dialog, QStringLiteral("dusk"));
    QVERIFY(without.isValid() && without != QColor(Qt::red));
}

void TestInstalledThemesDialog::actionsFollowTheSelection_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("makeDefault");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<QString>("removeTip");
    QTest::addRow("ours, not the default") << QStringLiteral("aurora") << true << true << QStringLiteral("Deletes");
    // Two reasons forbid removal here, being the default and not being ours; the tooltip must give
    // the second.
    QTest::addRow("the default, not ours")
        << QStringLiteral("spinner") << false << false << QStringLiteral("was not installed by Lumivane");
}

void TestInstalledThemesDialog::actionsFollowTheSelection()
{
    QFETCH(QString, theme);
    QFETCH(bool, makeDefault);
    QFETCH(bool, remove);
    QFETCH(QString, removeTip);
    const auto dialog = makeDialog();
    select(*dialog, theme);
    QCOMPARE(button(*dialog, "btnMakeDefault")->isEnabled(), makeDefault);
    QCOMPARE(button(*dialog, "btnRemoveTheme")->isEnabled(), remove);
    // Only a fragment is compared, so the rest of the tooltip can be reworded freely.
    QVERIFY2(button(*dialog, "btnRemoveTheme")->toolTip().contains(removeTip),
             qPrintable(button(*dialog, "btnRemoveTheme")->toolTip()));
    // Only its presence is checked, not whether it is enabled.
    QVERIFY(button(*dialog, "btnTestInPlymouth"));
}

void TestInstalledThemesDialog::makeDefaultAsksTheWindow()
{
    const auto dialog = makeDialog();
    QSignalSpy asked(dialog.get(), &InstalledThemesDialog::makeDefaultRequested);
    select(*dialog, QStringLiteral("dusk"));
    button(*dialog, "btnMakeDefault")->click();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().value<InstalledTheme>().id, QStringLiteral("dusk"));
}

void TestInstalledThemesDialog::removeIsConfirmedFirst_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addRow("yes") << true;
    QTest::addRow("no") << false;
}

void TestInstalledThemesDialog::removeIsConfirmedFirst()
{
    QFETCH(bool, confirmed);
    const auto dialog = makeDialog();
    QSignalSpy asked(dialog.get(), &InstalledThemesDialog::removeRequested);
    select(*dialog, QStringLiteral("aurora"));
    button(*dialog, "btnRemoveTheme")->click();
    QMessageBox *box = dialog->findChild<QMessageBox *>();
    QVERIFY(box && box->isVisible());
    QVERIFY2(box->text().contains(themes->filePath(QStringLiteral("aurora"))), qPrintable(box->text()));
    // Verbs, not Yes and No; Cancel is the default: Return alone removes nothing.
    auto *remove = box->findChild<QPushButton *>(QStringLiteral("btnConfirmRemove"));
    QVERIFY(remove);
    QCOMPARE(remove->text(), QStringLiteral("&Remove"));
    QVERIFY(!box->button(QMessageBox::Yes) && !box->button(QMessageBox::No));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Cancel));
    (confirmed ? remove : box->button(QMessageBox::Cancel))->click();
    QCOMPARE(asked.count(), confirmed ? 1 : 0);
    if (confirmed)
        QCOMPARE(asked.first().first().value<InstalledTheme>().id, QStringLiteral("aurora"));
    // The dialog itself deletes nothing: that is the window's task, through pkexec.
    QVERIFY(QFileInfo::exists(themes->filePath(QStringLiteral("aurora/aurora.plymouth"))));
}

// Switching the actions back on must bring back what the selection allows: "aurora" is ours and
// not the default, so it can be made the default again.
void TestInstalledThemesDialog::noActionsWhileATaskRuns()
{
    const auto dialog = makeDialog();
    select(*dialog, QStringLiteral("aurora"));
    dialog->setActionsEnabled(false);
    QVERIFY(!button(*dialog, "btnMakeDefault")->isEnabled());
    QVERIFY(!button(*dialog, "btnRemoveTheme")->isEnabled());
    dialog->setActionsEnabled(true);
    QVERIFY(button(*dialog, "btnMakeDefault")->isEnabled());
}

void TestInstalledThemesDialog::showsTheStepOfItsChange()
{
    const auto dialog = makeDialog();
    dialog->show();
    // isVisible() is false for any child of a window that is not shown, so the hidden state
    // checked below means something only once the dialog is up.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *step = dialog->findChild<QLabel *>(QStringLiteral("labelThemesTaskStep"));
    auto *busy = dialog->findChild<QProgressBar *>(QStringLiteral("progressThemesTask"));
    QVERIFY(step && busy);
    QVERIFY(!step->isVisible() && !busy->isVisible());
    // Making a theme the default rebuilds the initramfs for a minute or so: the dialog says it runs.
    dialog->showTaskStep(QStringLiteral("Making the default boot splash"));
    QVERIFY(step->isVisible() && busy->isVisible());
    // The caller passes the step without an ellipsis; the dialog adds it.
    QCOMPARE(step->text(), QStringLiteral("Making the default boot splash…"));
    // With a maximum of 0 the bar shows that work is going on, without a percentage.
    QCOMPARE(busy->maximum(), 0);
    // A null string ends the display and hides both widgets again.
    dialog->showTaskStep(QString());
    QVERIFY(!step->isVisible() && !busy->isVisible());
}

// The selected theme becomes the default while the dialog is open. After refresh() the same id
// must still be current, though its text and buttons change: "dusk" is ours, yet as the default it
// can be neither removed nor made the default again.
void TestInstalledThemesDialog::refreshKeepsTheSelection()
{
    const auto dialog = makeDialog();
    select(*dialog, QStringLiteral("dusk"));
    // Made the default meanwhile (by the window's task): the list says so and the buttons follow.
    defaultTheme = QStringLiteral("dusk");
    // Changing defaultTheme alone tells the dialog nothing; it asks the callback again here.
    dialog->refresh();
    auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listThemes"));
    QCOMPARE(list->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("dusk"));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("dusk\nDefault boot splash"));
    QVERIFY(!button(*dialog, "btnMakeDefault")->isEnabled());
    QVERIFY(!button(*dialog, "btnRemoveTheme")->isEnabled());
}

void TestInstalledThemesDialog::makeLargePreview()
{
    QString error;
    QVERIFY2(ImageFixtures::writeLargeJpeg(themes->filePath(QStringLiteral("aurora/preview.png")), QSize(8000, 6000),
                                           &error),
             qPrintable(error));
}

void TestInstalledThemesDialog::readsALargePictureOffTheGuiThread()
{
    makeLargePreview();
    if (QTest::currentTestFailed())
        return;
    int ticksWhileWaiting = 0;
    QEventLoop loop;
    QTimer ticker;
    ticker.setInterval(1);
    std::unique_ptr<InstalledThemesDialog> dialog;
    connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (!dialog)
            return;
        if (pictureCentre(*dialog, QStringLiteral("aurora")) == waitingTile)
            ++ticksWhileWaiting;
        else
            loop.quit();
    });
    ticker.start();
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    // Listed while the ticker runs: a dialog that read the picture here would hand it over with no tick between.
    dialog = makeDialog();
    // An event loop of its own, which never sleeps between events, so that every tick due is delivered.
    loop.exec();
    // The GUI thread went on answering while the picture was read, and then the picture came.
    QVERIFY(ticksWhileWaiting > 0);
    QVERIFY(sameColour(pictureCentre(*dialog, QStringLiteral("aurora")), grey));
    // The rows were there, and could be chosen, from the start.
    QCOMPARE(dialog->findChild<QListWidget *>(QStringLiteral("listThemes"))->count(), 3);
}

void TestInstalledThemesDialog::refreshWhileReadingShowsTheNewPicture()
{
    makeLargePreview();
    if (QTest::currentTestFailed())
        return;
    const auto dialog = makeDialog();
    QCOMPARE(pictureCentre(*dialog, QStringLiteral("aurora")), waitingTile);
    // Installed again meanwhile, with a small red preview: the large grey one, read for the rows that went, must not
    // end up in the new row.
    QImage preview(64, 36, QImage::Format_RGB32);
    preview.fill(Qt::red);
    // Put in place whole, as a copy is: the read of the large one goes on with the file it opened.
    QSaveFile replaced(themes->filePath(QStringLiteral("aurora/preview.png")));
    QVERIFY(replaced.open(QIODevice::WriteOnly) && preview.save(&replaced, "PNG") && replaced.commit());
    dialog->refresh();
    finishReading();
    QCOMPARE(pictureCentre(*dialog, QStringLiteral("aurora")), QColor(Qt::red));
}

void TestInstalledThemesDialog::goneBeforeThePictureArrives()
{
    makeLargePreview();
    if (QTest::currentTestFailed())
        return;
    auto dialog = makeDialog();
    QCOMPARE(pictureCentre(*dialog, QStringLiteral("aurora")), waitingTile);
    // Closed while its picture is read: the picture arrives for no one.
    dialog.reset();
    finishReading();
    // A new dialog reads its own.
    dialog = makeDialog();
    QTRY_VERIFY_WITH_TIMEOUT(sameColour(pictureCentre(*dialog, QStringLiteral("aurora")), grey), 30000);
}

QTEST_MAIN(TestInstalledThemesDialog)
#include "tst_installedthemesdialog.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The pickers' lists under a style that opens entries on a single click, as a desktop set to single-click opening
// gives: they must still select on one click and open or accept only on a double click.
#include "gui/filedialogdoubleclick.h"
#include "gui/imagepickerdialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace {

// Drives picker dialogs with synthetic clicks and keys under a style that forces single-click
// activation, and checks the folder shown, the selection and the accepted signal. The style is
// installed for the whole application before the first test, and ShownDialog owns one dialog and
// points at the list under test. All tests share one fixture folder. Folders are listed in the
// background, so a test waits for an entry before it clicks it. After each test the style sheet is
// cleared and pending deletions are flushed, which lets the lifetime test start from zero live
// styles.
class SingleClickStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // The answer ignores the widget, so a view escapes single-click activation only if another
        // style in front of this one answers the hint first.
        if (hint == SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The tests find the style under test by this object name. If the name no longer matched,
// liveDoubleClickStyles() would count 0 whatever was alive.
const QString doubleClickStyleName = QStringLiteral("doubleClickProxyStyle");

void flushDeferredDeletes()
{
    // Objects given to deleteLater() go only when this event is delivered, so it is sent by hand
    // instead of returning to an event loop. The second round is for deletions that the first one
    // sets off.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int liveDoubleClickStyles()
{
    // Only direct children of the application count, so a style parented elsewhere would not be
    // seen here.
    return qApp->findChildren<QStyle *>(doubleClickStyleName, Qt::FindDirectChildrenOnly).size();
}

// Detail takes the dialog in the mode it comes in; ListAfterSwitch reaches the list view by
// changing modes several times.
enum class Mode { Detail, ListAfterSwitch };

// A shown dialog on the fixture folder, with the list the user currently sees.
struct ShownDialog
{
    ShownDialog(QFileDialog *dialog, Mode mode) : dialog(dialog)
    {
        dialog->resize(1000, 650);
        dialog->show();
        if (mode == Mode::ListAfterSwitch) {
            // Going to List, back to Detail and to List again shows whether the treatment survives
            // switching; the resize afterwards gives the dialog one more layout change to
            // withstand.
            dialog->setViewMode(QFileDialog::List);
            dialog->setViewMode(QFileDialog::Detail);
            dialog->setViewMode(QFileDialog::List);
            dialog->resize(1050, 680);
            // Both views are looked up by the object names inside Qt's own dialog. A native dialog
            // has no such children, and the view would stay null.
            view = dialog->findChild<QListView *>(QStringLiteral("listView"));
        } else {
            view = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        }
    }
    // The dialog may have deleted itself by now; the QPointer is then null and the delete does
    // nothing.
    ~ShownDialog() { delete dialog; }

    // The entry named `name` in the folder shown, once the file system model has listed it.
    QModelIndex entry(const QString &name) const
    {
        // Rows are counted under the view's root, the folder on show, so after entering "sub" the
        // same call searches "sub".
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            const QModelIndex index = view->model()->index(row, 0, root);
            if (index.data().toString() == name)
                return index;
        }
        return QModelIndex();
    }
    // The file system model lists a folder in the background, entry by entry.
    bool lists(const QStringList &names) const
    {
        return std::all_of(names.begin(), names.end(), [this](const QString &name) { return entry(name).isValid(); });
    }
    QPoint centreOf(const QModelIndex &index) const
    {
        // An entry outside the visible part has a rectangle outside the viewport, where a click
        // would miss it, so it is scrolled into view first.
        view->scrollTo(index);
        return view->visualRect(index).center();
    }
    void click(const QString &name, Qt::KeyboardModifiers modifiers = {})
    {
        // Item views take mouse events on their viewport, not on the view itself. The entry must
        // already be listed.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, centreOf(entry(name)));
    }
    // What a real double click delivers: a whole click, then the double-click event in place of the second press,
    // then its release. QTest's own double click sends only the middle event.
    void doubleClick(const QString &name)
    {
        // The point is worked out once, so every event of the double click lands on the same spot
        // even if the first click changes something.
        const QPoint at = centreOf(entry(name));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }
    QString shownFolder() const { return dialog->directory().absolutePath(); }

    // Guarded because a finished dialog can delete itself. The view below is a plain pointer into
    // the dialog and is valid only as long as the dialog is.
    QPointer<QFileDialog> dialog;
    QAbstractItemView *view = nullptr;
};

} // namespace

class DoubleClickDialogTest : public QObject
{
    Q_OBJECT

private:
    QFileDialog *picker()
    {
        // There is no parent, so the caller must delete the dialog: through ShownDialog, a
        // unique_ptr or by hand.
        return createFileDialogWithImagePreview(nullptr, QStringLiteral("Pick"), dir.path(),
                                                {QStringLiteral("All files (*)")});
    }
    QString fixture(const QString &name) const { return QDir(dir.path()).absoluteFilePath(name); }

    // Columns for the tests that must hold in both list modes and with or without an application style sheet,
    // which changes how a dialog's style reaches its lists.
    void addModeRows()
    {
        // Four rows cover both list modes, each without and with a style sheet.
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<bool>("styleSheet");
        QTest::addRow("detail view") << Mode::Detail << false;
        QTest::addRow("list view after switching") << Mode::ListAfterSwitch << false;
        QTest::addRow("detail view, app style sheet") << Mode::Detail << true;
        QTest::addRow("list view after switching, app style sheet") << Mode::ListAfterSwitch << true;
    }
    void applyStyleSheet(bool on)
    {
        // What counts is that a sheet is set at all, since Qt then puts a style sheet style in
        // between; an empty string removes it again.
        qApp->setStyleSheet(on ? QStringLiteral("QWidget { color: #EAEAEA; }") : QString());
    }

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        // File dialogs keep their history in the settings.
        QStandardPaths::setTestModeEnabled(true);
        // The application takes ownership of this style, and the proxy owns the Fusion style it
        // wraps.
        QApplication::setStyle(new SingleClickStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
        QVERIFY(QApplication::style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick));
        QVERIFY(dir.isValid());
        // Saving an image does not create folders, so "sub" must exist before "sub/inner.png" is
        // written.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        for (const QString &name :
             {QStringLiteral("pic.png"), QStringLiteral("other.png"), QStringLiteral("sub/inner.png")}) {
            QImage image(QSize(8, 6), QImage::Format_RGB32);
            image.fill(Qt::green);
            QVERIFY(image.save(fixture(name)));
        }
    }

    void cleanup()
    {
        applyStyleSheet(false);
        flushDeferredDeletes();
    }

    // Shows that the style really opens folders on one click, so the tests below prove the treatment and not the
    // test set-up.
    void untreatedDialogOpensOnSingleClick()
    {
        auto *dialog = new QFileDialog(nullptr, QStringLiteral("Plain"), dir.path());
        // Only Qt's own dialog has the tree view that ShownDialog looks for.
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setViewMode(QFileDialog::Detail);
        ShownDialog shown(dialog, Mode::Detail);
        QTRY_VERIFY(shown.entry(QStringLiteral("sub")).isValid());
        shown.click(QStringLiteral("sub"));
        QCOMPARE(shown.shownFolder(), fixture(QStringLiteral("sub")));
    }

    void foldersOpenAndFilesAcceptOnlyOnDoubleClick_data() { addModeRows(); }

    void foldersOpenAndFilesAcceptOnlyOnDoubleClick()
    {
        QFETCH(Mode, mode);
        QFETCH(bool, styleSheet);
        applyStyleSheet(styleSheet);
        ShownDialog shown(picker(), mode);
        QVERIFY(shown.view && shown.view->isVisible());
        // The spy starts before the first click, so the final count of 1 covers the whole test: no
        // earlier step may have accepted.
        QSignalSpy accepted(shown.dialog.data(), &QDialog::accepted);
        QTRY_VERIFY(shown.lists({QStringLiteral("sub"), QStringLiteral("pic.png")}));

        shown.click(QStringLiteral("sub"));
        QCOMPARE(shown.shownFolder(), dir.path());
        // The click must still do its normal work and make the folder the current entry, without
        // entering it.
        QCOMPARE(shown.view->currentIndex(), shown.entry(QStringLiteral("sub")));

        shown.click(QStringLiteral("pic.png"));
        QCOMPARE(accepted.count(), 0);
        QVERIFY(shown.dialog->isVisible());
        QCOMPARE(
            shown.dialog->findChild<QLabel *>(QStringLiteral("infoLabel"))->text().section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("pic.png"));

        shown.doubleClick(QStringLiteral("sub"));
        QCOMPARE(shown.shownFolder(), fixture(QStringLiteral("sub")));

        // The new folder is listed in the background as well, so its file needs its own wait.
        QTRY_VERIFY(shown.entry(QStringLiteral("inner.png")).isValid());
        shown.doubleClick(QStringLiteral("inner.png"));
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(shown.dialog->selectedFiles(), QStringList{fixture(QStringLiteral("sub/inner.png"))});
    }

    void returnAndEnterActLikeADoubleClick_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("entry");
        QTest::addRow("Return on a folder") << Mode::Detail << int(Qt::Key_Return) << QStringLiteral("sub");
        QTest::addRow("Enter on a folder") << Mode::Detail << int(Qt::Key_Enter) << QStringLiteral("sub");
        QTest::addRow("Return on a file") << Mode::Detail << int(Qt::Key_Return) << QStringLiteral("pic.png");
        QTest::addRow("Enter on a file") << Mode::Detail << int(Qt::Key_Enter) << QStringLiteral("pic.png");
        QTest::addRow("Return on a folder in list view")
            << Mode::ListAfterSwitch << int(Qt::Key_Return) << QStringLiteral("sub");
        QTest::addRow("Return on a file in list view")
            << Mode::ListAfterSwitch << int(Qt::Key_Return) << QStringLiteral("pic.png");
    }

    void returnAndEnterActLikeADoubleClick()
    {
        QFETCH(Mode, mode);
        QFETCH(int, key);
        QFETCH(QString, entry);
        ShownDialog shown(picker(), mode);
        QSignalSpy accepted(shown.dialog.data(), &QDialog::accepted);
        QTRY_VERIFY(shown.entry(entry).isValid());
        shown.click(entry);
        shown.view->setFocus();
        // The single click only highlighted.
        QCOMPARE(shown.shownFolder(), dir.path());
        QCOMPARE(accepted.count(), 0);

        QTest::keyClick(shown.view, Qt::Key(key));
        // The fixture's only folder has no dot in its name, which is enough to tell "sub" from
        // "pic.png".
        const bool folder = !entry.contains(QLatin1Char('.'));
        if (folder) {
            // Opened, once: the key did not also reach the dialog's Open button.
            QCOMPARE(shown.shownFolder(), fixture(entry));
            QCOMPARE(accepted.count(), 0);
            QVERIFY(shown.dialog->isVisible());
        } else {
            // Exactly one: a second signal would mean that both the list and the dialog acted on
            // the key.
            QCOMPARE(accepted.count(), 1);
            QCOMPARE(shown.dialog->selectedFiles(), QStringList{fixture(entry)});
        }
    }

    void returnInTheFileNameFieldAccepts()
    {
        ShownDialog shown(picker(), Mode::Detail);
        QSignalSpy accepted(shown.dialog.data(), &QDialog::accepted);
        auto *fileName = shown.dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(fileName);
        // The list's handling of Return must not take the key from this field. Nothing is selected
        // in the list, so the typed name alone decides the result.
        fileName->setFocus();
        fileName->setText(QStringLiteral("pic.png"));
        QTest::keyClick(fileName, Qt::Key_Return);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(shown.dialog->selectedFiles(), QStringList{fixture(QStringLiteral("pic.png"))});
    }

    void noInPlaceEditing_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addRow("detail view") << Mode::Detail;
        QTest::addRow("list view after switching") << Mode::ListAfterSwitch;
    }

    void noInPlaceEditing()
    {
        QFETCH(Mode, mode);
        ShownDialog shown(picker(), mode);
        QTRY_VERIFY(shown.entry(QStringLiteral("pic.png")).isValid());
        shown.click(QStringLiteral("pic.png"));
        shown.view->setFocus();
        // F2 is the edit key on this platform's Qt views, and an item editor would appear as a
        // line edit inside the viewport.
        QTest::keyClick(shown.view, Qt::Key_F2);
        QVERIFY2(shown.view->viewport()->findChildren<QLineEdit *>().isEmpty(), "the edit key opened an editor");

        shown.click(QStringLiteral("pic.png"));
        // An edit started by clicking a selected entry would open after the double-click interval.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        // The dialog is checked first, because the view used in the next check goes away with it.
        QVERIFY2(shown.dialog && shown.dialog->isVisible(), "a single click closed the dialog");
        QVERIFY2(shown.view->viewport()->findChildren<QLineEdit *>().isEmpty(), "a click opened an editor");
    }

    void singleSelectionOnly_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<Qt::KeyboardModifiers>("modifier");
        QTest::addRow("ctrl-click") << Mode::Detail << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::addRow("shift-click") << Mode::Detail << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::addRow("ctrl-click in list view") << Mode::ListAfterSwitch << Qt::KeyboardModifiers(Qt::ControlModifier);
    }

    void singleSelectionOnly()
    {
        QFETCH(Mode, mode);
        QFETCH(Qt::KeyboardModifiers, modifier);
        ShownDialog shown(picker(), mode);
        QTRY_VERIFY(shown.lists({QStringLiteral("pic.png"), QStringLiteral("other.png")}));
        shown.click(QStringLiteral("pic.png"));
        shown.click(QStringLiteral("other.png"), modifier);
        // In an extended selection either modifier could leave both files selected; here the
        // second click must replace the first, leaving "other.png" alone.
        QCOMPARE(shown.view->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(shown.dialog->selectedFiles(), QStringList{fixture(QStringLiteral("other.png"))});
    }

    void viewAddedLaterIsTreated()
    {
        ShownDialog shown(picker(), Mode::Detail);
        auto *late = new QListView(shown.dialog);
        // Both settings start as the opposite of what is expected, so the checks below cannot pass
        // on a view that was left alone.
        late->setEditTriggers(QAbstractItemView::AllEditTriggers);
        late->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The resize gives the dialog an event after the view was added, and the next check waits
        // for the treatment to arrive.
        shown.dialog->resize(1020, 660);
        QTRY_COMPARE(late->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(late->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!late->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, late));
    }

    // The dialog draws with its own copy of the application's style, found behind proxies and style sheets.
    void dialogKeepsTheApplicationsLook_data()
    {
        QTest::addColumn<QString>("styleKey");
        QTest::addColumn<bool>("styleSheet");
        QTest::addRow("fusion") << QStringLiteral("fusion") << false;
        QTest::addRow("fusion, app style sheet") << QStringLiteral("fusion") << true;
        QTest::addRow("windows") << QStringLiteral("windows") << false;
        QTest::addRow("windows, app style sheet") << QStringLiteral("windows") << true;
    }

    void dialogKeepsTheApplicationsLook()
    {
        QFETCH(QString, styleKey);
        QFETCH(bool, styleSheet);
        // A failed check returns early, so the guard puts the shared style back for later tests.
        // The dialog is declared after it and is therefore destroyed before the style changes.
        const auto restore = qScopeGuard(
            [] { QApplication::setStyle(new SingleClickStyle(QStyleFactory::create(QStringLiteral("Fusion")))); });
        QApplication::setStyle(new SingleClickStyle(QStyleFactory::create(styleKey)));
        applyStyleSheet(styleSheet);

        std::unique_ptr<QFileDialog> dialog(picker());
        // This takes the first match, so no other picker may be alive at this point.
        const auto *style = qobject_cast<const QProxyStyle *>(
            qApp->findChild<QStyle *>(doubleClickStyleName, Qt::FindDirectChildrenOnly));
        QVERIFY(style);
        // The base must be the real style, such as "windows", and not the SingleClickStyle wrapped
        // around it.
        QCOMPARE(style->baseStyle()->name(), styleKey);
    }

    // A proxy style owns and re-targets the style it wraps, so a careless one frees or hijacks the application's.
    void styleLifetime_data()
    {
        QTest::addColumn<bool>("styleSheet");
        QTest::addColumn<bool>("viaFinished");
        QTest::addRow("deleted") << false << false;
        QTest::addRow("deleted, app style sheet") << true << false;
        QTest::addRow("finished") << false << true;
        QTest::addRow("finished, app style sheet") << true << true;
    }

    void styleLifetime()
    {
        QFETCH(bool, styleSheet);
        QFETCH(bool, viaFinished);
        applyStyleSheet(styleSheet);
        flushDeferredDeletes();
        // Starting from zero proves that the one style counted below belongs to this dialog.
        QCOMPARE(liveDoubleClickStyles(), 0);
        QPointer<QStyle> appStyle = QApplication::style();

        QPointer<QFileDialog> dialog = picker();
        dialog->show();
        QCOMPARE(liveDoubleClickStyles(), 1);
        QCOMPARE(QApplication::style(), appStyle.data());
        // A style that is its own proxy has not been taken over. Wrapping the application's style
        // directly would make this point to the wrapper.
        QCOMPARE(appStyle->proxy(), appStyle.data());
        // Rejecting expects the dialog to delete itself, while the other path deletes it directly;
        // both must end with dialog and style gone.
        if (viaFinished)
            dialog->reject();
        else
            delete dialog;
        flushDeferredDeletes();

        QVERIFY(!dialog);
        QCOMPARE(liveDoubleClickStyles(), 0);
        // The guarded pointer turns null if the application's style was destroyed along with the
        // dialog's.
        QVERIFY(appStyle);
        QCOMPARE(QApplication::style(), appStyle.data());
        QCOMPARE(appStyle->proxy(), appStyle.data());
        QVERIFY(QApplication::style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick));
        // A fresh widget is painted with the application's style after the dialog is gone, which
        // puts the surviving style to real use.
        QTreeView survivor;
        survivor.show();
        QVERIFY(!survivor.grab().isNull());
    }
};

QTEST_MAIN(DoubleClickDialogTest)
#include "tst_doubleclickdialog.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/previewwindow.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Stands in for the desktop's file manager.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    // setUrlHandler() finds this slot by its name at run time, so renaming it or making it a plain
    // method breaks the folder test without a compile error.
    void open(const QUrl &url) { urls.append(url); }
};

// Qt Test runs init() before and cleanup() after each data row, so every row starts with a new
// scratch folder, a new parent widget and an empty log. The tests reach the popup only through
// openPopup() and then inspect its child widgets by type.
class TestPreviewWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // Qt Test pairs a _data slot with the test of the same name and runs that test once per row;
    // it is not a test itself.
    void missingFileOpensNothing_data();
    void missingFileOpensNothing();
    void pictureIsScaledToFit_data();
    void pictureIsScaledToFit();
    void shrinkingThePopupRefits();
    void corruptPictureShowsText();
    void openFolderHandsOverTheThemeFolder();
    void closeDestroysThePopup();

private:
    QDialog *openPopup(const QString &path);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QWidget> parent;
    // The lines that showPreviewPopup() passes to its callback. It belongs to the test object and
    // so outlives every popup that could still write to it.
    QStringList log;
};

// A failed QVERIFY in here makes Qt Test skip the test function, so the tests can use dir and
// parent unchecked.
void TestPreviewWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    parent = std::make_unique<QWidget>();
    parent->show();
    log.clear();
}

// The parent goes first and takes a popup that is still open with it, so no dialog is left when
// the folder with its picture is deleted.
void TestPreviewWindow::cleanup()
{
    parent.reset();
    dir.reset();
}

// Returns the popup only if it is the single dialog below the parent; null means none or more than
// one. The parent keeps ownership, so callers must not delete the result.
QDialog *TestPreviewWindow::openPopup(const QString &path)
{
    showPreviewPopup(
        parent.get(), [this](const QString &line) { log.append(line); }, path);
    const QList<QDialog *> popups = parent->findChildren<QDialog *>();
    return popups.size() == 1 ? popups.first() : nullptr;
}

void TestPreviewWindow::missingFileOpensNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addRow("empty path") << QString();
    QTest::addRow("file removed before the call") << QStringLiteral("theme/preview.png");
}

void TestPreviewWindow::missingFileOpensNothing()
{
    QFETCH(QString, fileName);
    // filePath() of an empty name would give the scratch folder's own path, which exists, so the
    // empty row has to bypass it.
    const QString path = fileName.isEmpty() ? QString() : dir->filePath(fileName);

    QVERIFY(!openPopup(path));
    QCOMPARE(log, QStringList{QStringLiteral("Preview popup aborted: file missing: ") + path});
    // openPopup() also returns null for two or more dialogs; only the empty list proves that none
    // was opened.
    QVERIFY(parent->findChildren<QDialog *>().isEmpty());
}

// The rows have proportions of 2:1, 3:1 and 1:10, so either side can be the limiting one. In a
// viewport of 800 × 500, for example, they become 800 × 400, 800 × 266 (rounded down) and 50 ×
// 500.
void TestPreviewWindow::pictureIsScaledToFit_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addRow("small picture, scaled up") << QSize(100, 50);
    QTest::addRow("large picture, scaled down") << QSize(3000, 1000);
    QTest::addRow("tall picture") << QSize(200, 2000);
}

void TestPreviewWindow::pictureIsScaledToFit()
{
    QFETCH(QSize, pictureSize);
    QImage picture(pictureSize, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString path = dir->filePath(QStringLiteral("preview.png"));
    QVERIFY(picture.save(path));

    QDialog *popup = openPopup(path);
    QVERIFY(popup);
    QVERIFY(log.isEmpty());
    QCOMPARE(popup->windowTitle(), QStringLiteral("Theme Preview — preview.png"));
    QCOMPARE(popup->size(), QSize(860, 600));
    QVERIFY(popup->isModal());
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));

    auto *scrollArea = popup->findChild<QScrollArea *>();
    QVERIFY(scrollArea);
    auto *label = qobject_cast<QLabel *>(scrollArea->widget());
    QVERIFY(label);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    // Keeps the event loop running until the label has its picture, so the size is compared only
    // after the layout has had time to settle.
    QTRY_VERIFY(!label->pixmap().isNull());

    // Fitted to the visible area with the aspect ratio kept: one side fills it, neither exceeds it.
    const QSize viewport = scrollArea->viewport()->size();
    const QSize shown = label->pixmap().size();
    QCOMPARE(shown, pictureSize.scaled(viewport, Qt::KeepAspectRatio));
    QVERIFY(shown.width() == viewport.width() || shown.height() == viewport.height());
}

void TestPreviewWindow::shrinkingThePopupRefits()
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir->filePath(QStringLiteral("preview.png"));
    QVERIFY(picture.save(path));
    QDialog *popup = openPopup(path);
    QVERIFY(popup);
    auto *scrollArea = popup->findChild<QScrollArea *>();
    auto *label = qobject_cast<QLabel *>(scrollArea->widget());
    QTRY_VERIFY(!label->pixmap().isNull());
    // Taken after the first fit; earlier the label would have no picture and the last check could
    // not hold.
    const QSize before = label->pixmap().size();

    // The fitted picture no longer fits the smaller area, scroll bars appear, and their range change refits it.
    popup->resize(500, 400);
    // Both sides are evaluated again on each try, which matters because scroll bars take room from
    // the viewport while they show.
    QTRY_COMPARE(label->pixmap().size(), picture.size().scaled(scrollArea->viewport()->size(), Qt::KeepAspectRatio));
    // Rules out a pass on the old, larger fit.
    QVERIFY(label->pixmap().width() < before.width());
}

// The file exists, so the popup opens, but only its first bytes look like a PNG: the failure has
// to show in the label rather than as a missing popup.
void TestPreviewWindow::corruptPictureShowsText()
{
    const QString path = dir->filePath(QStringLiteral("preview.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("\x89PNG\r\n\x1a\n this is not the rest of a PNG");
    // Flushes the bytes to disk before the popup reads them; the destructor would do so only at
    // the end of the test.
    file.close();

    QDialog *popup = openPopup(path);
    QVERIFY(popup);
    auto *label = qobject_cast<QLabel *>(popup->findChild<QScrollArea *>()->widget());
    QVERIFY(label);
    QTRY_COMPARE(label->text(), QStringLiteral("Failed to load preview image."));
    QVERIFY(label->pixmap().isNull());
}

void TestPreviewWindow::openFolderHandsOverTheThemeFolder()
{
    // Two levels below the scratch folder, so that handing over the wrong parent folder would be
    // noticed.
    const QString themeFolder = dir->filePath(QStringLiteral("out/my-theme"));
    QVERIFY(QDir().mkpath(themeFolder));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QDir(themeFolder).filePath(QStringLiteral("preview.png"))));

    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    // Declared after the recorder and therefore run before its destruction, also when a QVERIFY
    // returns early. The handler is global to the process and must not outlive its object.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });

    // A QPointer becomes null when the dialog is deleted, which makes the checks after the click
    // possible.
    QPointer<QDialog> popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    QPushButton *openFolder = nullptr;
    for (QPushButton *button : popup->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Open Folder"))
            openFolder = button;
    }
    QVERIFY(openFolder);
    // A button with ActionRole does not accept or reject the dialog, so a click leaves it open.
    QCOMPARE(popup->findChild<QDialogButtonBox *>()->buttonRole(openFolder), QDialogButtonBox::ActionRole);

    QTest::mouseClick(openFolder, Qt::LeftButton);

    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(themeFolder)});
    // Lets whatever the click queued take effect before the popup is checked for still being
    // there.
    QCoreApplication::processEvents();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
}

void TestPreviewWindow::closeDestroysThePopup()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = dir->filePath(QStringLiteral("preview.png"));
    QVERIFY(picture.save(path));

    QPointer<QDialog> popup = openPopup(path);
    QVERIFY(popup);
    QPushButton *close = popup->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close);
    QVERIFY(close);

    QTest::mouseClick(close, Qt::LeftButton);

    // A dialog with WA_DeleteOnClose is deleted later from the event loop, not during the click,
    // hence the wait.
    QTRY_VERIFY(!popup);
    QVERIFY(parent->findChildren<QDialog *>().isEmpty());
}

// The classes with Q_OBJECT are defined in this source file, so their moc output has to be
// included after them.
QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/previewwindow.h"

#include "base/textfile.h"
#include "gui/animatedtheme.h"
#include "gui/themeanimationview.h"
#include "theme/previewrenderer.h"
#include "theme/themescript.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Stands in for the desktop's file manager.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    // In the order they were handed over, so a comparison with a list also shows a folder opened
    // twice.
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices calls this by its name, given as a string, so it has to stay a slot that
    // takes one QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

// The tests drive the popup through its widgets, found by type or object name. Qt Test calls
// init() and cleanup() around each test and each data row, so folder, parent and log are new every
// time and no popup outlives its row.
class TestPreviewWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void missingFileOpensNothing_data();
    void missingFileOpensNothing();
    void pictureIsScaledToFit_data();
    void pictureIsScaledToFit();
    void shrinkingThePopupRefits();
    void corruptPictureShowsText();
    void openFolderHandsOverTheThemeFolder();
    void closeDestroysThePopup();
    void playAnimatesTheTheme();
    void playNeedsAnAnimation_data();
    void playNeedsAnAnimation();
    void closingWhilePlayingEndsTheDecoding();
    void playReadsTheThemeAgain();
    void titledWithTheThemesName();
    void sameThemeOpensOneWindow();
    void themeWithoutPreviewStillPlays();
    void installButton_data();
    void installButton();
    void statesSizeAndBootMemory_data();
    void statesSizeAndBootMemory();
    void showsTheSplashOnOtherScreens();
    void updateScreen_data();
    void updateScreen();
    void opensBesideItsParent_data();
    void opensBesideItsParent();

private:
    QDialog *openPopup(const QString &path);

    std::unique_ptr<QTemporaryDir> dir;
    // Owns the popups as their QObject parent, which is how openPopup() finds them and cleanup()
    // gets rid of them.
    std::unique_ptr<QWidget> parent;
    // The lines the popup code reports through openPopup(); an empty list means that it had
    // nothing to complain of.
    QStringList log;
};

void TestPreviewWindow::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    parent = std::make_unique<QWidget>();
    parent->show();
    log.clear();
}

void TestPreviewWindow::cleanup()
{
    // The parent goes first: it takes its popups with it, and with them any decoding, while the
    // theme files are still there to be read.
    parent.reset();
    dir.reset();
}

QDialog *TestPreviewWindow::openPopup(const QString &path)
{
    showPreviewPopup(
        parent.get(), [this](const QString &line) { log.append(line); }, path);
    // Looks at what is really there instead of the returned pointer. Null stands for no dialog as
    // well as for more than one, and message boxes count as dialogs too, so this suits a parent
    // without other dialogs.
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
    // The empty row has to pass an empty path; filePath() would turn it into the path of the
    // folder, which exists.
    const QString path = fileName.isEmpty() ? QString() : dir->filePath(fileName);

    QVERIFY(!openPopup(path));
    // Compares the whole list, so the refusal is logged once and nothing else with it. For the
    // empty path the line ends after the colon.
    QCOMPARE(log, QStringList{QStringLiteral("Preview popup aborted: file missing: ") + path});
    QVERIFY(parent->findChildren<QDialog *>().isEmpty());
}

void TestPreviewWindow::pictureIsScaledToFit_data()
{
    QTest::addColumn<QSize>("pictureSize");
    // Between them the rows have both sides decide the fit: the first and the second picture are
    // wider than the visible area and fill its width, the third is narrower and fills its height.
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
    // A folder without a descriptor is named by the folder.
    QCOMPARE(popup->windowTitle(), QStringLiteral("Theme Preview — ") + QFileInfo(dir->path()).fileName());
    QCOMPARE(popup->size(), QSize(860, 600));
    // The window it was opened from stays usable while the preview is up.
    QVERIFY(!popup->isModal());
    QVERIFY(popup->testAttribute(Qt::WA_DeleteOnClose));

    auto *scrollArea = popup->findChild<QScrollArea *>();
    QVERIFY(scrollArea);
    // The picture is a label inside the scroll area, and the checks below read its pixmap to see
    // what is shown.
    auto *label = qobject_cast<QLabel *>(scrollArea->widget());
    QVERIFY(label);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    // The pixmap may be set after the popup is shown, once the layout is known, so the event loop
    // has to run first.
    QTRY_VERIFY(!label->pixmap().isNull());

    // Fitted to the visible area with the aspect ratio kept: one side fills it, neither exceeds it.
    const QSize viewport = scrollArea->viewport()->size();
    const QSize shown = label->pixmap().size();
    // In an area of 800 × 500, for instance, 3000 × 1000 becomes 800 × 266 and 200 × 2000 becomes
    // 50 × 500.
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
    // Taken after the first fit, so that the last check can tell a refit from a picture left as it
    // was.
    const QSize before = label->pixmap().size();

    // The fitted picture no longer fits the smaller area, scroll bars appear, and their range change refits it.
    popup->resize(500, 400);
    // The visible area is read anew at each try, because its size changes as scroll bars come and
    // go.
    QTRY_COMPARE(label->pixmap().size(), picture.size().scaled(scrollArea->viewport()->size(), Qt::KeepAspectRatio));
    QVERIFY(label->pixmap().width() < before.width());
}

void TestPreviewWindow::corruptPictureShowsText()
{
    const QString path = dir->filePath(QStringLiteral("preview.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The signature is that of a PNG and plain text follows, so the file exists and looks like a
    // picture until it is decoded. The popup therefore opens, unlike for a missing file, and has
    // to say what went wrong.
    file.write("\x89PNG\r\n\x1a\n this is not the rest of a PNG");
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
    const QString themeFolder = dir->filePath(QStringLiteral("out/my-theme"));
    QVERIFY(QDir().mkpath(themeFolder));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QDir(themeFolder).filePath(QStringLiteral("preview.png"))));

    UrlRecorder recorder;
    // The handler holds for the whole process. The guard below takes it away on every way out,
    // failed checks included, and before the recorder it points to is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });

    QPointer<QDialog> popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    QPushButton *openFolder = nullptr;
    // Found by its caption, mnemonic included, so a change of that text has to be made here too.
    for (QPushButton *button : popup->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Open &Folder"))
            openFolder = button;
    }
    QVERIFY(openFolder);
    // The action role is one that neither accepts nor rejects the dialog, so pressing the button
    // leaves the popup open, as the checks after the click confirm.
    QCOMPARE(popup->findChild<QDialogButtonBox *>()->buttonRole(openFolder), QDialogButtonBox::ActionRole);

    QTest::mouseClick(openFolder, Qt::LeftButton);

    // The folder that holds preview.png is handed over, not the picture itself.
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(themeFolder)});
    // Lets anything the click has queued happen, so that a popup closing late or a late message
    // box would be seen by the checks below.
    QCoreApplication::processEvents();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(!popup->findChild<QMessageBox *>());

    // No file manager to be had (nothing on the PATH, no handler): the path is said instead, for copying.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QByteArray path = qgetenv("PATH");
    // With the search path on a folder that does not exist, no helper program is found to open the
    // URL. The guard puts the old value back for the tests that follow.
    qputenv("PATH", dir->filePath(QStringLiteral("nothing")).toUtf8());
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    QTest::mouseClick(openFolder, Qt::LeftButton);
    QMessageBox *box = nullptr;
    // The box is looked up again at each try until it is there and visible; box then points to it
    // for the checks below.
    QTRY_VERIFY((box = popup->findChild<QMessageBox *>()) && box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("No file manager could be opened. The theme is in:\n") + themeFolder);
    QVERIFY(box->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    box->close();
}

void TestPreviewWindow::closeDestroysThePopup()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = dir->filePath(QStringLiteral("preview.png"));
    QVERIFY(picture.save(path));

    // A QPointer turns null when its dialog is deleted, which is how the test sees the popup go.
    QPointer<QDialog> popup = openPopup(path);
    QVERIFY(popup);
    QPushButton *close = popup->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close);
    QVERIFY(close);

    QTest::mouseClick(close, Qt::LeftButton);

    // A dialog that deletes itself on closing does so from the event loop, not within the click,
    // hence the wait.
    QTRY_VERIFY(!popup);
    QVERIFY(parent->findChildren<QDialog *>().isEmpty());
}

namespace {

// Goes by object name because the caption changes between Play and Pause. Returns null if the
// popup has no such button.
QPushButton *playButton(QDialog *popup)
{
    return popup->findChild<QPushButton *>(QStringLiteral("btnPlay"));
}

} // namespace

void TestPreviewWindow::playAnimatesTheTheme()
{
    ThemeOptions options;
    options.anchor = QStringLiteral("bottom-left");
    options.fps = 20;
    // The background is 400 × 300 and the four frames are 80 × 60; the sizes and the frame count
    // below follow from these.
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), options, QSize(400, 300),
                                                   QSize(80, 60), frameColours(4));
    QVERIFY(!themeFolder.isEmpty());
    const QString previewPath = QDir(themeFolder).filePath(QStringLiteral("preview.png"));
    QPointer<QDialog> popup = openPopup(previewPath);
    QVERIFY(popup);
    // The clicks and the visibility checks need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(popup));

    auto *buttons = popup->findChild<QDialogButtonBox *>();
    QPushButton *play = playButton(popup);
    QVERIFY(play);
    QVERIFY(play->isCheckable());
    QVERIFY(!play->isChecked());
    QVERIFY(play->isEnabled());
    QCOMPARE(buttons->buttonRole(play), QDialogButtonBox::ActionRole);
    auto *scrollArea = popup->findChild<QScrollArea *>();
    auto *label = qobject_cast<QLabel *>(scrollArea->widget());
    auto *view = popup->findChild<ThemeAnimationView *>();
    QVERIFY(view);
    // The view exists from the start but is hidden: Play swaps it with the scroll area, and the
    // two are never expected to show together.
    QVERIFY(!view->isVisible());
    QTRY_VERIFY(!label->pixmap().isNull());

    QCOMPARE(play->text(), QStringLiteral("&Play"));
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(play->isChecked());
    // The button says what pressing it again does.
    QCOMPARE(play->text(), QStringLiteral("Pau&se"));
    QVERIFY(view->isVisible());
    QVERIFY(!scrollArea->isVisible());
    QVERIFY(view->isPlaying());
    QCOMPARE(view->animation().framesPerSecond(), 20.0);
    // Playing starts before the frames are all decoded, so the count is checked only after the
    // last one has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(view->hasAllFrames(), 20000);
    QCOMPARE(view->keptFrameCount(), 4);

    // Scaled to fit the window like the picture, and showing the picture's scene on frame 0.
    view->showRefreshes(0);
    const QImage composed = view->composedFrame();
    const QImage preview(previewPath);
    QCOMPARE(composed.size(), preview.size().scaled(view->size(), Qt::KeepAspectRatio));
    QVERIFY(composed.width() == view->width() || composed.height() == view->height());
    // Wider than the background itself, so a small picture is scaled up here too.
    QVERIFY(composed.width() > 400);
    // Refreshes and frames are counted apart: three refreshes in, the animation at 20 fps stands
    // on its second frame.
    view->showRefreshes(3);
    QCOMPARE(view->currentFrame(), 1);

    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(!play->isChecked());
    QCOMPARE(play->text(), QStringLiteral("&Play"));
    QVERIFY(!view->isPlaying());
    QVERIFY(!view->isVisible());
    QVERIFY(scrollArea->isVisible());
    // Pausing gives the decoded frames back at once instead of keeping them behind the picture;
    // playing again has to decode them anew.
    QCOMPARE(view->keptFrameCount(), 0);
    QCOMPARE(view->keptBytes(), qint64(0));
    // The decoder may still be winding down after the click, so its end is waited for.
    QTRY_VERIFY(!view->isDecoding());
    QTRY_COMPARE(label->pixmap().size(), preview.size().scaled(scrollArea->viewport()->size(), Qt::KeepAspectRatio));
    QVERIFY(popup->isVisible());
}

void TestPreviewWindow::playNeedsAnAnimation_data()
{
    QTest::addColumn<QString>("script");
    // What the disabled button says; "%1" stands for the folder.
    QTest::addColumn<QString>("toolTip");
    QTest::addRow("a picture outside any theme") << QString() << QStringLiteral("No theme script in: %1");
    // The empty list of frames is what makes this a script without an animation.
    QTest::addRow("a theme without animation")
        << composeScript(true, {}, ThemeOptions()) << QStringLiteral("This theme has no animation to play.");
}

void TestPreviewWindow::playNeedsAnAnimation()
{
    QFETCH(QString, script);
    QFETCH(QString, toolTip);
    const QString themeFolder = dir->filePath(QStringLiteral("still"));
    QVERIFY(QDir().mkpath(themeFolder));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    QVERIFY(picture.save(QDir(themeFolder).filePath(QStringLiteral("background.png"))));
    QVERIFY(picture.save(QDir(themeFolder).filePath(QStringLiteral("preview.png"))));
    // Without a script the folder holds pictures and nothing else, which is the first row's case.
    if (!script.isEmpty())
        QVERIFY(writeTextFile(QDir(themeFolder).filePath(QStringLiteral("still.script")), script).succeeded());

    QDialog *popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    QPushButton *play = playButton(popup);
    QVERIFY(play);
    QVERIFY(!play->isEnabled());
    // arg() is used only where there is a place marker, as it warns about a text that has none.
    QCOMPARE(play->toolTip(), toolTip.contains(QLatin1String("%1")) ? toolTip.arg(themeFolder) : toolTip);
    // Everything else the window does is still there.
    QVERIFY(popup->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close));
    auto *label = qobject_cast<QLabel *>(popup->findChild<QScrollArea *>()->widget());
    QTRY_VERIFY(!label->pixmap().isNull());
}

void TestPreviewWindow::closingWhilePlayingEndsTheDecoding()
{
    // Sixty larger frames give the decoder enough to do that closing the popup can catch it at
    // work.
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), ThemeOptions(),
                                                   QSize(400, 300), QSize(300, 200), frameColours(60));
    QVERIFY(!themeFolder.isEmpty());
    QPointer<QDialog> popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QPushButton *play = playButton(popup);
    QTest::mouseClick(play, Qt::LeftButton);
    // The decoding thread is a child of something in the popup, so it can be found there and
    // watched through a QPointer.
    QPointer<QThread> decoder = popup->findChild<QThread *>();
    QVERIFY(decoder);

    QTest::mouseClick(popup->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close), Qt::LeftButton);
    QTRY_VERIFY(!popup);
    // Checked without waiting: the thread must be gone by the time the popup is. Qt aborts the
    // program if a QThread object is destroyed while its thread still runs.
    QVERIFY(!decoder);
    QVERIFY(parent->findChildren<QThread *>().isEmpty());
}

void TestPreviewWindow::playReadsTheThemeAgain()
{
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), ThemeOptions(),
                                                   QSize(200, 150), QSize(40, 30), frameColours(2));
    QVERIFY(!themeFolder.isEmpty());
    QDialog *popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    QPushButton *play = playButton(popup);
    // Enabled on the strength of the script as it was when the window opened; the next step makes
    // that out of date.
    QVERIFY(play->isEnabled());

    // Generated again into the same folder, now without an animation, while the window was open.
    QVERIFY(writeTextFile(QDir(themeFolder).filePath(QStringLiteral("aurora.script")),
                          composeScript(true, {}, ThemeOptions()))
                .succeeded());
    // The press has to read the folder again, find nothing to play and take itself back: button
    // unchecked and disabled, picture still in view.
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(!play->isChecked());
    QVERIFY(!play->isEnabled());
    auto *view = popup->findChild<ThemeAnimationView *>();
    QVERIFY(!view->isPlaying());
    QVERIFY(!view->isVisible());
    QVERIFY(popup->findChild<QScrollArea *>()->isVisible());
}

void TestPreviewWindow::titledWithTheThemesName()
{
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), ThemeOptions(),
                                                   QSize(200, 150), QSize(40, 30), frameColours(2));
    // The name differs from the folder and the file name, so the title shows which of them was
    // used.
    QVERIFY(writeTextFile(QDir(themeFolder).filePath(QStringLiteral("aurora.plymouth")),
                          composeDescriptor(QStringLiteral("Aurora Borealis"), QStringLiteral("aurora")))
                .succeeded());
    QDialog *popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    QCOMPARE(popup->windowTitle(), QStringLiteral("Theme Preview — Aurora Borealis"));
}

void TestPreviewWindow::sameThemeOpensOneWindow()
{
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), ThemeOptions(),
                                                   QSize(200, 150), QSize(40, 30), frameColours(2));
    const QString other = writeAnimatedTheme(dir->path(), QStringLiteral("dusk"), ThemeOptions(), QSize(200, 150),
                                             QSize(40, 30), frameColours(2));
    const LogSink sink = [this](const QString &line) { log.append(line); };
    // openPopup() is of no use here, since it returns null as soon as there are two dialogs.
    QPointer<QDialog> first = showPreviewPopup(parent.get(), sink, QDir(themeFolder).filePath("preview.png"));
    // This call takes the theme's folder, where showPreviewPopup() takes the path of the picture
    // in it.
    QPointer<QDialog> second = showThemePreview(parent.get(), sink, other);
    // Generated again: the window of that theme is replaced, the other one stays.
    QPointer<QDialog> again = showPreviewPopup(parent.get(), sink, QDir(themeFolder).filePath("preview.png"));
    // The replaced window is deleted from the event loop, so for a moment both windows of the
    // theme may exist.
    QTRY_VERIFY(!first);
    QVERIFY(second && second->isVisible());
    QVERIFY(again && again->isVisible());
}

void TestPreviewWindow::themeWithoutPreviewStillPlays()
{
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), ThemeOptions(),
                                                   QSize(200, 150), QSize(40, 30), frameColours(2));
    QVERIFY(QFile::remove(QDir(themeFolder).filePath(QStringLiteral("preview.png"))));
    // Opened by its folder: showPreviewPopup() with the path of the removed picture would open
    // nothing.
    QDialog *popup = showThemePreview(parent.get(), LogSink(), themeFolder);
    QVERIFY(popup);
    auto *label = qobject_cast<QLabel *>(popup->findChild<QScrollArea *>()->widget());
    QTRY_COMPARE(label->text(), QStringLiteral("This theme has no preview picture."));
    // Playing needs the script and the frames, not the preview picture.
    QVERIFY(playButton(popup)->isEnabled());
}

void TestPreviewWindow::installButton_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("descriptorName");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("a theme of ours") << true << QStringLiteral("aurora") << true;
    // Without a place to install to there is no button at all, so the last column is not read for
    // this row.
    QTest::addRow("nowhere to install to") << false << QStringLiteral("aurora") << false;
    // The install script copies the folder under its descriptor's name and checks for that file there.
    QTest::addRow("descriptor not named as a theme id") << true << QStringLiteral("Aurora Theme") << false;
    QTest::addRow("no descriptor") << true << QString() << false;
}

void TestPreviewWindow::installButton()
{
    QFETCH(bool, offered);
    QFETCH(QString, descriptorName);
    QFETCH(bool, enabled);
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), ThemeOptions(),
                                                   QSize(200, 150), QSize(40, 30), frameColours(2));
    if (!descriptorName.isEmpty())
        QVERIFY(writeTextFile(QDir(themeFolder).filePath(descriptorName + QStringLiteral(".plymouth")),
                              composeDescriptor(QStringLiteral("Aurora"), descriptorName))
                    .succeeded());
    QStringList installed;
    const InstallThemeFolder install = [&installed](const QString &folder) { installed << folder; };
    // An empty function stands for having nowhere to install to.
    QDialog *popup = showThemePreview(parent.get(), LogSink(), themeFolder, offered ? install : InstallThemeFolder());
    QVERIFY(popup);
    auto *button = popup->findChild<QPushButton *>(QStringLiteral("btnInstallTheme"));
    QCOMPARE(button != nullptr, offered);
    if (!button)
        return;
    QCOMPARE(button->isEnabled(), enabled);
    // Asked of the enabled and the disabled button alike: when it cannot be pressed, the tip has
    // to be there too.
    QVERIFY(!button->toolTip().isEmpty());
    // click() does nothing on a disabled button, so the list stays empty in those rows; otherwise
    // it holds the theme's folder once.
    button->click();
    QCOMPARE(installed, enabled ? QStringList{themeFolder} : QStringList());
}

void TestPreviewWindow::statesSizeAndBootMemory_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("expected");

    // Each frame counts as width × height × 4 bytes: 3 × 64 × 48 × 4 is 36864 bytes, which is
    // stated as 1 MiB and not as nothing.
    QTest::addRow("light") << QSize(64, 48) << 3
                           << QStringLiteral(
                                  "Size on disk: about 1 MB. Memory at boot: about 1 MiB for 3 frame pictures.");
    // 8 frames of 2400x2400 take 176 MiB; 2218 pixels wide, 150.1 MiB, would not fit, 2217 would.
    QTest::addRow("heavy") << QSize(2400, 2400) << 8
                           << QStringLiteral("Size on disk: about 1 MB. Memory at boot: about 176 MiB for 8 frame "
                                             "pictures.\nMore than 150 MiB: at most 2217 pixels wide, the animation "
                                             "would fit.");
}

void TestPreviewWindow::statesSizeAndBootMemory()
{
    QFETCH(QSize, frameSize);
    QFETCH(int, frames);
    QFETCH(QString, expected);

    // The background is kept small so that the frames decide the figures.
    const QString themeFolder = writeAnimatedTheme(dir->path(), QStringLiteral("costly"), ThemeOptions(), QSize(80, 60),
                                                   frameSize, frameColours(frames));
    QVERIFY(!themeFolder.isEmpty());
    QDialog *popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    auto *cost = popup->findChild<QLabel *>(QStringLiteral("labelThemeCost"));
    QVERIFY(cost);
    QCOMPARE(cost->text(), expected);
}

// The picture and Play show the splash on common screens too, each laid out as the theme's script lays it out, by
// the code that draws preview.png.
void TestPreviewWindow::showsTheSplashOnOtherScreens()
{
    ThemeOptions options;
    options.anchor = QStringLiteral("bottom-left");
    options.scaleToScreen = true;
    const QList<QColor> colours = frameColours(2);
    const QString themeFolder =
        writeAnimatedTheme(dir->path(), QStringLiteral("aurora"), options, QSize(400, 300), QSize(80, 60), colours);
    QVERIFY(!themeFolder.isEmpty());
    QPointer<QDialog> popup = openPopup(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto *choice = popup->findChild<QComboBox *>(QStringLiteral("comboPreviewScreen"));
    QVERIFY(choice);
    QStringList captions;
    for (int i = 0; i < choice->count(); ++i)
        captions << choice->itemText(i);
    // The order matters as well as the wording, because the test picks entries by index below: 7
    // is the landscape screen with the upright one, 0 the background's own size.
    QCOMPARE(captions,
             (QStringList{QStringLiteral("The background's own size"), QStringLiteral("1920 × 1080"),
                          QStringLiteral("1366 × 768"), QStringLiteral("2560 × 1440"), QStringLiteral("1280 × 1024"),
                          QStringLiteral("3840 × 2160"), QStringLiteral("Two screens: 1920 × 1080 and 1280 × 1024"),
                          QStringLiteral("Two screens: 1920 × 1080 and 1080 × 1920 upright"),
                          QStringLiteral("Installing updates: 1920 × 1080")}));
    QCOMPARE(choice->currentIndex(), 0);
    auto *scrollArea = popup->findChild<QScrollArea *>();
    auto *label = qobject_cast<QLabel *>(scrollArea->widget());
    // Reads the visible area at the time of the call, so the expected size follows any change in
    // the layout.
    const auto fitted = [scrollArea](const QSize &picture) {
        return picture.scaled(scrollArea->viewport()->size(), Qt::KeepAspectRatio);
    };
    QTRY_COMPARE(label->pixmap().size(), fitted(QSize(400, 300)));

    // A landscape screen beside an upright one, 40 pixels apart: the picture takes their shape.
    choice->setCurrentIndex(7);
    // Has to name the same screens as entry 7, since the popup's picture is compared with one
    // drawn from this list.
    const QList<QSize> screens{QSize(1920, 1080), QSize(1080, 1920)};
    const QImage expected =
        drawSplashPicture(options, QImage(QDir(themeFolder).filePath(QStringLiteral("background.png"))),
                          QImage(QDir(themeFolder).filePath(QStringLiteral("frames/frame_0000.png"))), screens);
    // 1920 + 40 + 1080 makes 3040 pixels across, and the taller screen gives the height. The
    // second screen therefore starts at x 1960.
    QCOMPARE(expected.size(), QSize(1920 + previewScreenGap + 1080, 1920));
    QTRY_COMPARE(label->pixmap().size(), fitted(expected.size()));

    // Play shows the same screens, the frame at its corner of each.
    QPushButton *play = playButton(popup);
    QTest::mouseClick(play, Qt::LeftButton);
    auto *view = popup->findChild<ThemeAnimationView *>();
    QTRY_VERIFY_WITH_TIMEOUT(view->hasAllFrames(), 20000);
    view->showRefreshes(0);
    const QImage composed = view->composedFrame();
    QCOMPARE(composed.size(), expected.size().scaled(view->size(), Qt::KeepAspectRatio));
    // The view shows the scene shrunk to its own size, so points worked out in screen pixels are
    // multiplied by this before they are read.
    const qreal scale = qreal(composed.width()) / expected.width();
    // The middles of the 80 × 60 frame, 40 pixels from the left and the bottom of each screen:
    // (80, 1010) on the first and (2040, 1850) on the second. Away from the edges, scaling does
    // not mix in other colours.
    for (const QPoint &middle : {QPoint(40 + 40, 1080 - 40 - 30), QPoint(1960 + 40 + 40, 1920 - 40 - 30)}) {
        const QPoint at(qRound(middle.x() * scale), qRound(middle.y() * scale));
        QCOMPARE(composed.pixel(at), colours.first().rgba());
        QCOMPARE(expected.pixel(middle), colours.first().rgba());
    }
    // Between the screens there is nothing.
    QCOMPARE(qAlpha(composed.pixel(qRound(1940 * scale), 10)), 0);

    // Back at the background's own size, while playing too.
    choice->setCurrentIndex(0);
    // Another screen choice while playing may load the frames again, so they are waited for once
    // more.
    QTRY_VERIFY_WITH_TIMEOUT(view->hasAllFrames(), 20000);
    QCOMPARE(view->composedFrame().size(), QSize(400, 300).scaled(view->size(), Qt::KeepAspectRatio));
    QTest::mouseClick(play, Qt::LeftButton);
    // Pausing brings back the picture of the screen chosen while playing, not of the one chosen
    // before it.
    QTRY_COMPARE(label->pixmap().size(), fitted(QSize(400, 300)));
}

// The update's screen over the splash, which the Screen list offers (it writes text, so it needs the application):: the
// title line above the bar's place, and the theme's bar drawn to the percentage over its box, each where the script
// draws it.
void TestPreviewWindow::updateScreen_data()
{
    QTest::addColumn<bool>("bar");
    QTest::addColumn<int>("percent");
    QTest::addRow("bar at 40 percent") << true << 40;
    QTest::addRow("bar at 90 percent") << true << 90;
    // At 0 percent the box is still drawn, but no pixel of the bar.
    QTest::addRow("bar at 0 percent") << true << 0;
    QTest::addRow("no bar") << false << 40;
}

void TestPreviewWindow::updateScreen()
{
    QFETCH(bool, bar);
    QFETCH(int, percent);
    // Box, bar, background and frame each have a colour of their own, so a single pixel tells
    // which of them lies on top.
    const QColor boxColour(5, 5, 5);
    const QColor barColour(250, 250, 250);
    QImage background(640, 480, QImage::Format_RGB32);
    background.fill(QColor(10, 20, 200));
    const QColor frameColour(200, 30, 30);
    QImage frame(20, 10, QImage::Format_RGB32);
    frame.fill(frameColour);
    UpdateScreen update;
    update.percent = percent;
    // Without a bar the two pictures stay null and the percentage is set all the same; it must
    // then leave no trace.
    if (bar) {
        // The box is 12 pixels high and the bar 8, which leaves 2 above and below. Both are 256
        // wide and have to be stretched to the track.
        update.progressBox = QImage(256, 12, QImage::Format_ARGB32);
        update.progressBox.fill(boxColour);
        update.progressBar = QImage(256, 8, QImage::Format_ARGB32);
        update.progressBar.fill(barColour);
    }
    const ThemeOptions options;
    const QImage picture = drawUpdateScreenPicture(options, background, frame, {QSize(640, 480)}, update);
    // The same input has to give the same picture, pixel for pixel.
    QCOMPARE(picture, drawUpdateScreenPicture(options, background, frame, {QSize(640, 480)}, update));
    QVERIFY(picture != drawSplashPicture(options, background, frame, {QSize(640, 480)}));

    // The track spans x 106 to 532 at y 400; the bar inside it starts 2 pixels in and has 422 pixels of room.
    const int barRow = 400 + 6;
    int lit = 0;
    // Counts the bar's pixels along the middle row of the track, over its full 426 columns, so a
    // bar that is too long or too short shows up as a wrong number.
    for (int x = 106; x < 106 + 426; ++x)
        lit += QColor(picture.pixel(x, barRow)) == barColour ? 1 : 0;
    // The division drops the fraction: 40 percent of 422 is 168, 90 percent is 379. With 2 pixels
    // free at either end, 422 of the 426 are the bar's.
    QCOMPARE(lit, bar ? 422 * percent / 100 : 0);
    // The pixel (531, 401) is in the track's last column and above the bar's rows, so it shows the
    // box at any percentage, or the background if there is no bar.
    QCOMPARE(QColor(picture.pixel(106 + 425, 400 + 1)), bar ? boxColour : QColor(10, 20, 200));

    // Some of the title's white stands in the line above the track, none far from it.
    int white = 0;
    for (int y = 300; y < 400; ++y) {
        for (int x = 0; x < 640; ++x)
            white += QColor(picture.pixel(x, y)) == QColor(Qt::white) ? 1 : 0;
    }
    // The edges of letters are blended with the background, so only pixels of pure white are
    // counted and no exact number is expected.
    QVERIFY(white > 0);
    // The 20 × 10 frame lies in the middle of the 640 × 480 screen, and the update's screen must
    // leave it uncovered.
    QCOMPARE(frame.pixel(0, 0), picture.pixel(320, 240));
}

void TestPreviewWindow::opensBesideItsParent_data()
{
    QTest::addColumn<QRect>("parentGeometry");
    QTest::addColumn<bool>("beside");
    // On this 1920 × 1080 screen.
    QTest::addRow("room on the right") << QRect(40, 60, 800, 700) << true;
    // The parent ends at x 1880, too close to the edge for a popup 860 wide, but has 1080 pixels
    // free on its left.
    QTest::addRow("room on the left") << QRect(1080, 60, 800, 700) << true;
    // The parent fills the screen: the preview goes above its log, not over it.
    QTest::addRow("no room beside it") << QRect(0, 0, 1900, 1040) << false;
}

void TestPreviewWindow::opensBesideItsParent()
{
    QFETCH(QRect, parentGeometry);
    QFETCH(bool, beside);
    parent->setGeometry(parentGeometry);
    // Owned by the parent, so cleanup() deletes it along with the popup.
    auto *logArea = new QWidget(parent.get());
    logArea->setGeometry(10, parentGeometry.height() / 2, parentGeometry.width() - 20, parentGeometry.height() / 3);
    // A widget added to a parent that is already shown stays hidden until it is shown itself.
    logArea->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = dir->filePath(QStringLiteral("preview.png"));
    QVERIFY(picture.save(path));

    QDialog *popup = showPreviewPopup(parent.get(), LogSink(), path, InstallThemeFolder(), logArea);
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // The outer frame with the title bar, as that is what covers other windows or runs off the
    // screen.
    const QRect placed = popup->frameGeometry();
    QVERIFY2(
        popup->screen()->availableGeometry().contains(placed),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    if (beside) {
        QVERIFY(!placed.intersects(parent->frameGeometry()));
        // The full size is asked for only here. In the row without room, the log starts 520 pixels
        // down, less than the popup's usual height of 600.
        QCOMPARE(popup->size(), QSize(860, 600));
    }
    // The popup's place is in screen coordinates, so the log's corner has to be mapped to the
    // screen before the two are compared.
    QVERIFY(!placed.intersects(QRect(logArea->mapToGlobal(QPoint(0, 0)), logArea->size())));
}

QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's picture of the picks: the background with the animation playing where the theme puts it, the frame
// count and speed under it, decoded off the GUI thread.
#include "gui/mainwindow.h"
#include "gui/pickpreview.h"
#include "imagefixtures.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ImageFixtures;

// Lets a ThemeOptions be kept in a QVariant, which the data table needs for a column of that type
// and QFETCH for reading it back.
Q_DECLARE_METATYPE(ThemeOptions)

namespace {

// Fills the background fixture. The red and lime of the animation's frames differ from it by at
// least 127 in each channel, so a pixel that is not this grey is covered by a frame.
constexpr QRgb grey = 0xff808080;
constexpr int decodeTimeoutMs = 30000;

// A preview on the screen, large enough for the pictures to be told apart, laid out on a 1920 × 1080 screen.
struct ShownPreview
{
    ShownPreview()
    {
        preview.setScreenSize(QSize(1920, 1080));
        preview.resize(480, 320);
        preview.show();
    }
    // Waits for what the last change asked for.
    bool settle()
    {
        // qWaitFor asks its predicate before it handles any event, so the event loop gets a turn
        // first and whatever the last change posted is delivered before isPending() is asked. A
        // timeout returns false, which callers must check.
        QTest::qWait(1);
        return QTest::qWaitFor([this] { return !preview.isPending(); }, decodeTimeoutMs);
    }
    // The colour of the screen's pixel at (x, y) of its 1920 × 1080, as the preview draws it.
    QRgb screenPixel(const QPoint &onScreen) const
    {
        // The scale comes from the width alone, so the picture has to keep the screen's shape: at
        // 480 pixels wide the scale is 0.25 and (960, 540) is read at (240, 135). A null picture
        // has no pixel to read, so callers check first that settle() succeeded and that no message
        // is shown.
        const QImage picture = preview.composedPicture();
        const qreal scale = qreal(picture.width()) / 1920;
        return picture.pixel(int(onScreen.x() * scale), int(onScreen.y() * scale));
    }

    PickPreview preview;
};

// Leaves room for rounding when pictures are scaled and for JPEG loss: against 128, a channel may
// lie between 121 and 135. Alpha is not compared.
bool sameColour(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 8 && qAbs(qGreen(a) - qGreen(b)) < 8 && qAbs(qBlue(a) - qBlue(b)) < 8;
}

} // namespace

class PickPreviewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void placeholderWhileNothingIsPicked();
    void followsTheFormsFieldsAndOptions();
    void placesTheAnimationAsTheOptionsSay_data();
    void placesTheAnimationAsTheOptionsSay();
    void playsAnApng();
    void saysTheFrameCountAndSpeed_data();
    void saysTheFrameCountAndSpeed();
    void saysWhyABrokenFileCannotBeShown_data();
    void saysWhyABrokenFileCannotBeShown();
    void decodesALargePictureOffTheGuiThread();

private:
    // Only builds the path; the file need not exist, which the row with missing.jpg relies on.
    QString fixture(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // Holds the user settings and the crypttab path for the run, so that neither the real ones are
    // read nor changed by the window under test.
    QTemporaryDir settingsRoot;
};

void PickPreviewTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    QVERIFY(settingsRoot.isValid());
    // A new path does not reach QSettings objects that already exist, so this has to come before
    // the first MainWindow is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsRoot.path());
    MainWindow::setCrypttabPath(settingsRoot.filePath(QStringLiteral("no-crypttab")));

    QString error;
    QImage background(1920, 1080, QImage::Format_RGB32);
    background.fill(grey);
    // A failure here ends initTestCase, and Qt Test then runs none of the tests, so they can take
    // these files as given.
    QVERIFY2(writeImage(fixture(QStringLiteral("grey.png")), background, "PNG", &error), qPrintable(error));
    // 192 × 108 frames, red then lime: a tenth of the screen each way.
    QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("two.gif")), 2, QSize(192, 108), &error), qPrintable(error));
    // Two lengths around the limits in the frame count table: 24 frames meet a limit of 24
    // exactly, 30 frames go past a limit of 10.
    QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("24.gif")), 24, QSize(16, 16), &error), qPrintable(error));
    QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("30.gif")), 30, QSize(16, 16), &error), qPrintable(error));
    // Four frames of 50 ms each.
    QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("timed.gif")), 4, QSize(16, 16), &error, 5), qPrintable(error));
    QVERIFY2(writeTruncatedPng(fixture(QStringLiteral("truncated.png")), &error), qPrintable(error));
    QFile garbage(fixture(QStringLiteral("garbage.gif")));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    // The file opens with a GIF signature, so a look at its first bytes takes it for a GIF and the
    // fault shows in what follows. It is flushed when garbage goes out of scope, before a test
    // reads it.
    garbage.write(QByteArray("GIF89a") + QByteArray(64, '\x7f'));
}

void PickPreviewTest::placeholderWhileNothingIsPicked()
{
    ShownPreview shown;
    // Asked without settle(): the hint has to be there from the start, not after a first decode.
    QCOMPARE(shown.preview.message(),
             QStringLiteral("Pick a background and an animation to see here how the boot screen will look."));
    QVERIFY(shown.preview.composedPicture().isNull());
    QVERIFY(shown.preview.facts().isEmpty());
}

void PickPreviewTest::followsTheFormsFieldsAndOptions()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The lookups go by object name, so renaming one of these widgets in the window breaks this
    // test.
    auto *preview = window.findChild<PickPreview *>(QStringLiteral("pickPreview"));
    QVERIFY(preview);
    // Replaces whatever screen the preview would go by, because the coordinates below are worked
    // out for 1920 × 1080.
    preview->setScreenSize(QSize(1920, 1080));
    auto *backgroundField = window.findChild<QLineEdit *>(QStringLiteral("lineImagePath"));
    auto *animationField = window.findChild<QLineEdit *>(QStringLiteral("lineAnimPath"));
    // Both fields start out empty here, whatever the window has put in them.
    backgroundField->clear();
    animationField->clear();

    // Typed, not picked: the preview follows the text as it is.
    backgroundField->setFocus();
    // Each key changes the text, so the preview passes through partial paths that name no picture.
    // What counts is that it ends on the whole path.
    QTest::keyClicks(backgroundField, fixture(QStringLiteral("grey.png")));
    animationField->setText(fixture(QStringLiteral("two.gif")));
    QVERIFY(QTest::qWaitFor([preview] { return !preview->isPending(); }, decodeTimeoutMs));
    QVERIFY2(preview->message().isEmpty(), qPrintable(preview->message()));
    QCOMPARE(preview->keptFrameCount(), 2);
    const QImage centred = preview->composedPicture();
    QVERIFY(!centred.isNull());
    const qreal scale = qreal(centred.width()) / 1920;
    // Maps screen coordinates as screenPixel() does. The scale taken from the first picture serves
    // the later one too, as the window is not resized in between.
    const auto at = [scale](const QImage &picture, int x, int y) {
        return picture.pixel(int(x * scale), int(y * scale));
    };
    // Centred, the 192 × 108 frame spans x 864 to 1056 and y 486 to 594, so (100, 100) is bare
    // background and (960, 540) lies under the frame.
    QVERIFY(sameColour(at(centred, 100, 100), grey));
    QVERIFY(!sameColour(at(centred, 960, 540), grey));

    // The placement box moves it at once, without decoding anything again.
    auto *placement = window.findChild<QComboBox *>(QStringLiteral("comboAnimPlacement"));
    // Looked up by its data, not its caption, so the wording and the order of the entries may
    // change.
    placement->setCurrentIndex(placement->findData(QStringLiteral("top-left")));
    QVERIFY(!preview->isPending());
    const QImage topLeft = preview->composedPicture();
    QVERIFY(!sameColour(at(topLeft, 40 + 96, 40 + 54), grey));
    QVERIFY(sameColour(at(topLeft, 960, 540), grey));

    animationField->clear();
    backgroundField->clear();
    QVERIFY(QTest::qWaitFor([preview] { return !preview->isPending(); }, decodeTimeoutMs));
    QVERIFY(preview->composedPicture().isNull());
    QVERIFY(!preview->message().isEmpty());
}

void PickPreviewTest::placesTheAnimationAsTheOptionsSay_data()
{
    QTest::addColumn<ThemeOptions>("options");
    // The middle of the frame on the 1920 × 1080 screen, worked out by hand: 40 pixels from the edges for an anchor,
    // a share of the room left for a percentage.
    QTest::addColumn<QPoint>("frameMiddle");
    QTest::addColumn<QPoint>("bareScreen");

    // Each row takes a copy of the options, so the same object can be altered for the next row.
    ThemeOptions options = ThemeOptions::formDefaults();
    options.anchor = QStringLiteral("top-left");
    QTest::addRow("top left") << options << QPoint(40 + 96, 40 + 54) << QPoint(1800, 1000);
    options.anchor = QStringLiteral("bottom-right");
    QTest::addRow("bottom right") << options << QPoint(1920 - 40 - 96, 1080 - 40 - 54) << QPoint(100, 100);
    // The anchor is still bottom-right here, so the row also shows that a percentage overrules it:
    // the middle has to be at (528, 783), not at (1784, 986).
    options.usePercentPlacement = true;
    options.xPercent = 25;
    options.yPercent = 75;
    // newRow takes the name as it stands, while addRow would read the percent signs as printf
    // placeholders.
    QTest::newRow("25 % across, 75 % down")
        << options << QPoint((1920 - 192) / 4 + 96, (1080 - 108) * 3 / 4 + 54) << QPoint(1800, 100);
    // Resized to twice its width, its height following: 384 × 216 in the middle.
    ThemeOptions resized = ThemeOptions::formDefaults();
    resized.targetWidth = 384;
    // The enlarged frame spans x 768 to 1152 and y 432 to 648. The first point, (780, 440), would
    // be bare at the frame's own size, and the second, (760, 540), is just left of the edge.
    QTest::addRow("twice as large, centred") << resized << QPoint(960 - 180, 540 - 100) << QPoint(960 - 200, 540);
}

void PickPreviewTest::placesTheAnimationAsTheOptionsSay()
{
    QFETCH(ThemeOptions, options);
    QFETCH(QPoint, frameMiddle);
    QFETCH(QPoint, bareScreen);

    ShownPreview shown;
    shown.preview.setOptions(options);
    shown.preview.setBackground(fixture(QStringLiteral("grey.png")));
    shown.preview.setAnimation(fixture(QStringLiteral("two.gif")));
    QVERIFY(shown.settle());
    QVERIFY2(shown.preview.message().isEmpty(), qPrintable(shown.preview.message()));
    // The animation is playing, so the frame here may be red or lime; all that can be said is that
    // it is not the background.
    QVERIFY(!sameColour(shown.screenPixel(frameMiddle), grey));
    QVERIFY(sameColour(shown.screenPixel(bareScreen), grey));
}

void PickPreviewTest::playsAnApng()
{
    QString error;
    const QString apng = fixture(QStringLiteral("four.png"));
    // Where no APNG can be written the test is skipped with the writer's reason, not failed.
    if (!writeApng(apng, QSize(64, 48), &error))
        QSKIP(qPrintable(error));
    ShownPreview shown;
    ThemeOptions options = ThemeOptions::formDefaults();
    options.fps = 10;
    shown.preview.setOptions(options);
    shown.preview.setAnimation(apng);
    QVERIFY(shown.settle());
    QVERIFY2(shown.preview.message().isEmpty(), qPrintable(shown.preview.message()));
    // Every frame of the APNG, where Qt alone would read its first.
    QCOMPARE(shown.preview.keptFrameCount(), 4);
    QCOMPARE(shown.preview.facts(), QStringLiteral("4 frames · 10 fps · 0.4 s loop"));
    const QImage first = shown.preview.composedPicture();
    // The macro keeps the event loop running, which lets the animation move on from frame 0 before
    // the pictures are compared.
    QTRY_VERIFY_WITH_TIMEOUT(shown.preview.currentFrame() != 0, 5000);
    QVERIFY(shown.preview.composedPicture() != first);
}

void PickPreviewTest::saysTheFrameCountAndSpeed_data()
{
    QTest::addColumn<QString>("animation");
    QTest::addColumn<bool>("ownTiming");
    QTest::addColumn<int>("mostFrames");
    QTest::addColumn<QString>("facts");
    QTest::addColumn<int>("kept");

    QTest::addRow("at the frame rate") << QStringLiteral("24.gif") << false << 120
                                       << QStringLiteral("24 frames · 10 fps · 2.4 s loop") << 24;
    // Four frames in 0.2 s make 20 fps, although the options ask for 10: with its own timing the
    // file decides.
    QTest::addRow("by the file's own timing")
        << QStringLiteral("timed.gif") << true << 120
        << QStringLiteral("4 frames · own timing, 20.0 fps on average · 0.2 s loop") << 4;
    // Only the first frames of a long animation are kept, and the line says so.
    QTest::addRow("more frames than are kept")
        << QStringLiteral("30.gif") << false << 10
        << QStringLiteral("30 frames · 10 fps · 3.0 s loop\nFirst 10 frames shown.") << 10;
    // The limit is reached but nothing is left out, so the line about the first frames must not
    // appear.
    QTest::addRow("exactly as many as are kept")
        << QStringLiteral("24.gif") << false << 24 << QStringLiteral("24 frames · 10 fps · 2.4 s loop") << 24;
    QTest::addRow("a still picture") << QStringLiteral("grey.png") << false << 120
                                     << QStringLiteral("A still picture: the theme shows it without animation.") << 1;
}

void PickPreviewTest::saysTheFrameCountAndSpeed()
{
    QFETCH(QString, animation);
    QFETCH(bool, ownTiming);
    QFETCH(int, mostFrames);
    QFETCH(QString, facts);
    QFETCH(int, kept);

    ShownPreview shown;
    ThemeOptions options = ThemeOptions::formDefaults();
    // The loop lengths in the table rest on this rate: 24 frames at 10 fps take 2.4 s.
    options.fps = 10;
    options.useOwnTiming = ownTiming;
    // Set ahead of the file, so that its decoding already runs under the limit.
    shown.preview.setMostFrames(mostFrames);
    shown.preview.setOptions(options);
    shown.preview.setAnimation(fixture(animation));
    QVERIFY(shown.settle());
    QCOMPARE(shown.preview.facts(), facts);
    QCOMPARE(shown.preview.keptFrameCount(), kept);
}

void PickPreviewTest::saysWhyABrokenFileCannotBeShown_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("animation");
    // Only the start is compared, because the reason after it comes from whatever failed to read
    // the file.
    QTest::addColumn<QString>("messageStart");

    QTest::addRow("cut-off background") << QStringLiteral("truncated.png") << QStringLiteral("two.gif")
                                        << QStringLiteral("Cannot show the background: ");
    QTest::addRow("animation that is no GIF")
        << QStringLiteral("grey.png") << QStringLiteral("garbage.gif") << QStringLiteral("Cannot show the animation: ");
    QTest::addRow("background that is not there")
        << QStringLiteral("missing.jpg") << QString() << QStringLiteral("Cannot show the background: ");
}

void PickPreviewTest::saysWhyABrokenFileCannotBeShown()
{
    QFETCH(QString, background);
    QFETCH(QString, animation);
    QFETCH(QString, messageStart);

    ShownPreview shown;
    shown.preview.setBackground(fixture(background));
    // An empty name means no animation at all; fixture() would turn it into the path of the folder
    // itself.
    if (!animation.isEmpty())
        shown.preview.setAnimation(fixture(animation));
    QVERIFY(shown.settle());
    QVERIFY2(shown.preview.message().startsWith(messageStart), qPrintable(shown.preview.message()));
    // A reason, not only the caption.
    QVERIFY(shown.preview.message().size() > messageStart.size());
    QVERIFY(shown.preview.composedPicture().isNull());
    // Paints at once, so that drawing the message without a picture is run through as well.
    shown.preview.repaint();

    // Good files again: the picture comes back.
    shown.preview.setBackground(fixture(QStringLiteral("grey.png")));
    shown.preview.setAnimation(fixture(QStringLiteral("two.gif")));
    QVERIFY(shown.settle());
    QVERIFY(shown.preview.message().isEmpty());
    QVERIFY(!shown.preview.composedPicture().isNull());
}

void PickPreviewTest::decodesALargePictureOffTheGuiThread()
{
    // 8000 × 6000, 192 MB once decoded at its own size; ImageMagick writes it so that this process never holds it.
    QString error;
    const QString photo = fixture(QStringLiteral("photo.jpg"));
    QVERIFY2(writeLargeJpeg(photo, QSize(8000, 6000), &error), qPrintable(error));

    ShownPreview shown;
    int ticksWhileDecoding = 0;
    QTimer ticker;
    ticker.setInterval(1);
    // A timer on the GUI thread fires only while its event loop runs. A decode on that thread
    // would hold the loop up, and no tick could fall within it.
    connect(&ticker, &QTimer::timeout, &shown.preview, [&] {
        if (shown.preview.isDecoding())
            ++ticksWhileDecoding;
    });
    ticker.start();
    // An event loop of its own, which never sleeps between events, so that every tick due is delivered.
    QEventLoop loop;
    connect(&shown.preview, &PickPreview::picksShown, &loop, &QEventLoop::quit);
    // Ends the loop if the picture never arrives. The isPending() check after the loop tells this
    // case from a finished one.
    QTimer::singleShot(decodeTimeoutMs, &loop, &QEventLoop::quit);
    // Asked for after the connections are made, so the signal that ends the loop cannot be missed.
    shown.preview.setBackground(photo);
    loop.exec();
    QVERIFY(!shown.preview.isPending());
    QVERIFY2(shown.preview.message().isEmpty(), qPrintable(shown.preview.message()));
    // The GUI thread went on answering while the photo was decoded.
    QVERIFY(ticksWhileDecoding > 0);
    // The middle of the screen is covered however a 4:3 photo is fitted to it.
    QVERIFY(sameColour(shown.screenPixel(QPoint(960, 540)), grey));
}

QTEST_MAIN(PickPreviewTest)
#include "tst_pickpreview.moc"

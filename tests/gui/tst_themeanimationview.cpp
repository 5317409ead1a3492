// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/themeanimationview.h"

#include "base/processrunner.h"
#include "base/textfile.h"
#include "gui/animatedtheme.h"
#include "imaging/imagemagick.h"
#include "placementoptions.h"
#include "playback/framedecodejob.h"
#include "residentmemory.h"
#include "theme/previewrenderer.h"
#include "theme/themescript.h"
#include "theme/themewriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Writes themes, plays them in a ThemeAnimationView and checks the composed picture, the choice of
// frame and the memory held. The common path is that makeTheme fills the test's temporary folder,
// playUntilAllFramesArrived loads the theme, shows the view and waits for the decoder, then
// showRefreshes picks a frame and composedFrame is held against preview.png or a known colour.
// Other tests stop or destroy the view while it decodes, or give it themes it must refuse. The
// declaration below lets ThemeOptions be a column of test data.
Q_DECLARE_METATYPE(ThemeOptions)

namespace {

// An upper limit of 20 seconds: a wait returns as soon as its condition holds, so only a failing
// or very slow run uses it up.
constexpr int waitForFramesMs = 20000;

// The largest difference in a single channel, not the sum: (10, 20, 30, 255) and (12, 50, 30, 255)
// are 30 apart. Alpha counts as well.
int channelDistance(QRgb a, QRgb b)
{
    return qMax(qMax(qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b))),
                qMax(qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))));
}

// The pixels that show the given frame colour, as the smallest rectangle around them.
QRect regionOfColour(const QImage &image, const QColor &colour)
{
    // Starts as a null rectangle. Uniting that with another gives the other, so the first match
    // sets the region, and no match leaves it empty.
    QRect region;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each channel may be off by up to 39, so pixels that scaling has blended slightly
            // still count as the frame.
            if (channelDistance(image.pixel(x, y), colour.rgba()) < 40)
                region |= QRect(x, y, 1, 1);
        }
    }
    return region;
}

// preview.png as the still preview shows it in a view of this size.
QImage previewScaledTo(const QString &themeFolder, const QSize &viewSize)
{
    const QImage preview(QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    // Keeping the proportions can give a picture smaller than the view: 400 × 300 in a view of 240
    // × 500 becomes 240 × 180. The format is converted because comparing two QImages also compares
    // their formats.
    return preview.scaled(viewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// At the theme's own size the composition is the still preview, pixel for pixel. Scaled, the two differ only along
// the frame's edges, where the still preview blends the frame into the background, and the frame covers the same
// pixels to within one.
void compareWithPreview(const QImage &composed, const QImage &expected, const QColor &frameColour, bool exact)
{
    // The size comes first because the loop below reads both pictures at the same coordinates. A
    // failed check returns from this helper only: the test is marked as failed, but its caller
    // goes on.
    QCOMPARE(composed.size(), expected.size());
    if (exact) {
        QCOMPARE(composed, expected);
        return;
    }
    const QRect expectedFrame = regionOfColour(expected, frameColour);
    const QRect composedFrame = regionOfColour(composed, frameColour);
    // If the colour were on neither picture, both regions would be empty and the edges would agree
    // without a frame having been seen.
    QVERIFY2(!expectedFrame.isEmpty(), "the fixture's frame is not on the preview");
    // Applied to each edge by itself: an expected left edge at 85 accepts 84 to 86.
    const auto near = [](int a, int b) { return qAbs(a - b) <= 1; };
    QVERIFY2(near(composedFrame.left(), expectedFrame.left()) && near(composedFrame.top(), expectedFrame.top()) &&
                 near(composedFrame.right(), expectedFrame.right()) &&
                 near(composedFrame.bottom(), expectedFrame.bottom()),
             qPrintable(QStringLiteral("frame at %1,%2 %3x%4, the preview has it at %5,%6 %7x%8")
                            .arg(composedFrame.x())
                            .arg(composedFrame.y())
                            .arg(composedFrame.width())
                            .arg(composedFrame.height())
                            .arg(expectedFrame.x())
                            .arg(expectedFrame.y())
                            .arg(expectedFrame.width())
                            .arg(expectedFrame.height())));

    // Away from the frame's edges, the background is scaled as the whole preview is.
    const QRect edgeBand = expectedFrame.adjusted(-2, -2, 2, 2);
    // Together with edgeBand this leaves out a ring four pixels wide, two on either side of the
    // edge. For a frame in columns 85 to 114, columns 83 to 86 and 113 to 116 are skipped there,
    // while the frame's middle is still compared.
    const QRect inside = expectedFrame.adjusted(2, 2, -2, -2);
    // Differences are counted instead of failing at the first one, so a failure tells how many
    // pixels are off.
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (edgeBand.contains(x, y) && !inside.contains(x, y))
                continue;
            // Up to 3 steps in a channel are accepted, since background and frame scaled
            // separately can round differently from the finished picture scaled as a whole.
            if (channelDistance(composed.pixel(x, y), expected.pixel(x, y)) > 3)
                ++differing;
        }
    }
    QCOMPARE(differing, 0);
}

} // namespace

class ThemeAnimationViewTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstFrameIsThePreview_data();
    void firstFrameIsThePreview();
    void showsTheScriptsFrame_data();
    void showsTheScriptsFrame();
    void playsAGeneratedTheme();
    void resizingDecodesAgainAtTheNewScale();
    void memoryBudgetShrinksTheFrames();
    void stoppingReleasesTheFrames();
    void stoppingGivesTheMemoryBack();
    void stoppingWhileDecodingDropsLateFrames();
    void destroyingWhileDecodingWaitsForTheThread();
    void themesThatCannotPlay_data();
    void themesThatCannotPlay();

private:
    QString makeTheme(const ThemeOptions &options, const QSize &background, const QSize &frame, int frameCount);
    bool playUntilAllFramesArrived(ThemeAnimationView &view, const QString &themeFolder, const QSize &viewSize);

    // Owns the folder the current test writes to. QTest calls init and cleanup around each data
    // row, so no row finds files of the row before.
    std::unique_ptr<QTemporaryDir> work;
};

void ThemeAnimationViewTest::init()
{
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(work->isValid());
}

void ThemeAnimationViewTest::cleanup()
{
    // Destroying the QTemporaryDir deletes the folder and the themes in it. The views are local to
    // the test functions, so they are gone by now.
    work.reset();
}

QString ThemeAnimationViewTest::makeTheme(const ThemeOptions &options, const QSize &background, const QSize &frame,
                                          int frameCount)
{
    // frameColours gets the same count here as in the tests that look up an expected colour, so
    // frame n is compared with entry n of the same list. Callers check that the returned path is
    // not empty.
    return writeAnimatedTheme(work->path(), QStringLiteral("aurora"), options, background, frame,
                              frameColours(frameCount));
}

// Reports failure by its return value, because QVERIFY returns nothing and so cannot be used in a
// function that returns bool. Callers wrap the call in QVERIFY.
bool ThemeAnimationViewTest::playUntilAllFramesArrived(ThemeAnimationView &view, const QString &themeFolder,
                                                       const QSize &viewSize)
{
    const Result<> set = view.setThemeFolder(themeFolder);
    if (!set.succeeded()) {
        qWarning() << set.error();
        return false;
    }
    // The size is set before playing, so that the first pass already decodes at the wanted scale.
    // A later resize would start the decoding over.
    view.resize(viewSize);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return false;
    view.play();
    // qWaitFor keeps processing events while it waits, which this thread needs in order to receive
    // what the decoding thread hands over. It gives false when the time runs out.
    return QTest::qWaitFor([&view] { return view.hasAllFrames(); }, waitForFramesMs);
}

void ThemeAnimationViewTest::firstFrameIsThePreview_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<QSize>("background");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("viewSize");

    const QSize background(400, 300);
    const QSize frame(60, 40);
    const QSize ownSize = background;
    const QSize half(200, 150);
    const QSize odd(333, 261); // fits as 333 x 249, a scale of 0.8325
    QTest::addRow("center, own size") << anchored(QStringLiteral("center")) << background << frame << ownSize;
    QTest::addRow("center, half") << anchored(QStringLiteral("center")) << background << frame << half;
    QTest::addRow("bottom-right, own size")
        << anchored(QStringLiteral("bottom-right")) << background << frame << ownSize;
    QTest::addRow("bottom-right, odd scale") << anchored(QStringLiteral("bottom-right")) << background << frame << odd;
    QTest::addRow("top-left, odd scale") << anchored(QStringLiteral("top-left")) << background << frame << odd;
    QTest::addRow("left-center, half") << anchored(QStringLiteral("left-center")) << background << frame << half;
    // The anchor differs from a known one only in its capitals. The view has to place the frame
    // where the still preview does for such a value, too.
    QTest::addRow("unknown anchor is centred") << anchored(QStringLiteral("Top-Left")) << background << frame << odd;
    QTest::addRow("percent 0 0, own size") << percent(0, 0) << background << frame << ownSize;
    QTest::addRow("percent 29 71, odd scale") << percent(29, 71) << background << frame << odd;
    QTest::addRow("percent 100 100, half") << percent(100, 100) << background << frame << half;
    // Here the width limits the scale: the composition is 240 × 180, a factor of 0.6, and not as
    // tall as the view.
    QTest::addRow("taller view than the theme") << percent(80, 20) << background << frame << QSize(240, 500);
    // A factor of 2.5, so the 60 × 40 frame covers about 150 × 100 pixels.
    QTest::addRow("enlarged") << anchored(QStringLiteral("top-right")) << QSize(200, 150) << frame << QSize(500, 375);
    // Negative coordinates: the frame is cut off at the background's edges, as on the screen at boot.
    QTest::addRow("frame larger than the background, own size")
        << anchored(QStringLiteral("center")) << QSize(200, 150) << QSize(260, 100) << QSize(200, 150);
    QTest::addRow("frame larger than the background, percent, odd scale")
        << percent(50, 50) << QSize(200, 150) << QSize(180, 100) << odd;
}

void ThemeAnimationViewTest::firstFrameIsThePreview()
{
    QFETCH(ThemeOptions, options);
    QFETCH(QSize, background);
    QFETCH(QSize, frame);
    QFETCH(QSize, viewSize);

    const QString themeFolder = makeTheme(options, background, frame, 3);
    QVERIFY(!themeFolder.isEmpty());
    ThemeAnimationView view;
    QVERIFY(playUntilAllFramesArrived(view, themeFolder, viewSize));

    // The view has been playing during the wait and may show a later frame by now. Refresh 0 goes
    // back to the first one, and no events are processed before the picture is taken.
    view.showRefreshes(0);
    compareWithPreview(view.composedFrame(), previewScaledTo(themeFolder, viewSize), frameColours(3).constFirst(),
                       viewSize == background);
}

void ThemeAnimationViewTest::showsTheScriptsFrame_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<qint64>("refreshes");
    QTest::addColumn<int>("frame");

    // Four frames; the script shows frame n × fps ÷ 50, rounded down, modulo four.
    QTest::addRow("50 fps after 6 refreshes") << 50 << qint64(6) << 2;
    // 3 × 25 ÷ 50 is 1.5, so the second frame is still showing.
    QTest::addRow("25 fps after 3 refreshes") << 25 << qint64(3) << 1;
    QTest::addRow("25 fps after 8 refreshes loops") << 25 << qint64(8) << 0;
    // 8 × 20 ÷ 50 is 3.2, the last frame; two refreshes later the result is 4, which wraps to 0.
    QTest::addRow("20 fps after 8 refreshes") << 20 << qint64(8) << 3;
    QTest::addRow("20 fps after 10 refreshes loops") << 20 << qint64(10) << 0;
    QTest::addRow("10 fps after 9 refreshes") << 10 << qint64(9) << 1;
    // 50 refreshes make one second. Ten frames have gone by, two loops of four and two more.
    QTest::addRow("10 fps after one second") << 10 << qint64(50) << 2;
}

void ThemeAnimationViewTest::showsTheScriptsFrame()
{
    QFETCH(int, fps);
    QFETCH(qint64, refreshes);
    QFETCH(int, frame);

    ThemeOptions options = anchored(QStringLiteral("top-left"));
    options.fps = fps;
    const QString themeFolder = makeTheme(options, QSize(200, 150), QSize(40, 30), 4);
    QVERIFY(!themeFolder.isEmpty());
    ThemeAnimationView view;
    QVERIFY(playUntilAllFramesArrived(view, themeFolder, QSize(200, 150)));

    view.showRefreshes(refreshes);
    // Checks the index first, then the picture, so a right number with the wrong image behind it
    // fails as well.
    QCOMPARE(view.currentFrame(), frame);
    // The frame's middle, at the margin from the top-left corner, shows that frame's colour.
    const QImage composed = view.composedFrame();
    // This is pixel (60, 55), the margin of 40 plus half of the 40 × 30 frame. The view has the
    // theme's own size, so theme coordinates hold unscaled and the colour must match exactly.
    QCOMPARE(composed.pixel(40 + 20, 40 + 15), frameColours(4).at(frame).rgba());
}

void ThemeAnimationViewTest::playsAGeneratedTheme()
{
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (scripts/test.sh installs it)");
    const QString animation = work->filePath(QStringLiteral("anim.gif"));
    // Makes a GIF of three plain pictures. -set comes after them because it acts on the images
    // already read. A delay of 10 hundredths of a second means 10 frames per second, which differs
    // on purpose from the 25 set in the options below.
    const Result<ProcessOutput> made =
        runProcess(findImageMagick(), {QStringLiteral("-size"), QStringLiteral("40x30"), QStringLiteral("xc:red"),
                                       QStringLiteral("xc:lime"), QStringLiteral("xc:blue"), QStringLiteral("-set"),
                                       QStringLiteral("delay"), QStringLiteral("10"), QStringLiteral("-loop"),
                                       QStringLiteral("0"), animation});
    QVERIFY2(made.succeeded(), qPrintable(made.value().standardError));
    QImage picture(200, 150, QImage::Format_RGB32);
    picture.fill(QColor(20, 40, 160));
    const QString background = work->filePath(QStringLiteral("background.png"));
    QVERIFY(picture.save(background));

    ThemeOptions options = ThemeOptions::formDefaults();
    options.anchor = QStringLiteral("bottom-right");
    options.fps = 25;
    const Result<QString> generated = generateTheme({}, options, QStringLiteral("Aurora Night"), background,
                                                    work->filePath(QStringLiteral("out")), animation);
    QVERIFY2(generated.succeeded(), qPrintable(generated.error()));
    const QString &themeFolder = generated.value();
    // The preview is drawn into the generated folder, so this has to follow generateTheme.
    // previewScaledTo reads the result further down.
    const Result<> rendered = renderPreview(options, themeFolder, background);
    QVERIFY2(rendered.succeeded(), qPrintable(rendered.error()));

    ThemeAnimationView view;
    QVERIFY(playUntilAllFramesArrived(view, themeFolder, QSize(200, 150)));
    // The rate comes from the options and not from the GIF's own delay.
    QCOMPARE(view.animation().framesPerSecond(), 25.0);
    QCOMPARE(view.animation().frameCount(), 3);
    view.showRefreshes(0);
    compareWithPreview(view.composedFrame(), previewScaledTo(themeFolder, QSize(200, 150)), Qt::red, true);
    // bottom-right: the frame's corner is 40 pixels from the right and bottom edges.
    const QPoint middle(200 - 40 - 20, 150 - 40 - 15);
    // At 25 frames per second, 2 refreshes give frame 1. ImageMagick's lime is full green, the
    // colour Qt calls green.
    view.showRefreshes(2);
    QCOMPARE(view.composedFrame().pixel(middle), QColor(Qt::green).rgba());
    // 5 × 25 ÷ 50 is 2.5, rounded down to frame 2, the blue one.
    view.showRefreshes(5);
    QCOMPARE(view.composedFrame().pixel(middle), QColor(Qt::blue).rgba());
    // 6 × 25 ÷ 50 is 3, which wraps to frame 0 after three frames.
    view.showRefreshes(6);
    QCOMPARE(view.composedFrame().pixel(middle), QColor(Qt::red).rgba());
}

void ThemeAnimationViewTest::resizingDecodesAgainAtTheNewScale()
{
    const QString themeFolder = makeTheme(anchored(QStringLiteral("bottom-center")), QSize(400, 300), QSize(80, 60), 5);
    QVERIFY(!themeFolder.isEmpty());
    ThemeAnimationView view;
    QVERIFY(playUntilAllFramesArrived(view, themeFolder, QSize(400, 300)));

    const QSize smaller(300, 200); // fits as 266 x 200
    view.resize(smaller);
    QTRY_VERIFY_WITH_TIMEOUT(view.hasAllFrames(), waitForFramesMs);
    // Having all frames and having finished decoding are separate states, so both are awaited
    // before anything is counted.
    QTRY_VERIFY(!view.isDecoding());

    // The two factors differ slightly, 0.665 and 0.6667, because the fitted width is cut to a
    // whole 266 pixels.
    const qreal scaleX = 266.0 / 400;
    const qreal scaleY = 200.0 / 300;
    const QSize frameSize = scaledFrameSize(QSize(80, 60), scaleX, scaleY);
    QCOMPARE(view.keptFrameCount(), 5);
    // The scaled background and five scaled frames at 4 bytes a pixel, with nothing left over from
    // the first, larger size.
    QCOMPARE(view.keptBytes(), qint64(266) * 200 * 4 + 5 * qint64(frameSize.width()) * frameSize.height() * 4);
    view.showRefreshes(0);
    compareWithPreview(view.composedFrame(), previewScaledTo(themeFolder, smaller), frameColours(5).constFirst(),
                       false);
}

void ThemeAnimationViewTest::memoryBudgetShrinksTheFrames()
{
    const QString themeFolder = makeTheme(anchored(QStringLiteral("center")), QSize(400, 300), QSize(120, 90), 10);
    QVERIFY(!themeFolder.isEmpty());
    ThemeAnimationView view;
    // A quarter of what the ten frames take at their own size.
    const qint64 budget = 10 * 120 * 90 * 4 / 4;
    // Set before playing, because the budget decides the size the frames are decoded to. It is
    // 108,000 bytes, which ten frames of 60 × 45 fill exactly, half the original width and height.
    view.setFrameMemoryBudget(budget);
    QVERIFY(playUntilAllFramesArrived(view, themeFolder, QSize(400, 300)));

    QCOMPARE(view.keptFrameCount(), 10);
    // The budget is for the frames alone, so the 480,000 bytes of the background are taken off
    // first.
    const qint64 frameBytes = view.keptBytes() - qint64(400) * 300 * 4;
    QVERIFY2(frameBytes <= budget * 11 / 10, qPrintable(QString::number(frameBytes)));
    // The lower bound catches frames shrunk further than the budget asks for. Together the two
    // checks allow 97,200 to 118,800 bytes.
    QVERIFY2(frameBytes >= budget * 9 / 10, qPrintable(QString::number(frameBytes)));
    // Drawn enlarged, the frames still cover the place the still preview shows them at.
    view.showRefreshes(0);
    compareWithPreview(view.composedFrame(), previewScaledTo(themeFolder, QSize(400, 300)),
                       frameColours(10).constFirst(), false);
}

void ThemeAnimationViewTest::stoppingReleasesTheFrames()
{
    const QString themeFolder = makeTheme(anchored(QStringLiteral("center")), QSize(400, 300), QSize(100, 80), 6);
    QVERIFY(!themeFolder.isEmpty());
    ThemeAnimationView view;
    // Created before playing, so that the first signal is counted too.
    QSignalSpy ready(&view, &ThemeAnimationView::framesReady);
    QVERIFY(playUntilAllFramesArrived(view, themeFolder, QSize(400, 300)));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(view.keptFrameCount(), 6);
    // 480,000 bytes for the background and 6 × 32,000 for the frames, 672,000 together.
    QCOMPARE(view.keptBytes(), qint64(400) * 300 * 4 + 6 * qint64(100) * 80 * 4);
    // Lets the decoder finish, so this test covers stopping an idle view. Stopping a busy one has
    // its own test.
    QTRY_VERIFY(!view.isDecoding());

    view.stop();
    QVERIFY(!view.isPlaying());
    QCOMPARE(view.keptFrameCount(), 0);
    QCOMPARE(view.keptBytes(), qint64(0));
    // After a stop there may be no picture at all, or one without the frame; both are accepted.
    QVERIFY(view.composedFrame().isNull() || regionOfColour(view.composedFrame(), frameColours(6).at(0)).isEmpty());

    // Playing again decodes again: nothing was kept from before.
    view.play();
    QTRY_VERIFY_WITH_TIMEOUT(view.hasAllFrames(), waitForFramesMs);
    // A second signal shows that a second full pass took place.
    QCOMPARE(ready.count(), 2);
    QCOMPARE(view.keptFrameCount(), 6);
}

void ThemeAnimationViewTest::stoppingGivesTheMemoryBack()
{
    // Eighty frames kept at half their size, about 1 MB each, decoded twice as after a resize: solid colours, so the
    // files are small and decode fast. Smaller than the pictures the decoder freed before them, such frames come
    // from malloc out of the decoder thread's arena, which keeps them resident after they are freed elsewhere.
    const QString themeFolder = makeTheme(anchored(QStringLiteral("center")), QSize(1200, 800), QSize(1200, 800), 80);
    QVERIFY(!themeFolder.isEmpty());
    ThemeAnimationView view;
    // Read after the theme has been written, so the cost of making it is not counted as the
    // view's.
    const qint64 before = residentBytes();
    if (before < 0)
        QSKIP("this system has no /proc/self/status to read the resident memory from");
    QVERIFY(playUntilAllFramesArrived(view, themeFolder, QSize(500, 400)));
    view.showRefreshes(40);
    view.resize(600, 400);
    QTRY_VERIFY_WITH_TIMEOUT(view.hasAllFrames(), waitForFramesMs);
    QTRY_VERIFY(!view.isDecoding());
    const qint64 kept = view.keptBytes();
    // Eighty frames and the background, each 600 × 400 at 4 bytes a pixel, 77,760,000 bytes in
    // all. The frames cover the whole background, so they have its size.
    QCOMPARE(kept, qint64(81) * 600 * 400 * 4);
    const qint64 playing = residentBytes();
    // Makes sure the kept frames really are resident. Without this, the check after the stop would
    // have nothing to measure against. The 80 percent leaves room for other changes in the
    // process's memory.
    QVERIFY2(playing - before > kept * 8 / 10, qPrintable(QString::number(playing - before)));

    view.stop();
    // Runs what the stop may have left in the event queue before memory is read again.
    QCoreApplication::processEvents();
    // The frames were decoded on another thread; freeing them on this one must still hand the pages back.
    const qint64 stopped = residentBytes();
    QVERIFY2(playing - stopped > kept * 8 / 10,
             qPrintable(QStringLiteral("%1 MiB of %2 MiB given back").arg((playing - stopped) >> 20).arg(kept >> 20)));
}

void ThemeAnimationViewTest::stoppingWhileDecodingDropsLateFrames()
{
    const QString themeFolder = makeTheme(anchored(QStringLiteral("center")), QSize(400, 300), QSize(300, 200), 60);
    QVERIFY(!themeFolder.isEmpty());
    ThemeAnimationView view;
    // Set up by hand, because playUntilAllFramesArrived would return only after the decoding this
    // test wants to interrupt.
    QVERIFY(view.setThemeFolder(themeFolder).succeeded());
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    view.play();
    // No events have been processed since play, so decoding must count as running as soon as play
    // returns.
    QVERIFY(view.isDecoding());
    view.stop();
    // The decoding thread ends by itself; what it still hands over is dropped, not kept.
    QTRY_VERIFY_WITH_TIMEOUT(!view.isDecoding(), waitForFramesMs);
    // Delivers whatever is still queued for this thread, so that a late frame wrongly kept would
    // show up in the counts.
    QCoreApplication::processEvents();
    QCOMPARE(view.keptFrameCount(), 0);
    QCOMPARE(view.keptBytes(), qint64(0));

    // A new pass after a cancelled one gets every frame, and none of the old pass's.
    view.play();
    // The cancelled pass may still be winding down when the next one starts, so its frames must be
    // told apart from the new ones.
    view.stop();
    view.play();
    QTRY_VERIFY_WITH_TIMEOUT(view.hasAllFrames(), waitForFramesMs);
    QTRY_VERIFY(!view.isDecoding());
    QCOMPARE(view.keptFrameCount(), 60);
    view.showRefreshes(0);
    compareWithPreview(view.composedFrame(), previewScaledTo(themeFolder, QSize(400, 300)),
                       frameColours(60).constFirst(), true);
}

void ThemeAnimationViewTest::destroyingWhileDecodingWaitsForTheThread()
{
    const QString themeFolder = makeTheme(anchored(QStringLiteral("center")), QSize(400, 300), QSize(300, 200), 60);
    QVERIFY(!themeFolder.isEmpty());
    // A QPointer turns null when its object is deleted, which lets the test see the thread's end
    // without touching a deleted object.
    QPointer<QThread> decoder;
    {
        ThemeAnimationView view;
        QVERIFY(view.setThemeFolder(themeFolder).succeeded());
        view.resize(400, 300);
        view.show();
        view.play();
        QVERIFY(view.isDecoding());
        // findChild looks only among the view's children, so this relies on the thread having the
        // view as its parent.
        decoder = view.findChild<QThread *>();
        // Without this check, a thread that was never found would pass for one that was deleted.
        QVERIFY(decoder);
    }
    // The thread was waited for and deleted with the view; nothing it still delivers can reach a deleted view.
    QVERIFY(decoder.isNull());
    QCoreApplication::processEvents();
}

void ThemeAnimationViewTest::themesThatCannotPlay_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<bool>("readable");

    // Background but no frames: the folder loads without an error, yet there is nothing to
    // animate. Being readable and being playable are checked apart.
    QTest::addRow("no animation") << composeScript(true, {}, ThemeOptions()) << true << true;
    QTest::addRow("no background") << composeScript(false, {QStringLiteral("frames/frame_0000.png")}, ThemeOptions())
                                   << false << true;
    // The script names a background, but the file is not written.
    QTest::addRow("background missing from the folder")
        << composeScript(true, {QStringLiteral("frames/frame_0000.png")}, ThemeOptions()) << false << true;
    // An empty text means that no script file is written at all; this is the one row where loading
    // must fail.
    QTest::addRow("no script") << QString() << true << false;
}

void ThemeAnimationViewTest::themesThatCannotPlay()
{
    QFETCH(QString, script);
    QFETCH(bool, withBackground);
    QFETCH(bool, readable);

    const QString themeFolder = work->filePath(QStringLiteral("still"));
    QVERIFY(QDir().mkpath(themeFolder + QStringLiteral("/frames")));
    QImage picture(QSize(40, 30), QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The frame is there in every row, so a missing frame file is never the reason for a refusal.
    QVERIFY(picture.save(themeFolder + QStringLiteral("/frames/frame_0000.png")));
    if (withBackground)
        QVERIFY(picture.save(themeFolder + QStringLiteral("/background.png")));
    // The script is named after its folder: still/still.script.
    if (!script.isEmpty())
        QVERIFY(writeTextFile(themeFolder + QStringLiteral("/still.script"), script).succeeded());

    ThemeAnimationView view;
    const Result<> set = view.setThemeFolder(themeFolder);
    QCOMPARE(set.succeeded(), readable);
    // An error text has to be there exactly when loading failed.
    QCOMPARE(set.error().isEmpty(), readable);
    QVERIFY(!view.canPlay());
    // play is called although canPlay said no: it must leave the view idle and start no decoding.
    view.play();
    QVERIFY(!view.isPlaying());
    QVERIFY(!view.isDecoding());
}

QTEST_MAIN(ThemeAnimationViewTest)
#include "tst_themeanimationview.moc"

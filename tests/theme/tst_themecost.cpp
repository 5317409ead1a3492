// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/textfile.h"
#include "imaging/frameresampler.h"
#include "theme/frameloading.h"
#include "theme/themecost.h"
#include "theme/themescript.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// Puts ThemeCost into a QVariant, which is how addColumn() and QFETCH carry it from
// costLines_data() to costLines(). The macro has to stand at global scope, so it stays above the
// anonymous namespace.
Q_DECLARE_METATYPE(ThemeCost)

namespace {

// Hands back what save() reports so that callers can wrap it in QVERIFY. The folder has to exist
// already: QImage::save() creates none, which is why the tests call mkpath() first.
bool writePicture(const QString &path, QSize size)
{
    // RGB32 has no alpha channel, so the PNG is an opaque full-colour one. The layout matters
    // because the decoding estimate depends on it.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(path, "PNG");
}

// Gives 0 for a file that does not exist, so a missing file shows up as a wrong sum in the
// comparison and not as an error here.
qint64 fileSize(const QString &path)
{
    return QFileInfo(path).size();
}

// Builds a cost by hand, without a theme on disk. Nothing ties bootMemoryBytes to the frame size
// and count: callers pass width × height × 4 × files themselves, or another figure where a row
// needs one. Fields not set here keep their defaults, so the result describes a script that
// decodes its frames before the splash moves.
ThemeCost costOf(QSize frameSize, int frameFiles, qint64 bootMemoryBytes, qint64 diskBytes = 2500000,
                 double bootDecodeSeconds = 0, qint64 backgroundMemoryBytes = 0, double backgroundDecodeSeconds = 0)
{
    ThemeCost cost;
    cost.backgroundMemoryBytes = backgroundMemoryBytes;
    cost.backgroundDecodeSeconds = backgroundDecodeSeconds;
    cost.bootDecodeSeconds = bootDecodeSeconds;
    cost.diskBytes = diskBytes;
    cost.bootMemoryBytes = bootMemoryBytes;
    cost.frameFiles = frameFiles;
    cost.frameSize = frameSize;
    return cost;
}

// A theme whose script decodes each frame as it shows: picturesHeld 0 keeps them all.
ThemeCost decodedAsShown(QSize frameSize, int frameFiles, int picturesHeld, double loopSeconds, double decodeSeconds)
{
    // Four bytes a pixel for the pictures held at once: 3 of 1280 × 720 make 11,059,200 bytes,
    // while 0 held of 50 at 640 × 360 counts all 50, 46,080,000 bytes. The cast comes first so
    // that the whole product is worked out in 64 bits.
    ThemeCost cost =
        costOf(frameSize, frameFiles,
               qint64(frameSize.width()) * frameSize.height() * 4 * (picturesHeld > 0 ? picturesHeld : frameFiles),
               2500000, decodeSeconds);
    // These three fields switch themeCostLines() to its wording for decoding during play. The
    // decoding time is then set against the loop: 0.8 s over a loop of 2.0 s reads as 0.4 s for
    // each second.
    cost.loadsAsShown = true;
    cost.picturesHeld = picturesHeld;
    cost.loopSeconds = loopSeconds;
    return cost;
}

} // namespace

// Qt Test finds the tests through the private slots and runs each one that has a _data twin once
// for every row of it, so the two names must keep matching. Q_OBJECT in a .cpp file is also why
// the .moc file is included at the end.
class ThemeCostTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsEachPictureTheScriptLoadsOnce();
    void countsFrameFilesWithoutAScript();
    void estimatesTheDecodingByLayout();
    void largestFittingWidth_data();
    void largestFittingWidth();
    void costLines_data();
    void costLines();
    void framesHeldAtBoot_data();
    void framesHeldAtBoot();
    void countsTheFramesAScriptHoldsAtOnce();
};

// Measures a real theme folder whose script names two files four times, and checks memory,
// decoding and disk space separately, since each counts a different set of files.
void ThemeCostTest::countsEachPictureTheScriptLoadsOnce()
{
    QTemporaryDir theme;
    QVERIFY(QDir().mkpath(theme.filePath(QStringLiteral("frames"))));
    QVERIFY(writePicture(theme.filePath(QStringLiteral("background.png")), QSize(64, 48)));
    QVERIFY(writePicture(theme.filePath(QStringLiteral("frames/frame_0000.png")), QSize(30, 20)));
    QVERIFY(writePicture(theme.filePath(QStringLiteral("frames/frame_0001.png")), QSize(30, 20)));
    // A frame file the script does not load is not decoded at boot, but it is copied into the initramfs.
    QVERIFY(writePicture(theme.filePath(QStringLiteral("frames/frame_0002.png")), QSize(30, 20)));
    // Each frame appears twice, as in an animation played forth and back. Counting entries instead
    // of files would give 4 frames and 9600 bytes where 2 and 4800 are right.
    const QStringList shown{QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png"),
                            QStringLiteral("frames/frame_0001.png"), QStringLiteral("frames/frame_0000.png")};
    QVERIFY(writeTextFile(theme.filePath(QStringLiteral("theme.script")), composeScript(true, shown, ThemeOptions()))
                .succeeded());

    // Everything is read from the folder, so the pictures and the script must be written before
    // this call.
    const ThemeCost cost = measureTheme(theme.path());
    QCOMPARE(cost.frameFiles, 2);
    QCOMPARE(cost.frameSize, QSize(30, 20));
    QCOMPARE(cost.bootMemoryBytes, qint64(2 * 30 * 20 * 4));
    // The background is decoded with the frames, a full-colour one at a photo's rate.
    QCOMPARE(cost.backgroundMemoryBytes, qint64(64 * 48 * 4));
    QCOMPARE(cost.backgroundDecodeSeconds, 64 * 48 * 4 / photoDecodeBytesPerSecond);
    // Summed from the files as they are, because the size of a compressed PNG cannot be worked out
    // from its dimensions. The script itself and the unused third frame count too.
    qint64 disk = 0;
    for (const char *name :
         {"background.png", "theme.script", "frames/frame_0000.png", "frames/frame_0001.png", "frames/frame_0002.png"})
        disk += fileSize(theme.filePath(QLatin1String(name)));
    QCOMPARE(cost.diskBytes, disk);
}

// With no theme.script to name the frames, the pictures in the frames folder are counted: 3 × 10 ×
// 8 × 4 = 960 bytes. There is no background.png either, so both background figures must be zero.
void ThemeCostTest::countsFrameFilesWithoutAScript()
{
    QTemporaryDir theme;
    QVERIFY(QDir().mkpath(theme.filePath(QStringLiteral("frames"))));
    // The name has three fixed zeros before the number, so it keeps its four digits only while i
    // stays below 10.
    for (int i = 0; i < 3; ++i)
        QVERIFY(writePicture(theme.filePath(QStringLiteral("frames/frame_000%1.png").arg(i)), QSize(10, 8)));
    const ThemeCost cost = measureTheme(theme.path());
    QCOMPARE(cost.frameFiles, 3);
    QCOMPARE(cost.bootMemoryBytes, qint64(3 * 10 * 8 * 4));
    QCOMPARE(cost.backgroundMemoryBytes, qint64(0));
    QCOMPARE(cost.backgroundDecodeSeconds, 0.0);
}

// Palette frames decode at about twice the speed of full colour, and those with alpha slower still.
void ThemeCostTest::estimatesTheDecodingByLayout()
{
    QTemporaryDir theme;
    QVERIFY(QDir().mkpath(theme.filePath(QStringLiteral("frames"))));
    const QSize size(40, 30);
    // An indexed picture is saved as a palette PNG. fill(1) writes an index and not a colour, so
    // the table needs a second entry, here red.
    QImage palette(size, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    palette.fill(1);
    QImage opaque(size, QImage::Format_RGB32);
    opaque.fill(Qt::darkCyan);
    // The alpha channel is what puts this frame under the RGBA rate; apart from the layout it
    // costs the same as the other two.
    QImage translucent(size, QImage::Format_ARGB32);
    translucent.fill(qRgba(10, 200, 30, 128));
    const QList<QImage> frames{palette, opaque, translucent};
    for (int i = 0; i < frames.size(); ++i)
        QVERIFY(frames[i].save(theme.filePath(QStringLiteral("frames/frame_000%1.png").arg(i)), "PNG"));

    const ThemeCost cost = measureTheme(theme.path());
    // Decoded size at 4 bytes a pixel, 4800 here, whatever the file's layout: the palette frame is
    // not counted at one byte a pixel. Only the rate differs between the three terms below, so a
    // frame put in the wrong class changes the sum.
    const double bytes = size.width() * size.height() * 4;
    QCOMPARE(cost.bootDecodeSeconds,
             bytes / paletteDecodeBytesPerSecond + bytes / rgbDecodeBytesPerSecond + bytes / rgbaDecodeBytesPerSecond);
}

void ThemeCostTest::largestFittingWidth_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<int>("frameFiles");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<int>("expected");

    // The budget is inclusive: 100 × 100 × 4 is exactly 40,000 bytes. One byte less and the answer
    // drops to 99, which needs 39,204.
    QTest::addRow("fits exactly") << QSize(100, 100) << 1 << qint64(40000) << 100;
    QTest::addRow("one byte short") << QSize(100, 100) << 1 << qint64(39999) << 99;
    // 400 frames of 800x600 need 733 MiB; at 361x271 they need 149.3 MiB, at 362x272 150.2.
    QTest::addRow("400 frames of 800x600") << QSize(800, 600) << 400 << bootMemoryWarningBytes << 361;
    // Ten frames of a single pixel need 40 bytes, one more than the budget, so 0 stands for "no
    // width fits". An animation without frames gives 0 as well.
    QTest::addRow("not even one pixel wide") << QSize(50, 50) << 10 << qint64(39) << 0;
    QTest::addRow("no frames") << QSize() << 0 << bootMemoryWarningBytes << 0;
}

void ThemeCostTest::largestFittingWidth()
{
    QFETCH(QSize, frameSize);
    QFETCH(int, frameFiles);
    QFETCH(qint64, budget);
    QFETCH(int, expected);

    const ThemeCost cost =
        costOf(frameSize, frameFiles, qint64(frameSize.width()) * frameSize.height() * 4 * frameFiles);
    // The leading :: is needed: inside the class the plain name means this test slot, which hides
    // the function under test.
    const int width = ::largestFittingWidth(cost, budget);
    QCOMPARE(width, expected);
    // The frames at that width, in proportion as the form resizes them, fit; one pixel wider they would not.
    const auto memory = [&](int w) {
        // Goes through the form's own resizing because the height is rounded to whole pixels: 800
        // × 600 at width 361 gives 270.75, so 271 rows. Scaling the area alone could be off by a
        // pixel of width at the limit.
        const QSize size = resizedFrameSize(w, 0, true, frameSize);
        return qint64(size.width()) * size.height() * 4 * frameFiles;
    };
    if (width > 0)
        QVERIFY(memory(width) <= budget);
    // Skipped when the frames already fit at full size, since the answer stops there and a wider
    // frame might fit too.
    if (width > 0 && width < frameSize.width())
        QVERIFY(memory(width + 1) > budget);
}

void ThemeCostTest::costLines_data()
{
    QTest::addColumn<ThemeCost>("cost");
    QTest::addColumn<QStringList>("expected");

    // A single byte on disk still reads as 1 MB, and an animation without frames leaves out memory
    // and decoding altogether.
    QTest::addRow("no animation") << costOf(QSize(), 0, 0, 1)
                                  << QStringList{QStringLiteral("Theme size: about 1 MB on disk; no animation.")};
    // A 3840x2880 photo: 42.2 MiB, decoded in 0.28 s.
    const qint64 photo = qint64(3840) * 2880 * 4;
    QTest::addRow("photo background, no animation")
        << costOf(QSize(), 0, 0, 10800000, 0, photo, photo / photoDecodeBytesPerSecond)
        << QStringList{QStringLiteral("Theme size: about 11 MB on disk; no animation; the background needs about 43 "
                                      "MiB of memory at boot and about 0.3 s of decoding on one core before the "
                                      "splash shows.")};
    // With an animation present the background goes at the end of the same sentence, as an
    // addition, and its 0.3 s is not added into the animation's 0.1 s.
    QTest::addRow("photo background and an animation")
        << costOf(QSize(240, 240), 120, 120 * 240 * 240 * 4, 13300000, 0.09, photo, photo / photoDecodeBytesPerSecond)
        << QStringList{QStringLiteral("Theme size: about 14 MB on disk; the animation needs about 27 MiB of memory at "
                                      "boot (120 frame pictures) and about 0.1 s of decoding on one core before the "
                                      "splash moves; the background another 43 MiB and 0.3 s.")};
    QTest::addRow("light") << costOf(QSize(240, 240), 120, 120 * 240 * 240 * 4, 2500000, 0.09)
                           << QStringList{QStringLiteral("Theme size: about 3 MB on disk; the animation needs about 27 "
                                                         "MiB of memory at boot (120 frame pictures) and about 0.1 s "
                                                         "of decoding on one core before the splash moves.")};
    // A 1024 × 1024 frame takes 4 MiB, and 150 / 4 is cut to 37, so the frames need 148 MiB. That
    // is the last whole count below the level, and no warning may follow.
    QTest::addRow("at the warning level")
        << costOf(QSize(1024, 1024), 150 / 4, bootMemoryWarningBytes - 2 * 1048576)
        << QStringList{QStringLiteral("Theme size: about 3 MB on disk; the animation needs about 148 MiB of "
                                      "memory at boot (37 frame pictures) and about 0.0 s of decoding on one core "
                                      "before the splash moves.")};
    // 2.8 s for 400 frames: 142 of them, or frames of 477x358 (1 s for 170 766 pixels a frame), decode in a second.
    QTest::addRow("heavy") << costOf(QSize(800, 600), 400, qint64(400) * 800 * 600 * 4, 163000000, 2.8)
                           << QStringList{
                                  QStringLiteral("Theme size: about 163 MB on disk; the animation needs about 733 MiB "
                                                 "of memory at boot (400 frame pictures) and about 2.8 s of decoding "
                                                 "on one core before the splash moves."),
                                  QStringLiteral("WARNING: The animation needs about 733 MiB of memory at boot; an "
                                                 "animation width of at most 361 pixels would keep it under 150 MiB; "
                                                 "within a second of decoding: a width of at most 477 pixels, or 142 "
                                                 "frames at this width.")};
    // Same memory as the row before, but under a second of decoding: the warning stays and only
    // its advice about decoding time goes.
    QTest::addRow("heavy, decoding within a second")
        << costOf(QSize(800, 600), 400, qint64(400) * 800 * 600 * 4, 163000000, 0.9)
        << QStringList{QStringLiteral("Theme size: about 163 MB on disk; the animation needs about 733 MiB of memory "
                                      "at boot (400 frame pictures) and about 0.9 s of decoding on one core before "
                                      "the splash moves."),
                       QStringLiteral("WARNING: The animation needs about 733 MiB of memory at boot; an animation "
                                      "width of at most 361 pixels would keep it under 150 MiB.")};
    // Even at one pixel each, 50,000,000 frames need 200,000,000 bytes, over the 157,286,400 of
    // 150 MiB. The largest width is then 0, and the advice changes to fewer frames. The memory
    // argument needs its cast, as 12.8 billion does not fit an int.
    QTest::addRow("too many frames for any width")
        << costOf(QSize(8, 8), 50000000, qint64(50000000) * 256, 100)
        << QStringList{QStringLiteral("Theme size: about 1 MB on disk; the animation needs about 12208 MiB of memory "
                                      "at boot (50000000 frame pictures) and about 0.0 s of decoding on one core "
                                      "before the splash moves."),
                       QStringLiteral("WARNING: The animation needs about 12208 MiB of memory at boot; consider fewer "
                                      "frames.")};

    // Decoded as they show: the splash moves at once, and the decoding counts against the time the animation plays.
    QTest::addRow("as shown, kept")
        << decodedAsShown(QSize(640, 360), 50, 0, 2.0, 0.8)
        << QStringList{QStringLiteral("Theme size: about 3 MB on disk; the animation needs about 44 MiB of memory at "
                                      "boot (50 frame pictures) and about 0.4 s of decoding on one core for each "
                                      "second of its first loop, none after.")};
    // 300 frames of 1280 x 720 at 25 fps: 12 s a loop, 10.6 s to decode them all once.
    QTest::addRow("as shown, let go")
        << decodedAsShown(QSize(1280, 720), 300, 3, 12.0, 10.6)
        << QStringList{QStringLiteral("Theme size: about 3 MB on disk; the animation needs about 11 MiB of memory at "
                                      "boot (3 of its 300 frame pictures decoded at a time) and about 0.9 s of "
                                      "decoding on one core for each second it plays.")};
    // Twice what a core does: frames a quarter the area, about 0.7 of the width, keep up.
    QTest::addRow("as shown, more than a core does")
        << decodedAsShown(QSize(1280, 720), 300, 3, 5.0, 10.6)
        << QStringList{QStringLiteral("Theme size: about 3 MB on disk; the animation needs about 11 MiB of memory at "
                                      "boot (3 of its 300 frame pictures decoded at a time) and about 2.2 s of "
                                      "decoding on one core for each second it plays."),
                       QStringLiteral("WARNING: The animation needs more decoding than one core does while it plays "
                                      "(about 2.2 s for each second): at boot it plays slower than it should; an "
                                      "animation width of at most 879 pixels, or a lower frame rate, would keep up.")};
}

// Compares the whole list, so a warning too many, a missing one or a changed order fails just as a
// changed word does.
void ThemeCostTest::costLines()
{
    QFETCH(ThemeCost, cost);
    QFETCH(QStringList, expected);
    QStringList shown;
    for (const LogLine &line : themeCostLines(cost))
        shown << line.toString();
    QCOMPARE(shown, expected);
}

// All frames stay where they fit the ceiling together; beyond it only the one on screen, the next and, while it is
// replaced, the one before.
void ThemeCostTest::framesHeldAtBoot_data()
{
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<bool>("keepAll");
    QTest::addColumn<int>("held");

    QTest::addRow("short") << QSize(1280, 720) << 10 << true << 10;
    // At 4 MiB a picture, 37 take 148 MiB and 38 take 152, so the two rows enclose the ceiling
    // from both sides.
    QTest::addRow("just within the ceiling") << QSize(1024, 1024) << 37 << true << 37;
    QTest::addRow("just over the ceiling") << QSize(1024, 1024) << 38 << false << 3;
    QTest::addRow("long") << QSize(1280, 720) << 300 << false << 3;
    // One picture alone takes 256 MiB, so they are not all kept; yet there are only two, and the
    // count held must not exceed that even though three is the usual number.
    QTest::addRow("larger than the ceiling") << QSize(8192, 8192) << 2 << false << 2;
    // Nothing to hold fits any ceiling, so the plan is to keep all. The same goes for an unknown
    // size, where no memory can be worked out and all 300 count as held.
    QTest::addRow("no frames") << QSize(1280, 720) << 0 << true << 0;
    QTest::addRow("no size") << QSize() << 300 << true << 300;
}

void ThemeCostTest::framesHeldAtBoot()
{
    QFETCH(QSize, frameSize);
    QFETCH(int, pictures);
    QFETCH(bool, keepAll);
    QFETCH(int, held);
    const FrameLoading loading = planFrameLoading(frameSize, pictures);
    QCOMPARE(loading.keepAll, keepAll);
    QCOMPARE(loading.picturesHeld(pictures), held);
}

// A script that lets the frames go holds the one on screen, the next and the one before; the loop's length comes from
// its rate.
void ThemeCostTest::countsTheFramesAScriptHoldsAtOnce()
{
    QTemporaryDir theme;
    QVERIFY(QDir().mkpath(theme.filePath(QStringLiteral("frames"))));
    QStringList frames;
    for (int n = 0; n < 12; ++n) {
        // Pads the number to four digits, from frame_0000 to frame_0011, so that names sort in the
        // order the frames play.
        frames << QStringLiteral("frames/frame_%1.png").arg(n, 4, 10, QLatin1Char('0'));
        QVERIFY(writePicture(theme.filePath(frames.constLast()), QSize(30, 20)));
    }
    ThemeOptions options;
    // Twelve frames at 6 a second make the loop of 2.0 s checked below.
    options.fps = 6;
    FrameLoading loading;
    // Set by hand: the twelve frames take 28,800 bytes together, so planFrameLoading() would keep
    // them all and this kind of script would not be written.
    loading.keepAll = false;
    QVERIFY(writeTextFile(theme.filePath(QStringLiteral("theme.script")),
                          composeScript(false, frames, options, {}, loading))
                .succeeded());
    const ThemeCost cost = measureTheme(theme.path());
    QVERIFY(cost.loadsAsShown);
    QCOMPARE(cost.frameFiles, 12);
    // All twelve files still count as frames, but only three pictures count towards memory: 7200
    // bytes instead of 28,800.
    QCOMPARE(cost.picturesHeld, 3);
    QCOMPARE(cost.bootMemoryBytes, qint64(3 * 30 * 20 * 4));
    QCOMPARE(cost.loopSeconds, 2.0);

    // Writes the other kind of script over the first one, with the same pictures and rate, so any
    // difference in the second measurement comes from the script alone.
    loading.keepAll = true;
    QVERIFY(writeTextFile(theme.filePath(QStringLiteral("theme.script")),
                          composeScript(false, frames, options, {}, loading))
                .succeeded());
    const ThemeCost kept = measureTheme(theme.path());
    // Zero means that no frame is let go, not that none is held, so the memory is that of all
    // twelve. decodedAsShown() follows the same convention.
    QCOMPARE(kept.picturesHeld, 0);
    QCOMPARE(kept.bootMemoryBytes, qint64(12 * 30 * 20 * 4));
}

// Runs the tests on a QCoreApplication, without a display: QImage needs no window system to draw,
// save or load these pictures.
QTEST_GUILESS_MAIN(ThemeCostTest)
#include "tst_themecost.moc"

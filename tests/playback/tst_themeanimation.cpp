// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/themeanimation.h"

#include "theme/frameplacement.h"
#include "theme/themescript.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(ThemeOptions)

namespace {

QStringList framePaths(int count)
{
    QStringList paths;
    for (int index = 0; index < count; ++index)
        paths << QStringLiteral("frames/frame_%1.png").arg(index, 4, 10, QLatin1Char('0'));
    return paths;
}

// The script's own timing lines, run call by call in its arithmetic, doubles:
//   tick=0; fun _refresh_() { tick=tick+1; shown=Math.Int(tick*fps/50)%count; if (shown != idx) idx=shown; … }
int scriptFrameAfter(qint64 refreshes, int fps, int count)
{
    double tick = 0;
    int idx = 0;
    for (qint64 call = 0; call < refreshes; ++call) {
        tick = tick + 1;
        idx = int(std::fmod(std::floor(tick * fps / 50), count));
    }
    return idx;
}

// The own-timing lines, run the same way:
//   fun _refresh_() { tick=tick+1; now_ms=(tick*20)%loop_ms; shown=idx;
//                     if (shown > 0 && now_ms < frame_end[shown-1]) shown=0;
//                     while (frame_end[shown] <= now_ms) shown=shown+1; … }
int scriptOwnTimingFrameAfter(qint64 refreshes, const QList<qint64> &frameEnds)
{
    double tick = 0;
    int idx = 0;
    for (qint64 call = 0; call < refreshes; ++call) {
        tick = tick + 1;
        const double now = std::fmod(tick * 20, double(frameEnds.constLast()));
        int shown = idx;
        if (shown > 0 && now < frameEnds.at(shown - 1))
            shown = 0;
        while (frameEnds.at(shown) <= now)
            shown = shown + 1;
        idx = shown;
    }
    return idx;
}

ThemeAnimation animationFor(const ThemeOptions &options, int frameCount, const QList<int> &delays = {})
{
    return ThemeAnimation(
        parseThemeScript(composeScript(true, framePaths(frameCount), options, delays), QStringLiteral("/t")));
}

} // namespace

class ThemeAnimationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameAfterRefreshes_data();
    void frameAfterRefreshes();
    void ownTimingFrameAfterRefreshes_data();
    void ownTimingFrameAfterRefreshes();
    void everyFrameShowsWhenShorterThanARefresh_data();
    void everyFrameShowsWhenShorterThanARefresh();
    void refreshesFollowTheClock_data();
    void refreshesFollowTheClock();
    void placementFromTheScript_data();
    void placementFromTheScript();
    void noAnimationStaysOnTheFirstFrame();
};

void ThemeAnimationTest::frameAfterRefreshes_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("frameCount");
    // Refresh counts and the frame the script shows after each, worked out by hand: frame n × fps ÷ 50, rounded
    // down, modulo the count.
    QTest::addColumn<QList<qint64>>("refreshes");
    QTest::addColumn<QList<int>>("frames");

    // As fast as Plymouth refreshes: a new frame every refresh, none skipped.
    QTest::addRow("50 fps, every refresh")
        << 50 << 4 << QList<qint64>{0, 1, 3, 4, 5, 401} << QList<int>{0, 1, 3, 0, 1, 1};
    QTest::addRow("25 fps, every second refresh")
        << 25 << 3 << QList<qint64>{1, 2, 3, 5, 6, 50} << QList<int>{0, 1, 1, 2, 0, 1};
    QTest::addRow("20 fps, two frames in five refreshes")
        << 20 << 4 << QList<qint64>{2, 3, 5, 10, 13, 50} << QList<int>{0, 1, 2, 0, 1, 0};
    QTest::addRow("16 fps, the form's default")
        << 16 << 5 << QList<qint64>{3, 4, 15, 16, 50} << QList<int>{0, 1, 4, 0, 1};
    QTest::addRow("7 fps") << 7 << 2 << QList<qint64>{7, 8, 14, 15, 50} << QList<int>{0, 1, 1, 0, 1};
    // A step of whole refreshes could not go below 5 fps.
    QTest::addRow("4 fps") << 4 << 3 << QList<qint64>{12, 13, 25, 37, 38, 50} << QList<int>{0, 1, 2, 2, 0, 1};
    QTest::addRow("1 fps") << 1 << 3 << QList<qint64>{49, 50, 100, 149, 150} << QList<int>{0, 1, 2, 2, 0};
    QTest::addRow("one frame never changes") << 30 << 1 << QList<qint64>{1, 2, 3, 1000} << QList<int>{0, 0, 0, 0};
    // Long past a 32-bit count of refreshes (about 2.7 years at 50 a second), the loop still holds.
    QTest::addRow("after billions of refreshes")
        << 25 << 7 << QList<qint64>{Q_INT64_C(5000000001), Q_INT64_C(5000000002)} << QList<int>{1, 2};
}

void ThemeAnimationTest::frameAfterRefreshes()
{
    QFETCH(int, fps);
    QFETCH(int, frameCount);
    QFETCH(QList<qint64>, refreshes);
    QFETCH(QList<int>, frames);

    ThemeOptions options;
    options.fps = fps;
    const ThemeAnimation animation = animationFor(options, frameCount);
    QVERIFY(animation.isAnimated());
    QCOMPARE(animation.frameCount(), frameCount);
    QCOMPARE(animation.framesPerSecond(), double(fps));

    for (int i = 0; i < refreshes.size(); ++i)
        QCOMPARE(animation.frameAfter(refreshes.at(i)), frames.at(i));

    // Every refresh of three whole loops, against the script's lines run one call at a time.
    const qint64 threeLoops = 3 * qint64(frameCount) * 50 / fps + 50;
    for (qint64 n = 0; n <= threeLoops; ++n)
        QCOMPARE(animation.frameAfter(n), scriptFrameAfter(n, fps, frameCount));
}

void ThemeAnimationTest::ownTimingFrameAfterRefreshes_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QList<qint64>>("refreshes");
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<double>("averageFps");

    // Ten frames of 20 ms and a hold of two seconds: one refresh each, then the hold for a hundred.
    QList<int> hold(10, 20);
    hold << 2000;
    QTest::addRow("ten quick frames and a hold")
        << hold << QList<qint64>{0, 1, 9, 10, 60, 109, 110, 111} << QList<int>{0, 1, 9, 10, 10, 10, 0, 1} << 5.0;
    QTest::addRow("delays between refreshes")
        << QList<int>{30, 50} << QList<qint64>{1, 2, 3, 4, 5, 6} << QList<int>{0, 1, 1, 0, 0, 1} << 25.0;
    // Never shown once the loop is under way, as a browser never shows it.
    QTest::addRow("a frame of no length")
        << QList<int>{0, 40, 60} << QList<qint64>{1, 2, 4, 5, 6} << QList<int>{1, 2, 2, 1, 1} << 30.0;
}

void ThemeAnimationTest::ownTimingFrameAfterRefreshes()
{
    QFETCH(QList<int>, delays);
    QFETCH(QList<qint64>, refreshes);
    QFETCH(QList<int>, frames);
    QFETCH(double, averageFps);

    const ThemeAnimation animation = animationFor(ThemeOptions(), int(delays.size()), delays);
    QVERIFY(animation.usesOwnTiming());
    QCOMPARE(animation.framesPerSecond(), averageFps);
    for (int i = 0; i < refreshes.size(); ++i)
        QCOMPARE(animation.frameAfter(refreshes.at(i)), frames.at(i));

    QList<qint64> ends;
    qint64 end = 0;
    for (const int delay : delays)
        ends << (end += delay);
    for (qint64 n = 1; n <= 3 * end / 20 + 2; ++n)
        QCOMPARE(animation.frameAfter(n), scriptOwnTimingFrameAfter(n, ends));
}

// Plymouth draws every 20 ms; frames of a file made for 60 fps or faster must each still come on screen at boot.
void ThemeAnimationTest::everyFrameShowsWhenShorterThanARefresh_data()
{
    QTest::addColumn<QList<int>>("delays");

    QTest::addRow("60 fps") << QList<int>{17, 16, 17, 17, 16, 17};
    QTest::addRow("100 fps") << QList<int>(8, 10);
    QTest::addRow("short frames around a hold") << QList<int>{5, 1000, 12, 19, 21};
}

void ThemeAnimationTest::everyFrameShowsWhenShorterThanARefresh()
{
    QFETCH(QList<int>, delays);
    const int count = int(delays.size());
    const ThemePlayback playback =
        parseThemeScript(composeScript(true, framePaths(count), ThemeOptions(), delays), QStringLiteral("/t"));
    QCOMPARE(playback.frameEndsMs.size(), count);
    const ThemeAnimation animation(playback);

    QList<bool> seenByScript(count, false);
    QList<bool> seenByPlayer(count, false);
    const qint64 twoLoops = 2 * playback.frameEndsMs.constLast() / 20;
    for (qint64 n = 1; n <= twoLoops; ++n) {
        seenByScript[scriptOwnTimingFrameAfter(n, playback.frameEndsMs)] = true;
        seenByPlayer[animation.frameAfter(n)] = true;
    }
    QCOMPARE(seenByScript, QList<bool>(count, true));
    QCOMPARE(seenByPlayer, QList<bool>(count, true));
}

void ThemeAnimationTest::refreshesFollowTheClock_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("refreshes");
    QTest::addRow("at the start") << qint64(0) << qint64(0);
    QTest::addRow("before the first refresh") << qint64(19) << qint64(0);
    QTest::addRow("the first refresh") << qint64(20) << qint64(1);
    QTest::addRow("one second") << qint64(1000) << qint64(50);
    QTest::addRow("a clock that went back") << qint64(-40) << qint64(0);
}

void ThemeAnimationTest::refreshesFollowTheClock()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, refreshes);
    QCOMPARE(ThemeAnimation::refreshesIn(elapsedMs), refreshes);
}

void ThemeAnimationTest::placementFromTheScript_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("frame");

    const auto anchored = [](const char *anchor) {
        ThemeOptions options;
        options.anchor = QString::fromLatin1(anchor);
        return options;
    };
    const auto percent = [](int x, int y) {
        ThemeOptions options;
        options.usePercentPlacement = true;
        options.xPercent = x;
        options.yPercent = y;
        return options;
    };
    const QSize screen(800, 600);
    QTest::addRow("center") << anchored("center") << screen << QSize(120, 80);
    QTest::addRow("bottom-right") << anchored("bottom-right") << screen << QSize(120, 80);
    QTest::addRow("top-center") << anchored("top-center") << screen << QSize(121, 81);
    QTest::addRow("unknown anchor") << anchored("Bottom-Right") << screen << QSize(120, 80);
    QTest::addRow("percent 29 71") << percent(29, 71) << screen << QSize(600, 400);
    QTest::addRow("percent 100 0") << percent(100, 0) << screen << QSize(120, 80);
    QTest::addRow("frame larger than the screen") << percent(50, 50) << QSize(100, 100) << QSize(200, 200);
}

void ThemeAnimationTest::placementFromTheScript()
{
    QFETCH(ThemeOptions, options);
    QFETCH(QSize, screen);
    QFETCH(QSize, frame);
    // What the script says must place the frame where the still preview placed it from the form's options.
    QCOMPARE(animationFor(options, 2).framePosition(screen, frame), placeFrame(options, screen, frame));
}

void ThemeAnimationTest::noAnimationStaysOnTheFirstFrame()
{
    const ThemeAnimation animation(parseThemeScript(composeScript(true, {}, ThemeOptions()), QStringLiteral("/t")));
    QVERIFY(!animation.isAnimated());
    QCOMPARE(animation.frameCount(), 0);
    QCOMPARE(animation.frameAfter(123), 0);
    QCOMPARE(animation.framesPerSecond(), 0.0);
}

QTEST_GUILESS_MAIN(ThemeAnimationTest)
#include "tst_themeanimation.moc"

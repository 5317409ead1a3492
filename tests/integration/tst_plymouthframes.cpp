// SPDX-License-Identifier: GPL-3.0-or-later
// How the real plymouthd (x11 renderer, private Xvfb, sandboxed) holds a theme's frames and what it shows in each
// of its modes: the first picture before the rest of a long animation is decoded, the memory a long animation
// takes once it has played through, the offline update screen and the shutdown screen.
#include "support/frametheme.h"
#include "support/plymouthsession.h"

#include "theme/frameloading.h"
#include "theme/splashlayout.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

QColor pixelAt(const QImage &image, QPoint at)
{
    return image.rect().contains(at) ? QColor(image.pixel(at)) : QColor();
}

// The frame a shot shows at `at`, by its colour; -1 for none.
int frameShown(const QImage &shot, QPoint at, int frames)
{
    const QColor seen = pixelAt(shot, at);
    for (int n = 0; n < frames; ++n) {
        if (frameThemeColour(n).rgb() == seen.rgb())
            return n;
    }
    return -1;
}

// How much of a row, from `left` for `width` pixels, is brighter than the background behind the bar's box: the
// length of the bar drawn.
int brightPixels(const QImage &shot, int left, int y, int width)
{
    int bright = 0;
    for (int x = left; x < left + width; ++x)
        bright += qGray(shot.pixel(x, y)) > 200 ? 1 : 0;
    return bright;
}

bool anyTextIn(const QImage &shot, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(shot.pixel(x, y)) > 200)
                return true;
        }
    }
    return false;
}

// Three small frames on a background, with the progress bar.
FrameTheme progressBarTheme(QSize backgroundSize)
{
    FrameTheme theme;
    theme.frames = 3;
    theme.frameSize = QSize(64, 48);
    theme.backgroundSize = backgroundSize;
    theme.options.showProgressBar = true;
    return theme;
}

SplashContent contentOf(const FrameTheme &theme)
{
    SplashContent content;
    content.background = theme.backgroundSize;
    content.scaleBackground = theme.options.scaleToScreen;
    content.frame = theme.frameSize;
    content.progressBar = theme.options.showProgressBar;
    return content;
}

} // namespace

class PlymouthFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstPictureAndMemoryOfTheFirstLoop_data();
    void firstPictureAndMemoryOfTheFirstLoop();
    void updateModeShowsTheProgressSent();
    void shutdownShowsNoBootProgress();

private:
    QString writeTheme(const QString &slug, const FrameTheme &theme);

    QTemporaryDir m_themes;
};

void PlymouthFramesTest::initTestCase()
{
    const QString reason = PlymouthSession::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Real Plymouth cannot run here: ") + reason));
    QVERIFY(m_themes.isValid());
}

QString PlymouthFramesTest::writeTheme(const QString &slug, const FrameTheme &theme)
{
    const QString folder = m_themes.filePath(slug);
    QString error;
    return writeFrameTheme(folder, slug, theme, &error) ? folder : QString();
}

void PlymouthFramesTest::firstPictureAndMemoryOfTheFirstLoop_data()
{
    QTest::addColumn<int>("frames");
    // 300 frames of 1280 × 720 would hold 1 055 MiB decoded: only the one on screen and the next stay.
    QTest::addRow("long animation, frames let go") << 300;
    // 10 of them fit the ceiling together and stay once loaded.
    QTest::addRow("short animation, frames kept") << 10;
}

// The first shot after show-splash already shows a frame, and the animation then plays through all its frames; by
// then plymouthd has grown by no more than the frames it holds at once: all of a short animation, three of a long
// one.
void PlymouthFramesTest::firstPictureAndMemoryOfTheFirstLoop()
{
    QFETCH(int, frames);
    FrameTheme theme;
    theme.frames = frames;
    theme.options.fps = 50;
    const QString slug = QStringLiteral("frames-%1").arg(frames);
    const QString folder = writeTheme(slug, theme);
    QVERIFY(!folder.isEmpty());

    PlymouthSession session;
    PlymouthSession::Options options;
    options.screen = theme.frameSize;
    QString error;
    QVERIFY2(session.start(folder, slug, options, &error), qPrintable(error));
    const qint64 before = session.daemonMemoryBytes();
    QVERIFY(before > 0);
    QVERIFY2(session.showSplash(&error), qPrintable(error));
    const QPoint middle(theme.frameSize.width() / 2, theme.frameSize.height() / 2);

    // The frames play at 60 a second, so the first shot may already show a later one; it shows a frame either way,
    // never the black of a script still decoding.
    const QImage first = session.screenshot(&error);
    QVERIFY2(!first.isNull(), qPrintable(error));
    QVERIFY2(frameShown(first, middle, frames) >= 0,
             qPrintable(QStringLiteral("the first shot shows %1").arg(pixelAt(first, middle).name())));

    // Through the whole first loop: a frame from its last tenth shows up, and then the first again.
    QElapsedTimer clock;
    clock.start();
    bool nearTheEnd = false;
    bool loopedBack = false;
    QStringList seen;
    while (clock.elapsed() < 60000 && !loopedBack) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        const int shown = frameShown(shot, middle, frames);
        seen << QString::number(shown);
        if (shown >= frames - qMax(1, frames / 10))
            nearTheEnd = true;
        else if (nearTheEnd && shown >= 0 && shown < frames / 2)
            loopedBack = true;
    }
    QVERIFY2(loopedBack, qPrintable(QStringLiteral("frames seen: ") + seen.join(QLatin1Char(' '))));

    const qint64 grown = session.daemonMemoryBytes() - before;
    const qint64 allFrames = decodedFrameBytes(theme.frameSize) * frames;
    // Besides the frames: the background, its copy scaled to the screen and the renderer's buffers of the screen.
    const qint64 splashItself = 32 * 1024 * 1024;
    const qint64 held =
        decodedFrameBytes(theme.frameSize) * planFrameLoading(theme.frameSize, frames).picturesHeld(frames);
    const qint64 allowed = held + splashItself;
    qInfo("plymouthd grew by %lld MiB over the first loop (all frames decoded: %lld MiB)", grown / (1024 * 1024),
          allFrames / (1024 * 1024));
    QVERIFY2(
        grown <= allowed,
        qPrintable(
            QStringLiteral("grew by %1 MiB, allowed %2 MiB").arg(grown / (1024 * 1024)).arg(allowed / (1024 * 1024))));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// `plymouth change-mode --updates` and `system-update --progress=N`, as an offline update drives them: the title
// with the percentage stands above the bar, and the bar is as long as the percentage says.
void PlymouthFramesTest::updateModeShowsTheProgressSent()
{
    const FrameTheme theme = progressBarTheme(QSize(320, 240));
    const QString folder = writeTheme(QStringLiteral("updates"), theme);
    QVERIFY(!folder.isEmpty());

    PlymouthSession session;
    QString error;
    const QSize screen(1024, 768);
    QVERIFY2(session.start(folder, QStringLiteral("updates"), &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));
    QString output;
    QVERIFY2(session.runClient({QStringLiteral("change-mode"), QStringLiteral("--updates")}, &output, &error),
             qPrintable(error));

    const HeadLayout layout = layoutHead(theme.options, contentOf(theme), QRect(QPoint(0, 0), screen));
    const QRect track = layout.progressTrack;
    const int barRow = track.center().y();
    const int barRoom = track.width() - 4;
    const QRect textBand(track.left(), track.top() - SplashLayout::promptSpacing - 30, track.width(), 30);

    QList<int> lengths;
    for (int percent : {10, 90}) {
        QVERIFY2(session.runClient({QStringLiteral("system-update"), QStringLiteral("--progress=%1").arg(percent)},
                                   &output, &error),
                 qPrintable(error));
        // The daemon takes the update in its own time: wait for the bar to reach it.
        QImage shot;
        int length = -1;
        QElapsedTimer clock;
        clock.start();
        do {
            shot = session.screenshot(&error);
            QVERIFY2(!shot.isNull(), qPrintable(error));
            length = brightPixels(shot, track.left(), barRow, track.width());
        } while (qAbs(length - barRoom * percent / 100) > 3 && clock.elapsed() < 10000);
        QVERIFY2(
            qAbs(length - barRoom * percent / 100) <= 3,
            qPrintable(QStringLiteral("at %1 % the bar is %2 of %3 pixels").arg(percent).arg(length).arg(barRoom)));
        QVERIFY2(anyTextIn(shot, textBand), qPrintable(QStringLiteral("no text above the bar at %1 %").arg(percent)));
        lengths << length;
    }
    QVERIFY(lengths.at(0) < lengths.at(1));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// Plymouth's own themes show no progress when the machine shuts down: neither the bar nor its box.
void PlymouthFramesTest::shutdownShowsNoBootProgress()
{
    const FrameTheme theme = progressBarTheme(QSize(1024, 768));
    const QString folder = writeTheme(QStringLiteral("shutdown"), theme);
    QVERIFY(!folder.isEmpty());
    const QRect track = layoutHead(theme.options, contentOf(theme), QRect(0, 0, 1024, 768)).progressTrack;
    const QColor background(frameThemeBackground);

    for (const QString &mode : {QStringLiteral("boot"), QStringLiteral("shutdown")}) {
        PlymouthSession session;
        PlymouthSession::Options options;
        options.mode = mode;
        QString error;
        QVERIFY2(session.start(folder, QStringLiteral("shutdown"), options, &error), qPrintable(error));
        QVERIFY2(session.showSplash(&error), qPrintable(error));
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        // The box darkens the background behind it.
        const QColor inBox = pixelAt(shot, QPoint(track.center().x(), track.top() + 1));
        if (mode == QLatin1String("boot"))
            QVERIFY2(inBox != background, qPrintable(QStringLiteral("no box at boot: %1").arg(inBox.name())));
        else
            QCOMPARE(inBox.name(), background.name());
        QVERIFY2(session.stop(&error), qPrintable(error));
    }
}

QTEST_GUILESS_MAIN(PlymouthFramesTest)
#include "tst_plymouthframes.moc"

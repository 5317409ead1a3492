// SPDX-License-Identifier: GPL-3.0-or-later
// Where the script puts things on each screen, worked out as it works them out at boot. The real plymouthd tests
// look where these rectangles say; here the geometry itself, exact for a few worked cases and, for a table of
// screens, animations and anchors, the rule that the password box covers the animation only when nowhere else
// leaves it whole.
#include "theme/splashlayout.h"

#include "placementoptions.h"

#include <QTest>

Q_DECLARE_METATYPE(ThemeOptions)
Q_DECLARE_METATYPE(SplashContent)

using namespace SplashLayout;

namespace {

// The height of a line of text from Plymouth's label plugin with its default font here (DejaVu Sans).
constexpr int labelHeight = 19;

SplashContent content(const QSize &frame, bool progressBar = false)
{
    SplashContent splash;
    splash.frame = frame;
    splash.prompts = true;
    splash.progressBar = progressBar;
    splash.labelHeight = labelHeight;
    return splash;
}

// The box and the prompt's line above it, with the gap the layout keeps around the animation.
QRect promptBlock(const HeadLayout &layout)
{
    return layout.entryBox.united(layout.promptLine);
}

// Whether some height on the head would hold the box and its prompt line whole, clear of the animation by the gap
// and above the progress bar or the messages: found by trying every one, without the layout's own reasoning.
bool roomAnywhere(const SplashContent &splash, const HeadLayout &layout)
{
    const QRect head = layout.head;
    const int lowest = splash.progressBar ? head.top() + int(head.height() * 5 / 6) - animationGap
                                          : head.bottom() + 1 - messageBottom - labelHeight - animationGap;
    const QRect keepClear = layout.animation.adjusted(-animationGap, -animationGap, animationGap, animationGap);
    for (int top = head.top(); top < head.bottom(); ++top) {
        const QRect box(layout.entryBox.left(), top, layout.entryBox.width(), layout.entryBox.height());
        const QRect block = box.united(QRect(box.left(), top - promptSpacing - labelHeight, box.width(), labelHeight));
        if (block.top() >= head.top() + animationGap && box.bottom() + 1 <= lowest && !block.intersects(keepClear))
            return true;
    }
    return false;
}

} // namespace

class SplashLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headsSitSideBySide();
    void exactPlaces_data();
    void exactPlaces();
    void promptKeepsClearOfTheAnimation_data();
    void promptKeepsClearOfTheAnimation();
};

void SplashLayoutTest::headsSitSideBySide()
{
    // Plymouth's fake second screen, and a portrait one after it.
    QCOMPARE(canvasHeads({QSize(800, 600), QSize(640, 480), QSize(1080, 1920)}),
             (QList<QRect>{QRect(0, 0, 800, 600), QRect(800 + headGap, 0, 640, 480),
                           QRect(800 + 640 + 2 * headGap, 0, 1080, 1920)}));
    QCOMPARE(canvasHeads({}), QList<QRect>());
}

void SplashLayoutTest::exactPlaces_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<SplashContent>("splash");
    QTest::addColumn<QRect>("head");
    QTest::addColumn<QRect>("background");
    QTest::addColumn<QRect>("animation");
    QTest::addColumn<QRect>("entryBox");
    QTest::addColumn<QRect>("progressTrack");

    const QRect none;
    // Today's single screen: the box at two thirds of the height, clear of a small animation in the middle.
    SplashContent small = content(QSize(64, 48), true);
    small.background = QSize(300, 250);
    QTest::addRow("small animation, box where it always was")
        << anchored(QStringLiteral("center")) << small << QRect(0, 0, 1024, 768) << QRect(362, 259, 300, 250)
        << QRect(480, 360, 64, 48) << QRect(332, 490, 360, 44) << QRect(170, 640, 682, 12);
    // 2560 × 1600 at scale 2 reads 1280 × 800: a 480-pixel animation in the middle reaches below two thirds.
    QTest::addRow("large animation, box below it")
        << anchored(QStringLiteral("center")) << content(QSize(480, 480)) << QRect(0, 0, 1280, 800) << none
        << QRect(400, 160, 480, 480) << QRect(460, 685, 360, 44) << none;
    // At two thirds the prompt's text would sit 5 pixels under the animation, where it reads as part of it.
    QTest::addRow("two thirds too close below it, box a gap below it")
        << anchored(QStringLiteral("center")) << content(QSize(200, 154)) << QRect(0, 0, 1280, 800) << none
        << QRect(540, 323, 200, 154) << QRect(460, 522, 360, 44) << none;
    QTest::addRow("no room below above the bar, box above it")
        << anchored(QStringLiteral("center")) << content(QSize(480, 480), true) << QRect(0, 0, 1280, 800) << none
        << QRect(400, 160, 480, 480) << QRect(460, 100, 360, 44) << QRect(213, 666, 853, 12);
    QTest::addRow("no room anywhere, box over it")
        << anchored(QStringLiteral("center")) << content(QSize(700, 700)) << QRect(0, 0, 1280, 800) << none
        << QRect(290, 50, 700, 700) << QRect(460, 511, 360, 44) << none;
    // An animation at the bottom leaves the box at two thirds, clear above it.
    QTest::addRow("animation at the bottom")
        << anchored(QStringLiteral("bottom-center")) << content(QSize(200, 200)) << QRect(0, 0, 1920, 1080) << none
        << QRect(860, 840, 200, 200) << QRect(780, 698, 360, 44) << none;
    // The second of Plymouth's fake screens, where the script puts it: everything on it, at its own size.
    SplashContent second = content(QSize(64, 48), true);
    second.background = QSize(1920, 1080);
    second.scaleBackground = true;
    const int left = 800 + headGap;
    QTest::addRow("second head, background covering it")
        << anchored(QStringLiteral("top-left")) << second << QRect(left, 0, 640, 480) << QRect(left - 107, 0, 853, 480)
        << QRect(left + 40, 40, 64, 48) << QRect(left + 140, 298, 360, 44) << QRect(left + 106, 400, 426, 12);
    // A fraction of a pixel is cut toward zero on the first head and down on the others, as Plymouth does once the
    // head's origin is added. Two thirds would put the prompt 5 pixels under the animation: the box goes a gap below.
    second.scaleBackground = false;
    second.background = QSize(645, 485);
    QTest::addRow("odd overhang on the first head")
        << anchored(QStringLiteral("center")) << second << QRect(0, 0, 640, 480) << QRect(-2, -2, 645, 485)
        << QRect(288, 216, 64, 48) << QRect(140, 309, 360, 44) << QRect(106, 400, 426, 12);
    QTest::addRow("odd overhang on the second head")
        << anchored(QStringLiteral("center")) << second << QRect(left, 0, 640, 480) << QRect(left - 3, -2, 645, 485)
        << QRect(left + 288, 216, 64, 48) << QRect(left + 140, 309, 360, 44) << QRect(left + 106, 400, 426, 12);
    // A portrait screen narrower than the box gets a narrower box, 8 pixels in from each side.
    QTest::addRow("narrow portrait head")
        << percent(50, 0) << content(QSize(100, 100), true) << QRect(0, 0, 300, 640) << none << QRect(100, 40, 100, 100)
        << QRect(8, 404, 284, 44) << QRect(50, 533, 200, 12);
}

void SplashLayoutTest::exactPlaces()
{
    QFETCH(ThemeOptions, options);
    QFETCH(SplashContent, splash);
    QFETCH(QRect, head);
    QFETCH(QRect, background);
    QFETCH(QRect, animation);
    QFETCH(QRect, entryBox);
    QFETCH(QRect, progressTrack);

    const HeadLayout layout = layoutHead(options, splash, head);
    QCOMPARE(layout.head, head);
    QCOMPARE(layout.background, background);
    QCOMPARE(layout.animation, animation);
    QCOMPARE(layout.entryBox, entryBox);
    QCOMPARE(layout.promptLine,
             QRect(entryBox.left(), entryBox.top() - promptSpacing - labelHeight, entryBox.width(), labelHeight));
    QCOMPARE(layout.progressTrack, progressTrack);
}

void SplashLayoutTest::promptKeepsClearOfTheAnimation_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("head");
    QTest::addColumn<bool>("progressBar");

    // Common screens, a portrait one, and what the script sees of two HiDPI ones at scale 2.
    const QList<QSize> heads{QSize(1920, 1080), QSize(1366, 768), QSize(1280, 1024), QSize(1080, 1920),
                             QSize(800, 600),   QSize(640, 480),  QSize(1280, 800),  QSize(960, 540)};
    const QList<QSize> frames{QSize(64, 48), QSize(200, 200), QSize(480, 480), QSize(600, 150), QSize(150, 600)};
    QList<std::pair<QString, ThemeOptions>> placements;
    for (const QString &anchor :
         {QStringLiteral("center"), QStringLiteral("bottom-center"), QStringLiteral("top-center"),
          QStringLiteral("left-center"), QStringLiteral("right-center"), QStringLiteral("bottom-left"),
          QStringLiteral("bottom-right"), QStringLiteral("top-left"), QStringLiteral("top-right")})
        placements.append({anchor, anchored(anchor)});
    placements.append({QStringLiteral("percent 30,70"), percent(30, 70)});
    for (const QSize &head : heads) {
        for (const QSize &frame : frames) {
            for (const auto &[name, options] : placements) {
                for (const bool bar : {false, true})
                    QTest::addRow("%dx%d, %dx%d %s%s", head.width(), head.height(), frame.width(), frame.height(),
                                  qPrintable(name), bar ? ", bar" : "")
                        << options << frame << head << bar;
            }
        }
    }
}

void SplashLayoutTest::promptKeepsClearOfTheAnimation()
{
    QFETCH(ThemeOptions, options);
    QFETCH(QSize, frame);
    QFETCH(QSize, head);
    QFETCH(bool, progressBar);

    const SplashContent splash = content(frame, progressBar);
    const HeadLayout layout = layoutHead(options, splash, QRect(QPoint(0, 0), head));
    // The box is always whole on the head.
    QVERIFY(layout.head.contains(layout.entryBox));
    QVERIFY(layout.head.contains(layout.promptLine));
    // Clear means a visible gap: the prompt's text a few pixels under the animation reads as part of it.
    const QRect keepClear = layout.animation.adjusted(-animationGap, -animationGap, animationGap, animationGap);
    const bool crowds = promptBlock(layout).intersects(keepClear);
    if (roomAnywhere(splash, layout))
        QVERIFY2(!crowds, "the box covers or touches the animation although there is room for it elsewhere");
    // Where two thirds of the height is clear, the box stays there, as it always was.
    const int twoThirds = int(head.height() * 2.0 / 3.0 - entryBoxSize.height() / 2.0);
    const QRect atTwoThirds = layout.entryBox.translated(0, twoThirds - layout.entryBox.top());
    if (!atTwoThirds.united(atTwoThirds.translated(0, -promptSpacing - labelHeight)).intersects(keepClear))
        QCOMPARE(layout.entryBox.top(), twoThirds);
}

QTEST_GUILESS_MAIN(SplashLayoutTest)
#include "tst_splashlayout.moc"

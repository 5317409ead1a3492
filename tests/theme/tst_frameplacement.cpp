// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/frameplacement.h"

#include "placementoptions.h"

#include <QTest>

// Compares the position that placeFrame returns with a table of expected points, one row per
// combination of options, screen size and frame size. The rows first cover anchors on a roomy
// screen, then percentages, then frames larger than the screen and odd remainders. ThemeOptions is
// itself a column of the table, so it has to be known to Qt's meta-type system.
Q_DECLARE_METATYPE(ThemeOptions)

class FramePlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
};

void FramePlacementTest::placement_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QPoint>("expected");

    const QSize fullHd(1920, 1080);
    const QSize square(200, 200);
    // The room is the screen minus the frame, here 1720 by 880, and centering takes half of it:
    // 860, 440. The edge anchors keep 40 pixels of distance, so right is 1720 - 40 = 1680 and
    // bottom is 880 - 40 = 840.
    QTest::addRow("center") << anchored(QStringLiteral("center")) << fullHd << square << QPoint(860, 440);
    QTest::addRow("bottom-center") << anchored(QStringLiteral("bottom-center")) << fullHd << square << QPoint(860, 840);
    QTest::addRow("top-center") << anchored(QStringLiteral("top-center")) << fullHd << square << QPoint(860, 40);
    QTest::addRow("left-center") << anchored(QStringLiteral("left-center")) << fullHd << square << QPoint(40, 440);
    QTest::addRow("right-center") << anchored(QStringLiteral("right-center")) << fullHd << square << QPoint(1680, 440);
    QTest::addRow("bottom-left") << anchored(QStringLiteral("bottom-left")) << fullHd << square << QPoint(40, 840);
    QTest::addRow("bottom-right") << anchored(QStringLiteral("bottom-right")) << fullHd << square << QPoint(1680, 840);
    QTest::addRow("top-left") << anchored(QStringLiteral("top-left")) << fullHd << square << QPoint(40, 40);
    QTest::addRow("top-right") << anchored(QStringLiteral("top-right")) << fullHd << square << QPoint(1680, 40);
    QTest::addRow("other letter case is no anchor")
        << anchored(QStringLiteral("Center")) << fullHd << square << QPoint(860, 440);
    // This row tells an exact match from one that ignores case: the latter would give (40, 40)
    // instead of the center.
    QTest::addRow("unknown anchor") << anchored(QStringLiteral("Top-Left")) << fullHd << square << QPoint(860, 440);
    QTest::addRow("anchor with spaces around")
        << anchored(QStringLiteral("  top-left ")) << fullHd << square << QPoint(40, 40);
    QTest::addRow("empty anchor") << anchored(QString()) << fullHd << square << QPoint(860, 440);
    QTest::addRow("fallback options") << ThemeOptions() << fullHd << square << QPoint(860, 440);

    QTest::addRow("percent 0/0") << percent(0, 0) << fullHd << square << QPoint(40, 40);
    // The full room would be (1720, 880), but percentages stay within the same 40 pixel distance
    // as the anchors, hence (1680, 840).
    QTest::addRow("percent 100/100") << percent(100, 100) << fullHd << square << QPoint(1680, 840);
    QTest::addRow("percent 50/50") << percent(50, 50) << fullHd << square << QPoint(860, 440);
    // 29 / 100.0 * 200 is just below 58 in double precision; rounding instead of truncating would give 58.
    QTest::addRow("percent 29 truncates") << percent(29, 29) << QSize(400, 400) << square << QPoint(57, 57);
    // Between the bounds the percentage applies to the room: 10% of 1720 is 172 and 90% of 880 is
    // 792.
    QTest::addRow("percent 10/90") << percent(10, 90) << fullHd << square << QPoint(172, 792);
    QTest::addRow("percent out of range is bounded") << percent(-20, 250) << fullHd << square << QPoint(40, 840);
    // The anchor is set on top of a percent position and must have no effect; if it won, the
    // result would be (1680, 40).
    QTest::addRow("percent ignores the anchor") << [] {
        ThemeOptions options = percent(0, 100);
        options.anchor = QStringLiteral("top-right");
        return options;
    }() << fullHd << square << QPoint(40, 840);

    // A frame larger than the screen: anchors are not clamped; percentages apply the upper bound last.
    const QSize small(100, 100);
    QTest::addRow("larger frame, center") << anchored(QStringLiteral("center")) << small << square << QPoint(-50, -50);
    QTest::addRow("larger frame, top-left")
        << anchored(QStringLiteral("top-left")) << small << square << QPoint(40, 40);
    QTest::addRow("larger frame, bottom-right")
        << anchored(QStringLiteral("bottom-right")) << small << square << QPoint(-140, -140);
    // The room is -100, so the upper bound is -100 - 40 = -140 and lies below the lower bound of
    // 40. Half the room, -50, is first raised to 40 and then cut to -140; with the bounds applied
    // the other way round the result would be 40.
    QTest::addRow("larger frame, percent 50") << percent(50, 50) << small << square << QPoint(-140, -140);
    QTest::addRow("larger frame, percent 0") << percent(0, 0) << small << square << QPoint(-140, -140);
    // Halves truncate toward zero: -5 / 2 is -2, not -3.
    QTest::addRow("odd negative room") << anchored(QStringLiteral("center")) << QSize(100, 100) << QSize(105, 107)
                                       << QPoint(-2, -3);
    // The room of 51 by 53 halves to 25 and 26, the fraction being dropped.
    QTest::addRow("odd room") << anchored(QStringLiteral("center")) << QSize(101, 103) << QSize(50, 50)
                              << QPoint(25, 26);
}

void FramePlacementTest::placement()
{
    QFETCH(ThemeOptions, options);
    QFETCH(QSize, screen);
    QFETCH(QSize, frame);
    QFETCH(QPoint, expected);
    QCOMPARE(placeFrame(options, screen, frame), expected);
}

QTEST_GUILESS_MAIN(FramePlacementTest)
#include "tst_frameplacement.moc"

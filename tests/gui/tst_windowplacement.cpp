// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windowplacement.h"

#include <QTest>

// Checks the arithmetic that places one window clear of another, on plain rectangles and without
// opening a window. Each table row gives a screen layout and the exact result expected from
// placeClearOf() or placeBeside(). The test functions then also check general rules, such as
// staying on the screen and not covering the other window, which hold whatever numbers a row
// contains.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placedClearOfTheOtherWindow_data();
    void placedClearOfTheOtherWindow();
    void previewBesideTheMainWindow_data();
    void previewBesideTheMainWindow();
};

void TestWindowPlacement::placedClearOfTheOtherWindow_data()
{
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QPoint>("preferred");
    QTest::addColumn<QPoint>("expected");
    // Covers columns 500 to 1359, so the first free column to its right is 1360, the x expected
    // below.
    const QRect preview(500, 200, 860, 600);
    // The box is 300 × 150 on a 1920 × 1080 screen.
    QTest::addRow("already clear") << preview << QPoint(100, 100) << QPoint(100, 100);
    QTest::addRow("over it: to its right, same height") << preview << QPoint(780, 425) << QPoint(1360, 425);
    // To the right the box would end at 1860 + 300 = 2160, beyond 1920, so it goes to 1000 - 300 =
    // 700.
    QTest::addRow("no room right: to its left") << QRect(1000, 200, 860, 600) << QPoint(1280, 425) << QPoint(700, 425);
    QTest::addRow("no room at either side: below")
        << QRect(100, 100, 1700, 600) << QPoint(800, 300) << QPoint(800, 700);
    QTest::addRow("only above is left") << QRect(100, 400, 1700, 680) << QPoint(800, 600) << QPoint(800, 250);
    // The height is corrected as well: 1000 + 150 passes the bottom edge, so y becomes 1080 - 150
    // = 930.
    QTest::addRow("kept on the screen while moved aside")
        << QRect(500, 500, 860, 580) << QPoint(780, 1000) << QPoint(1360, 930);
    QTest::addRow("nowhere fits: left where it was") << QRect(0, 0, 1920, 1080) << QPoint(800, 450) << QPoint(800, 450);
}

void TestWindowPlacement::placedClearOfTheOtherWindow()
{
    QFETCH(QRect, avoid);
    QFETCH(QPoint, preferred);
    QFETCH(QPoint, expected);
    const QSize box(300, 150);
    const QRect screen(0, 0, 1920, 1080);
    const QPoint placed = placeClearOf(avoid, box, screen, preferred);
    QCOMPARE(placed, expected);
    // An unmoved box was either clear already or had nowhere to go, and in the second case it does
    // overlap. The rules are therefore checked only for a box that was moved.
    if (placed != preferred) {
        QVERIFY(!QRect(placed, box).intersects(avoid));
        QVERIFY(screen.contains(QRect(placed, box)));
    }
}

void TestWindowPlacement::previewBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("log");
    QTest::addColumn<QRect>("expected");
    // The preview wants 860 × 600 and needs at least 480 × 360.
    const QRect wide(0, 0, 1920, 1080);
    QTest::addRow("room on the right") << wide << QRect(100, 100, 800, 700) << QRect(110, 400, 780, 300)
                                       << QRect(900, 100, 860, 600);
    QTest::addRow("room on the left only")
        << wide << QRect(1000, 100, 800, 700) << QRect(1010, 400, 780, 300) << QRect(140, 100, 860, 600);
    QTest::addRow("kept on the screen at the main window's height")
        << wide << QRect(100, 700, 800, 380) << QRect(110, 800, 780, 200) << QRect(900, 480, 860, 600);
    // Both sides have 560 columns free, and the right one wins the tie.
    QTest::addRow("narrowed to the room beside it")
        << wide << QRect(560, 190, 800, 700) << QRect(570, 400, 780, 300) << QRect(1360, 190, 560, 600);
    QTest::addRow("narrowed on the left where that has more room")
        << wide << QRect(600, 190, 800, 700) << QRect(610, 400, 780, 300) << QRect(0, 190, 600, 600);
    // A screen's available area need not start at its corner (a panel on the left or at the top).
    QTest::addRow("a panel on the left") << QRect(64, 32, 1856, 1048) << QRect(64, 32, 1000, 700)
                                         << QRect(74, 300, 980, 300) << QRect(1064, 32, 856, 600);
    // With no room at the sides the log is what must stay visible. The 400 rows above it beat the
    // 280 below, and the width is centred: (1920 - 860) / 2 = 530.
    QTest::addRow("maximised: above the log") << wide << wide << QRect(10, 400, 1900, 400) << QRect(530, 0, 860, 400);
    QTest::addRow("maximised: below the log where that has more room")
        << wide << wide << QRect(10, 100, 1900, 400) << QRect(530, 500, 860, 580);
    // There are 340 rows above the log and 140 below, both under the minimum of 360, so the
    // preview covers the log's first 20 rows.
    QTest::addRow("too little room anywhere: at its minimum, against the edge")
        << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << QRect(10, 340, 1260, 320) << QRect(210, 0, 860, 360);
    QTest::addRow("a screen smaller than the preview")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QRect(10, 300, 780, 200) << QRect(0, 0, 800, 360);
}

void TestWindowPlacement::previewBesideTheMainWindow()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, main);
    QFETCH(QRect, log);
    QFETCH(QRect, expected);
    const QRect placed = placeBeside(main, log, QSize(860, 600), QSize(480, 360), screen);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed));
    // right() is the last column inside a rectangle, so the difference is the exact number of free
    // columns: 1919 - 1063 = 856 in the row with the panel. From 480 on, the main window must stay
    // uncovered; failing that, the log must if 360 rows are free above or below it.
    const bool roomBeside = screen.right() - main.right() >= 480 || main.left() - screen.left() >= 480;
    if (roomBeside)
        QVERIFY(!placed.intersects(main));
    else if (qMax(log.top() - screen.top(), screen.bottom() - log.bottom()) >= 360)
        QVERIFY(!placed.intersects(log));
}

// Rectangles need no application object, so this main() creates none.
QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"

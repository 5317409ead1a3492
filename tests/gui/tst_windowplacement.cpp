// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windowplacement.h"

#include <QTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placedClearOfTheOtherWindow_data();
    void placedClearOfTheOtherWindow();
};

void TestWindowPlacement::placedClearOfTheOtherWindow_data()
{
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QPoint>("preferred");
    QTest::addColumn<QPoint>("expected");
    const QRect preview(500, 200, 860, 600);
    // The box is 300 × 150 on a 1920 × 1080 screen.
    QTest::addRow("already clear") << preview << QPoint(100, 100) << QPoint(100, 100);
    QTest::addRow("over it: to its right, same height") << preview << QPoint(780, 425) << QPoint(1360, 425);
    QTest::addRow("no room right: to its left") << QRect(1000, 200, 860, 600) << QPoint(1280, 425) << QPoint(700, 425);
    QTest::addRow("no room at either side: below")
        << QRect(100, 100, 1700, 600) << QPoint(800, 300) << QPoint(800, 700);
    QTest::addRow("only above is left") << QRect(100, 400, 1700, 680) << QPoint(800, 600) << QPoint(800, 250);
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
    if (placed != preferred) {
        QVERIFY(!QRect(placed, box).intersects(avoid));
        QVERIFY(screen.contains(QRect(placed, box)));
    }
}

QTEST_APPLESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"

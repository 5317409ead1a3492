// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/afterfirstpaint.h"

#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

// Counts its paints, so that the work can tell whether one came before it.
class CountingWindow : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

} // namespace

class AfterFirstPaintTest : public QObject
{
    Q_OBJECT

private slots:
    void runsOnceAfterThePaint();
    void windowGoneBeforeItsPaintRunsNothing();
};

void AfterFirstPaintTest::runsOnceAfterThePaint()
{
    CountingWindow window;
    int runs = 0;
    // Starts at -1, a value no paint count can have, so a callback that never ran cannot pass for
    // one that ran before painting.
    int paintsBeforeRun = -1;
    AfterFirstPaint::run(&window, [&] {
        ++runs;
        paintsBeforeRun = window.paints;
    });
    // Events before the window is shown run nothing.
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Retries while events are processed, since the work need not have run by the time the window
    // is exposed.
    QTRY_COMPARE(runs, 1);
    QCOMPARE(paintsBeforeRun, 1);
    // A further paint must not start the work again.
    window.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

void AfterFirstPaintTest::windowGoneBeforeItsPaintRunsNothing()
{
    // Declared outside the block, so that it outlives the window and a late callback could still
    // set it.
    bool ran = false;
    {
        CountingWindow window;
        AfterFirstPaint::run(&window, [&] { ran = true; });
    }
    QCoreApplication::processEvents();
    QVERIFY(!ran);
}

QTEST_MAIN(AfterFirstPaintTest)
#include "tst_afterfirstpaint.moc"

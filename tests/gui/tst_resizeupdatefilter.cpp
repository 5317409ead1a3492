// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/resizeupdatefilter.h"

#include <QResizeEvent>
#include <QTest>
#include <QWidget>

namespace {

// Counts the resize events that reach the widget itself, after any filter.
class CountingWidget : public QWidget
{
public:
    // Starts at zero and is raised before the base class handles the event, so it also counts the
    // resizes that showing a window causes.
    int resizes = 0;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        ++resizes;
        QWidget::resizeEvent(event);
    }
};

} // namespace

class ResizeUpdateFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsForEveryWatchedWidgetAndPassesEventOn();
    void ignoresOtherEvents();
    void emptyCallbackIsHarmless();
};

void ResizeUpdateFilterTest::runsForEveryWatchedWidgetAndPassesEventOn()
{
    CountingWidget first;
    CountingWidget second;
    first.show();
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    // Showing the windows delivers resize events of its own, so the baselines are taken after
    // exposure and the checks below compare differences.
    const int firstBefore = first.resizes;
    const int secondBefore = second.resizes;

    int calls = 0;
    // One filter object serves both widgets, so this counter sums their resizes: one event to each
    // gives 2.
    auto *filter = new ResizeUpdateFilter(&first, [&calls] { ++calls; });
    first.installEventFilter(filter);
    second.installEventFilter(filter);

    // sendEvent delivers before it returns, so the counters can be compared at once, without an
    // event loop.
    QResizeEvent toFirst(QSize(300, 200), first.size());
    QCoreApplication::sendEvent(&first, &toFirst);
    QResizeEvent toSecond(QSize(310, 210), second.size());
    QCoreApplication::sendEvent(&second, &toSecond);
    QCOMPARE(calls, 2);
    // The filter never swallows the event: both widgets still saw their resize.
    QCOMPARE(first.resizes, firstBefore + 1);
    QCOMPARE(second.resizes, secondBefore + 1);

    // A real size change this time rather than a hand-made event. It is the third call in total
    // and the second resize of this widget; the retrying check allows for late delivery.
    second.resize(second.width() + 50, second.height() + 20);
    QTRY_COMPARE(calls, 3);
    QCOMPARE(second.resizes, secondBefore + 2);
}

void ResizeUpdateFilterTest::ignoresOtherEvents()
{
    QWidget watched;
    int calls = 0;
    auto *filter = new ResizeUpdateFilter(&watched, [&calls] { ++calls; });
    watched.installEventFilter(filter);
    QEvent move(QEvent::Move);
    QCoreApplication::sendEvent(&watched, &move);
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(&watched, &polish);
    QCOMPARE(calls, 0);
}

void ResizeUpdateFilterTest::emptyCallbackIsHarmless()
{
    CountingWidget watched;
    auto *filter = new ResizeUpdateFilter(&watched, {});
    watched.installEventFilter(filter);
    QResizeEvent resize(QSize(20, 20), QSize(10, 10));
    QCoreApplication::sendEvent(&watched, &resize);
    // The widget is not shown here, so the one event sent above accounts for the whole count.
    QCOMPARE(watched.resizes, 1);
}

QTEST_MAIN(ResizeUpdateFilterTest)
#include "tst_resizeupdatefilter.moc"

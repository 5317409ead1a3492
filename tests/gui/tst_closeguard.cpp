// SPDX-License-Identifier: GPL-3.0-or-later
// Closing a window while its task runs: the box that asks, and what it does when the task ends first.
#include "gui/closeguard.h"

#include "messageboxbutton.h"
#include <QCloseEvent>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A window with a task as the main window has one.
class TaskWindow : public QWidget
{
public:
    bool running = true;
    bool stoppable = true;
    int cancels = 0;
    CloseGuard guard{this, {[this] { return running; }, [this] { return stoppable; }, [this] { ++cancels; }}};

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!guard.holdBack(event))
            QWidget::closeEvent(event);
    }
};

} // namespace

class CloseGuardTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closesAtOnceWithoutATask()
    {
        TaskWindow window;
        window.running = false;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(!window.guard.openBox());
    }

    void answers_data()
    {
        QTest::addColumn<bool>("stoppable");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("cancels");
        // Whether the window is still open once the task has ended.
        QTest::addColumn<bool>("openAfterTheTask");
        QTest::addRow("keep running") << true << u"&Keep Running"_s << 0 << true;
        QTest::addRow("cancel and close") << true << u"Cancel Task and &Close"_s << 1 << false;
        // An installation under way or a restore: nothing to cancel, only to wait for; the quit comes after it.
        QTest::addRow("close when a task that must not stop ends") << false << u"&Close When Finished"_s << 0 << false;
        QTest::addRow("keep open after a task that must not stop") << false << u"&Keep Window Open"_s << 0 << true;
    }

    void answers()
    {
        QFETCH(bool, stoppable);
        QFETCH(QString, click);
        QFETCH(int, cancels);
        QFETCH(bool, openAfterTheTask);
        TaskWindow window;
        window.stoppable = stoppable;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QVERIFY(window.isVisible());
        QMessageBox *box = window.guard.openBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), u"Task Running"_s);
        QCOMPARE(box->defaultButton()->text(), stoppable ? u"&Keep Running"_s : u"&Close When Finished"_s);
        // A second close while the box asks opens no second box.
        window.close();
        QCOMPARE(window.findChildren<QMessageBox *>().size(), 1);

        QAbstractButton *button = buttonNamed(box, click);
        QVERIFY2(button, qPrintable(click));
        button->click();
        QCOMPARE(window.cancels, cancels);
        QVERIFY(window.isVisible());

        window.running = false;
        window.guard.taskEnded();
        QTRY_COMPARE(window.isVisible(), openAfterTheTask);
        QTRY_VERIFY(window.findChildren<QMessageBox *>().isEmpty());
    }

    void boxGoesWhenTheTaskEndsFirst_data()
    {
        QTest::addColumn<bool>("stoppable");
        QTest::addRow("cancel offered") << true;
        QTest::addRow("waiting only") << false;
    }

    void boxGoesWhenTheTaskEndsFirst()
    {
        QFETCH(bool, stoppable);
        TaskWindow window;
        window.stoppable = stoppable;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QPointer<QMessageBox> box = window.guard.openBox();
        QVERIFY(box);

        // "A task is still running" would be a lie now; the window stays for the task's own result.
        window.running = false;
        window.guard.taskEnded();
        QTRY_VERIFY(!box);
        QVERIFY(window.isVisible());
        QCOMPARE(window.cancels, 0);
        // And a close now is a plain one.
        window.close();
        QVERIFY(!window.isVisible());
    }

    void clickAfterTheTaskEndedCloses()
    {
        // The task ends in the moment the user clicks: the close goes ahead, with nothing to cancel.
        TaskWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        QMessageBox *box = window.guard.openBox();
        QVERIFY(box);
        window.running = false;
        buttonNamed(box, u"Cancel Task and &Close"_s)->click();
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(window.cancels, 0);
    }
};

QTEST_MAIN(CloseGuardTest)
#include "tst_closeguard.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/logsink.h"
#include "base/result.h"
#include "base/settingsstore.h"
#include "gui/mainwindow.h"
#include "gui/smoothscalinglabel.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Searches by object name on every call, so the result turns null once the log widget has been
// deleted; lineForDestroyedLogIsDropped relies on that.
QPlainTextEdit *logOf(const MainWindow &window)
{
    return window.findChild<QPlainTextEdit *>(u"textLog"_s);
}

// The picture is a child of the log's viewport, not of the window's layout, so it is looked up
// there. Null when the log itself is gone.
QLabel *placeholderOf(const MainWindow &window)
{
    QPlainTextEdit *log = logOf(window);
    return log ? log->viewport()->findChild<QLabel *>(u"logPlaceholder"_s) : nullptr;
}

// One entry per paragraph of the log, stamps included. The log must still exist, since its
// document is read without a null check.
QStringList lines(const MainWindow &window)
{
    QStringList result;
    const QTextDocument *document = logOf(window)->document();
    // An empty QTextDocument still holds one empty block; without this check an untouched log
    // would count as one line.
    if (document->isEmpty())
        return result;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        result << block.text();
    return result;
}

// "HH:mm:ss  " and the rest, or an empty match when the line carries no stamp.
const QRegularExpression stamped(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d)  (.*)$"));

} // namespace

// Each test builds a MainWindow of its own, so no log text carries over. Appended lines are posted
// to the event loop, which is why the tests wait with QTRY_ macros before they read them back.
class LogPaneTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void lineFormat_data();
    void lineFormat();
    void stampIsTheTimeOfTheCall();
    void multiLineTextBecomesSeveralParagraphs();
    void linesAppearOnlyAfterReturningToEventLoop();
    void linesFromAnotherThreadArriveInOrder();
    void scrollsToEndAfterUserScrolledUp();
    void errorLinesThroughSink();
    void placeholderShownUntilFirstLine();
    void placeholderLetsMouseThrough();
    void placeholderFollowsViewport();
    void placeholderShowsTextWithoutIcon();
    void lineForDestroyedLogIsDropped();
    void lineForDestroyedWindowIsDropped();

private:
    QTemporaryDir settingsDir;
};

// Qt Test runs this before the other slots. The settings path has to be redirected before the
// first MainWindow exists, because QSettings objects already created would keep the old location.
void LogPaneTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

void LogPaneTest::lineFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::addRow("plain") << u"Starting…"_s << u"Starting…"_s;
    // The shortest line there is: 8 characters of stamp, two spaces and nothing after them.
    QTest::addRow("empty text is the stamp and two spaces") << QString() << QString();
    QTest::addRow("prefix kept") << u"ERROR: Theme name is empty."_s << u"ERROR: Theme name is empty."_s;
    QTest::addRow("leading and trailing spaces kept") << u"  indented  "_s << u"  indented  "_s;
}

void LogPaneTest::lineFormat()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);

    MainWindow window;
    window.appendLog(text);
    QTRY_COMPARE(lines(window).size(), 1);
    const QString line = lines(window).constFirst();
    const QRegularExpressionMatch match = stamped.match(line);
    QVERIFY2(match.hasMatch(), qPrintable(line));
    // The pattern takes exactly two spaces after the stamp, so further ones belong to the captured
    // text: "  indented  " must come back with both its leading and its trailing pair.
    QCOMPARE(match.captured(2), shown);
    // 8 characters for HH:mm:ss and 2 for the spaces make the 10. The 12 characters of "  indented
    // " thus give a line of 22.
    QCOMPARE(line.size(), 10 + shown.size());
}

void LogPaneTest::stampIsTheTimeOfTheCall()
{
    MainWindow window;
    // The two clock readings enclose only the call, not the wait below, so a stamp taken when the
    // line is displayed could fall after the upper bound.
    const QTime before = QTime::currentTime();
    window.appendLog(u"now"_s);
    const QTime after = QTime::currentTime();
    QTRY_COMPARE(lines(window).size(), 1);

    const QTime stamp = QTime::fromString(stamped.match(lines(window).constFirst()).captured(1), u"HH:mm:ss"_s);
    QVERIFY(stamp.isValid());
    // Times of day wrap: a call from 23:59:59 to 00:00:00 would leave no range for the stamp to
    // lie in.
    if (after < before)
        QSKIP("the clock passed midnight during the call");
    // Local time of day, to the second: the stamp lies between the seconds before and after the call.
    QVERIFY(stamp >= QTime(before.hour(), before.minute(), before.second()));
    // The lower bound drops its milliseconds because the stamp has none: with before at
    // 12:00:04.900, a stamp of 12:00:04 would otherwise seem too early. The upper bound can keep
    // them, as they only make it later.
    QVERIFY(stamp <= after);
}

void LogPaneTest::multiLineTextBecomesSeveralParagraphs()
{
    MainWindow window;
    window.appendLog(u"[install] first\n[install] second\n\nlast"_s);
    // Three newlines make four paragraphs; the blank one counts too.
    QTRY_COMPARE(lines(window).size(), 4);
    const QStringList shown = lines(window);
    QVERIFY(stamped.match(shown.at(0)).hasMatch());
    QCOMPARE(stamped.match(shown.at(0)).captured(2), u"[install] first"_s);
    // Compared whole, without the pattern, so a stamp on any paragraph after the first fails the
    // test.
    QCOMPARE(shown.mid(1), (QStringList{u"[install] second"_s, QString(), u"last"_s}));
}

void LogPaneTest::linesAppearOnlyAfterReturningToEventLoop()
{
    MainWindow window;
    window.appendLog(u"one"_s);
    window.appendLog(u"two"_s);
    window.appendLog(u"three"_s);
    // Posted, even from the GUI thread: nothing is shown while the caller still runs.
    QVERIFY(lines(window).isEmpty());
    QTRY_COMPARE(lines(window).size(), 3);
    QStringList texts;
    for (const QString &line : lines(window))
        texts << stamped.match(line).captured(2);
    QCOMPARE(texts, (QStringList{u"one"_s, u"two"_s, u"three"_s}));
}

void LogPaneTest::linesFromAnotherThreadArriveInOrder()
{
    MainWindow window;
    constexpr int count = 2000;
    std::unique_ptr<QThread> worker(QThread::create([&window] {
        for (int i = 0; i < count; ++i)
            window.appendLog(u"line %1"_s.arg(i));
    }));
    worker->start();
    // The GUI thread does not process events while it waits, so a blocking appendLog would never return here.
    QVERIFY2(worker->wait(60000), "appendLog blocked its calling thread");
    // The worker has finished and all its lines are queued, yet none may show before this thread
    // returns to its event loop.
    QVERIFY(lines(window).isEmpty());

    QTRY_COMPARE(lines(window).size(), count);
    const QStringList shown = lines(window);
    for (int i = 0; i < count; ++i)
        QCOMPARE(stamped.match(shown.at(i)).captured(2), u"line %1"_s.arg(i));
}

void LogPaneTest::scrollsToEndAfterUserScrolledUp()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < 300; ++i)
        window.appendLog(u"filler %1"_s.arg(i));
    QTRY_COMPARE(lines(window).size(), 300);
    QScrollBar *bar = logOf(window)->verticalScrollBar();
    // Without something to scroll, value and maximum would both be 0 and the comparisons with the
    // end would prove nothing.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());

    bar->setValue(0);
    window.appendLog(u"new line"_s);
    QTRY_COMPARE(lines(window).size(), 301);
    // The maximum is read again here, since the added line may have raised it.
    QCOMPARE(bar->value(), bar->maximum());
}

void LogPaneTest::errorLinesThroughSink()
{
    MainWindow window;
    const LogSink sink = window.logSink();
    // Creating the failure is what logs it: the sink gets the text with the ERROR prefix, while
    // error() keeps it without. Together with the emitLog call that makes two lines.
    const Result<> failed = Result<>::failure(sink, u"Cannot write: /x/y.script"_s);
    emitLog(sink, LogLevel::Error, u"second"_s);
    QCOMPARE(failed.error(), u"Cannot write: /x/y.script"_s);
    QTRY_COMPARE(lines(window).size(), 2);
    QCOMPARE(stamped.match(lines(window).at(0)).captured(2), u"ERROR: Cannot write: /x/y.script"_s);
    QCOMPARE(stamped.match(lines(window).at(1)).captured(2), u"ERROR: second"_s);
}

void LogPaneTest::placeholderShownUntilFirstLine()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *placeholder = placeholderOf(window);
    QVERIFY(placeholder);
    QVERIFY(qobject_cast<SmoothScalingLabel *>(placeholder));
    QVERIFY(placeholder->isVisible());
    QVERIFY(!placeholder->pixmap().isNull());
    // The log's own placeholder text stays visible behind the picture.
    QCOMPARE(logOf(window)->placeholderText(), u"Log output will appear here..."_s);

    window.appendLog(u"first"_s);
    // The line is only posted so far, so the picture has to stay until the event loop delivers it.
    QVERIFY(placeholder->isVisible());
    QTRY_VERIFY(!placeholder->isVisible());
    window.appendLog(u"second"_s);
    QTRY_COMPARE(lines(window).size(), 2);
    QVERIFY(!placeholder->isVisible());
}

void LogPaneTest::placeholderLetsMouseThrough()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *placeholder = placeholderOf(window);
    QVERIFY(placeholder);
    QVERIFY(placeholder->testAttribute(Qt::WA_TransparentForMouseEvents));
    QWidget *viewport = logOf(window)->viewport();
    // Mouse events go to the widget under the pointer; over the picture that must be the log itself.
    QCOMPARE(viewport->childAt(viewport->rect().center()), nullptr);
}

void LogPaneTest::placeholderFollowsViewport()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel *placeholder = placeholderOf(window);
    QWidget *viewport = logOf(window)->viewport();
    QVERIFY(placeholder);

    for (const QSize &size : {QSize(1400, 1000), QSize(800, 700), QSize(1600, 760)}) {
        window.resize(size);
        QTRY_COMPARE(placeholder->geometry(), viewport->rect());
        // The icon is square: it fits the viewport by its shorter side, in device pixels.
        const qreal ratio = placeholder->devicePixelRatioF();
        // A viewport of 700 × 500 at a ratio of 1.5 is 1050 × 750 device pixels, so the picture
        // must be 750 × 750.
        const int side = qMin(qRound(viewport->width() * ratio), qRound(viewport->height() * ratio));
        QCOMPARE(placeholder->pixmap().size(), QSize(side, side));
        QCOMPARE(placeholder->alignment(), Qt::AlignCenter);
    }
}

void LogPaneTest::placeholderShowsTextWithoutIcon()
{
    // Unregisters the compiled-in icon, so that a window built now finds none and falls back to
    // text.
    Q_CLEANUP_RESOURCE(appresources);
    const bool iconGone = QPixmap(u":/icons/appicon.png"_s).isNull();
    std::unique_ptr<MainWindow> window;
    if (iconGone)
        window = std::make_unique<MainWindow>();
    // Restored before the first check: a failing QVERIFY returns from the function at once and
    // would leave later tests without the icon.
    Q_INIT_RESOURCE(appresources);
    QVERIFY2(iconGone, "the icon resource could not be removed for the test");
    QVERIFY(!QPixmap(u":/icons/appicon.png"_s).isNull());

    QLabel *placeholder = placeholderOf(*window);
    QVERIFY(placeholder);
    QCOMPARE(placeholder->text(), u"Log output will appear here"_s);
    QVERIFY(placeholder->pixmap().isNull());
    QCOMPARE(placeholder->styleSheet(), u"QLabel { color: #888; font-size: 13px; }"_s);
    // This window is never shown, so isVisible() would be false whatever the label's state;
    // isHidden() tells only whether the label itself was hidden.
    QVERIFY(!placeholder->isHidden());
}

// Passes by getting to its end without a crash. The lines cannot be compared here, because lines()
// needs the log.
void LogPaneTest::lineForDestroyedLogIsDropped()
{
    MainWindow window;
    window.appendLog(u"posted before the log went away"_s);
    delete logOf(window);
    QVERIFY(!logOf(window));
    // Delivers the line posted while the log still existed, now that its target is gone.
    QCoreApplication::processEvents();
    // Logging on without a log is a silent no-op, from the GUI thread and from a worker alike.
    window.appendLog(u"after"_s);
    window.logSink()(u"after, through the sink"_s);
    std::unique_ptr<QThread> worker(QThread::create([&window] { window.appendLog(u"from a worker"_s); }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QCoreApplication::processEvents();
}

void LogPaneTest::lineForDestroyedWindowIsDropped()
{
    // On the heap, so that the window can be destroyed while the sink taken from it lives on.
    auto *window = new MainWindow;
    const LogSink sink = window->logSink();
    window->appendLog(u"posted before the window went away"_s);
    delete window;
    QCoreApplication::processEvents();
    // The sink outlives its window here, and calling it must neither crash nor post anything that
    // does so in the next round of events.
    sink(u"after the window went away"_s);
    QCoreApplication::processEvents();
}

QTEST_MAIN(LogPaneTest)
#include "tst_logpane.moc"

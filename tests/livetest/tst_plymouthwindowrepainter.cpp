// SPDX-License-Identifier: GPL-3.0-or-later
// The repainter on a private X server, against windows this test makes itself: its messages reach the windows
// titled as plymouthd's, also one a window manager has framed, and no other window, and it moves no pointer.
#include "livetest/plymouthwindowrepainter.h"

#include "support/xvfbdisplay.h"

#include <QHash>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// A client of the private X server that makes windows and counts the repainter's messages to each.
class WindowOwner
{
public:
    explicit WindowOwner(const QString &display)
        : m_connection(xcb_connect(display.toLocal8Bit().constData(), nullptr)),
          m_screen(xcb_connection_has_error(m_connection) ? nullptr
                                                          : xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data)
    {
    }
    ~WindowOwner() { xcb_disconnect(m_connection); }
    WindowOwner(const WindowOwner &) = delete;
    WindowOwner &operator=(const WindowOwner &) = delete;

    bool isConnected() const { return m_screen != nullptr; }

    // A mapped window titled `title`, inside `parent` (the root window when 0).
    xcb_window_t makeWindow(const QByteArray &title, xcb_window_t parent = 0)
    {
        const xcb_window_t window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, parent ? parent : m_screen->root, 10, 10, 200,
                          100, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, 0, nullptr);
        if (!title.isEmpty())
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                uint32_t(title.size()), title.constData());
        xcb_map_window(m_connection, window);
        xcb_flush(m_connection);
        return window;
    }

    // Takes in what has arrived; returns the messages each window has had so far.
    const QHash<xcb_window_t, int> &messages()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE)
                ++m_messages[reinterpret_cast<xcb_client_message_event_t *>(event)->window];
            std::free(event);
        }
        return m_messages;
    }

    QPoint pointer()
    {
        xcb_query_pointer_reply_t *reply =
            xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_screen->root), nullptr);
        const QPoint at = reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
        std::free(reply);
        return at;
    }

private:
    xcb_connection_t *m_connection;
    xcb_screen_t *m_screen;
    QHash<xcb_window_t, int> m_messages;
};

} // namespace

class PlymouthWindowRepainterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void reachesPlymouthdsWindowsOnly();
    void failsWithoutADisplay();

private:
    XvfbDisplay m_screen;
};

void PlymouthWindowRepainterTest::initTestCase()
{
    const QString missing = XvfbDisplay::unavailableReason();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    QString error;
    QVERIFY2(m_screen.start(QSize(640, 480), &error), qPrintable(error));
}

void PlymouthWindowRepainterTest::reachesPlymouthdsWindowsOnly()
{
    WindowOwner owner(m_screen.display());
    QVERIFY(owner.isConnected());
    const xcb_window_t first = owner.makeWindow(PlymouthWindowRepainter::windowTitle);
    // A desktop's window manager puts each window into a frame of its own.
    const xcb_window_t frame = owner.makeWindow(QByteArray());
    const xcb_window_t framed = owner.makeWindow(PlymouthWindowRepainter::windowTitle, frame);
    const xcb_window_t other = owner.makeWindow("plymouthd-like");
    const xcb_window_t untitled = owner.makeWindow(QByteArray());
    const QPoint pointer = owner.pointer();

    PlymouthWindowRepainter repainter;
    const Result<> started = repainter.start(m_screen.display());
    QVERIFY2(started.succeeded(), qPrintable(started.error()));
    QVERIFY(repainter.isRunning());
    QCOMPARE(repainter.windowCount(), 2);
    // Several each, so that the window keeps drawing rather than once.
    QTRY_VERIFY(owner.messages().value(first) >= 3 && owner.messages().value(framed) >= 3);
    // A window that opens later, as plymouthd opens one per screen, is found too.
    const xcb_window_t later = owner.makeWindow(PlymouthWindowRepainter::windowTitle);
    QTRY_VERIFY_WITH_TIMEOUT(owner.messages().value(later) >= 1, 5000);

    repainter.stop();
    QVERIFY(!repainter.isRunning());
    QTest::qWait(100);
    const QHash<xcb_window_t, int> received = owner.messages();
    QCOMPARE(received.value(other), 0);
    QCOMPARE(received.value(untitled), 0);
    QCOMPARE(received.value(frame), 0);
    QCOMPARE(owner.pointer(), pointer);
}

void PlymouthWindowRepainterTest::failsWithoutADisplay()
{
    PlymouthWindowRepainter repainter;
    // The server runs, but has no seventh screen.
    const QString display = m_screen.display() + QStringLiteral(".7");
    const Result<> started = repainter.start(display);
    QVERIFY(started.failed());
    QCOMPARE(started.error(), QStringLiteral("Cannot reach the X display %1.").arg(display));
    QVERIFY(!repainter.isRunning());
}

QTEST_GUILESS_MAIN(PlymouthWindowRepainterTest)
#include "tst_plymouthwindowrepainter.moc"

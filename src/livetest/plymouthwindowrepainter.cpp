// SPDX-License-Identifier: GPL-3.0-or-later
#include "livetest/plymouthwindowrepainter.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// As often as Plymouth refreshes the theme, so that every frame it draws can show.
constexpr int nudgeIntervalMs = 20;
// plymouthd opens its windows at show-splash, one per screen; a window that comes later is found within this.
constexpr int searchIntervalMs = 1000;

template <typename Reply> struct Freed
{
    Reply *reply;
    ~Freed() { std::free(reply); }
};

} // namespace

PlymouthWindowRepainter::PlymouthWindowRepainter(QObject *parent) : QObject(parent)
{
    m_clock.setInterval(nudgeIntervalMs);
    connect(&m_clock, &QTimer::timeout, this, &PlymouthWindowRepainter::nudge);
}

PlymouthWindowRepainter::~PlymouthWindowRepainter()
{
    stop();
}

Result<> PlymouthWindowRepainter::start(const QString &display)
{
    stop();
    const QByteArray name = display.toLocal8Bit();
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(name.constData(), &screen);
    // A display naming a screen the server does not have is no more reachable than one that is not there.
    if (xcb_connection_has_error(connection) || screen >= xcb_setup_roots_length(xcb_get_setup(connection))) {
        xcb_disconnect(connection);
        return Result<>::failure(tr("Cannot reach the X display %1.").arg(display));
    }
    m_connection = connection;
    const Freed<xcb_intern_atom_reply_t> atom{xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(messageType)), messageType), nullptr)};
    m_messageType = atom.reply ? quint32(atom.reply->atom) : quint32(XCB_ATOM_NONE);
    findWindows();
    m_clock.start();
    return Result<>::success();
}

void PlymouthWindowRepainter::stop()
{
    m_clock.stop();
    m_windows.clear();
    if (m_connection) {
        xcb_disconnect(m_connection);
        m_connection = nullptr;
    }
}

// The top-level windows and the ones right below them, where a window manager keeps its frames' clients, that
// bear plymouthd's title. Every request goes out before the first reply is awaited.
void PlymouthWindowRepainter::findWindows()
{
    m_sinceSearch.start();
    QList<xcb_window_t> candidates;
    QList<xcb_window_t> level;
    for (xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); screen.rem;
         xcb_screen_next(&screen))
        level << screen.data->root;
    for (int depth = 0; depth < 2; ++depth) {
        QList<xcb_query_tree_cookie_t> trees;
        for (const xcb_window_t window : std::as_const(level))
            trees << xcb_query_tree(m_connection, window);
        level.clear();
        for (const xcb_query_tree_cookie_t &tree : std::as_const(trees)) {
            const Freed<xcb_query_tree_reply_t> children{xcb_query_tree_reply(m_connection, tree, nullptr)};
            if (!children.reply)
                continue;
            const xcb_window_t *child = xcb_query_tree_children(children.reply);
            for (int i = 0; i < xcb_query_tree_children_length(children.reply); ++i)
                level << child[i];
        }
        candidates << level;
    }

    const qsizetype titleLength = qsizetype(std::strlen(windowTitle));
    QList<xcb_get_property_cookie_t> titles;
    for (const xcb_window_t window : std::as_const(candidates))
        titles << xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                   uint32_t(titleLength + 3) / 4 + 1);
    m_windows.clear();
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const Freed<xcb_get_property_reply_t> title{xcb_get_property_reply(m_connection, titles.at(i), nullptr)};
        if (title.reply && xcb_get_property_value_length(title.reply) == titleLength &&
            std::memcmp(xcb_get_property_value(title.reply), windowTitle, size_t(titleLength)) == 0)
            m_windows << candidates.at(i);
    }
}

void PlymouthWindowRepainter::nudge()
{
    if (!m_connection)
        return;
    if (xcb_connection_has_error(m_connection)) {
        stop();
        return;
    }
    bool windowGone = false;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // An error for a message sent to a window that has gone since.
        windowGone = windowGone || event->response_type == 0;
        std::free(event);
    }
    if (windowGone || m_windows.isEmpty() || m_sinceSearch.elapsed() >= searchIntervalMs)
        findWindows();

    for (const xcb_window_t window : std::as_const(m_windows)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = m_messageType;
        // With no event mask the message goes to the client that made the window, plymouthd, and no one else.
        xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
    }
    xcb_flush(m_connection);
}

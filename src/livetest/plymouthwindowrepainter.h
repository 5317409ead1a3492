// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

struct xcb_connection_t;

// Keeps plymouthd's windows moving while a live test shows them. Plymouth's x11 renderer (GTK) draws what the theme
// has drawn only when an X event reaches its window, so on a quiet desktop the window shows one frozen frame.
// A ClientMessage of our own, sent to plymouthd's windows alone as often as Plymouth refreshes, wakes its event
// loop, which then draws; GTK ignores the message itself. Nothing is sent anywhere else: the pointer, the keyboard
// focus and every other window are left as they are.
class PlymouthWindowRepainter : public QObject
{
    Q_OBJECT

public:
    // The title GTK gives plymouthd's windows.
    static constexpr const char *windowTitle = "plymouthd";
    // The message's type, an atom of this name.
    static constexpr const char *messageType = "_LUMIVANE_REDRAW";

    explicit PlymouthWindowRepainter(QObject *parent = nullptr);
    ~PlymouthWindowRepainter() override;

    // Connects to the X display, as any X client this program starts would (its DISPLAY syntax, the program's own
    // X authority), and starts nudging whatever plymouthd windows it finds there, looking again every second.
    // Fails, with the reason and nothing logged, when the display cannot be reached.
    Result<> start(const QString &display);
    void stop();
    bool isRunning() const { return m_connection != nullptr; }
    // The plymouthd windows being nudged now.
    int windowCount() const { return int(m_windows.size()); }

private:
    void nudge();
    void findWindows();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_messageType = 0;
    QList<quint32> m_windows;
    QTimer m_clock;
    QElapsedTimer m_sinceSearch;
};

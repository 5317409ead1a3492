// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A private X server standing in for the user's desktop: Xvfb on a free display of its own choosing, so that tests
// running side by side never share one, stopped when the object goes. No window manager runs on it, so key presses
// go to the window under the pointer.
class XvfbDisplay
{
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay &) = delete;
    XvfbDisplay &operator=(const XvfbDisplay &) = delete;

    // Empty when Xvfb and the tools for screenshots and keys are installed, otherwise what is missing.
    static QString unavailableReason();

    bool start(const QSize &size, QString *error);
    QString display() const { return m_display; }

    // The whole screen. Plymouth's x11 renderer only redraws when an X event arrives, so the pointer is moved a few
    // times first; without that a shot shows a stale or black window.
    QImage screenshot(QString *error);
    // The whole screen as it is, without sending any event first: what a user who touches nothing sees.
    QImage screenshotAsIs(QString *error);
    // Where the pointer is; (-1, -1) when that cannot be asked.
    QPoint pointerPosition();
    // X keysym names ("Escape", "Return"), pressed with the pointer in the middle of the screen.
    bool pressKeys(const QStringList &keysyms, QString *error);

private:
    bool runTool(const QString &program, const QStringList &arguments, QString *error, QString *output = nullptr) const;

    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_display;
    QSize m_size;
};

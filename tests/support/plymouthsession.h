// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One of plymouthd's screens (heads): its x11 window on the X screen, and the part of the script's canvas it shows
// there. At a device scale of 2 the canvas has half the window's pixels.
struct PlymouthHead
{
    QRect window;
    QRect canvas;
    int scale = 1;

    QRect onScreen(const QRect &canvasRect) const;
    QPoint onScreen(const QPoint &canvasPoint) const;
};

// Pairs plymouthd's windows ("WxH+X+Y", as PlymouthSession::windows() lists them) with the heads the script lays
// out side by side on its canvas (SplashLayout's canvasHeads, in Plymouth's order), by their sizes. Empty, with the
// reason, when they do not pair up.
QList<PlymouthHead> headsOnScreen(const QStringList &windows, const QList<QSize> &headSizes, int scale, QString *error);

// One real plymouthd showing one theme on an X server of its own, sandboxed so that the machine's Plymouth setup is
// never touched. A thin layer over tests/support/plymouth-harness.sh, whose header explains the sandbox; every
// call is bounded in time. The session is stopped when the object goes, and the harness also tears it down should
// this process die first.
class PlymouthSession
{
public:
    struct Options
    {
        QSize screen = QSize(1024, 768);
        QStringList environment;    // VAR=VALUE for plymouthd, e.g. PLYMOUTH_FORCE_SCALE=2
        bool debug = false;         // plymouthd's own trace, for waitForTrace(); delays a crash exit by 30 s
        QStringList withoutPlugins; // Plymouth plugins hidden from plymouthd, e.g. "label" (all text)
        QString mode;               // plymouthd --mode: "boot" (empty) or "shutdown"
    };

    // Empty when a session can run on this machine, otherwise why not (a missing package, no privileges).
    static QString unavailableReason();

    PlymouthSession();
    ~PlymouthSession();
    PlymouthSession(const PlymouthSession &) = delete;
    PlymouthSession &operator=(const PlymouthSession &) = delete;

    // themeFolder holds <themeName>.plymouth; it is copied, never changed.
    bool start(const QString &themeFolder, const QString &themeName, const Options &options, QString *error);
    bool start(const QString &themeFolder, const QString &themeName, QString *error)
    {
        return start(themeFolder, themeName, Options(), error);
    }

    bool showSplash(QString *error);
    // A fresh picture of the whole X screen (the pointer is moved first, or the x11 renderer would not redraw).
    QImage screenshot(QString *error);
    // Runs `plymouth <arguments>` next to the daemon and waits for it; output receives its standard output.
    bool runClient(const QStringList &arguments, QString *output, QString *error);
    // The same for a client that waits for the user (ask-for-password, ask-question): start it, type, then wait.
    bool startClient(const QString &id, const QStringList &arguments, QString *error);
    bool waitClient(const QString &id, QString *output, QString *error);
    // Needs Options::debug. Waits until plymouthd's trace holds `text` on `count` lines. Keys typed while no
    // question is pending are dropped: wait for "got password request" between startClient() and typeText().
    bool waitForTrace(const QString &text, int count, QString *error);
    bool typeText(const QString &text, QString *error);
    bool pressKeys(const QStringList &keysyms, QString *error); // X keysym names: "Return", "Escape", …
    // Visible plymouthd windows as "WxH+X+Y".
    QStringList windows(QString *error);
    // plymouthd's process id, 0 when it is not running, and the memory it holds (its resident set) in bytes, -1 then.
    qint64 daemonPid() const;
    qint64 daemonMemoryBytes() const;
    // The X display plymouthd draws on (":N"), for tools of the caller's own; empty before start().
    QString display() const;
    // "running", "exited N", "crashed signal N" or "gone".
    QString status();
    // Quits plymouthd and removes the X server; true only when plymouthd ended by itself with exit code 0.
    bool stop(QString *error);

    QString folder() const { return m_folder.path(); }

private:
    bool harness(const QStringList &arguments, QString *output, QString *error, int finishTimeoutMs = 60000) const;

    QTemporaryDir m_folder;
    QString m_session;
    bool m_running = false;
    int m_shots = 0;
};

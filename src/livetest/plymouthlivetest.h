// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/result.h"
#include "livetest/plymouthwindowrepainter.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QProcess;
class QTemporaryDir;

// Plymouth's programs on this machine, and whether its x11 renderer is there to show a splash in a window.
struct PlymouthTools
{
    QString daemon;       // plymouthd, also looked for in sbin, which a user's PATH often lacks
    QString client;       // plymouth
    QString pluginFolder; // what `plymouth --get-splash-plugin-path` prints

    QString x11Renderer() const;
    bool canShowInWindow() const;
};

// Shows a generated theme in the real plymouthd, in a window of Plymouth's x11 renderer on the user's X display,
// without installing it: a runner script (embedded in the program, handed to bash from memory; the installed helper
// lumivane-plymouth-live-test where it runs as root through pkexec, see Privileged::command) runs
// plymouthd in a private mount and network namespace, where a private themes folder, plymouthd.conf,
// /var/lib/plymouth and /run stand in for the real ones. plymouthd must be root: the runner makes it root of a user
// namespace where the kernel allows that, and otherwise runs once through pkexec.
//
// Nothing here waits: start() returns at once and the outcome arrives through the signals and the log.
class PlymouthLiveTest : public QObject
{
    Q_OBJECT

public:
    enum class Privilege { Automatic, UserNamespace, Pkexec };
    enum class Ending { None, TimeOver, Escape, Stopped };

    static constexpr int defaultDurationSeconds = 10;

    static PlymouthTools findTools();
    // Shown where the "Test in Plymouth" button would be when findTools() says it cannot work.
    static QString missingRendererHint();

    explicit PlymouthLiveTest(const LogSink &log, QObject *parent = nullptr);
    // A test still running is told to stop and ends by itself shortly after; nothing waits for it.
    ~PlymouthLiveTest() override;

    // How long the splash shows unless Escape is pressed first; 1 to 600 seconds.
    void setDuration(int seconds);
    // When a theme with a password prompt is asked for a password, in seconds after the splash appeared; by
    // default halfway through.
    void setPromptDelay(int seconds);
    void setPrivilege(Privilege privilege);
    // The X server for plymouthd's window; by default the one this program runs on (DISPLAY, XAUTHORITY).
    void setDisplay(const QString &display, const QString &xAuthorityFile);
    // The tools found already (findTools() runs a program); by default start() looks for them itself.
    void setTools(const PlymouthTools &tools);

    // themeFolder is a generated theme folder, named after its slug and holding <slug>.plymouth. Succeeds once the
    // runner is starting; fails, logged as an error line, when the test cannot start at all (one already running,
    // no renderer, not a theme folder, no display), and then finished() does not follow.
    Result<> start(const QString &themeFolder);
    void stop();
    bool isRunning() const;
    Ending ending() const { return m_ending; }

signals:
    void splashShown();
    void passwordPromptShown();
    // Succeeded: plymouthd showed the splash and quit cleanly, however it ended (see ending()): the time ran out,
    // Escape was pressed or stop() asked. Failed, with what went wrong, otherwise; the failure is already logged.
    void finished(const Result<> &result);

private:
    void readOutput();
    void readErrors();
    void handleLine(const QString &line);
    void onFinished(int exitCode, bool crashed);
    void release();

    LogSink m_log;
    int m_durationSeconds = defaultDurationSeconds;
    int m_promptDelaySeconds = -1;
    Privilege m_privilege = Privilege::Automatic;
    QString m_display;
    QString m_xAuthorityFile;
    bool m_displaySet = false;
    std::optional<PlymouthTools> m_tools;

    // The display of the test under way, where plymouthd's window is kept drawing.
    QString m_runDisplay;
    // The test under way runs as root through pkexec.
    bool m_privileged = false;
    PlymouthWindowRepainter m_repainter;
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess *m_process = nullptr;
    QByteArray m_pendingOutput;
    QByteArray m_pendingErrors;
    // The runner's messages of the test under way start with it: its tag with this run's token.
    QString m_reportPrefix;
    QString m_lastError;
    bool m_splashShown = false;
    // Whether the runner printed anything on standard output: pkexec, when it refuses, writes to standard error only.
    bool m_runnerSpoke = false;
    Ending m_ending = Ending::None;
};

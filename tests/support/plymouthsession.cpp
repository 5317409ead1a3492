// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/plymouthsession.h"

#include "base/processrunner.h"
#include "residentmemory.h"
#include "theme/splashlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <QStringLiteral>
#include <algorithm>

namespace {

// The path comes from a macro set at build time. It has to expand to a plain string literal,
// because QStringLiteral builds its data during compilation and does not accept a runtime string.
QString harnessPath()
{
    return QStringLiteral(LUMIVANE_PLYMOUTH_HARNESS_SCRIPT);
}

} // namespace

QRect PlymouthHead::onScreen(const QRect &canvasRect) const
{
    // Only the top-left corner goes through the point mapping and the size is scaled separately.
    // QRect's bottomRight() is inclusive, so mapping both corners at scale 2 would lose a pixel in
    // each direction.
    return QRect(onScreen(canvasRect.topLeft()), canvasRect.size() * scale);
}

QPoint PlymouthHead::onScreen(const QPoint &canvasPoint) const
{
    // The offset within the head is scaled, not the canvas coordinate itself. With canvas origin
    // (512, 0), window origin (1024, 0) and scale 2, canvas point (522, 20) is 10 and 20 into the
    // head and lands at (1044, 40).
    return window.topLeft() + (canvasPoint - canvas.topLeft()) * scale;
}

QList<PlymouthHead> headsOnScreen(const QStringList &windows, const QList<QSize> &headSizes, int scale, QString *error)
{
    // The optional minus after each plus accepts windows placed left of or above the origin, such
    // as "800x600+-10+0". Size is captured before position, while QRect takes position first,
    // hence the capture order 3, 4, 1, 2 below.
    static const QRegularExpression geometry(QStringLiteral("^(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)$"));
    QList<QRect> windowRects;
    for (const QString &window : windows) {
        const QRegularExpressionMatch match = geometry.match(window);
        // Text that is not a geometry is skipped here without an error. It still appears in the
        // message below if a head then finds no window.
        if (match.hasMatch())
            windowRects << QRect(match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(),
                                 match.captured(2).toInt());
    }
    QList<PlymouthHead> heads;
    // Walking the canvas heads rather than the windows gives the result the order of
    // canvasHeads(), whatever order the windows were listed in.
    for (const QRect &canvas : canvasHeads(headSizes)) {
        const auto window = std::find_if(windowRects.cbegin(), windowRects.cend(),
                                         [&](const QRect &rect) { return rect.size() == canvas.size() * scale; });
        if (window == windowRects.cend()) {
            if (error)
                *error = QStringLiteral("no plymouthd window for a %1x%2 head among %3")
                             .arg(canvas.width())
                             .arg(canvas.height())
                             .arg(windows.join(QStringLiteral(", ")));
            // One head without a window discards the pairs already found, so a caller never gets a
            // partial list.
            return {};
        }
        heads << PlymouthHead{*window, canvas, scale};
    }
    return heads;
}

QString PlymouthSession::unavailableReason()
{
    const Result<ProcessOutput> check = runProcess(QStringLiteral("bash"), {harnessPath(), QStringLiteral("check")});
    if (check.succeeded())
        return QString();
    // The explanation is expected on standard output; standard error is the fallback, for a
    // failure that printed nothing there.
    const QString reason = check.value().standardOutput.trimmed();
    return reason.isEmpty() ? check.value().standardError.trimmed() : reason;
}

PlymouthSession::PlymouthSession()
{
    // Kept for a look at the shots and logs of a failing run.
    if (qEnvironmentVariableIsSet("LUMIVANE_KEEP_PLYMOUTH_SESSIONS"))
        m_folder.setAutoRemove(false);
    m_session = QDir(m_folder.path()).filePath(QStringLiteral("session"));
}

PlymouthSession::~PlymouthSession()
{
    // This runs before the members are destroyed, so the session's temporary folder still exists
    // while the harness shuts down.
    if (m_running)
        stop(nullptr);
}

bool PlymouthSession::harness(const QStringList &arguments, QString *output, QString *error, int finishTimeoutMs) const
{
    // Arguments travel as a list, so spaces and quotes in them need no escaping.
    const Result<ProcessOutput> run = runProcess(QStringLiteral("bash"), QStringList{harnessPath()} + arguments,
                                                 ProcessLimits{10000, finishTimeoutMs});
    // Output is handed over even after a failure, while error is written only on failure and
    // starts with the subcommand's name.
    if (output)
        *output = run.value().standardOutput;
    if (!run.succeeded() && error)
        *error = arguments.value(0) + QStringLiteral(": ") + run.value().standardError.trimmed();
    return run.succeeded();
}

bool PlymouthSession::start(const QString &themeFolder, const QString &themeName, const Options &options,
                            QString *error)
{
    if (!m_folder.isValid()) {
        if (error)
            *error = QStringLiteral("cannot create a temporary folder: ") + m_folder.errorString();
        return false;
    }
    QStringList arguments{QStringLiteral("start"),
                          m_session,
                          themeFolder,
                          themeName,
                          QStringLiteral("--size"),
                          QStringLiteral("%1x%2").arg(options.screen.width()).arg(options.screen.height()),
                          QStringLiteral("--owner"),
                          QString::number(QCoreApplication::applicationPid())};
    for (const QString &variable : options.environment)
        arguments << QStringLiteral("--env") << variable;
    if (options.debug)
        arguments << QStringLiteral("--debug");
    for (const QString &plugin : options.withoutPlugins)
        arguments << QStringLiteral("--without-plugin") << plugin;
    if (!options.mode.isEmpty())
        arguments << QStringLiteral("--mode") << options.mode;
    // A failed start has already torn down whatever it had started.
    m_running = harness(arguments, nullptr, error);
    return m_running;
}

qint64 PlymouthSession::daemonPid() const
{
    // The file counts only between a successful start() and stop(). Unreadable content also yields
    // 0, since toLongLong() returns 0 when it cannot parse.
    QFile pidFile(QDir(m_session).filePath(QStringLiteral("plymouthd.pid")));
    if (!m_running || !pidFile.open(QIODevice::ReadOnly))
        return 0;
    return pidFile.readAll().trimmed().toLongLong();
}

qint64 PlymouthSession::daemonMemoryBytes() const
{
    const qint64 pid = daemonPid();
    return pid > 0 ? residentBytes(QString::number(pid)) : -1;
}

QString PlymouthSession::display() const
{
    QFile file(QDir(m_session).filePath(QStringLiteral("display")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString();
}

bool PlymouthSession::showSplash(QString *error)
{
    return harness({QStringLiteral("show-splash"), m_session}, nullptr, error);
}

QImage PlymouthSession::screenshot(QString *error)
{
    // The counter rises before use and even if the shot fails, so names are not reused:
    // shot-001.png, then shot-002.png.
    const QString file =
        QDir(m_folder.path()).filePath(QStringLiteral("shot-%1.png").arg(++m_shots, 3, 10, QLatin1Char('0')));
    if (!harness({QStringLiteral("screenshot"), m_session, file}, nullptr, error))
        return QImage();
    QImage shot(file);
    if (shot.isNull() && error)
        *error = QStringLiteral("screenshot: cannot read ") + file;
    // A fixed pixel format keeps comparisons independent of how the PNG was stored. A null image
    // stays null.
    return shot.convertToFormat(QImage::Format_RGB32);
}

bool PlymouthSession::runClient(const QStringList &arguments, QString *output, QString *error)
{
    // The "--" separates the harness's own arguments from those meant for the client, which may
    // begin with dashes.
    return harness(QStringList{QStringLiteral("client"), m_session, QStringLiteral("--")} + arguments, output, error);
}

bool PlymouthSession::startClient(const QString &id, const QStringList &arguments, QString *error)
{
    return harness(QStringList{QStringLiteral("client-start"), m_session, id, QStringLiteral("--")} + arguments,
                   nullptr, error);
}

bool PlymouthSession::waitClient(const QString &id, QString *output, QString *error)
{
    return harness({QStringLiteral("client-wait"), m_session, id}, output, error);
}

bool PlymouthSession::waitForTrace(const QString &text, int count, QString *error)
{
    return harness({QStringLiteral("wait-trace"), m_session, text, QStringLiteral("--count"), QString::number(count)},
                   nullptr, error);
}

bool PlymouthSession::typeText(const QString &text, QString *error)
{
    return harness({QStringLiteral("type"), m_session, text}, nullptr, error);
}

bool PlymouthSession::pressKeys(const QStringList &keysyms, QString *error)
{
    return harness(QStringList{QStringLiteral("key"), m_session} + keysyms, nullptr, error);
}

QStringList PlymouthSession::windows(QString *error)
{
    QString output;
    // An empty list can mean failure or no windows; only the error text tells them apart.
    if (!harness({QStringLiteral("windows"), m_session}, &output, error))
        return {};
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString PlymouthSession::status()
{
    QString output;
    QString error;
    // On failure the harness's message takes the place of the state, so the result can go straight
    // into a test's output.
    if (!harness({QStringLiteral("status"), m_session}, &output, &error))
        return error;
    return output.trimmed();
}

bool PlymouthSession::stop(QString *error)
{
    // Cleared before the harness call, so even a failed stop is not repeated by the destructor,
    // and daemonPid() returns 0 from here on.
    m_running = false;
    return harness({QStringLiteral("stop"), m_session}, nullptr, error);
}

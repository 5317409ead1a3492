// SPDX-License-Identifier: GPL-3.0-or-later
#include "livetest/plymouthlivetest.h"

#include "base/keyfile.h"
#include "base/privilegedcommand.h"
#include "base/processrunner.h"
#include "base/scriptmessage.h"
#include "base/toolfinder.h"
#include "livetest/livetestwording.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>

#include <unistd.h>

// Shows a theme in a real plymouthd, driven by a bash runner whose text is in the program's
// resources. start() checks tools, theme and display, makes a work folder and launches the runner,
// directly or through pkexec. The runner's output mixes plain log lines with marked status lines,
// which handleLine() turns into state and signals; its last error line is kept as the reason
// should the run fail. Both a finished runner and one that failed to start lead to onFinished(),
// which reports the result and calls release(). A non-null m_process is what marks a test as
// running.
Q_LOGGING_CATEGORY(lcLiveTest, "lumivane.preview.livetest", QtWarningMsg)

// Outside any namespace, as Q_INIT_RESOURCE requires. The runner lives in the static core library, whose resources
// are only registered when something asks for them.
static void registerRunnerResource()
{
    Q_INIT_RESOURCE(livetestrunner);
}

namespace {

const QStringList &textConsolePlugins()
{
    static const QStringList plugins{QStringLiteral("text"), QStringLiteral("details"), QStringLiteral("tribar")};
    return plugins;
}

const QString runnerResource = QStringLiteral(":/livetest/plymouth-live-test.sh");
const QString logPrefix = QStringLiteral("[live test] ");
const int maximumDurationSeconds = 600;

// Gives the runner's word for the mode when it is started without pkexec. start() takes its other
// branch for Pkexec, so in practice "auto" stands for Automatic.
QString privilegeArgument(PlymouthLiveTest::Privilege privilege)
{
    switch (privilege) {
    case PlymouthLiveTest::Privilege::UserNamespace:
        return QStringLiteral("user-namespace");
    case PlymouthLiveTest::Privilege::Pkexec:
    case PlymouthLiveTest::Privilege::Automatic:
        break;
    }
    return QStringLiteral("auto");
}

// The runner's text, from the program's memory: bash gets it on its command line, never from a file.
QByteArray runnerText()
{
    registerRunnerResource();
    QFile resource(runnerResource);
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

// Finds out by trying: runs "true" as mapped root in new user, mount and network namespaces, and a
// refusal of any of them makes the command fail. It costs a process start, so start() asks only in
// Automatic mode and when not already root.
bool userNamespacesWork()
{
    return runProcess(QStringLiteral("unshare"),
                      {QStringLiteral("--user"), QStringLiteral("--map-root-user"), QStringLiteral("--mount"),
                       QStringLiteral("--net"), QStringLiteral("true")},
                      ProcessLimits{5000, 5000})
        .succeeded();
}

} // namespace

QString PlymouthTools::x11Renderer() const
{
    // Stays empty without a plugin folder; joining the parts anyway would give a path relative to
    // the current folder.
    return pluginFolder.isEmpty() ? QString() : QDir(pluginFolder).filePath(QStringLiteral("renderers/x11.so"));
}

bool PlymouthTools::canShowInWindow() const
{
    return !daemon.isEmpty() && !client.isEmpty() && !pluginFolder.isEmpty() && QFileInfo(x11Renderer()).isFile();
}

PlymouthTools PlymouthLiveTest::findTools()
{
    PlymouthTools tools;
    tools.client = findTool(QStringLiteral("plymouth"));
    tools.daemon = findTool(QStringLiteral("plymouthd"));
    // Plymouth knows where its plugins were installed (a multiarch folder on Debian); the client prints it at once.
    if (!tools.client.isEmpty()) {
        const Result<ProcessOutput> pluginPath =
            runProcess(tools.client, {QStringLiteral("--get-splash-plugin-path")}, {5000, 5000});
        if (pluginPath.succeeded())
            tools.pluginFolder = pluginPath.value().standardOutput.trimmed();
    }
    qCDebug(lcLiveTest) << "plymouthd" << tools.daemon << "plymouth" << tools.client << "plugins" << tools.pluginFolder;
    return tools;
}

QString PlymouthLiveTest::missingRendererHint()
{
    return QCoreApplication::translate("PlymouthLiveTest",
                                       "Install the plymouth-x11 package to test the theme in Plymouth.");
}

PlymouthLiveTest::PlymouthLiveTest(const LogSink &log, QObject *parent) : QObject(parent), m_log(log) {}

PlymouthLiveTest::~PlymouthLiveTest()
{
    if (!m_process)
        return;
    // Only asks the runner to end; the process is still running when this returns.
    stop();
    // Through pkexec the runner may be root's and beyond our signals; told to stop, it quits plymouthd and ends
    // within seconds. Its process object and folder live on until then instead of holding up whoever deletes us.
    QProcess *process = m_process;
    // Held by the lambda below, so the folder is removed when the connection goes, together with
    // the process object.
    std::shared_ptr<QTemporaryDir> folder(m_folder.release());
    // The start() connections call into this object, which is about to be gone.
    process->disconnect(this);
    // As our child the process would be deleted with us, and deleting a running QProcess kills it.
    process->setParent(QCoreApplication::instance());
    connect(process, &QProcess::finished, process, [process, folder] { process->deleteLater(); });
}

void PlymouthLiveTest::setDuration(int seconds)
{
    m_durationSeconds = qBound(1, seconds, maximumDurationSeconds);
}

void PlymouthLiveTest::setPromptDelay(int seconds)
{
    // Zero is a valid delay. A negative value, which cannot be set here, is what makes start()
    // choose half the duration.
    m_promptDelaySeconds = qBound(0, seconds, maximumDurationSeconds);
}

void PlymouthLiveTest::setPrivilege(Privilege privilege)
{
    m_privilege = privilege;
}

void PlymouthLiveTest::setDisplay(const QString &display, const QString &xAuthorityFile)
{
    m_display = display;
    m_xAuthorityFile = xAuthorityFile;
    // Records that the caller chose, so start() ignores DISPLAY and XAUTHORITY even if the given
    // display is empty.
    m_displaySet = true;
}

void PlymouthLiveTest::setTools(const PlymouthTools &tools)
{
    m_tools = tools;
}

Result<> PlymouthLiveTest::start(const QString &themeFolder)
{
    if (m_process)
        return Result<>::failure(m_log, tr("A live test is already running."));
    if (!(m_tools ? *m_tools : findTools()).canShowInWindow())
        return Result<>::failure(m_log, missingRendererHint());

    const QFileInfo folder(themeFolder);
    const QString slug = folder.fileName();
    static const QRegularExpression slugPattern(QStringLiteral("^[a-z0-9-]+$"));
    if (!folder.isDir() || !slugPattern.match(slug).hasMatch() ||
        !QFileInfo(QDir(folder.absoluteFilePath()).filePath(slug + QStringLiteral(".plymouth"))).isFile())
        return Result<>::failure(m_log, tr("Not a generated theme folder: %1").arg(themeFolder));
    // These plugins draw on a text console only; Plymouth's x11 renderer would open an empty window.
    const QString descriptor = QDir(folder.absoluteFilePath()).filePath(slug + QStringLiteral(".plymouth"));
    const QString plugin =
        readKeyFileSection(descriptor, QStringLiteral("Plymouth Theme")).value(QStringLiteral("ModuleName")).trimmed();
    if (textConsolePlugins().contains(plugin))
        return Result<>::failure(
            m_log, QCoreApplication::translate("PlymouthLiveTest",
                                               "%1 draws only on a text console (Plymouth's %2 plugin), so Plymouth's "
                                               "window cannot show it; it shows at boot on the console.")
                       .arg(slug, plugin));

    QString display = m_display;
    QString xAuthorityFile = m_xAuthorityFile;
    if (!m_displaySet) {
        display = qEnvironmentVariable("DISPLAY");
        xAuthorityFile = qEnvironmentVariable("XAUTHORITY");
        // X clients fall back to this file when XAUTHORITY is not set; plymouthd, run as root, would not.
        const QString homeCookie = QDir::home().filePath(QStringLiteral(".Xauthority"));
        if (xAuthorityFile.isEmpty() && QFileInfo(homeCookie).isFile())
            xAuthorityFile = homeCookie;
    }
    if (display.isEmpty())
        return Result<>::failure(m_log, tr("Plymouth's window needs an X display, and DISPLAY is not set."));

    auto workFolder =
        std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("lumivane-live-test-XXXXXX")));
    const QString scratch = workFolder->filePath(QStringLiteral("session"));
    const QByteArray runner = runnerText();
    if (!workFolder->isValid() || runner.isEmpty() || !QDir().mkdir(scratch))
        return Result<>::failure(m_log, tr("Cannot prepare the live test in %1").arg(QDir::tempPath()));

    // plymouthd must be root: root of a user namespace where the kernel allows that, otherwise root itself, asked
    // for through pkexec the one way anything of Lumivane runs as root.
    const bool privileged = m_privilege == Privilege::Pkexec ||
                            (m_privilege == Privilege::Automatic && ::geteuid() != 0 && !userNamespacesWork());
    const int promptDelay = m_promptDelaySeconds < 0 ? m_durationSeconds / 2 : m_promptDelaySeconds;
    const QStringList values{scratch,
                             folder.absoluteFilePath(),
                             slug,
                             display,
                             xAuthorityFile,
                             QString::number(m_durationSeconds),
                             QString::number(qMin(promptDelay, m_durationSeconds))};
    // The runner sends its messages tagged with this run's own token, which nothing plymouthd or a path prints
    // can know in advance, and the log words them in the user's language.
    const QString token = QUuid::createUuid().toString(QUuid::Id128);
    const QStringList report{QStringLiteral("--report"), token};
    PrivilegedCommand command;
    if (privileged) {
        command =
            Privileged::command(QStringLiteral("lumivane-plymouth-live-test"), runner,
                                report + QStringList{QStringLiteral("privileged"), QStringLiteral("pkexec")} + values);
    } else {
        command.program = QStringLiteral("/bin/bash");
        command.arguments =
            QStringList{QStringLiteral("-c"), QString::fromUtf8(runner), QStringLiteral("plymouth-live-test")} +
            report + QStringList{QStringLiteral("start"), privilegeArgument(m_privilege)} + values;
    }

    m_folder = std::move(workFolder);
    m_runDisplay = display;
    m_pendingOutput.clear();
    m_pendingErrors.clear();
    m_reportPrefix = QStringLiteral("[live test:%1] ").arg(token);
    m_lastError.clear();
    m_splashShown = false;
    m_runnerSpoke = false;
    m_ending = Ending::None;
    m_privileged = privileged;
    m_process = new QProcess(this);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &PlymouthLiveTest::readOutput);
    connect(m_process, &QProcess::readyReadStandardError, this, &PlymouthLiveTest::readErrors);
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        onFinished(exitCode, status != QProcess::NormalExit);
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError processError) {
        // Only a start failure comes without a finished signal.
        if (processError != QProcess::FailedToStart)
            return;
        m_lastError = tr("Failed to start %1.").arg(m_process->program());
        onFinished(-1, true);
    });

    emitLog(m_log, tr("Testing the theme in Plymouth: %1").arg(folder.absoluteFilePath()));
    if (privileged)
        emitLog(m_log, logPrefix + tr("Asking for administrator rights to run plymouthd (pkexec)."));
    qCDebug(lcLiveTest) << command.program << command.arguments.mid(3);
    m_process->start(command.program, command.arguments);
    return Result<>::success();
}

void PlymouthLiveTest::stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    // A line on standard input reaches the runner even when it belongs to root and cannot be
    // signalled. The channel closes once the line is written, and the end of the run arrives later
    // through onFinished().
    m_process->write("stop\n");
    m_process->closeWriteChannel();
}

bool PlymouthLiveTest::isRunning() const
{
    // Remains true after stop() until the runner has really ended and release() has run.
    return m_process != nullptr;
}

void PlymouthLiveTest::readOutput()
{
    m_pendingOutput += m_process->readAllStandardOutput();
    for (qsizetype lineFeed = m_pendingOutput.indexOf('\n'); lineFeed >= 0; lineFeed = m_pendingOutput.indexOf('\n')) {
        m_runnerSpoke = m_runnerSpoke || lineFeed > 0;
        handleLine(QString::fromUtf8(m_pendingOutput.left(lineFeed)));
        m_pendingOutput.remove(0, lineFeed + 1);
    }
}

void PlymouthLiveTest::readErrors()
{
    m_pendingErrors += m_process->readAllStandardError();
    for (qsizetype lineFeed = m_pendingErrors.indexOf('\n'); lineFeed >= 0; lineFeed = m_pendingErrors.indexOf('\n')) {
        QString line = QString::fromUtf8(m_pendingErrors.left(lineFeed));
        m_pendingErrors.remove(0, lineFeed + 1);
        // Worded before anything is trimmed: a message's last value may be empty.
        if (const std::optional<ScriptMessage> message = ScriptMessage::parse(line, m_reportPrefix))
            line = LiveTestWording::wording().word(*message);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        emitLog(m_log, logPrefix + line);
        m_lastError = line;
    }
}

void PlymouthLiveTest::handleLine(const QString &line)
{
    static const QString marker = QStringLiteral("@@ ");
    if (const std::optional<ScriptMessage> message = ScriptMessage::parse(line, m_reportPrefix)) {
        emitLog(m_log, logPrefix + LiveTestWording::wording().word(*message));
        return;
    }
    if (!line.startsWith(marker)) {
        // A blank line of the runner's says nothing; shown, it would be a bare "[live test]".
        if (!line.trimmed().isEmpty())
            emitLog(m_log, logPrefix + line);
        return;
    }
    const QStringList words = line.mid(marker.size()).split(QLatin1Char(' '));
    if (words.first() == QStringLiteral("splash")) {
        m_splashShown = true;
        // Without X events plymouthd's window would show the theme's first frame all along.
        const Result<> repainting = m_repainter.start(m_runDisplay);
        if (!repainting.succeeded())
            emitLog(m_log, logPrefix + tr("%1 The animation in Plymouth's window moves on only while the pointer "
                                          "moves over it.")
                                           .arg(repainting.error()));
        emit splashShown();
    } else if (words.first() == QStringLiteral("prompt")) {
        emit passwordPromptShown();
    } else if (words.first() == QStringLiteral("end") && words.size() == 2) {
        if (words.at(1) == QStringLiteral("escape"))
            m_ending = Ending::Escape;
        else if (words.at(1) == QStringLiteral("time"))
            m_ending = Ending::TimeOver;
        else
            m_ending = Ending::Stopped;
    }
}

void PlymouthLiveTest::onFinished(int exitCode, bool crashed)
{
    if (!m_process)
        return;
    readOutput();
    readErrors();
    m_pendingOutput += '\n';
    m_pendingErrors += '\n';
    readOutput();
    readErrors();

    const bool ok = !crashed && exitCode == 0 && m_splashShown;
    // pkexec's own words ("This incident has been reported.") stay in the log; the result says what they mean.
    if (m_privileged && !crashed && !m_runnerSpoke) {
        if (exitCode == Privileged::pkexecDismissed)
            m_lastError = tr("The request for administrator rights was dismissed.");
        else if (exitCode == Privileged::pkexecNotAuthorised)
            m_lastError = tr("Not authorized: pkexec did not run the live test (this account may not do "
                             "that, or no authentication agent is running to ask for the password).");
    }
    Result<> result = Result<>::success();
    if (ok) {
        emitLog(m_log, tr("Live test finished."));
    } else {
        QString message = m_lastError;
        if (message.isEmpty())
            message =
                crashed ? tr("The live test was cut off.") : tr("The live test ended with code %1.").arg(exitCode);
        // The log line says that the live test failed; the result carries the reason alone.
        emitLog(m_log, LogLevel::Error, tr("Live test failed: %1").arg(message));
        result = Result<>::failure(message);
    }
    qCDebug(lcLiveTest) << "runner ended with code" << exitCode << (crashed ? "after a crash" : "");
    release();
    emit finished(result);
}

void PlymouthLiveTest::release()
{
    m_repainter.stop();
    m_process->disconnect(this);
    // Deferred because this runs inside a signal of the process itself, which must not be
    // destroyed while it is still emitting.
    m_process->deleteLater();
    m_process = nullptr;
    m_folder.reset();
}

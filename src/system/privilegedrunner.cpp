// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/privilegedrunner.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryFile>

namespace {

Q_LOGGING_CATEGORY(lcPrivileged, "lumivane.privileged", QtWarningMsg)

// pkexec's own exit codes when it did not run the command: the dialog was dismissed, or authorisation failed.
constexpr int pkexecDismissed = 126;
constexpr int pkexecNotAuthorised = 127;

} // namespace

PrivilegedRunner::PrivilegedRunner(LogSink log, QString scriptTag)
    : log(std::move(log)), scriptTag(std::move(scriptTag))
{
}

Result<> PrivilegedRunner::run(const QString &script, const QStringList &arguments) const
{
    const QString cannotCreate = QStringLiteral("Cannot create temporary script file.");

    QTemporaryFile scriptFile(QDir(QDir::tempPath()).filePath(QStringLiteral("lumivane-install-XXXXXX.sh")));
    scriptFile.setAutoRemove(false);
    if (!scriptFile.open())
        return Result<>::failure(log, cannotCreate);
    const QString scriptPath = QFileInfo(scriptFile.fileName()).absoluteFilePath();

    // bash runs this file as root: nobody else may read it or change it before pkexec has asked for the password.
    const bool privateFile = scriptFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray content = script.toUtf8();
    const bool written = scriptFile.write(content) == content.size() && scriptFile.flush();
    scriptFile.close();
    // A cut-off script would still run as root, up to wherever the write stopped.
    if (!privateFile || !written) {
        QFile::remove(scriptPath);
        return Result<>::failure(log, cannotCreate);
    }

    QProcess pkexec;
    pkexec.setProcessChannelMode(QProcess::MergedChannels);
    pkexec.start(QStringLiteral("pkexec"), QStringList{QStringLiteral("bash"), scriptPath} + arguments);
    if (!pkexec.waitForStarted(10000)) {
        QFile::remove(scriptPath);
        return Result<>::failure(log, QStringLiteral("Failed to start pkexec."));
    }
    pkexec.closeWriteChannel();

    bool scriptSpoke = false;
    const auto logLine = [&](const QByteArray &bytes) {
        const QString line = QString::fromLocal8Bit(bytes);
        scriptSpoke = scriptSpoke || line.startsWith(scriptTag);
        emitLog(log, line);
    };
    // No overall time limit: the password prompt waits for the user, and rebuilding an initramfs takes a while.
    QByteArray pending;
    for (;;) {
        pkexec.waitForReadyRead(100);
        // Read even when the wait reported nothing: output that came just before the child's end may already sit
        // in the buffer, and must still be split into lines.
        const QByteArray output = pkexec.readAll();
        if (output.isEmpty()) {
            if (pkexec.state() == QProcess::NotRunning)
                break;
            continue;
        }
        pending += output;
        for (qsizetype lineFeed = pending.indexOf('\n'); lineFeed >= 0; lineFeed = pending.indexOf('\n')) {
            logLine(pending.left(lineFeed));
            pending.remove(0, lineFeed + 1);
        }
    }
    pending += pkexec.readAll();
    if (!pending.isEmpty())
        logLine(pending);

    const int exitCode = pkexec.exitCode();
    const bool crashed = pkexec.exitStatus() != QProcess::NormalExit;
    QFile::remove(scriptPath);
    qCDebug(lcPrivileged) << "pkexec ended with code" << exitCode << (crashed ? "after a crash" : "");

    if (!crashed && !scriptSpoke && (exitCode == pkexecDismissed || exitCode == pkexecNotAuthorised))
        return Result<>::cancellation();
    // A pkexec killed by a signal never ran the script to its end, whatever its exit code reads.
    if (crashed || exitCode != 0)
        return Result<>::failure(log, QStringLiteral("Installer script exited with code %1.").arg(exitCode));
    return Result<>::success();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/installer.h"

#include "system/previoustheme.h"
#include "theme/slug.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryFile>

namespace {

Q_LOGGING_CATEGORY(lcInstaller, "lumivane.installer", QtWarningMsg)

// Everything after the two lines that carry the theme's values, up to the initramfs rebuild. The script is always
// run as "bash <file>", so it has no interpreter line; every line it prints starts with "[install]" so that it
// stands apart in the log.
const char installScriptCopyAndSelect[] = R"SH(DST="/usr/share/plymouth/themes/$THEME"
PLY="$DST/$THEME.plymouth"
LOGTAG='[install]'
echo "$LOGTAG Installing theme: $THEME"
echo "$LOGTAG Source: $SRC"
echo "$LOGTAG Destination: $DST"
echo "$LOGTAG Creating destination directory…"
mkdir -p "$DST"
echo "$LOGTAG Copying files…"
cp -a "$SRC"/. "$DST"/
echo "$LOGTAG Files copied. Verifying key file: $PLY"
if [ ! -f "$PLY" ]; then echo "$LOGTAG ERROR: $PLY not found"; exit 1; fi
echo "$LOGTAG Selecting default Plymouth theme…"
if command -v update-alternatives >/dev/null 2>&1; then
  update-alternatives --install /usr/share/plymouth/themes/default.plymouth default.plymouth "$PLY" 100 || true
  update-alternatives --set default.plymouth "$PLY" || true
fi
if command -v plymouth-set-default-theme >/dev/null 2>&1; then
  plymouth-set-default-theme "$THEME" || true
fi
)SH";

// Shared with the restore script, which must rebuild the initramfs exactly as an installation does.
const char initramfsRebuild[] = R"SH(echo "$LOGTAG Rebuilding initramfs…"
if command -v update-initramfs >/dev/null 2>&1; then
  echo "$LOGTAG Using update-initramfs -u"
  update-initramfs -u
elif command -v mkinitcpio >/dev/null 2>&1; then
  echo "$LOGTAG Using mkinitcpio -P"
  mkinitcpio -P
elif command -v dracut >/dev/null 2>&1; then
  echo "$LOGTAG Using dracut -f"
  dracut -f
elif command -v mkinitramfs >/dev/null 2>&1; then
  echo "$LOGTAG Using mkinitramfs (kernel=$(uname -r))"
  mkinitramfs -o /boot/initrd.img-"$(uname -r)" "$(uname -r)"
elif command -v mkinitrd >/dev/null 2>&1; then
  echo "$LOGTAG Using mkinitrd"
  mkinitrd
else
  echo "$LOGTAG WARNING: No initramfs tool found; please rebuild initramfs manually."
fi
)SH";

const char installScriptGrubAndEnd[] = R"SH(echo "$LOGTAG Ensuring GRUB has 'splash' flag…"
if [ -f /etc/default/grub ]; then
  if ! grep -q 'splash' /etc/default/grub; then
    sed -i 's/GRUB_CMDLINE_LINUX_DEFAULT="\([^"]*\)"/GRUB_CMDLINE_LINUX_DEFAULT="\1 splash"/' /etc/default/grub || true
    echo "$LOGTAG Added 'splash' to GRUB_CMDLINE_LINUX_DEFAULT"
  else
    echo "$LOGTAG 'splash' already present"
  fi
  if command -v update-grub >/dev/null 2>&1; then
    echo "$LOGTAG Running update-grub"
    update-grub || true
  elif command -v grub-mkconfig >/dev/null 2>&1; then
    echo "$LOGTAG Running grub-mkconfig -o /boot/grub/grub.cfg"
    grub-mkconfig -o /boot/grub/grub.cfg || true
  else
    echo "$LOGTAG WARNING: No GRUB regeneration tool found; please update your bootloader manually."
  fi
else
  echo "$LOGTAG WARNING: /etc/default/grub not found; skipping GRUB changes"
fi
echo "$LOGTAG Install finished successfully."
)SH";

void logOutput(const LogSink &log, const QByteArray &output)
{
    emitLog(log, QString::fromLocal8Bit(output));
}

} // namespace

QString singleQuotedShellWord(QString text)
{
    // Nothing expands inside single quotes; a single quote itself is written as close-quote, escaped quote,
    // open-quote.
    text.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString initramfsRebuildScriptLines()
{
    return QString::fromUtf8(initramfsRebuild);
}

QString composeInstallScript(const QString &slug, const QString &themeFolder)
{
    return QStringLiteral("set -e\nset -o pipefail\n") + QStringLiteral("THEME=\"") + slug + QStringLiteral("\"\n") +
           QStringLiteral("SRC=") + singleQuotedShellWord(themeFolder) + QLatin1Char('\n') +
           QString::fromUtf8(installScriptCopyAndSelect) + initramfsRebuildScriptLines() +
           QString::fromUtf8(installScriptGrubAndEnd);
}

bool runPkexecScript(const LogSink &log, const QString &script, QString *error, const QStringList &arguments)
{
    const QString cannotCreate = QStringLiteral("Cannot create temporary script file.");

    QTemporaryFile scriptFile(QDir(QDir::tempPath()).filePath(QStringLiteral("lumivane-install-XXXXXX.sh")));
    scriptFile.setAutoRemove(false);
    if (!scriptFile.open()) {
        logError(error, log, cannotCreate);
        return false;
    }
    const QString scriptPath = QFileInfo(scriptFile.fileName()).absoluteFilePath();

    // bash runs this file as root: nobody else may read it or change it before pkexec has asked for the password.
    const bool privateFile = scriptFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray content = script.toUtf8();
    const bool written = scriptFile.write(content) == content.size() && scriptFile.flush();
    scriptFile.close();
    // A cut-off script would still run as root, up to wherever the write stopped.
    if (!privateFile || !written) {
        QFile::remove(scriptPath);
        logError(error, log, cannotCreate);
        return false;
    }

    QProcess pkexec;
    pkexec.setProcessChannelMode(QProcess::MergedChannels);
    pkexec.start(QStringLiteral("pkexec"), QStringList{QStringLiteral("bash"), scriptPath} + arguments);
    if (!pkexec.waitForStarted(10000)) {
        QFile::remove(scriptPath);
        logError(error, log, QStringLiteral("Failed to start pkexec."));
        return false;
    }
    pkexec.closeWriteChannel();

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
            logOutput(log, pending.left(lineFeed));
            pending.remove(0, lineFeed + 1);
        }
    }
    pending += pkexec.readAll();
    if (!pending.isEmpty())
        logOutput(log, pending);

    const int exitCode = pkexec.exitCode();
    const bool crashed = pkexec.exitStatus() != QProcess::NormalExit;
    QFile::remove(scriptPath);
    qCDebug(lcInstaller) << "pkexec ended with code" << exitCode << (crashed ? "after a crash" : "");

    // A pkexec killed by a signal never ran the script to its end, whatever its exit code reads.
    if (crashed || exitCode != 0) {
        logError(error, log, QStringLiteral("Installer script exited with code %1.").arg(exitCode));
        return false;
    }
    return true;
}

bool installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder, QString *error)
{
    return installTheme(log, themeName, themeFolder, SystemLocations(), error);
}

bool installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder,
                  const SystemLocations &locations, QString *error)
{
    if (themeName.trimmed().isEmpty()) {
        logError(error, log, QStringLiteral("Theme Name required."));
        return false;
    }
    const QFileInfo folder(themeFolder);
    if (!folder.exists()) {
        logError(error, log, QStringLiteral("Theme dir does not exist: ") + themeFolder);
        return false;
    }
    // pkexec starts bash in root's home folder, where a relative path would name some other folder or none.
    const QString source = folder.isRelative() ? folder.absoluteFilePath() : themeFolder;

    // Before pkexec asks for the password: a /boot too small for the theme would break the initramfs rebuild.
    emitLog(log, QStringLiteral("Checking this machine before installing…"));
    if (!runPreInstallChecks(log, source, locations, error))
        return false;
    const QString slug = slugifyThemeName(themeName);
    recordPreviousTheme(log, slug, locations);
    return runPkexecScript(log, composeInstallScript(slug, source), error);
}

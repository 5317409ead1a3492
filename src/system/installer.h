// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "system/preinstallchecks.h"

#include <QString>

// The bash script that copies a theme folder into /usr/share/plymouth/themes/<slug>, selects it, rebuilds the
// initramfs and makes sure GRUB boots with "splash". The slug goes in as it is (make it with slugifyThemeName); the
// folder becomes one single-quoted shell word, so no character of it is ever expanded.
QString composeInstallScript(const QString &slug, const QString &themeFolder);

// The install script's lines that rebuild the initramfs with the first tool the system has, or warn that it has
// none; they print through $LOGTAG and end the script when the rebuild fails. Other root scripts that change the
// boot splash rebuild with exactly these.
QString initramfsRebuildScriptLines();

// The text as one shell word that bash takes literally, whatever characters it holds.
QString singleQuotedShellWord(QString text);

// Runs the script once as "pkexec bash <file> <arguments…>", streaming its merged output into the log line by line.
// The file lies in the system's temporary folder, readable by its owner only, and is gone when this returns. Each
// argument reaches the script as one positional parameter, never through a shell. True only when the script ran to
// its end with exit code 0.
bool runPkexecScript(const LogSink &log, const QString &script, QString *error = nullptr,
                     const QStringList &arguments = QStringList());

// Checks the name and the folder, then this machine (runPreInstallChecks: a /boot too small for the theme stops
// here, before pkexec is started), records the boot splash in use now so that it can be restored, and installs the
// theme with the script above. A relative folder is taken from the current folder, not from the one pkexec starts
// bash in.
bool installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder, QString *error = nullptr);
// The same, with the checks and the record looking at the given places instead of this machine's.
bool installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder,
                  const SystemLocations &locations, QString *error = nullptr);

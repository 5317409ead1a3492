// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/logsink.h"

#include <QString>

// The bash script that copies a theme folder into /usr/share/plymouth/themes/<slug>, selects it, rebuilds the
// initramfs and makes sure GRUB boots with "splash". The slug goes in as it is (make it with slugifyThemeName); the
// folder becomes one single-quoted shell word, so no character of it is ever expanded.
QString composeInstallScript(const QString &slug, const QString &themeFolder);

// Runs the script once as "pkexec bash <file>", streaming its merged output into the log line by line. The file
// lies in the system's temporary folder, readable by its owner only, and is gone when this returns. True only when
// the script ran to its end with exit code 0.
bool runPkexecScript(const LogSink &log, const QString &script, QString *error = nullptr);

// Checks the name and the folder, then installs the theme with the script above. A relative folder is taken from
// the current folder, not from the one pkexec starts bash in.
bool installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder, QString *error = nullptr);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/logsink.h"

#include <QString>

// The bash script that copies a theme folder into /usr/share/plymouth/themes/<slug>, selects it, rebuilds the
// initramfs and makes sure GRUB boots with "splash".
QString composeInstallScript(const QString &slug, const QString &themeFolder);

// Runs the script once as "pkexec bash <file>", streaming its merged output into the log line by line.
bool runPkexecScript(const LogSink &log, const QString &script, QString *error = nullptr);

bool installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder, QString *error = nullptr);

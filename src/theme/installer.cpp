// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/installer.h"

// Runs nothing: the script text comes back as a null string, and the other two functions pass a
// message to logError and return false, so a caller takes its failure path.
QString composeInstallScript(const QString &slug, const QString &themeFolder)
{
    Q_UNUSED(slug);
    Q_UNUSED(themeFolder);
    return QString();
}

bool runPkexecScript(const LogSink &log, const QString &script, QString *error)
{
    Q_UNUSED(script);
    logError(error, log, QStringLiteral("Not implemented yet."));
    return false;
}

bool installTheme(const LogSink &log, const QString &themeName, const QString &themeFolder, QString *error)
{
    Q_UNUSED(themeName);
    Q_UNUSED(themeFolder);
    logError(error, log, QStringLiteral("Not implemented yet."));
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themewriter.h"

QString generateTheme(const LogSink &log, const ThemeOptions &options, const QString &themeName,
                      const QString &backgroundPath, const QString &outputFolder, const QString &animationPath,
                      QString *error)
{
    Q_UNUSED(options);
    Q_UNUSED(themeName);
    Q_UNUSED(backgroundPath);
    Q_UNUSED(outputFolder);
    Q_UNUSED(animationPath);
    logError(error, log, QStringLiteral("Not implemented yet."));
    return QString();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/previewrenderer.h"

// Reports failure on every call, and writes the reason to error only when that pointer is not
// null.
bool renderPreview(const ThemeOptions &options, const QString &themeFolder, const QString &backgroundPath,
                   QString *error)
{
    Q_UNUSED(options);
    Q_UNUSED(themeFolder);
    Q_UNUSED(backgroundPath);
    if (error)
        *error = QStringLiteral("Not implemented yet.");
    return false;
}

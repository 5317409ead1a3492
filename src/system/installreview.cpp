// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/installreview.h"

#include "system/installer.h"

// Passes the checks a sink that keeps the texts of warnings and drops every other line, and takes
// the refusal from the failed result instead of from the log.
InstallReview reviewInstallation(const QString &themeName, const QString &themeFolder, const SystemLocations &locations)
{
    InstallReview review;
    const Result<> checked = checkBeforeInstalling(
        [&review](const LogLine &line) {
            if (line.level == LogLevel::Warning)
                review.warnings << line.text;
        },
        themeName, themeFolder, locations);
    if (checked.failed())
        review.refusal = checked.error();
    return review;
}

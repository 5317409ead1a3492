// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/systemlocations.h"

#include <QString>
#include <QStringList>

// What the checks before an installation say of a theme folder on this machine, for the user to decide on before
// the password is asked for: a refusal (the installation would stop there) or the warnings it would go on with.
struct InstallReview
{
    QString refusal;
    QStringList warnings;
};

// Runs the checks installTheme runs before pkexec (checkBeforeInstalling), without logging them: the installation
// logs them itself.
InstallReview reviewInstallation(const QString &themeName, const QString &themeFolder,
                                 const SystemLocations &locations = SystemLocations());

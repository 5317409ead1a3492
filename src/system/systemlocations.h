// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/systempaths.h"

#include <QString>
#include <QStringList>

// The places and the one tool that the installer looks at from the user's side, before and after it asks for
// administrator rights: the checks before an installation and the record of the boot splash in use. The defaults
// are this machine's, from SystemPaths; tests point them elsewhere.
struct SystemLocations
{
    QString bootFolder = SystemPaths::bootFolder();
    QString crypttab = SystemPaths::crypttab();
    QString plymouthdConf = SystemPaths::plymouthdConf();
    QString themesFolder = SystemPaths::plymouthThemesFolder();
    // Folders where Plymouth's splash plugins may live; empty means the system's own (systemPlymouthPluginFolders).
    QStringList plymouthPluginFolders;
    // Prints the default theme when run without an argument. A bare name is also looked for in the sbin folders,
    // which an ordinary user's PATH lacks on Debian. Empty: read plymouthd.conf only.
    QString defaultThemeTool = QStringLiteral("plymouth-set-default-theme");
};

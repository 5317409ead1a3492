// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/result.h"
#include "system/systemlocations.h"

#include <QString>
#include <QStringList>

// The folder that "plymouth --get-splash-plugin-path" names, then the usual library folders of every architecture.
QStringList systemPlymouthPluginFolders();

// True when the crypttab holds at least one line that is neither empty nor a comment: the machine then asks for a
// passphrase at boot, and a theme without a password prompt would leave the user typing blind.
bool machineUnlocksDisksAtBoot(const QString &crypttab = SystemLocations().crypttab);

// True when a script of the theme folder sets Plymouth's password callback, on a line of its own as the generator
// writes it.
bool themeShowsPasswordPrompt(const QString &themeFolder);

// Runs the checks that must pass before the install script asks for administrator rights, logging each. Only a
// /boot too small for the theme stops the installation (a failure, logged); everything else is at most a warning.
Result<> runPreInstallChecks(const LogSink &log, const QString &themeFolder,
                             const SystemLocations &locations = SystemLocations());

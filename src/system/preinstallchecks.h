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

// What the root script takes into an initramfs at most; it refuses a theme beyond either.
constexpr int maximumThemeEntries = 10000;
constexpr qint64 maximumThemeMebibytes = 256;

// Why the root script would refuse to install the theme folder under the slug into `themesFolder`, in the words
// it would use, so that the window and the command line say so before they ask for the password: a folder of that
// name that Lumivane did not install, an entry of the theme folder that is neither a regular file nor a folder, or
// more files or bytes than an initramfs should carry. Empty when there is no such reason.
QString installRefusal(const QString &themeFolder, const QString &slug, const QString &themesFolder);

// Runs the checks that must pass before the install script asks for administrator rights, logging each. Only a
// /boot too small for the theme stops the installation (a failure, logged); everything else is at most a warning.
Result<> runPreInstallChecks(const LogSink &log, const QString &themeFolder,
                             const SystemLocations &locations = SystemLocations());

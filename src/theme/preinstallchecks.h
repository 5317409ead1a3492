// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/logsink.h"

#include <QString>
#include <QStringList>

// The places the checks look at; tests point them into a sandbox.
struct SystemLocations
{
    QString bootFolder = QStringLiteral("/boot");
    QString crypttab = QStringLiteral("/etc/crypttab");
    QString plymouthdConf = QStringLiteral("/etc/plymouth/plymouthd.conf");
    // Folders where Plymouth's splash plugins may live; the first one holding script.so counts.
    QStringList plymouthPluginFolders = {QStringLiteral("/usr/lib/x86_64-linux-gnu/plymouth"),
                                         QStringLiteral("/usr/lib/aarch64-linux-gnu/plymouth"),
                                         QStringLiteral("/usr/lib64/plymouth"), QStringLiteral("/usr/lib/plymouth")};
};

// True when the crypttab holds at least one line that is neither empty nor a comment: the machine then asks for a
// passphrase at boot, and a theme without a password prompt would leave the user typing blind.
bool machineUnlocksDisksAtBoot(const QString &crypttab = SystemLocations().crypttab);

// True when the theme's script draws password prompts.
bool themeShowsPasswordPrompt(const QString &themeFolder);

// Runs the checks that must pass before the install script asks for administrator rights, logging each. Only a
// /boot too small for the theme stops the installation; everything else is a warning.
bool runPreInstallChecks(const LogSink &log, const QString &themeFolder, const SystemLocations &locations,
                         QString *error = nullptr);

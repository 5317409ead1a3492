// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/systempaths.h"
#include "system/bootsplashscript.h"

#include <QList>
#include <QString>

// One boot splash in the themes folder.
struct InstalledTheme
{
    // The folder's name: the name Plymouth selects it by ("Theme=" in plymouthd.conf).
    QString id;
    // "Name=" of its descriptor.
    QString name;
    QString folder;
    // The picture the list shows for it (ThemeThumbnail::pictureFor); empty when it has none.
    QString previewPath;
    bool isDefault = false;
    // Installed by Lumivane (isInstalledByLumivane). Only such a theme may be removed from the window.
    bool installedByUs = false;
};

// The rule by which the root script replaces or removes a theme folder, and the window and the command line say
// so before they ask for the password: a real folder named after a slug, with our manifest (files.txt) and exactly
// the descriptor Lumivane writes for that installed folder (isLumivaneDescriptor).
bool isInstalledByLumivane(const QString &folder, const QString &id);

// The themes in `themesFolder` that Plymouth can select: every folder "<id>" holding "<id>/<id>.plymouth", sorted by
// name. `defaultTheme` (readCurrentDefaultTheme) is marked.
QList<InstalledTheme> listInstalledThemes(const QString &defaultTheme,
                                          const QString &themesFolder = SystemPaths::plymouthThemesFolder());

// Why a theme of the list may not be removed from the window; empty when it may.
QString removalRefusal(const InstalledTheme &theme);

// Makes an installed theme the default boot splash and rebuilds the initramfs, with one run of boot-splash.sh
// through pkexec. The id must be a safe theme name (isSafeThemeName); a failure otherwise, logged after "ERROR: ".
// A dismissed password dialog logs "Cancelled." and gives Outcome::Cancelled. The log names the theme by
// `themeName`, its descriptor's Name= as the user typed it, where it is given, and by its id otherwise.
Result<> makeDefaultTheme(const LogSink &log, const QString &themeId, const QString &themeName = QString());
// Removes a theme that Lumivane installed, the same way; refused before pkexec for a theme that removalRefusal does
// not allow.
Result<> removeInstalledTheme(const LogSink &log, const InstalledTheme &theme);

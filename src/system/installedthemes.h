// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QList>
#include <QString>

// Where Plymouth looks for the themes of the whole system.
inline constexpr char systemThemesFolder[] = "/usr/share/plymouth/themes";

// One boot splash in the themes folder.
struct InstalledTheme
{
    // The folder's name: the name Plymouth selects it by ("Theme=" in plymouthd.conf).
    QString id;
    // "Name=" of its descriptor.
    QString name;
    QString folder;
    // Its preview.png; empty when it has none.
    QString previewPath;
    bool isDefault = false;
    // Installed by Lumivane: a real folder with our descriptor, our manifest and nothing but a theme's files of
    // ours. Only such a theme may be removed from the window.
    bool installedByUs = false;
};

// The themes in `themesFolder` that Plymouth can select: every folder "<id>" holding "<id>/<id>.plymouth", sorted by
// name. `defaultTheme` (readCurrentDefaultTheme) is marked.
QList<InstalledTheme> listInstalledThemes(const QString &defaultTheme,
                                          const QString &themesFolder = QString::fromLatin1(systemThemesFolder));

// Why a theme of the list may not be removed from the window; empty when it may.
QString removalRefusal(const InstalledTheme &theme);

// The root scripts behind Make Default and Remove, with the initramfs rebuild filled in. Each takes the theme's id
// as its one positional parameter and checks it again itself.
QString makeDefaultThemeScript();
QString removeThemeScript();

// Makes an installed theme the default boot splash and rebuilds the initramfs, with one "pkexec bash" run. The id
// must be a safe theme name (isSafeThemeName); false with the message logged after "ERROR: " otherwise, or when the
// script or the password prompt failed.
bool makeDefaultTheme(const LogSink &log, const QString &themeId, QString *error = nullptr);
// Removes a theme that Lumivane installed, with one "pkexec bash" run; refused before pkexec for a theme that
// removalRefusal does not allow.
bool removeInstalledTheme(const LogSink &log, const InstalledTheme &theme, QString *error = nullptr);

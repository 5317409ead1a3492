// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "system/systemlocations.h"

#include <QString>

// The boot splash that was in use before Lumivane installed one, kept so that it can be restored. The root script
// keeps the machine's record (SystemPaths::previousThemeRecord), which every user and sudo see alike; the settings
// store that the window and the command line share ("lumivane"/"lumivane") keeps a copy, and the record of
// installations made by earlier versions.

// A theme name that may go into a root shell script: letters, digits, ".", "_", "+" and "-", starting with a letter
// or digit, so it can never be taken for an option. Such a name needs no quoting, and is quoted all the same.
bool isSafeThemeName(const QString &name);

// The default theme as "plymouth-set-default-theme" prints it without an argument; when that tool is missing or
// says nothing, the "Theme=" of the [Daemon] section of plymouthd.conf. Unchecked outside input: empty when neither
// names one.
QString readCurrentDefaultTheme(const SystemLocations &locations = SystemLocations());

// The recorded theme, the machine's record before the user's; empty when none is recorded or the record is not a
// safe name.
QString recordedPreviousTheme();
// Stores a safe name as the recorded theme; false for an unsafe one or a store that cannot be written.
bool storePreviousTheme(const QString &themeName);

// The boot splash to record before the theme "installingSlug" replaces it: the current default theme. Empty, with a
// line that says why, when it cannot be told, has an unsafe name, or is the slug itself (a reinstall keeps the
// record as it is).
QString previousThemeToRecord(const LogSink &log, const QString &installingSlug,
                              const SystemLocations &locations = SystemLocations());
// Stores that theme once the installation that replaced it has succeeded, logging what it did.
void recordPreviousTheme(const LogSink &log, const QString &themeName);

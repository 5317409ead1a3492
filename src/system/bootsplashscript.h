// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "system/privilegedrunner.h"

#include <QString>
#include <QStringList>

// boot-splash.sh, the root script behind Install Theme, Restore Previous Boot Splash and the Installed Themes
// actions: installed as the helper lumivane-boot-splash, and embedded in the program for a run from the build
// folder. Its values go in as arguments, which it checks again itself.
namespace BootSplashScript {

// The name of the installed helper that holds the script, under the libexec folder of the install prefix.
inline QString helperName()
{
    return QStringLiteral("lumivane-boot-splash");
}

// Every line the script prints starts with it, so that its lines stand apart in the log.
inline QString tag()
{
    return QStringLiteral("[install]");
}

QString text();

// Installs the theme folder (an absolute path, passed on exactly) under the slug in Plymouth's themes folder.
QStringList installArguments(const QString &slug, const QString &themeFolder);
// Makes the installed theme of that name (one that isSafeThemeName accepts) the default again.
QStringList restoreArguments(const QString &themeName);
// The same for Installed Themes' Make Default, with its own lines.
QStringList makeDefaultArguments(const QString &themeName);
// Removes the theme Lumivane installed under that slug.
QStringList removeArguments(const QString &slug);

} // namespace BootSplashScript

// Runs the script with these arguments through PrivilegedRunner, logging its lines as they come. After a run that got
// to its end, the result's stillToDo holds each step the script could not do; the splash shows at the next boot only
// when there is none.
// A cancelled token stops the run while pkexec still asks for the password.
Result<> runBootSplashScript(const LogSink &log, const QStringList &arguments,
                             const CancellationToken &cancellation = CancellationToken());

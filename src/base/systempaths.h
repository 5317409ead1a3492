// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The places of this machine that Lumivane reads or changes, spelled once for every layer: the theme writer, the
// installer and its checks, the restorer, the boot check and the command line. SystemLocations (system layer) starts
// from them and lets tests point elsewhere. Plymouth looks for a theme NAME as <themes folder>/NAME/NAME.plymouth
// (after /run/plymouth/themes, which only the initramfs fills).
namespace SystemPaths {

// Holds the kernels and the initramfs images the theme is copied into.
inline QString bootFolder()
{
    return QStringLiteral("/boot");
}

// Lists the disks unlocked at boot; a passphrase asked for there needs the theme's prompt.
inline QString crypttab()
{
    return QStringLiteral("/etc/crypttab");
}

// Names the default theme ("Theme=" of its [Daemon] section).
inline QString plymouthdConf()
{
    return QStringLiteral("/etc/plymouth/plymouthd.conf");
}

// The machine's record of the boot splash in use before Lumivane last installed one, for Restore: one theme name
// on one line, written by the root script alone, so that every administrator sees the same record.
inline QString previousThemeRecord()
{
    return QStringLiteral("/var/lib/lumivane/previous-theme");
}

inline QString plymouthThemesFolder()
{
    return QStringLiteral("/usr/share/plymouth/themes");
}

// Where the theme with this slug lives once installed; its descriptor names this folder as ImageDir.
inline QString installedThemeFolder(const QString &slug)
{
    return plymouthThemesFolder() + QLatin1Char('/') + slug;
}

} // namespace SystemPaths

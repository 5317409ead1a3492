// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Places fixed by Plymouth itself, spelled once for the theme writer, the installer, the restorer and the command
// line. Plymouth looks for a theme NAME as <themes folder>/NAME/NAME.plymouth (after /run/plymouth/themes, which
// only the initramfs fills).
namespace SystemPaths {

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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/result.h"

#include <QString>

// What `lumivane-cli package` is asked for: one theme folder as a package that administrators install on many
// machines through their package manager.
struct ThemePackageRequest
{
    QString themeFolder;
    // Where the package file goes.
    QString outputFolder;
    // "Name <address>"; empty takes DEBFULLNAME and DEBEMAIL (or NAME and EMAIL) as Debian's tools do, and this
    // user at this host without them.
    QString maintainer;
    // An RPM package instead of a Debian one.
    bool rpm = false;
};

// The package's name: "lumivane-theme-" and the theme's slug.
QString themePackageName(const QString &slug);

// Writes a Debian package of the theme folder with dpkg-deb, <package>_<version>_all.deb, where the version is
// Lumivane's, "+" and the time of the theme's newest file (UTC, to the second), so that packaging the same theme
// again gives the same package, byte for byte, and a theme generated again a newer version. It holds the theme
// under /usr/share/plymouth/themes/<slug> without the files that only the window shows (preview.png, files.txt),
// and maintainer scripts that make it the default boot splash, rebuild the initramfs through initramfs-tools'
// trigger and, on removal, make the default that was there before it the default again. The folder is checked as
// the root helper checks a folder it installs (a descriptor Lumivane wrote for the installed folder; only files
// and folders, within an initramfs' bounds). The value is the package file written.
Result<QString> writeThemeDebianPackage(const LogSink &log, const ThemePackageRequest &request);

// Whether rpmbuild is installed, which an RPM package needs.
bool canWriteThemeRpmPackage();

// The RPM equivalent, with rpmbuild: <package>-<Lumivane's version>-<the theme's time>.noarch.rpm, with the same
// theme and documents, and scriptlets that make the theme the default, rebuild the initramfs through Plymouth's own
// plymouth-update-initrd (dracut on those systems) and on removal bring back the earlier default.
Result<QString> writeThemeRpmPackage(const LogSink &log, const ThemePackageRequest &request);

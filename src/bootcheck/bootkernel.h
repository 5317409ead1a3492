// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/systempaths.h"

#include <QString>

// A kernel installed on this machine, as the boot loader finds it.
struct BootKernel
{
    QString version; // as "uname -r" prints it once that kernel runs
    QString image;   // /boot/vmlinuz-VERSION

    bool isValid() const { return !version.isEmpty(); }
    // The command line a boot of it in a virtual machine gets: no root disk (the initramfs waits for one, so the
    // splash stays up), the options Debian's GRUB entries carry, and "splash" when asked for.
    QString commandLine(bool splash) const;
};

// The newest kernel in bootFolder (vmlinuz-VERSION) whose modules are installed under modulesFolder: the one the boot
// loader starts by default and whose initramfs the rebuild tools write first. Invalid when there is none.
BootKernel newestInstalledKernel(const QString &bootFolder = SystemPaths::bootFolder(),
                                 const QString &modulesFolder = QStringLiteral("/lib/modules"));

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/logsink.h"
#include "base/result.h"
#include "bootcheck/bootkernel.h"

#include <QString>

// test-boot.sh, the root script behind Test Boot, embedded in the program: it builds an initramfs of a kernel with a
// theme folder as its boot splash, in a private mount namespace, so that nothing of this machine changes.
namespace TestBootScript {

QString tag();
QString text();

} // namespace TestBootScript

// Builds that initramfs into outputFolder/initrd.img (a folder of this user's), through PrivilegedRunner: Debian's
// initramfs hooks need root. diskUuid names the LUKS test disk the image asks to unlock, or is empty. Its value is
// the image's path.
// A cancelled token stops it while the password is asked for, not once it runs as root.
Result<QString> buildTestBootImage(const LogSink &log, const QString &themeFolder, const BootKernel &kernel,
                                   const QString &outputFolder, const QString &diskUuid,
                                   const CancellationToken &cancellation = CancellationToken());

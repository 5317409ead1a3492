// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QString>

// A small LUKS disk image for Test Boot, so that the boot asks for a passphrase the way an encrypted machine's does.
// It takes no root: cryptsetup formats a plain file. Its value is the disk's UUID, for the crypttab line.
Result<QString> createTestDisk(const QString &imagePath, const QString &passphrase);

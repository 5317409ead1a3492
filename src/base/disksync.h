// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QString>

// Makes what was written reach the disk, so that a power cut after a file or folder has taken an earlier one's place
// finds the new one whole rather than empty or cut short (ext4 and others write data later than the names).

// A file's data (fdatasync), or a folder's entries (fsync). A failure names the path and the system's reason.
Result<> syncToDisk(const QString &path);
// Every regular file below the folder, then every folder below it, the folder itself last. Links are not followed.
Result<> syncTreeToDisk(const QString &folder);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QString>

// Both writers make the data reach the disk (fdatasync) before they succeed; the folder's entry is the caller's to
// sync (syncToDisk).

// Writes the text as UTF-8 without a byte-order mark, truncating an existing file; the parent folder must exist.
// A failure says "Cannot write: <path>" or "Write failed: <path>: <reason>".
Result<> writeTextFile(const QString &path, const QString &content);

// Writes a new file and never anything that is already there: an existing file, folder or link (even a dangling
// one) at the path makes it fail, so nothing is overwritten or written through. A failure names the path and the
// reason: "Cannot create <path>: …" or "Write failed: <path>: …".
Result<> writeNewFile(const QString &path, const QByteArray &content);

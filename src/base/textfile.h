// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Writes the text as UTF-8 without a byte-order mark, truncating an existing file; the parent folder must exist.
// On failure the error text becomes "Cannot write: <path>" or "Write failed: <path>".
bool writeTextFile(const QString &path, const QString &content, QString *error = nullptr);

// Writes a new file and never anything that is already there: an existing file, folder or link (even a dangling
// one) at the path makes it fail, so nothing is overwritten or written through. On failure the error text names
// the path and the reason: "Cannot create <path>: …" or "Write failed: <path>: …".
bool writeNewFile(const QString &path, const QByteArray &content, QString *error = nullptr);

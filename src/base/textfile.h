// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Writes the text as UTF-8 without a byte-order mark, truncating an existing file; the parent folder must exist.
// On failure the error text becomes "Cannot write: <path>" or "Write failed: <path>".
bool writeTextFile(const QString &path, const QString &content, QString *error = nullptr);

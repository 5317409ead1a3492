// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>

// The "Key=Value" lines of one [section] of a key file, read as Plymouth's own reader takes them (plymouthd.conf, a
// theme's .plymouth descriptor): keys and values trimmed, "#" lines skipped, the last value of a key wins. Empty
// when the file cannot be read or is larger than any such file would be.
QMap<QString, QString> readKeyFileSection(const QString &path, const QString &section);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/keyfile.h"

#include <QFile>

namespace {

// These files are a few lines long; a huge file is not one of them, and is not read into memory.
constexpr qint64 keyFileSizeLimit = 1024 * 1024;

} // namespace

QMap<QString, QString> readKeyFileSection(const QString &path, const QString &section)
{
    QMap<QString, QString> values;
    QFile file(path);
    if (file.size() > keyFileSizeLimit || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line == header;
            continue;
        }
        if (!inSection || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return values;
}

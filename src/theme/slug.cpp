// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/slug.h"

#include <QRegularExpression>

QString slugifyThemeName(const QString &themeName)
{
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edgeDashes(QStringLiteral("^-+|-+$"));

    QString slug = themeName.trimmed().toLower();
    slug.replace(separators, QStringLiteral("-"));
    slug.remove(edgeDashes);
    return slug.isEmpty() ? QStringLiteral("theme") : slug;
}

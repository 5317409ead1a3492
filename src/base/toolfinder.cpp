// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/toolfinder.h"

#include <QStandardPaths>

QString findTool(const QString &name)
{
    if (name.isEmpty())
        return QString();
    // Existence is not checked here, so a wrong path comes back unchanged.
    if (name.contains(QLatin1Char('/')))
        return name;
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    // Reached only after the PATH search fails, so a match there wins.
    return QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

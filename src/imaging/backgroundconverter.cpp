// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/backgroundconverter.h"

bool convertBackground(const QString &sourcePath, const QString &destinationPath, QString *error)
{
    Q_UNUSED(sourcePath);
    Q_UNUSED(destinationPath);
    if (error)
        *error = QStringLiteral("Not implemented yet.");
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appicon.h"

#include <QImageReader>

QPixmap appIconPixmap()
{
    // With content detection on, Qt first asks every installed image plugin whether it can read the file, which
    // loads them all at start-up. The icon is known to be a PNG.
    QImageReader reader(QStringLiteral(":/icons/appicon.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

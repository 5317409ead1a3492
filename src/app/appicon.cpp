// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appicon.h"

#include <QImageReader>
#include <QPixmapCache>

QPixmap appIconPixmap()
{
    static const QString path = QStringLiteral(":/icons/appicon.png");
    QPixmap icon;
    if (QPixmapCache::find(path, &icon))
        return icon;
    // With content detection on, Qt first asks every installed image plugin whether it can read the file, which
    // loads them all: about a third of the window's start-up time. The icon is known to be a PNG.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    icon = QPixmap::fromImage(reader.read());
    if (!icon.isNull())
        QPixmapCache::insert(path, icon);
    return icon;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appicon.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

QPixmap appIconPixmap()
{
    static const QString path = QStringLiteral(":/icons/appicon.png");
    // The window icon and the log placeholder both want it at start-up; decoding a 501 x 501 PNG twice is a
    // measurable share of the start. The existence check keeps a cached copy from outliving its resource.
    if (!QFileInfo::exists(path))
        return QPixmap();
    QPixmap icon;
    if (QPixmapCache::find(path, &icon))
        return icon;
    // With content detection on, Qt first asks every installed image plugin whether it can read the file, which
    // loads them all. The icon is known to be a PNG.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    icon = QPixmap::fromImage(reader.read());
    if (!icon.isNull())
        QPixmapCache::insert(path, icon);
    return icon;
}

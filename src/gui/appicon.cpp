// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appicon.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>

#include <future>
#include <system_error>

namespace {

const QString &iconPath()
{
    static const QString path = QStringLiteral(":/icons/appicon.png");
    return path;
}

QImage decodeIcon()
{
    // With content detection on, Qt first asks every installed image plugin whether it can read the file, which
    // loads them all. The icon is known to be a PNG.
    QImageReader reader(iconPath(), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The decoding prepareAppIcon() started; taken by the first appIconPixmap() on the GUI thread.
std::future<QImage> &startedDecoding()
{
    static std::future<QImage> decoding;
    return decoding;
}

} // namespace

void prepareAppIcon()
{
    if (startedDecoding().valid())
        return;
    // Decoding a 501 x 501 PNG takes a few milliseconds that the window's start would otherwise wait for; without a
    // thread to spare it is decoded when asked for.
    try {
        startedDecoding() = std::async(std::launch::async, decodeIcon);
    } catch (const std::system_error &) {
    }
}

QPixmap appIconPixmap()
{
    // The window icon and the log placeholder both want it at start-up; decoding a 501 x 501 PNG twice is a
    // measurable share of the start. The existence check keeps a cached copy from outliving its resource.
    if (!QFileInfo::exists(iconPath()))
        return QPixmap();
    QPixmap icon;
    if (QPixmapCache::find(iconPath(), &icon))
        return icon;
    std::future<QImage> &decoding = startedDecoding();
    // A pixmap is made on the GUI thread only; the image it is made from may come from the other one.
    icon = QPixmap::fromImage(decoding.valid() ? decoding.get() : decodeIcon());
    if (!icon.isNull())
        QPixmapCache::insert(iconPath(), icon);
    return icon;
}

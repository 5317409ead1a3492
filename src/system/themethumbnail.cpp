// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/themethumbnail.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Twice the list's tile, so it is sharp on a screen of scale 2.
const QSize thumbnailSize(256, 144);

QString firstPicture(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        const QFileInfo file(QDir(folder), name);
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

} // namespace

namespace ThemeThumbnail {

QString cachedPath(const QString &themeId)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(cache).filePath(QStringLiteral("lumivane/thumbnails/%1.png").arg(themeId));
}

bool store(const QString &themeId, const QString &themeFolder)
{
    const QString source = firstPicture(themeFolder, {QStringLiteral("preview.png"), QStringLiteral("background.png")});
    if (source.isEmpty() || themeId.isEmpty())
        return false;
    // Read at the size it is kept at: a preview of a 4K screen decoded whole would cost 33 MB for a 100 kB file.
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(thumbnailSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    const QString target = cachedPath(themeId);
    if (!QDir().mkpath(QFileInfo(target).path()))
        return false;
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
}

void forget(const QString &themeId)
{
    if (!themeId.isEmpty())
        QFile::remove(cachedPath(themeId));
}

QString pictureFor(const QString &themeId, const QString &folder)
{
    const QString kept = cachedPath(themeId);
    if (!themeId.isEmpty() && QFileInfo(kept).isFile())
        return kept;
    // Themes installed before the preview stayed out of the themes folder carry one; the stock themes draw with
    // pictures of their own: a background or a watermark where they have one, else their first (a throbber's frame).
    const QString own = firstPicture(folder, {QStringLiteral("preview.png"), QStringLiteral("background.png"),
                                              QStringLiteral("background-tile.png"), QStringLiteral("watermark.png")});
    if (!own.isEmpty())
        return own;
    const QFileInfoList pictures =
        QDir(folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files | QDir::Readable, QDir::Name);
    return pictures.isEmpty() ? QString() : pictures.constFirst().absoluteFilePath();
}

} // namespace ThemeThumbnail

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/bootuiimages.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

constexpr int dotsPerMeter = 3780; // 96 dpi

// Drawn in code rather than shipped as files so that they always match the script's expectations.
QImage drawImage(const QSize &size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new image takes the process's default resolution, which the PNG records: fixed, the window, the command
    // line and the tests all write the same bytes.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return image;
}

// Dark and see-through with a light rim, so that the box, its white bullets and the white prompt above it read on
// light and dark backgrounds alike.
QImage entryBox()
{
    return drawImage(QSize(360, 44), [](QPainter &painter) {
        painter.setPen(QPen(QColor(255, 255, 255, 170), 1.5));
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawRoundedRect(QRectF(1, 1, 358, 42), 10, 10);
    });
}

QImage bullet()
{
    return drawImage(QSize(12, 12), [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawEllipse(QRectF(1, 1, 10, 10));
    });
}

// The track is stretched to 2/3 of the screen's width at boot, so it has no left and right rims that the stretch
// would blur: a dark band with light top and bottom lines, which survive a horizontal stretch unchanged.
QImage progressBox()
{
    return drawImage(QSize(256, 12), [](QPainter &painter) {
        painter.fillRect(QRect(0, 0, 256, 12), QColor(0, 0, 0, 120));
        painter.fillRect(QRect(0, 0, 256, 1), QColor(255, 255, 255, 110));
        painter.fillRect(QRect(0, 11, 256, 1), QColor(255, 255, 255, 110));
    });
}

QImage progressBar()
{
    return drawImage(QSize(256, 8),
                     [](QPainter &painter) { painter.fillRect(QRect(0, 0, 256, 8), QColor(255, 255, 255, 220)); });
}

} // namespace

Result<QStringList> writeBootUiImages(const QString &themeFolder, bool prompts, bool progressBar)
{
    struct Picture
    {
        QString name;
        QImage image;
    };
    QList<Picture> pictures;
    if (prompts) {
        pictures.append({QStringLiteral("entry.png"), entryBox()});
        pictures.append({QStringLiteral("bullet.png"), bullet()});
    }
    if (progressBar) {
        pictures.append({QStringLiteral("progress_box.png"), progressBox()});
        pictures.append({QStringLiteral("progress_bar.png"), ::progressBar()});
    }

    const QDir folder(themeFolder);
    QStringList fileNames;
    for (const Picture &picture : pictures) {
        const QString path = folder.filePath(picture.name);
        if (!picture.image.save(path, "PNG"))
            return Result<QStringList>(
                Result<>::failure(QCoreApplication::translate("BootUiImages", "Cannot write: %1").arg(path)),
                fileNames);
        fileNames.append(picture.name);
    }
    return Result<QStringList>::success(fileNames);
}

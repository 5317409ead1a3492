// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/previewrenderer.h"

#include "theme/frameplacement.h"
#include "theme/splashlayout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

// The "[preview]" lines go to the default category on purpose: a named category would put its name in front of
// them on standard error, and scripts look for lines that start with "[preview]".

namespace {

constexpr int previewDotsPerMeter = 3780; // 96 dpi

Result<> fail(const char *pattern, const QString &path)
{
    return Result<>::failure(QCoreApplication::translate("PreviewRenderer", pattern).arg(path));
}

// The first frame the script shows. Other picture types count too, so a frames folder filled by hand still previews.
QString firstFrameCandidate(const QString &framesFolder)
{
    const QDir folder(framesFolder);
    const QStringList patterns{QStringLiteral("frame_*.png"), QStringLiteral("*.png"),  QStringLiteral("*.webp"),
                               QStringLiteral("*.jpg"),       QStringLiteral("*.jpeg"), QStringLiteral("*.bmp")};
    const QFileInfoList candidates =
        folder.entryInfoList(patterns, QDir::Files | QDir::Readable | QDir::NoSymLinks, QDir::Name | QDir::LocaleAware);
    return candidates.isEmpty() ? QString() : candidates.constFirst().absoluteFilePath();
}

// Written through QSaveFile so that a failed save leaves the previous preview.png whole.
bool savePng(const QImage &image, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QImage drawSplashPicture(const ThemeOptions &placement, const QImage &background, const QImage &frame,
                         const QList<QSize> &screens)
{
    const bool ownSize = screens.isEmpty();
    const QList<QRect> heads = canvasHeads(ownSize ? QList<QSize>{background.size()} : screens, previewScreenGap);
    if (heads.isEmpty() || heads.constLast().right() < 0)
        return QImage();
    int height = 0;
    for (const QRect &head : heads)
        height = std::max(height, head.height());
    QImage canvas(QSize(heads.constLast().right() + 1, height), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    SplashContent content;
    content.background = background.size();
    content.scaleBackground = placement.scaleToScreen;
    content.frame = frame.size();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const QRect &head : heads) {
        const HeadLayout layout = layoutHead(placement, content, head);
        painter.setClipRect(head);
        if (!ownSize)
            painter.fillRect(head, Qt::black);
        // At its own size the picture is blitted as it is; only a background fitted to a screen is scaled.
        if (!background.isNull()) {
            if (layout.background.size() == background.size())
                painter.drawImage(layout.background.topLeft(), background);
            else
                painter.drawImage(layout.background, background);
        }
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (!frame.isNull())
            painter.drawImage(layout.animation.topLeft(), frame);
    }
    painter.end();
    return canvas;
}

Result<> renderPreview(const ThemeOptions &options, const QString &themeFolder, const QString &backgroundPath,
                       const QString &shownFolder)
{
    // The folder being written is gone by the time anyone reads the line; the theme folder is where the files are.
    const auto shown = [&themeFolder, &shownFolder](const QString &path) {
        return shownFolder.isEmpty() ? path : QString(path).replace(themeFolder, shownFolder);
    };
    // QImage complains on the message log about an empty file name; the failure below says it all.
    const QImage background = backgroundPath.isEmpty() ? QImage() : QImage(backgroundPath);
    if (background.isNull()) {
        qWarning() << "[preview] Failed to load background:" << shown(backgroundPath);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Failed to load background: %1"), shown(backgroundPath));
    }

    const QString framesFolder = QDir(themeFolder).filePath(QStringLiteral("frames"));
    if (!QFileInfo(framesFolder).isDir()) {
        qWarning() << "[preview] Missing frames dir:" << shown(framesFolder);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Frames folder not found: %1"), shown(framesFolder));
    }

    const QString framePath = firstFrameCandidate(framesFolder);
    if (framePath.isEmpty()) {
        qWarning() << "[preview] No frames in" << shown(framesFolder);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "No frames found in: %1"), shown(framesFolder));
    }

    const QImage frame(framePath);
    if (frame.isNull()) {
        qWarning() << "[preview] Failed to load frame:" << shown(framePath);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Failed to load animation frame: %1"), shown(framePath));
    }

    const QPoint position = placeFrame(options, background.size(), frame.size());
    QImage canvas = drawSplashPicture(options, background, frame);
    // A new image takes the process's default resolution (the screen's in the window, 100 dpi without a GUI, and
    // the PNG stores it), so fix it: the same theme must give the same preview file from the window and the CLI.
    canvas.setDotsPerMeterX(previewDotsPerMeter);
    canvas.setDotsPerMeterY(previewDotsPerMeter);

    const QString previewPath = QDir(themeFolder).filePath(QStringLiteral("preview.png"));
    if (!savePng(canvas, previewPath)) {
        qWarning() << "[preview] Failed to save:" << shown(previewPath);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Failed to save preview: %1"), shown(previewPath));
    }

    qInfo() << "[preview] Wrote" << shown(previewPath) << " (screen:" << background.width() << "x"
            << background.height() << ", frame:" << frame.width() << "x" << frame.height() << ", pos:" << position.x()
            << "," << position.y() << ")";
    return Result<>::success();
}

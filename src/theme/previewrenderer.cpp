// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/previewrenderer.h"

#include "imaging/losslesspng.h"
#include "theme/bootuiscript.h"
#include "theme/frameplacement.h"
#include "theme/splashlayout.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>

// The "[preview]" lines go to the default category on purpose: a named category would put its name in front of
// them on standard error, and scripts look for lines that start with "[preview]".

namespace {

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

// Written the way the theme's own pictures are, fast and without the resolution Qt's writer would store from the
// process's screen (the same theme gives the same file from the window and the command line), through QSaveFile so
// that a failed save leaves the previous preview.png whole.
bool savePng(const QImage &image, const QString &path)
{
    const QByteArray png = LosslessPng::encode(image.convertToFormat(QImage::Format_RGBA8888), LosslessPng::Alpha::Keep,
                                               nullptr, LosslessPng::Picture::Still);
    QSaveFile file(path);
    return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}

// The first frame of the theme's animation, as the script shows it first.
template <typename Shown> Result<QImage> firstFrame(const QString &framesFolder, const Shown &shown)
{
    if (!QFileInfo(framesFolder).isDir()) {
        qWarning() << "[preview] Missing frames dir:" << shown(framesFolder);
        return Result<QImage>(fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Frames folder not found: %1"),
                                   shown(framesFolder)));
    }
    const QString framePath = firstFrameCandidate(framesFolder);
    if (framePath.isEmpty()) {
        qWarning() << "[preview] No frames in" << shown(framesFolder);
        return Result<QImage>(
            fail(QT_TRANSLATE_NOOP("PreviewRenderer", "No frames found in: %1"), shown(framesFolder)));
    }
    const QImage frame(framePath);
    if (frame.isNull()) {
        qWarning() << "[preview] Failed to load frame:" << shown(framePath);
        return Result<QImage>(
            fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Failed to load animation frame: %1"), shown(framePath)));
    }
    return Result<QImage>::success(frame);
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

QImage drawUpdateScreenPicture(const ThemeOptions &placement, const QImage &background, const QImage &frame,
                               const QList<QSize> &screens, const UpdateScreen &update)
{
    QImage canvas = drawSplashPicture(placement, background, frame, screens);
    if (canvas.isNull())
        return canvas;
    const int percent = std::clamp(update.percent, 0, 100);
    const QString text = QLatin1String(updatesTitle) + QStringLiteral(" %1%").arg(percent);
    const bool bar = !update.progressBox.isNull() && !update.progressBar.isNull();
    SplashContent content;
    content.background = background.size();
    content.scaleBackground = placement.scaleToScreen;
    content.frame = frame.size();
    content.progressBar = bar;
    content.updating = true;
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Plymouth writes in DejaVu Sans at its own size; the application's font at its size stands in for it.
    content.labelHeight = QFontMetrics(painter.font()).height();
    const QList<QRect> heads =
        canvasHeads(screens.isEmpty() ? QList<QSize>{background.size()} : screens, previewScreenGap);
    for (const QRect &head : heads) {
        const HeadLayout layout = layoutHead(placement, content, head);
        painter.setClipRect(head);
        painter.setPen(Qt::white);
        painter.drawText(layout.updateLine, Qt::AlignCenter, text);
        if (!bar)
            continue;
        // As the script draws it: the box stretched to the track, the bar inset and as long as the percentage.
        const QRect track = layout.progressTrack;
        const int inset = (update.progressBox.height() - update.progressBar.height()) / 2;
        painter.drawImage(QRect(track.topLeft(), QSize(track.width(), update.progressBox.height())),
                          update.progressBox);
        const int length = (track.width() - 2 * inset) * percent / 100;
        if (length > 0)
            painter.drawImage(QRect(track.topLeft() + QPoint(inset, inset), QSize(length, update.progressBar.height())),
                              update.progressBar);
    }
    painter.end();
    return canvas;
}

Result<> renderPreview(const ThemeOptions &options, const QString &themeFolder, const QString &backgroundPath,
                       const QString &shownFolder)
{
    PreviewSource source;
    source.backgroundPath = backgroundPath;
    return renderPreview(options, themeFolder, source, shownFolder);
}

Result<> renderPreview(const ThemeOptions &options, const QString &themeFolder, const PreviewSource &source,
                       const QString &shownFolder)
{
    const QString &backgroundPath = source.backgroundPath;
    // The folder being written is gone by the time anyone reads the line; the theme folder is where the files are.
    const auto shown = [&themeFolder, &shownFolder](const QString &path) {
        return shownFolder.isEmpty() ? path : QString(path).replace(themeFolder, shownFolder);
    };
    // Both pictures are optional: without a background the script shows its black window, without an animation the
    // background alone.
    const bool withBackground = !source.background.isNull() || !backgroundPath.isEmpty();
    // QImage complains on the message log about an empty file name; the failure below says it all.
    const QImage background = !source.background.isNull() ? source.background
                              : backgroundPath.isEmpty()  ? QImage()
                                                          : QImage(backgroundPath);
    if (withBackground && background.isNull()) {
        qWarning() << "[preview] Failed to load background:" << shown(backgroundPath);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Failed to load background: %1"), shown(backgroundPath));
    }

    const QString framesFolder = QDir(themeFolder).filePath(QStringLiteral("frames"));
    QImage frame;
    if (source.animated) {
        const Result<QImage> first = firstFrame(framesFolder, shown);
        if (!first.succeeded())
            return first.status();
        frame = first.value();
    }
    if (!withBackground && frame.isNull()) {
        qWarning() << "[preview] Neither a background nor an animation in" << shown(themeFolder);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Nothing to preview in: %1"), shown(themeFolder));
    }

    const QSize largest = source.largest.isValid() ? source.largest : previewLargestSize;
    // Without a background the picture is a screen of the size it is shown at, black as the script leaves it.
    const QList<QSize> screens = withBackground ? QList<QSize>() : QList<QSize>{largest};
    const QSize screen = withBackground ? background.size() : largest;
    const QPoint position = placeFrame(options, screen, frame.size());
    QImage canvas = drawSplashPicture(options, background, frame, screens);
    // Drawn at the theme's own size, so that the frame lands where the script puts it, and then made the size a
    // screen shows it at: a photo background would otherwise give a picture of many megapixels nobody sees whole.
    if (canvas.width() > largest.width() || canvas.height() > largest.height())
        canvas = canvas.scaled(largest, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    const QString previewPath = QDir(themeFolder).filePath(QStringLiteral("preview.png"));
    if (!savePng(canvas, previewPath)) {
        qWarning() << "[preview] Failed to save:" << shown(previewPath);
        return fail(QT_TRANSLATE_NOOP("PreviewRenderer", "Failed to save preview: %1"), shown(previewPath));
    }

    qInfo() << "[preview] Wrote" << shown(previewPath) << " (screen:" << screen.width() << "x" << screen.height()
            << ", frame:" << frame.width() << "x" << frame.height() << ", pos:" << position.x() << "," << position.y()
            << ")";
    return Result<>::success();
}

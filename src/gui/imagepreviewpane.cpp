// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/imagepreviewpane.h"

#include "gui/offguithread.h"
#include "imaging/animationinfo.h"
#include "imaging/framedelays.h"
#include "imaging/libavanimation.h"
#include "imaging/scaledpictures.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QTimer>

namespace {

// Whole kibibytes with the remainder dropped, but at least 1, so that a tiny file never reads as 0 KB.
qint64 kilobytes(const QString &path)
{
    return qMax<qint64>(1, QFileInfo(path).size() / 1024);
}

QString stillFacts(const QString &path, QSize size)
{
    return QCoreApplication::translate("ImagePreviewPane", "%1\n%2 × %3  •  %4 KB")
        .arg(QFileInfo(path).fileName())
        .arg(size.width())
        .arg(size.height())
        .arg(kilobytes(path));
}

QString animationFacts(const QString &path, QSize size, int frames)
{
    return QCoreApplication::translate("ImagePreviewPane", "%1\n%2 × %3  •  %4 KB\n%n frames", nullptr, frames)
        .arg(QFileInfo(path).fileName())
        .arg(size.width())
        .arg(size.height())
        .arg(kilobytes(path));
}

bool looksAnimated(const QString &path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".gif")) || lower.endsWith(QLatin1String(".webp")) ||
           lower.endsWith(QLatin1String(".apng"));
}

// The size of the animation's frames as stored, asked from the file's header so that no frame is decoded at full
// size before the movie is told its target size.
QSize naturalFrameSize(const QString &path, QMovie *movie)
{
    const QSize size = QImageReader(path).size();
    if (size.width() > 0 && size.height() > 0)
        return size;
    movie->jumpToFrame(0);
    return movie->currentImage().size();
}

} // namespace

ImagePreviewPane::ImagePreviewPane(QFileDialog *dialog, QLabel *previewLabel, QLabel *infoLabel)
    : dialog(dialog), previewLabel(previewLabel), infoLabel(infoLabel)
{
}

void ImagePreviewPane::onCurrentChanged(const QString &path)
{
    currentPath = path;
    releaseMovie();

    if (!QFileInfo(path).isFile()) {
        currentImage = QImage();
        currentPictureSize = QSize();
        showStillPreview();
        return;
    }
    if (looksAnimated(path) && startAnimation(path))
        return;

    currentPictureSize = uprightPictureSize(path);
    currentImage = readScaledPicture(path, stillArea()).value();
    showStillPreview();
    if (!currentImage.isNull() && LibavAnimation::isAvailable() && probeAnimation(path).isApng)
        startApng(path);
}

void ImagePreviewPane::startApng(const QString &path)
{
    if (!dialog || !previewLabel)
        return;
    const QSize area = previewLabel->size();
    // Enough for the pane to play it; a long recording is shown by its start rather than held whole.
    constexpr int mostFrames = 300;
    // However large the pane, a long recording of a large canvas must not take gigabytes.
    constexpr qint64 mostBytes = qint64(256) * 1024 * 1024;
    askOffGuiThread(
        dialog,
        [path, area] {
            const std::atomic_bool never{false};
            const Result<ScaledFrames> decoded = readScaledFrames(
                path, [area](const QSize &own) { return own.scaled(area, Qt::KeepAspectRatio); }, mostFrames, mostBytes,
                never);
            // A damaged file stays a still; stopped at the most frames, it plays them.
            return decoded.failed() ? QList<QImage>() : decoded.value().frames;
        },
        [this, path, dialog = dialog](const QList<QImage> &frames) {
            // Another file was highlighted meanwhile, or the pane went with its dialog.
            if (!dialog || currentPath != path || frames.size() < 2 || !previewLabel || !infoLabel)
                return;
            apngFrames = frames;
            apngDelays = readFrameDelays(path);
            apngFrame = 0;
            apngTimer = new QTimer(dialog);
            apngTimer->setSingleShot(true);
            QObject::connect(apngTimer, &QTimer::timeout, dialog, [this] {
                apngFrame = (apngFrame + 1) % apngFrames.size();
                showApngFrame();
            });
            infoLabel->setText(animationFacts(
                path, currentPictureSize, int(apngDelays.size() >= frames.size() ? apngDelays.size() : frames.size())));
            showApngFrame();
        });
}

void ImagePreviewPane::showApngFrame()
{
    if (!previewLabel || !apngTimer || apngFrames.isEmpty())
        return;
    const QImage &frame = apngFrames.at(apngFrame);
    const QSize fitted = frame.size().scaled(previewLabel->size(), Qt::KeepAspectRatio);
    previewLabel->setPixmap(QPixmap::fromImage(
        fitted == frame.size() ? frame : frame.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    const int delay = apngFrame < apngDelays.size() ? apngDelays.at(apngFrame) : 0;
    apngTimer->start(playedFrameDelay(delay));
}

bool ImagePreviewPane::startAnimation(const QString &path)
{
    if (!dialog || !previewLabel || !infoLabel)
        return false;
    auto *movie = new QMovie(path, QByteArray(), dialog);
    // A single-frame GIF, a still WebP and an APNG (which Qt reads as its first frame) are shown as stills.
    if (!movie->isValid() || movie->frameCount() < 2) {
        movie->deleteLater();
        return false;
    }
    currentMovie = movie;
    const QSize scaled = movie->scaledSize();
    currentMovieSize = scaled.width() > 0 && scaled.height() > 0 ? scaled : naturalFrameSize(path, movie);
    movie->setScaledSize(currentMovieSize.scaled(previewLabel->size(), Qt::KeepAspectRatio));
    previewLabel->setMovie(movie);
    movie->start();
    infoLabel->setText(animationFacts(path, currentMovieSize, movie->frameCount()));
    return true;
}

QSize ImagePreviewPane::stillArea() const
{
    // Before the dialog is laid out the pane has no size of its own: read at a size any pane starts below.
    const QSize area =
        previewLabel ? (QSizeF(previewLabel->size()) * previewLabel->devicePixelRatioF()).toSize() : QSize();
    return area.isEmpty() ? QSize(1024, 1024) : area;
}

void ImagePreviewPane::setUnreadableHint(std::function<QString(const QString &)> hint)
{
    unreadableHint = std::move(hint);
}

void ImagePreviewPane::showStillPreview()
{
    if (!previewLabel || !infoLabel)
        return;
    // Qt may well draw a file that ImageMagick, which makes the theme, cannot read here: said either way.
    const QString hint = unreadableHint && !currentPath.isEmpty() ? unreadableHint(currentPath) : QString();
    const QString hintLine = hint.isEmpty() ? QString() : QLatin1Char('\n') + hint;
    if (currentImage.isNull()) {
        previewLabel->setPixmap(QPixmap());
        infoLabel->setText(QCoreApplication::translate("ImagePreviewPane", "No preview") + hintLine);
        return;
    }
    // Scaled into device pixels: at a screen scale of 2 a picture scaled to the logical size would be drawn blurred.
    const qreal pixelRatio = previewLabel->devicePixelRatioF();
    const QSize area = (QSizeF(previewLabel->size()) * pixelRatio).toSize();
    // Read at the size shown: a pane grown since needs more of the picture's own pixels.
    const QSize fitted = currentPictureSize.scaled(area, Qt::KeepAspectRatio);
    if (fitted.width() > currentImage.width() && currentImage.width() < currentPictureSize.width())
        currentImage = readScaledPicture(currentPath, area).value();
    QPixmap picture;
    if (area.width() > 0 && area.height() > 0) {
        picture = QPixmap::fromImage(currentImage.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        picture.setDevicePixelRatio(pixelRatio);
    }
    previewLabel->setPixmap(picture);
    infoLabel->setText(stillFacts(currentPath, currentPictureSize) + hintLine);
}

void ImagePreviewPane::onResized()
{
    // The next frame fits itself.
    if (apngTimer)
        return;
    if (currentMovie) {
        if (previewLabel)
            currentMovie->setScaledSize(currentMovieSize.scaled(previewLabel->size(), Qt::KeepAspectRatio));
        return;
    }
    // Until the dialog reports a current file the pane stays blank rather than claiming "No preview".
    if (!currentPath.isEmpty())
        showStillPreview();
}

void ImagePreviewPane::releaseMovie()
{
    if (apngTimer) {
        apngTimer->stop();
        apngTimer->deleteLater();
    }
    apngTimer = nullptr;
    apngFrames.clear();
    apngDelays.clear();
    if (!currentMovie)
        return;
    currentMovie->stop();
    currentMovie->deleteLater();
    currentMovie = nullptr;
}

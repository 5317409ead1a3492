// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/themeanimationview.h"

#include "playback/framedecodejob.h"
#include "theme/frameplacement.h"
#include "theme/previewrenderer.h"
#include "theme/splashlayout.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QThread>

#include <cmath>

Q_LOGGING_CATEGORY(lcAnimation, "lumivane.preview.animation", QtWarningMsg)

namespace {

// Long enough to let a drag of the window edge finish before decoding everything again at the new size; until
// then the pictures of the old size are drawn stretched.
constexpr int rescaleDelayMs = 150;

// A rectangle of the theme's pixels at the view's scale, its edges rounded.
QRect scaledRect(const QRect &rect, qreal scaleX, qreal scaleY)
{
    const int left = int(std::lround(rect.x() * scaleX));
    const int top = int(std::lround(rect.y() * scaleY));
    return QRect(QPoint(left, top), QPoint(int(std::lround((rect.x() + rect.width()) * scaleX)) - 1,
                                           int(std::lround((rect.y() + rect.height()) * scaleY)) - 1));
}

QSize imageSizeOf(const QString &path)
{
    if (path.isEmpty())
        return QSize();
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return reader.size();
}

} // namespace

ThemeAnimationView::ThemeAnimationView(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_clock.setTimerType(Qt::PreciseTimer);
    m_clock.setInterval(ThemeAnimation::refreshIntervalMs);
    connect(&m_clock, &QTimer::timeout, this, &ThemeAnimationView::onClockTick);
    m_rescaleDelay.setSingleShot(true);
    m_rescaleDelay.setInterval(rescaleDelayMs);
    connect(&m_rescaleDelay, &QTimer::timeout, this, &ThemeAnimationView::startDecoding);
}

ThemeAnimationView::~ThemeAnimationView()
{
    // The threads deliver to this object, so none may outlive it; a cancelled one stops after the picture it is
    // decoding.
    for (const DecodeThread &job : m_jobs)
        *job.cancelled = true;
    for (const DecodeThread &job : m_jobs) {
        job.thread->wait();
        delete job.thread;
    }
}

Result<> ThemeAnimationView::setThemeFolder(const QString &themeFolder)
{
    stop();
    m_animation = ThemeAnimation();
    m_backgroundSize = QSize();
    m_firstFrameSize = QSize();
    const Result<ThemePlayback> read = readThemePlayback(themeFolder);
    m_playback = read.value();
    if (!read.succeeded()) {
        placeOnScreens();
        return read.status();
    }
    m_animation = ThemeAnimation(m_playback);
    // Only the headers are read here; the pictures themselves are decoded off the GUI thread when playing starts.
    m_backgroundSize = imageSizeOf(m_playback.backgroundPath);
    if (m_animation.isAnimated())
        m_firstFrameSize = imageSizeOf(m_playback.framePaths.constFirst());
    placeOnScreens();
    return Result<>::success();
}

void ThemeAnimationView::setScreens(const QList<QSize> &screens)
{
    if (screens == m_screens)
        return;
    m_screens = screens;
    placeOnScreens();
    if (!m_playing)
        return;
    // Everything is decoded again for the new picture; until then the old pictures stand in, stretched.
    updateLayout();
    cancelDecoding();
    if (isVisible())
        startDecoding();
    update();
}

// Where the script puts the background and the first frame on each screen (SplashLayout), in the theme's pixels.
void ThemeAnimationView::placeOnScreens()
{
    m_screenRects.clear();
    m_screenBackgrounds.clear();
    m_framePositions.clear();
    m_themeSize = QSize();
    if (m_backgroundSize.isEmpty())
        return;
    m_screenRects = canvasHeads(m_screens.isEmpty() ? QList<QSize>{m_backgroundSize} : m_screens, previewScreenGap);
    SplashContent content;
    content.background = m_backgroundSize;
    content.scaleBackground = m_playback.placement.scaleToScreen;
    // An unreadable first frame leaves the script's iw and ih unset; place as if it had no size.
    const QSize frame = m_firstFrameSize.isValid() ? m_firstFrameSize : QSize(0, 0);
    for (const QRect &screen : std::as_const(m_screenRects)) {
        m_screenBackgrounds << layoutHead(m_playback.placement, content, screen).background;
        m_framePositions << placeFrameOnHead(m_playback.placement, screen, frame);
        m_themeSize = m_themeSize.expandedTo(QSize(screen.right() + 1, screen.bottom() + 1));
    }
}

bool ThemeAnimationView::canPlay() const
{
    return m_animation.isAnimated() && !m_themeSize.isEmpty();
}

void ThemeAnimationView::play()
{
    if (m_playing || !canPlay())
        return;
    m_playing = true;
    m_currentFrame = 0;
    m_frames.assign(size_t(m_animation.frameCount()), KeptFrame());
    m_arrivedFrames = 0;
    // A hidden view has no size of its own yet; it decodes once it is shown.
    if (isVisible()) {
        updateLayout();
        startDecoding();
    }
    m_elapsed.start();
    m_clock.start();
    update();
}

void ThemeAnimationView::stop()
{
    m_playing = false;
    m_clock.stop();
    m_rescaleDelay.stop();
    cancelDecoding();
    releasePictures();
    m_currentFrame = 0;
    update();
}

void ThemeAnimationView::showRefreshes(qint64 refreshes)
{
    const int frame = m_animation.frameAfter(refreshes);
    if (frame == m_currentFrame)
        return;
    QRegion changed;
    for (int screen = 0; screen < int(m_framePositions.size()); ++screen)
        changed += frameRect(shownFrameIndex(), m_composition.topLeft(), screen).toAlignedRect();
    m_currentFrame = frame;
    for (int screen = 0; screen < int(m_framePositions.size()); ++screen)
        changed += frameRect(shownFrameIndex(), m_composition.topLeft(), screen).toAlignedRect();
    // Only the frames change; repainting just their rectangles keeps a large background from being blitted again.
    update(changed.intersected(m_composition));
}

int ThemeAnimationView::keptFrameCount() const
{
    int count = 0;
    for (const KeptFrame &frame : m_frames)
        count += frame.image.isNull() ? 0 : 1;
    return count;
}

qint64 ThemeAnimationView::keptBytes() const
{
    qint64 bytes = m_background.sizeInBytes();
    for (const KeptFrame &frame : m_frames)
        bytes += frame.image.sizeInBytes();
    return bytes;
}

bool ThemeAnimationView::hasAllFrames() const
{
    return m_playing && !m_frames.empty() && m_arrivedFrames == int(m_frames.size()) && m_decodedFor.isValid() &&
           m_decodedFor == m_composition.size() && !m_rescaleDelay.isActive();
}

QImage ThemeAnimationView::composedFrame() const
{
    if (m_composition.isEmpty())
        return QImage();
    QImage canvas(m_composition.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    drawComposition(painter, QPoint(0, 0));
    return canvas;
}

void ThemeAnimationView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_playing)
        return;
    QPainter painter(this);
    drawComposition(painter, m_composition.topLeft());
}

void ThemeAnimationView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_playing)
        return;
    updateLayout();
    if (!m_decodedFor.isValid())
        startDecoding();
    // Decoding again on every step of a drag would only pile up cancelled work.
    else if (m_composition.size() != m_decodedFor)
        m_rescaleDelay.start();
}

void ThemeAnimationView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_playing && !m_decodedFor.isValid()) {
        updateLayout();
        startDecoding();
    }
}

void ThemeAnimationView::updateLayout()
{
    if (m_themeSize.isEmpty()) {
        m_composition = QRect();
        return;
    }
    // The same fit as the still preview's label: the theme scaled to the view with its proportions kept, centred.
    const QSize fitted = m_themeSize.scaled(size(), Qt::KeepAspectRatio);
    m_composition = QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    m_scaleX = qreal(fitted.width()) / m_themeSize.width();
    m_scaleY = qreal(fitted.height()) / m_themeSize.height();
}

void ThemeAnimationView::startDecoding()
{
    if (!m_playing || m_composition.isEmpty())
        return;
    if (m_decodedFor == m_composition.size() && (isDecoding() || m_arrivedFrames == int(m_frames.size())))
        return;
    cancelDecoding();
    const int generation = ++m_generation;
    m_decodedFor = m_composition.size();
    m_arrivedFrames = 0;
    for (KeptFrame &frame : m_frames)
        frame.arrived = false;

    // The frames share one size in a generated theme, so the first one tells what they all take.
    const qint64 framePixels =
        qint64(m_animation.frameCount()) * qMax(1, m_firstFrameSize.width()) * qMax(1, m_firstFrameSize.height());
    const qreal bytesAtScale = qreal(framePixels) * m_scaleX * m_scaleY * 4;
    const qreal shrink = bytesAtScale > m_frameMemoryBudget ? std::sqrt(m_frameMemoryBudget / bytesAtScale) : 1.0;

    FrameDecodeJob job;
    job.backgroundPath = m_playback.backgroundPath;
    job.backgroundSize = m_composition.size();
    if (!m_screens.isEmpty()) {
        for (int screen = 0; screen < int(m_screenRects.size()); ++screen) {
            job.screens << screenRect(screen, QPoint(0, 0));
            job.screenBackgrounds << scaledRect(m_screenBackgrounds.at(screen), m_scaleX, m_scaleY);
        }
    }
    job.framePaths = m_playback.framePaths;
    job.scaleX = m_scaleX * shrink;
    job.scaleY = m_scaleY * shrink;
    // From the frame on screen onwards, so that after a resize the frames about to be shown are sharp first.
    const int count = m_animation.frameCount();
    job.order.reserve(count);
    for (int k = 0; k < count; ++k)
        job.order << (m_currentFrame + k) % count;

    auto cancelled = std::make_shared<std::atomic_bool>(false);
    QThread *thread = QThread::create([this, job, cancelled, generation] {
        QElapsedTimer timer;
        timer.start();
        job.run(*cancelled, [this, generation](int index, const QImage &image, const QSize &originalSize) {
            // Queued to the GUI thread; the destructor waits for this thread, so `this` is alive here.
            QMetaObject::invokeMethod(
                this,
                [this, generation, index, image, originalSize] { acceptImage(generation, index, image, originalSize); },
                Qt::QueuedConnection);
        });
        qCDebug(lcAnimation) << "decoding pass" << generation << (*cancelled ? "cancelled after" : "took")
                             << timer.elapsed() << "ms";
    });
    thread->setObjectName(QStringLiteral("frame decoder"));
    thread->setParent(this);
    connect(thread, &QThread::finished, this, [this, thread] {
        for (auto it = m_jobs.begin(); it != m_jobs.end(); ++it) {
            if (it->thread == thread) {
                m_jobs.erase(it);
                break;
            }
        }
        thread->deleteLater();
    });
    m_jobs.push_back({thread, cancelled});
    // Below the GUI thread, so that decoding never takes the time the animation needs to be drawn.
    thread->start(QThread::LowPriority);
}

void ThemeAnimationView::cancelDecoding()
{
    // A cancelled pass stops after its current picture; what it still delivers carries an old generation.
    for (const DecodeThread &job : m_jobs)
        *job.cancelled = true;
    ++m_generation;
    m_decodedFor = QSize();
}

void ThemeAnimationView::acceptImage(int generation, int index, const QImage &image, const QSize &originalSize)
{
    if (generation != m_generation || !m_playing)
        return;
    if (index == FrameDecodeJob::backgroundIndex) {
        m_background = image;
        update(m_composition);
        return;
    }
    if (index < 0 || index >= int(m_frames.size()))
        return;
    KeptFrame &frame = m_frames[size_t(index)];
    frame.image = image;
    frame.originalSize = originalSize;
    if (!frame.arrived) {
        frame.arrived = true;
        ++m_arrivedFrames;
    }
    if (index == shownFrameIndex())
        update(m_composition);
    if (m_arrivedFrames == int(m_frames.size()))
        Q_EMIT framesReady();
}

void ThemeAnimationView::releasePictures()
{
    m_background = QImage();
    // Swapped with an empty vector rather than cleared, so that the vector's own storage goes too.
    std::vector<KeptFrame>().swap(m_frames);
    m_arrivedFrames = 0;
}

void ThemeAnimationView::onClockTick()
{
    showRefreshes(ThemeAnimation::refreshesIn(m_elapsed.elapsed()));
}

int ThemeAnimationView::shownFrameIndex() const
{
    // While the first pass is still under way, the nearest earlier frame that has arrived stands in.
    const int count = int(m_frames.size());
    for (int k = 0; k < count; ++k) {
        const int index = (m_currentFrame - k + count) % count;
        if (!m_frames[size_t(index)].image.isNull())
            return index;
    }
    return -1;
}

QRectF ThemeAnimationView::frameRect(int index, const QPoint &origin, int screen) const
{
    if (index < 0 || index >= int(m_frames.size()) || screen < 0 || screen >= int(m_framePositions.size()))
        return QRectF();
    const QSize original = m_frames[size_t(index)].originalSize;
    const QPoint position = m_framePositions.at(screen);
    return QRectF(origin.x() + position.x() * m_scaleX, origin.y() + position.y() * m_scaleY,
                  original.width() * m_scaleX, original.height() * m_scaleY);
}

QRect ThemeAnimationView::screenRect(int screen, const QPoint &origin) const
{
    return scaledRect(m_screenRects.at(screen), m_scaleX, m_scaleY).translated(origin);
}

void ThemeAnimationView::drawComposition(QPainter &painter, const QPoint &origin) const
{
    const QRect area(origin, m_composition.size());
    // Like the screen at boot, the composition ends at the background's edge even where a frame reaches beyond.
    painter.setClipRect(area, Qt::IntersectClip);

    // Pictures from before a resize are stretched only until their successors arrive, a second or two; drawn
    // smoothly, a large one would take the GUI thread most of a frame's time.
    if (m_background.size() == area.size())
        painter.drawImage(origin, m_background);
    else if (!m_background.isNull())
        painter.drawImage(area, m_background);

    const int index = shownFrameIndex();
    if (index < 0)
        return;
    const KeptFrame &frame = m_frames[size_t(index)];
    for (int screen = 0; screen < int(m_framePositions.size()); ++screen) {
        // Like a screen at boot, each ends at its edge even where a frame reaches beyond.
        painter.save();
        painter.setClipRect(screenRect(screen, origin), Qt::IntersectClip);
        const QRectF target = frameRect(index, origin, screen);
        // At the present scale the frame is blitted at whole pixels, as the still preview places it. A frame from
        // before a resize is stretched into place until its successor arrives; one shrunk for the memory budget is
        // enlarged smoothly for good.
        if (frame.image.size() == scaledFrameSize(frame.originalSize, m_scaleX, m_scaleY)) {
            painter.drawImage(QPoint(int(std::lround(target.x())), int(std::lround(target.y()))), frame.image);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, frame.arrived);
            painter.drawImage(target, frame.image);
        }
        painter.restore();
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pickpreview.h"

#include "gui/offguithread.h"
#include "imaging/animationinfo.h"
#include "imaging/framedelays.h"
#include "imaging/frameresampler.h"
#include "imaging/scaledpictures.h"
#include "theme/splashlayout.h"
#include "theme/themescript.h"

#include <QLabel>
#include <QLocale>
#include <QLoggingCategory>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

// Shows how the boot screen will look with the picked background and animation, scaled into the
// widget above a line of facts. Changes to the picks, the sizes or the screen start a short delay,
// after which startDecode copies what is needed into a Request, decode reads the pictures on the
// thread pool, and accept stores them and restarts the playback on the GUI thread. A shared flag
// tells an outdated pass to stop, and a generation number drops answers from any pass but the
// newest. Layout is computed in pixels of the boot screen and scaled only for decoding and
// painting.
Q_LOGGING_CATEGORY(lcPickPreview, "lumivane.gui.pickpreview", QtWarningMsg)

namespace {

// Long enough that typing a path or holding a spin box's arrow decodes once, at the end.
constexpr int decodeDelayMs = 250;
// What the kept frames may take together at the size shown, however large the preview is made.
constexpr qint64 mostFrameBytes = qint64(64) * 1024 * 1024;

// Rounds to the nearest pixel but never below 1 × 1: at a scale of 0.125, 1920 × 1080 becomes 240
// × 135, while 1920 × 3 becomes 240 × 1 instead of an empty size.
QSize scaledSize(const QSize &size, qreal scale)
{
    return QSize(int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale)))
        .expandedTo(QSize(1, 1));
}

// Without a target width or height the frame keeps its own size; an empty canvas comes back as it
// is.
QSize frameSizeOnScreen(const ThemeOptions &options, const QSize &canvas)
{
    if (canvas.isEmpty() || (options.targetWidth <= 0 && options.targetHeight <= 0))
        return canvas;
    return resizedFrameSize(options.targetWidth, options.targetHeight, options.keepAspect, canvas);
}

// The result is in boot screen pixels with the origin at the top left. Callers that need only one
// of the two rectangles pass an empty size for the other picture.
HeadLayout layoutOnScreen(const ThemeOptions &options, const QSize &screen, const QSize &background, const QSize &frame)
{
    SplashContent content;
    content.background = background;
    content.scaleBackground = options.scaleToScreen;
    content.frame = frame;
    return layoutHead(options, content, QRect(QPoint(0, 0), screen));
}

// Compares just the options that decide the size pictures are decoded at. An option that comes to
// affect that size must be compared here too, or setOptions keeps showing pictures of the old
// size.
bool sameSizes(const ThemeOptions &a, const ThemeOptions &b)
{
    return a.targetWidth == b.targetWidth && a.targetHeight == b.targetHeight && a.keepAspect == b.keepAspect &&
           a.scaleToScreen == b.scaleToScreen;
}

} // namespace

PickPreview::PickPreview(QWidget *parent) : QWidget(parent), m_cancelled(std::make_shared<std::atomic_bool>(false))
{
    setAccessibleName(tr("Preview of the boot screen"));
    // As tall as the row it stands in: beside the fields it must not make the window taller.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_facts = new QLabel(this);
    m_facts->setObjectName(QStringLiteral("labelPickFacts"));
    m_facts->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_facts->setWordWrap(true);
    m_facts->setTextFormat(Qt::PlainText);
    // Room for its two lines whatever it says, so that the picture keeps its size as the facts come and go.
    m_facts->setMinimumHeight(2 * m_facts->fontMetrics().lineSpacing());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The stretch pushes the facts to the bottom; the bare area above them is where paintEvent
    // draws, see pictureArea.
    layout->addStretch(1);
    layout->addWidget(m_facts);

    m_decodeDelay.setSingleShot(true);
    m_decodeDelay.setInterval(decodeDelayMs);
    connect(&m_decodeDelay, &QTimer::timeout, this, &PickPreview::startDecode);
    m_clock.setInterval(ThemeAnimation::refreshIntervalMs);
    connect(&m_clock, &QTimer::timeout, this, &PickPreview::onTick);
    updateFacts();
}

PickPreview::~PickPreview()
{
    // The pass under way stops after its current frame; its answer goes nowhere.
    *m_cancelled = true;
}

void PickPreview::setBackground(const QString &path)
{
    if (path.trimmed() == m_backgroundPath)
        return;
    m_backgroundPath = path.trimmed();
    scheduleDecode();
}

void PickPreview::setAnimation(const QString &path)
{
    if (path.trimmed() == m_animationPath)
        return;
    m_animationPath = path.trimmed();
    scheduleDecode();
}

void PickPreview::setOptions(const ThemeOptions &options)
{
    // Must be worked out before m_options is overwritten.
    const bool resized = !sameSizes(options, m_options);
    m_options = options;
    // The pictures are decoded at the size they are shown; a move or another speed needs none of them again.
    if (resized)
        scheduleDecode();
    // Playback starts over from the first frame on every call, since the pace may have changed.
    restartClock();
    updateFacts();
    update();
}

void PickPreview::setScreenSize(const QSize &screen)
{
    // An empty size is ignored and the last usable one stays in force.
    if (screen.isEmpty() || screen == m_screen)
        return;
    m_screen = screen;
    scheduleDecode();
    update();
}

void PickPreview::setMostFrames(int frames)
{
    // At least one frame is asked for, so an animation can still be shown as a still.
    m_mostFrames = qMax(1, frames);
    scheduleDecode();
}

int PickPreview::keptFrameCount() const
{
    return int(m_shown.frames.size());
}

// Covers the delay as well as the pass on the thread pool. False also when startDecode gave up for
// want of a size, although nothing has been shown then.
bool PickPreview::isPending() const
{
    return m_decodeDelay.isActive() || m_decoding;
}

QString PickPreview::facts() const
{
    return m_facts->text();
}

// An empty text means there is nothing to say in place of the picture; painting, composedPicture
// and the playback clock all depend on that. A problem with either pick therefore replaces the
// whole picture, even if the other one could be read. With both failing, the text has two lines.
QString PickPreview::message() const
{
    if (m_backgroundPath.isEmpty() && m_animationPath.isEmpty())
        return tr("Pick a background and an animation to see here how the boot screen will look.");
    if (!m_hasPictures)
        return QString();
    QStringList problems;
    if (!m_shown.backgroundProblem.isEmpty())
        problems << tr("Cannot show the background: %1").arg(m_shown.backgroundProblem);
    if (!m_shown.animationProblem.isEmpty())
        problems << tr("Cannot show the animation: %1").arg(m_shown.animationProblem);
    return problems.join(QLatin1Char('\n'));
}

void PickPreview::scheduleDecode()
{
    // Whatever is under way is for picks that are no longer the form's.
    *m_cancelled = true;
    // Starting a running timer begins the delay anew: changes at 0, 100 and 200 ms lead to one
    // decode at 450 ms.
    m_decodeDelay.start();
}

void PickPreview::startDecode()
{
    // With both picks empty there is nothing to read, so the old pictures are cleared at once, and
    // picksShown is still emitted.
    if (m_backgroundPath.isEmpty() && m_animationPath.isEmpty()) {
        m_shown = Decoded();
        m_hasPictures = false;
        m_decoding = false;
        restartClock();
        updateFacts();
        update();
        Q_EMIT picksShown();
        return;
    }
    // Not yet laid out: decoded once there is a size to decode for.
    if (screenRect().isEmpty()) {
        m_decoding = false;
        return;
    }
    Request request;
    request.background = m_backgroundPath;
    request.animation = m_animationPath;
    request.options = m_options;
    request.screen = m_screen;
    // In device pixels: a 1920 pixel wide screen shown 240 wide has a scale of 0.125, and on a
    // display with ratio 2 it is decoded at 0.25, 480 pixels wide.
    request.scale = screenScale() * devicePixelRatioF();
    request.mostFrames = m_mostFrames;

    // A new flag instead of resetting the old one: an earlier pass may still be reading its own,
    // which has to stay raised.
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    const int generation = ++m_generation;
    m_decoding = true;
    // The pass holds copies of the request and of the shared pointer, so both outlive this widget
    // if it is destroyed meanwhile.
    askOffGuiThread(
        this, [request, cancelled = m_cancelled] { return decode(request, *cancelled); },
        [this, generation, scale = request.scale](const Decoded &decoded) {
            if (generation != m_generation)
                return;
            // Kept with the pictures it belongs to: drawScreen compares it to decide on smoothing,
            // resizeEvent to decide on a new decode.
            m_decodedScale = scale;
            accept(decoded);
        });
}

// Runs on a pool thread and works from the request alone, without any member of the widget. Sizes
// and delays come first, then the background, then the frames, which are skipped when the pass has
// been cancelled by then.
PickPreview::Decoded PickPreview::decode(const Request &request, const std::atomic_bool &cancelled)
{
    Decoded decoded;
    QSize canvas;
    if (!request.animation.isEmpty()) {
        // Placed by the first frame's size, as the script places it; read from the header, no pixels.
        canvas = uprightPictureSize(request.animation);
        const AnimationInfo info = probeAnimation(request.animation);
        if (info.canvas.isValid())
            canvas = info.canvas;
        decoded.frameSize = canvas;
        decoded.delays = readFrameDelays(request.animation);
        // The larger of the two counts is used, so 24 delays with a probed count of 0 still give
        // 24. The frames actually decoded can raise it once more below.
        decoded.frameCount = int(qMax<qsizetype>(decoded.delays.size(), info.frameCount));
    }
    if (!request.background.isEmpty()) {
        decoded.backgroundSize = uprightPictureSize(request.background);
        const QRect onScreen =
            layoutOnScreen(request.options, request.screen, decoded.backgroundSize, QSize()).background;
        // Reads the background at the size it takes on the preview, or at the size of the screen
        // when the layout gives no area for it.
        const Result<QImage> read = readScaledPicture(
            request.background, scaledSize(onScreen.isEmpty() ? request.screen : onScreen.size(), request.scale));
        if (read.succeeded())
            decoded.background = read.value();
        else
            decoded.backgroundProblem = read.error();
    }
    if (!request.animation.isEmpty() && !cancelled) {
        const ThemeOptions options = request.options;
        const qreal scale = request.scale;
        // Limited both by number of frames and by memory. At four bytes a pixel a frame of 480 ×
        // 270 takes 518,400 bytes, so 64 MiB has room for 129 of them.
        const Result<ScaledFrames> read = readScaledFrames(
            request.animation,
            [options, scale](const QSize &own) { return scaledSize(frameSizeOnScreen(options, own), scale); },
            request.mostFrames, mostFrameBytes, cancelled);
        decoded.frames = read.value().frames;
        decoded.cut = read.value().cut;
        // The size found while reading the frames fills in when the header gave none.
        if (decoded.frameSize.isEmpty())
            decoded.frameSize = read.value().frameSize;
        if (read.failed())
            decoded.animationProblem = read.error();
        decoded.frameCount = int(qMax<qsizetype>(decoded.frameCount, decoded.frames.size()));
    }
    qCDebug(lcPickPreview) << "decoded" << decoded.frames.size() << "frames of" << decoded.frameCount;
    return decoded;
}

void PickPreview::accept(const Decoded &decoded)
{
    m_decoding = false;
    // The results are stored before anything else, because restartClock, updateFacts and message()
    // read them. The signal comes last, so its receivers find the new state complete.
    m_shown = decoded;
    m_hasPictures = true;
    restartClock();
    updateFacts();
    setAccessibleDescription(message().isEmpty() ? facts() : message());
    update();
    Q_EMIT picksShown();
}

void PickPreview::restartClock()
{
    m_currentFrame = 0;
    const int kept = keptFrameCount();
    ThemePlayback playback;
    // The frames play as the theme's script plays them, so the preview keeps the boot's pace; only those kept.
    playback.framePaths = QStringList(kept, QString());
    // Own timing needs a delay for each kept frame; otherwise the frames run at the form's fixed
    // rate.
    if (m_options.useOwnTiming && carriesOwnTiming(m_shown.delays) && m_shown.delays.size() >= kept) {
        QList<int> played;
        for (int index = 0; index < kept; ++index)
            played << playedFrameDelay(m_shown.delays.at(index));
        // The playback wants the moment each frame ends, not its length: delays of 100, 100 and 50
        // ms become 100, 200 and 250.
        qint64 end = 0;
        for (const int delay : bootFrameDelays(played))
            playback.frameEndsMs << (end += delay);
    } else {
        playback.paceFrames = m_options.boundedFps();
        playback.paceRefreshes = plymouthRefreshesPerSecond;
    }
    m_animation = ThemeAnimation(playback);
    m_elapsed.start();
    // A single frame, a hidden widget or a message in place of the picture needs no ticks.
    if (kept > 1 && isVisible() && message().isEmpty())
        m_clock.start();
    else
        m_clock.stop();
}

void PickPreview::onTick()
{
    // The frame follows from the time elapsed, not from the number of ticks, so late ticks skip
    // frames and do not slow the animation down.
    const int frame = m_animation.frameAfter(ThemeAnimation::refreshesIn(m_elapsed.elapsed()));
    if (frame == m_currentFrame)
        return;
    m_currentFrame = frame;
    const QRect screen = screenRect();
    const qreal scale = screenScale();
    const QRect animation = animationOnScreen();
    // Repaints only the area of the animation. At a scale of 0.125 and a screen at (0, 0), a 300 ×
    // 300 frame at (811, 400) covers 38 × 38 whole pixels at (101, 50); the margin for smoothed
    // edges makes that 40 × 40 at (100, 49).
    update(QRectF(screen.x() + animation.x() * scale, screen.y() + animation.y() * scale, animation.width() * scale,
                  animation.height() * scale)
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1)
               .intersected(screen));
}

void PickPreview::updateFacts()
{
    QString text;
    const int count = m_shown.frameCount;
    // Without decoded pictures, without an animation or when it could not be read, the line stays
    // empty.
    if (!m_hasPictures || m_animationPath.isEmpty() || !m_shown.animationProblem.isEmpty()) {
        text = QString();
    } else if (count <= 1) {
        text = tr("A still picture: the theme shows it without animation.");
    } else {
        const QLocale locale;
        if (m_options.useOwnTiming && carriesOwnTiming(m_shown.delays)) {
            // The file's own timing, as the boot plays it: a frame shorter than a refresh shows for one.
            QList<int> played;
            for (const int delay : std::as_const(m_shown.delays))
                played << playedFrameDelay(delay);
            // Sums the delays of the whole file, not just of the frames kept for the preview. 24
            // frames in 1200 ms give 20.0 fps on average and a loop of 1.2 s.
            qint64 loopMs = 0;
            for (const int delay : bootFrameDelays(played))
                loopMs += delay;
            const double average = loopMs > 0 ? 1000.0 * count / double(loopMs) : 0.0;
            text = tr("%n frames · own timing, %1 fps on average · %2 s loop", nullptr, count)
                       .arg(locale.toString(average, 'f', 1), locale.toString(loopMs / 1000.0, 'f', 1));
        } else {
            const int fps = m_options.boundedFps();
            // Divided as a double, so that 60 frames at 24 fps read as 2.5 s and not 2.
            text = tr("%n frames · %1 fps · %2 s loop", nullptr, count)
                       .arg(fps)
                       .arg(locale.toString(double(count) / fps, 'f', 1));
        }
        if (m_shown.cut)
            text += QLatin1Char('\n') + tr("First %n frames shown.", nullptr, keptFrameCount());
    }
    m_facts->setText(text);
}

QRect PickPreview::pictureArea() const
{
    // The 4 pixels match the layout's spacing. On a very low widget the height becomes 0, not
    // negative, and screenRect is then empty.
    return QRect(0, 0, width(), qMax(0, m_facts->geometry().top() - 4));
}

// Widget pixels for each boot screen pixel: 1920 × 1080 fitted into 240 × 200 gives 240 × 135, so
// 0.125.
qreal PickPreview::screenScale() const
{
    const QSize fitted = m_screen.scaled(pictureArea().size(), Qt::KeepAspectRatio);
    return m_screen.width() > 0 ? qreal(fitted.width()) / m_screen.width() : 0.0;
}

QRect PickPreview::screenRect() const
{
    const QRect area = pictureArea();
    const QSize fitted = m_screen.scaled(area.size(), Qt::KeepAspectRatio);
    // Centres the fitted screen: 240 × 135 in an area of 240 × 200 starts at y = 32.
    return QRect(area.x() + (area.width() - fitted.width()) / 2, area.y() + (area.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

QSize PickPreview::shownFrameSize() const
{
    return frameSizeOnScreen(m_options, m_shown.frameSize);
}

QRect PickPreview::backgroundOnScreen() const
{
    // Laid out without a frame, as decode does, so that the rectangle agrees with the size the
    // picture was read at.
    return layoutOnScreen(m_options, m_screen, m_shown.backgroundSize, QSize()).background;
}

QRect PickPreview::animationOnScreen() const
{
    return layoutOnScreen(m_options, m_screen, QSize(), shownFrameSize()).animation;
}

void PickPreview::drawScreen(QPainter &painter, const QRect &target) const
{
    painter.save();
    // Parts of a picture that reach beyond the boot screen must not paint over the rest of the
    // widget.
    painter.setClipRect(target, Qt::IntersectClip);
    // Plymouth's own black where the background leaves the screen bare.
    painter.fillRect(target, Qt::black);
    // Taken from the target and not from the widget, because composedPicture draws the screen at
    // the origin of its own image.
    const qreal scale = m_screen.width() > 0 ? qreal(target.width()) / m_screen.width() : 0.0;
    const auto place = [&](const QRect &onScreen) {
        return QRectF(target.x() + onScreen.x() * scale, target.y() + onScreen.y() * scale, onScreen.width() * scale,
                      onScreen.height() * scale);
    };
    // Decoded at the size shown; until a resize's pictures arrive the earlier ones are stretched.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_decodedScale != screenScale() * devicePixelRatioF());
    if (!m_shown.background.isNull())
        painter.drawImage(place(backgroundOnScreen()), m_shown.background);
    // Without kept frames the background is drawn alone.
    if (m_currentFrame >= 0 && m_currentFrame < keptFrameCount())
        painter.drawImage(place(animationOnScreen()), m_shown.frames.at(m_currentFrame));
    painter.restore();
}

QImage PickPreview::composedPicture() const
{
    const QRect screen = screenRect();
    if (!m_hasPictures || !message().isEmpty() || screen.isEmpty())
        return QImage();
    // The new image starts with undefined pixels; the black fill in drawScreen covers all of it.
    QImage picture(screen.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    drawScreen(painter, QRect(QPoint(0, 0), screen.size()));
    return picture;
}

void PickPreview::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QString text = message();
    if (!text.isEmpty()) {
        // Quiet, in the placeholder colour, where the picture will be.
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(pictureArea().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
        return;
    }
    // Picks are set but the first answer is still to come: the area stays bare for that moment.
    if (!m_hasPictures)
        return;
    drawScreen(painter, screenRect());
}

void PickPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A size of its own at last, or one at which the pictures would be blurred or needlessly large.
    if ((m_backgroundPath.isEmpty() && m_animationPath.isEmpty()) || screenRect().isEmpty())
        return;
    // A change that leaves the scale alone needs no new pictures, such as more height when the
    // width is the limit. While the delay is running nothing is scheduled either, as startDecode
    // reads the scale when it fires.
    if (std::abs(screenScale() * devicePixelRatioF() - m_decodedScale) > 1e-6 && !m_decodeDelay.isActive())
        scheduleDecode();
}

void PickPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Playback was stopped while hidden and begins again at the first frame; restartClock starts
    // the timer only for a visible widget.
    restartClock();
}

void PickPreview::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_clock.stop();
}

QSize PickPreview::sizeHint() const
{
    // Only the width matters to a layout here, since the vertical policy set in the constructor
    // makes it ignore the height.
    return QSize(220, 72 + m_facts->sizeHint().height());
}

bool PickPreview::hasHeightForWidth() const
{
    // The word-wrapped facts would otherwise make the height depend on the width through the
    // layout, and the row could grow with the text.
    return false;
}

QSize PickPreview::minimumSizeHint() const
{
    return QSize(160, 48 + m_facts->minimumSizeHint().height());
}

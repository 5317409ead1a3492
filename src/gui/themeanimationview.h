// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "playback/themeanimation.h"
#include "theme/themescriptreader.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

// Plays a generated theme the way Plymouth will: the background with the frames placed by the theme's own
// script, at its frame rate on Plymouth's 50 refreshes a second, looping, the whole scaled to fit the view like the
// still preview. Each picture is decoded once per scale on a thread of its own and kept until the animation
// stops; frames show as they arrive, so the GUI thread only ever blits.
class ThemeAnimationView : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeAnimationView(QWidget *parent = nullptr);
    ~ThemeAnimationView() override;

    // Reads what to play from the theme folder's script and stops any animation. Fails, with the reason and
    // nothing to play, when the folder has no script to read; nothing is logged.
    Result<> setThemeFolder(const QString &themeFolder);
    // True when the theme has an animation and a background to play it on.
    bool canPlay() const;
    // The screens to play it on, side by side, each laid out as the theme's script lays it out; none (the start)
    // plays it on one screen of the background's own size, as preview.png shows it.
    void setScreens(const QList<QSize> &screens);
    const ThemeAnimation &animation() const { return m_animation; }

    void play();
    // Stops the clock and the decoding and lets go of every decoded picture.
    void stop();
    bool isPlaying() const { return m_playing; }

    // Shows what the script shows after `refreshes` calls of its refresh function. While playing, the clock calls
    // this with the refreshes elapsed since play(), so a late timer skips frames instead of slowing the animation.
    void showRefreshes(qint64 refreshes);
    int currentFrame() const { return m_currentFrame; }

    // The decoded frames kept now, and the bytes they and the background hold.
    int keptFrameCount() const;
    qint64 keptBytes() const;
    // True while a decoding thread, current or cancelled, is still running.
    bool isDecoding() const { return !m_jobs.empty(); }
    // True once every frame has arrived at the view's present scale.
    bool hasAllFrames() const;

    // What the view draws, at its present scale, without the margins around it: the background and the frame
    // shown now.
    QImage composedFrame() const;

    // The most bytes the kept frames may take; beyond it they are decoded smaller and drawn enlarged, so that a
    // long animation in a maximised window cannot take gigabytes. Takes effect at the next decoding pass.
    static constexpr qint64 defaultFrameMemoryBudget = qint64(512) * 1024 * 1024;
    void setFrameMemoryBudget(qint64 bytes) { m_frameMemoryBudget = bytes; }

Q_SIGNALS:
    // Every frame has arrived at the present scale.
    void framesReady();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct KeptFrame
    {
        QImage image;
        QSize originalSize;
        bool arrived = false;
    };
    struct DecodeThread
    {
        QThread *thread = nullptr;
        std::shared_ptr<std::atomic_bool> cancelled;
    };

    void updateLayout();
    void startDecoding();
    void cancelDecoding();
    void acceptImage(int generation, int index, const QImage &image, const QSize &originalSize);
    void releasePictures();
    void onClockTick();
    int shownFrameIndex() const;
    void placeOnScreens();
    QRectF frameRect(int index, const QPoint &origin, int screen) const;
    QRect screenRect(int screen, const QPoint &origin) const;
    void drawComposition(QPainter &painter, const QPoint &origin) const;

    ThemePlayback m_playback;
    ThemeAnimation m_animation;
    QList<QSize> m_screens;
    QSize m_backgroundSize;
    QSize m_firstFrameSize;
    // In the theme's pixels: the whole picture, each screen in it, where its background goes and its frame's corner.
    QSize m_themeSize;
    QList<QRect> m_screenRects;
    QList<QRect> m_screenBackgrounds;
    QList<QPoint> m_framePositions;

    // Where the composition sits in the view and how much the theme is scaled to get there.
    QRect m_composition;
    qreal m_scaleX = 1.0;
    qreal m_scaleY = 1.0;
    // The composition size the current generation of pictures is decoded for.
    QSize m_decodedFor;
    qint64 m_frameMemoryBudget = defaultFrameMemoryBudget;

    QImage m_background;
    std::vector<KeptFrame> m_frames;
    int m_arrivedFrames = 0;
    int m_generation = 0;
    std::vector<DecodeThread> m_jobs;

    bool m_playing = false;
    int m_currentFrame = 0;
    QTimer m_clock;
    QElapsedTimer m_elapsed;
    QTimer m_rescaleDelay;
};

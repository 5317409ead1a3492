// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "playback/themeanimation.h"
#include "theme/themeoptions.h"

#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>

class QLabel;

// A small picture of the boot screen the picks make, before anything is generated: the background laid out on a
// screen and the animation playing on it where the theme's script will put it (the theme layer's own layout), and
// under it the frame count and speed. The pictures are decoded off the GUI thread at the size shown, and only the
// first frames of a long animation are kept.
class PickPreview : public QWidget
{
    Q_OBJECT

public:
    explicit PickPreview(QWidget *parent = nullptr);
    ~PickPreview() override;

    // The paths as the fields hold them and the form's options; each change is shown shortly after, so that typing
    // a path does not decode at every key.
    void setBackground(const QString &path);
    void setAnimation(const QString &path);
    void setOptions(const ThemeOptions &options);
    // The boot screen the picks are laid out on; 16:9 until told otherwise.
    void setScreenSize(const QSize &screen);
    // The most frames kept of an animation; those after them are not shown.
    void setMostFrames(int frames);
    static constexpr int defaultMostFrames = 120;

    // What the line under the picture says, and what the picture area says instead of a picture (the placeholder,
    // or why a file cannot be shown); empty while it shows a picture.
    QString facts() const;
    QString message() const;
    // The animation frame shown now, and how many are kept.
    int currentFrame() const { return m_currentFrame; }
    int keptFrameCount() const;
    // True from a change until its pictures are shown.
    bool isPending() const;
    // True while the pictures are being decoded, off the GUI thread.
    bool isDecoding() const { return m_decoding; }
    // What the picture area shows now, the screen scaled; null while it shows a message.
    QImage composedPicture() const;
    // Where in the widget the screen is drawn.
    QRect screenRect() const;

    QSize sizeHint() const override;
    // False, though its wrapped facts line would make it true: one height-for-width widget turns the whole form's
    // height into one reckoned from every widget's preferred height, a taller log among them, and the form then
    // scrolls Generate out of sight as soon as a file is picked. The row beside the fields gives the preview its
    // height anyway.
    bool hasHeightForWidth() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The pictures of the latest change have arrived, or the reason they cannot be shown.
    void picksShown();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // One decoding pass's answer, made off the GUI thread from copies of what it needs.
    struct Decoded
    {
        QSize backgroundSize;
        QImage background;
        QString backgroundProblem;
        QSize frameSize;
        QList<QImage> frames;
        QString animationProblem;
        // The file's own delays, one a frame as the file states them; empty when it states none.
        QList<int> delays;
        int frameCount = 0;
        bool cut = false;
    };
    struct Request
    {
        QString background;
        QString animation;
        ThemeOptions options;
        QSize screen;
        qreal scale = 1.0;
        int mostFrames = defaultMostFrames;
    };

    static Decoded decode(const Request &request, const std::atomic_bool &cancelled);
    void scheduleDecode();
    void startDecode();
    void accept(const Decoded &decoded);
    void restartClock();
    void onTick();
    void updateFacts();
    // The screen area of the widget, above the line of facts.
    QRect pictureArea() const;
    qreal screenScale() const;
    // Where the background and the first frame go on the screen, in its pixels, for the pictures now shown.
    QRect backgroundOnScreen() const;
    QRect animationOnScreen() const;
    QSize shownFrameSize() const;
    void drawScreen(QPainter &painter, const QRect &target) const;

    QString m_backgroundPath;
    QString m_animationPath;
    ThemeOptions m_options = ThemeOptions::formDefaults();
    QSize m_screen{1920, 1080};
    int m_mostFrames = defaultMostFrames;

    Decoded m_shown;
    bool m_hasPictures = false;
    QLabel *m_facts = nullptr;

    QTimer m_decodeDelay;
    int m_generation = 0;
    bool m_decoding = false;
    std::shared_ptr<std::atomic_bool> m_cancelled;
    // The scale the shown pictures were decoded at.
    qreal m_decodedScale = 0.0;

    ThemeAnimation m_animation;
    int m_currentFrame = 0;
    QTimer m_clock;
    QElapsedTimer m_elapsed;
};

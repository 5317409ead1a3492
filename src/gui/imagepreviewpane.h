// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class QFileDialog;
class QLabel;
class QMovie;
class QTimer;

// What a picker's preview pane shows for the highlighted file: a still picture scaled to fit, or an animation
// playing, with its facts underneath. Shared by the dialog's handlers and gone with the last of them.
class ImagePreviewPane
{
public:
    ImagePreviewPane(QFileDialog *dialog, QLabel *previewLabel, QLabel *infoLabel);

    // The dialog's current file changed to `path` (a file, a folder or anything else).
    void onCurrentChanged(const QString &path);
    // The pane or its picture area changed size.
    void onResized();
    // Stops and discards the playing animation, if any.
    void releaseMovie();
    // Why the program cannot read a file of this kind here, said under its facts; empty when it can.
    void setUnreadableHint(std::function<QString(const QString &)> hint);

private:
    bool startAnimation(const QString &path);
    // Qt reads an APNG as its first frame: ffmpeg's libraries decode its frames off the GUI thread, scaled to the
    // pane, and a timer plays them by the file's own delays.
    void startApng(const QString &path);
    void showApngFrame();
    void showStillPreview();
    // The size, in device pixels, that a still is read at: the pane's picture area.
    QSize stillArea() const;

    QPointer<QFileDialog> dialog;
    QPointer<QLabel> previewLabel;
    QPointer<QLabel> infoLabel;

    std::function<QString(const QString &)> unreadableHint;
    // The still as read, at the size shown, and the picture's own size, upright, which its facts give.
    QImage currentImage;
    QSize currentPictureSize;
    QString currentPath;
    QPointer<QMovie> currentMovie;
    // The animation's own frame size, from which every refit starts, so that repeated resizing keeps its aspect.
    QSize currentMovieSize;
    QList<QImage> apngFrames;
    QList<int> apngDelays;
    qsizetype apngFrame = 0;
    QPointer<QTimer> apngTimer;
};

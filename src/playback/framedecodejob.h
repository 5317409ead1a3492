// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

// One pass over a theme's pictures at one scale, meant to run off the GUI thread: each picture is decoded once,
// scaled smoothly and converted to the format the painter blits fastest. Frames that name the same file are handed
// the same picture.
struct FrameDecodeJob
{
    // The index a delivery carries for the background.
    static constexpr int backgroundIndex = -1;

    QString backgroundPath;
    QSize backgroundSize; // the background is scaled to exactly this size
    // For a picture of several screens instead: each screen's place in a picture of backgroundSize, and where the
    // background goes on it. The background is laid onto the black of every screen, cut off at its edge.
    QList<QRect> screens;
    QList<QRect> screenBackgrounds;
    QStringList framePaths;
    QList<int> order; // frame indices in the order to decode them
    qreal scaleX = 1.0;
    qreal scaleY = 1.0;

    // Called once per picture with its index, the scaled image (null when it cannot be read) and its own size.
    using Delivery = std::function<void(int index, const QImage &image, const QSize &originalSize)>;

    // Decodes the background first, then the frames in order; returns early once `cancelled` is set.
    void run(const std::atomic_bool &cancelled, const Delivery &deliver) const;

private:
    QImage screensPicture() const;
};

// A frame's size at a scale, each side rounded and at least one pixel.
QSize scaledFrameSize(const QSize &original, qreal scaleX, qreal scaleY);

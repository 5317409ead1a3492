// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/smoothscalinglabel.h"

#include <cmath>

// Keeps the unscaled picture and derives the displayed pixmap from it again whenever a source is
// set or the label is resized.
SmoothScalingLabel::SmoothScalingLabel(QWidget *parent) : QLabel(parent) {}

void SmoothScalingLabel::setSourcePixmap(const QPixmap &pixmap)
{
    sourcePixmap = pixmap;
    updateScaledPixmap();
}

void SmoothScalingLabel::updateScaledPixmap()
{
    if (sourcePixmap.isNull())
        return;

    // Scaled into device pixels, so the picture stays sharp on a high-density screen.
    const qreal ratio = devicePixelRatioF();
    // A 300 × 200 label at a ratio of 1.5 gives a target of 450 × 300.
    const QSize target(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    if (target.width() < 1 || target.height() < 1)
        return;

    QPixmap scaled = sourcePixmap.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Makes those 450 device pixels take up 300 logical ones; without it the picture would outgrow
    // the label.
    scaled.setDevicePixelRatio(ratio);
    setPixmap(scaled);
}

void SmoothScalingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateScaledPixmap();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/smoothscalinglabel.h"

// Keeps the picture it is given and calls updateScaledPixmap() after each new picture and after
// QLabel has handled a resize.
SmoothScalingLabel::SmoothScalingLabel(QWidget *parent) : QLabel(parent) {}

void SmoothScalingLabel::setSourcePixmap(const QPixmap &pixmap)
{
    sourcePixmap = pixmap;
    updateScaledPixmap();
}

void SmoothScalingLabel::updateScaledPixmap() {}

void SmoothScalingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateScaledPixmap();
}

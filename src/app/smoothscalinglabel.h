// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows a picture smoothly scaled to its own size, always from the unscaled source.
class SmoothScalingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit SmoothScalingLabel(QWidget *parent = nullptr);

    void setSourcePixmap(const QPixmap &pixmap);
    void updateScaledPixmap();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap sourcePixmap;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows a picture smoothly scaled to fit its own size, keeping the aspect ratio. It always scales from
// the unscaled source, so shrinking and growing again loses no quality.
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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Keeps a window's minimum size at `wanted` wherever the available area of its screen holds it with the window's
// frame, and shrinks it to that area only where it does not (a small screen, or a large scale factor that makes
// 800 × 700 logical pixels more than the screen has): a window larger than its screen has buttons nobody can reach.
// The window's contents must scroll for that. Follows the window to other screens and to changes of the area.
class ScreenFittedMinimum : public QObject
{
    Q_OBJECT

public:
    ScreenFittedMinimum(QWidget *window, const QSize &wanted);

    // The minimum size for a window of that frame on that available area.
    static QSize fitted(const QSize &wanted, const QRect &available, const QMargins &frame);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();

    QPointer<QWidget> m_window;
    QSize m_wanted;
    QPointer<QScreen> m_screen;
    QMetaObject::Connection m_areaChanged;
};

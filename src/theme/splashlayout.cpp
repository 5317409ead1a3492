// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/splashlayout.h"

#include "theme/frameplacement.h"

#include <QtMath>

#include <algorithm>

using namespace SplashLayout;

namespace {

// The script's Math.Int.
int floorOf(double value)
{
    return int(std::floor(value));
}

// The background at its own size or scaled to cover the head keeping its proportions, centred on the head.
QRect backgroundRect(const SplashContent &content, const QRect &head)
{
    QSize size = content.background;
    if (content.scaleBackground) {
        const double scale = std::max(double(head.width()) / size.width(), double(head.height()) / size.height());
        size = QSize(floorOf(size.width() * scale + 0.5), floorOf(size.height() * scale + 0.5));
    }
    // Plymouth cuts the fractional corner toward zero once the head's origin is added.
    return QRect(QPoint(int(head.x() + (head.width() - size.width()) / 2.0),
                        int(head.y() + (head.height() - size.height()) / 2.0)),
                 size);
}

// Below the animation, at two thirds of the head's height where that is clear of it; else right below it, else
// right above it; over it only when neither leaves the box whole on the head. Clear means animationGap away on every
// side: a prompt a few pixels under the animation reads as part of it.
int entryBoxTop(const SplashContent &content, const QRect &head, const QRect &box, const QRect &animation)
{
    const int labelHeight = content.labelHeight;
    const int twoThirds = floorOf(head.height() * 2.0 / 3.0 - box.height() / 2.0);
    if (animation.isNull())
        return twoThirds;
    // In the head's own pixels, as the script reckons.
    const QRect frame = animation.translated(-head.topLeft());
    const auto overlaps = [&](int top) {
        return frame.left() - animationGap < box.left() + box.width() &&
               box.left() < frame.left() + frame.width() + animationGap &&
               frame.top() - animationGap < top + box.height() &&
               top - promptSpacing - labelHeight < frame.top() + frame.height() + animationGap;
    };
    if (!overlaps(twoThirds))
        return twoThirds;
    // Above the progress bar, or above the boot messages at the bottom.
    const int lowest = content.progressBar ? floorOf(head.height() * 5.0 / 6.0) - animationGap
                                           : head.height() - messageBottom - labelHeight - animationGap;
    const int below = frame.top() + frame.height() + animationGap + labelHeight + promptSpacing;
    if (below + box.height() <= lowest)
        return below;
    const int above = frame.top() - animationGap - box.height();
    if (above - promptSpacing - labelHeight >= animationGap)
        return above;
    return twoThirds;
}

} // namespace

QList<QRect> canvasHeads(const QList<QSize> &headSizes, int gap)
{
    QList<QRect> heads;
    int left = 0;
    for (const QSize &size : headSizes) {
        heads << QRect(QPoint(left, 0), size);
        left += size.width() + gap;
    }
    return heads;
}

HeadLayout layoutHead(const ThemeOptions &options, const SplashContent &content, const QRect &head)
{
    HeadLayout layout;
    layout.head = head;
    if (!content.background.isEmpty())
        layout.background = backgroundRect(content, head);
    if (!content.frame.isEmpty())
        layout.animation = QRect(placeFrameOnHead(options, head, content.frame), content.frame);
    if (content.prompts) {
        const int width = std::min(entryBoxSize.width(), head.width() - 2 * boxInset);
        // Left and top in the head's own pixels until the box is placed.
        QRect box(floorOf(head.width() / 2.0 - width / 2.0), 0, width, entryBoxSize.height());
        box.moveTop(entryBoxTop(content, head, box, layout.animation));
        layout.entryBox = box.translated(head.topLeft());
        layout.promptLine = QRect(layout.entryBox.left(), layout.entryBox.top() - promptSpacing - content.labelHeight,
                                  width, content.labelHeight);
    }
    const int barTop = head.y() + floorOf(head.height() * 5.0 / 6.0);
    if (content.progressBar)
        layout.progressTrack = QRect(head.x() + floorOf(head.width() / 6.0), barTop, floorOf(head.width() * 2.0 / 3.0),
                                     progressTrackHeight);
    if (content.updating)
        layout.updateLine =
            QRect(head.x(), barTop - promptSpacing - content.labelHeight, head.width(), content.labelHeight);
    return layout;
}

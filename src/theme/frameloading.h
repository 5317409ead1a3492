// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// How the script holds the frames at boot. Plymouth decodes a picture when the script asks for it and frees it when
// the script lets go of it, four bytes a pixel however small the file: a script that loads every frame before it
// starts shows nothing until the last one is decoded, and holds them all for the whole boot.
//
// The script loads the first frame with the background and every other one shortly before it shows. A short
// animation keeps each frame it has loaded, so that every loop after the first decodes nothing; a longer one keeps
// only the frames just ahead and lets go of each once it has shown, which costs decoding every loop but bounds the
// memory whatever the frame count.

// The memory the frames may take at boot, which chooses between the two.
constexpr qint64 bootFrameMemoryCeilingBytes = 150 * 1024 * 1024;

// The most frames loaded ahead of the one on screen: enough to ride over a slow refresh, few enough that a large
// frame stays within the ceiling.
constexpr int mostFramesAhead = 8;

struct FrameLoading
{
    // Frames the script loads ahead of the one it shows, at most one a refresh.
    int ahead = mostFramesAhead;
    // Frames once loaded stay until the splash ends; otherwise each goes once it has shown.
    bool keepAll = true;

    // The frame pictures decoded at once at most: every one when they stay, otherwise the one on screen, the ones
    // ahead and the one just replaced.
    int picturesHeld(int pictures) const { return keepAll ? pictures : qMin(pictures, ahead + 2); }

    friend bool operator==(const FrameLoading &a, const FrameLoading &b)
    {
        return a.ahead == b.ahead && a.keepAll == b.keepAll;
    }
};

// The loading for `pictures` distinct frame pictures of frameSize: all kept when they fit the ceiling together,
// otherwise as many ahead as fit beside the two the script always holds (at least one).
FrameLoading planFrameLoading(QSize frameSize, int pictures, qint64 ceilingBytes = bootFrameMemoryCeilingBytes);

// Decoded bytes of one frame picture of the size, as plymouthd holds it.
qint64 decodedFrameBytes(QSize frameSize);

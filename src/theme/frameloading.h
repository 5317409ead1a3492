// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// How the script holds the frames at boot. Plymouth decodes a picture when the script asks for it and frees it when
// the script lets go of it, four bytes a pixel however small the file: a script that loads every frame before it
// starts shows nothing until the last one is decoded, and holds them all for the whole boot.
//
// The script loads the first frame with the background and every other one in the refresh after the frame before it
// came on screen. Plymouth counts time in refreshes, and a refresh that decodes holds the next one back: decoding
// one frame a frame, never more, keeps each frame on screen for its delay and one decoding. A short animation keeps
// each frame it has loaded, so that every loop after the first decodes nothing; a longer one holds only the frame on
// screen and the next, and lets go of each once it has shown, which costs decoding every loop but bounds the memory
// whatever the frame count.

// The memory the frames may take at boot, which chooses between the two.
constexpr qint64 bootFrameMemoryCeilingBytes = 150 * 1024 * 1024;

struct FrameLoading
{
    // Frames once loaded stay until the splash ends; otherwise each goes once it has shown.
    bool keepAll = true;

    // The frame pictures decoded at once at most: every one when they stay, otherwise the one on screen, the next
    // and, for the refresh that replaces it, the one before.
    int picturesHeld(int pictures) const { return keepAll ? pictures : qMin(pictures, 3); }
};

// The loading for `pictures` distinct frame pictures of frameSize: all kept when they fit the ceiling together.
FrameLoading planFrameLoading(QSize frameSize, int pictures, qint64 ceilingBytes = bootFrameMemoryCeilingBytes);

// Decoded bytes of one frame picture of the size, as plymouthd holds it.
qint64 decodedFrameBytes(QSize frameSize);

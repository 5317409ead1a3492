// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// How a GIF lays its frames out on its canvas, read from its blocks without decoding a pixel.
struct GifLayout
{
    struct Frame
    {
        QRect rect;
        // 0 and 1 keep the frame, 2 clears it to the background, 3 restores what was under it.
        int disposal = 0;
        // The frame names a colour index that is not drawn.
        bool transparent = false;
    };

    // False for anything but a GIF whose blocks all read through to its last frame.
    bool isValid = false;
    QSize screen;
    QList<Frame> frames;
};

GifLayout readGifLayout(const QString &path);

// Whether ffmpeg's GIF decoder gives exactly the frames that ImageMagick's "-coalesce" gives (transparent pixels
// aside, whose colour neither draws). They differ only where the canvas is filled with the background: ImageMagick
// always fills with transparency, as browsers do; ffmpeg 5.1 fills with the opaque background colour unless the
// frame concerned has a transparent index. So ffmpeg is trusted only when no such fill can show.
bool ffmpegCoalescesLikeImageMagick(const GifLayout &layout);

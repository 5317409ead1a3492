// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

// What an animation file holds, read from its headers without decoding any pixels.
struct AnimationInfo
{
    // A PNG with an animation control chunk before its first image data: ImageMagick 6 decodes only its first frame
    // unless told it is an APNG.
    bool isApng = false;
    // The full canvas every coalesced frame is drawn on; invalid when the file could not be read.
    QSize canvas;
    // 0 when unknown.
    int frameCount = 0;
};

AnimationInfo probeAnimation(const QString &path);

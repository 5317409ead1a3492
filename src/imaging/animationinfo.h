// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

// What an animation file holds, read from its headers without decoding any pixels: enough to weigh what decoding it
// would cost before any decoder runs, and to check afterwards that the decoder gave every frame the file holds.
struct AnimationInfo
{
    // A PNG with an animation control chunk before its first image data: ImageMagick 6 decodes only its first frame
    // unless told it is an APNG.
    bool isApng = false;
    // The full canvas every coalesced frame is drawn on; invalid when the file could not be read. For a GIF it
    // also takes in frames placed beyond its logical screen, which decoders allocate all the same.
    QSize canvas;
    // 0 when unknown; a lower bound for a file cut short.
    int frameCount = 0;
    // The file states its frames itself, read through to its end: every GIF image block, an APNG's acTL with as
    // many fcTL chunks, a WebP's ANMF chunks. A decoder that gives any other number of frames has misread it.
    bool declaresFrameCount = false;
    // The most frames the file says it has, also when its chunks could not be read through to the end (an APNG's
    // acTL); 0 when it says none. A decoder that gives more has misread it.
    int declaredMostFrames = 0;
    // Why the headers contradict themselves, in the user's words; empty when they agree.
    QString damage;

    // The whole animation decoded, four bytes a pixel; 0 when unknown.
    qint64 decodedBytes() const;
};

AnimationInfo probeAnimation(const QString &path);

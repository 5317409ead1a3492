// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/animationinfo.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

// Holds every decoder's output, whichever decoder made it, to what the file itself declares and to the animation
// budget. Decoders are lenient with damaged files in their own ways: one stops early, one resamples a broken APNG
// into thousands of frames, one shows a broken animated WebP as a still, and each exits 0. The frames, as they come
// from any decoder, pass through one check, so no decoder's misreading ever becomes a theme.
class DecodedFrameCheck
{
    Q_DECLARE_TR_FUNCTIONS(DecodedFrameCheck)

public:
    explicit DecodedFrameCheck(const AnimationInfo &animation);

    // Takes the next frame a decoder gave, by its size. False once the frames go beyond the number the file declares or
    // beyond the budget; error() then says why, and the decoder should be stopped.
    bool admit(const QSize &frameSize);
    // Once the decoder has ended of its own accord: false when it gave fewer frames than the file declares (or,
    // for a file cut short, fewer than the complete frames it still holds).
    bool finish();

    int frames() const { return m_frames; }
    QString error() const { return m_error; }
    // The frames broke a limit of the budget, which no other decoder would change.
    bool isOverBudget() const { return m_overBudget; }

private:
    bool fail(const QString &message, bool overBudget);
    // The decoder gave the given number of frames, or more than the file holds when it is negative.
    QString mismatch(int decoded) const;

    const AnimationInfo m_animation;
    int m_frames = 0;
    qint64 m_decodedBytes = 0;
    QSize m_firstFrameSize;
    QString m_error;
    bool m_overBudget = false;
};

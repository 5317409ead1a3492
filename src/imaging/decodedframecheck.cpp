// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/decodedframecheck.h"

#include "imaging/animationbudget.h"

// Counts a decoder's frames and their bytes as they arrive and turns the first breach into a
// lasting error. admit() takes the frames in order and finish() follows the last one; a refusal
// from either goes through fail(), and the stored message makes later calls return false. Nothing
// resets the counts, so each decoding run needs its own instance.
DecodedFrameCheck::DecodedFrameCheck(const AnimationInfo &animation) : m_animation(animation) {}

bool DecodedFrameCheck::fail(const QString &message, bool overBudget)
{
    // Only the first breach is kept, so the message and the budget flag describe the same one.
    if (m_error.isEmpty()) {
        m_error = message;
        m_overBudget = overBudget;
    }
    return false;
}

QString DecodedFrameCheck::mismatch(int decoded) const
{
    const int held = m_animation.frameCount;
    if (decoded < 0)
        return m_animation.declaresFrameCount
                   ? tr("The animation is damaged: it holds %n frames, but the decoder gave more.", nullptr, held)
                   : tr("The animation is damaged: it holds at least %n frames, but the decoder gave more.", nullptr,
                        held);
    return (m_animation.declaresFrameCount
                ? tr("The animation is damaged: it holds %n frames, but the decoder gave %1.", nullptr, held)
                : tr("The animation is damaged: it holds at least %n frames, but the decoder gave %1.", nullptr, held))
        .arg(decoded);
}

bool DecodedFrameCheck::admit(const QSize &frameSize)
{
    if (!m_error.isEmpty())
        return false;
    ++m_frames;
    if (m_frames == 1)
        m_firstFrameSize = frameSize;
    // Tested before the budget: a surplus frame leaves isOverBudget() false, which lets
    // extractFrames() try the next decoder.
    if (m_animation.declaresFrameCount && m_frames > m_animation.frameCount)
        return fail(mismatch(-1), false);
    if (m_animation.declaredMostFrames > 0 && m_frames > m_animation.declaredMostFrames)
        return fail(tr("The animation is damaged: it declares %n frames, but the decoder gave more.", nullptr,
                       m_animation.declaredMostFrames),
                    false);

    const QString canvas = AnimationBudget::canvasRefusal(frameSize);
    if (!canvas.isEmpty())
        return fail(canvas, true);
    const QString count = AnimationBudget::frameCountRefusal(m_frames);
    if (!count.isEmpty())
        return fail(count, true);
    // Widened before multiplying, as 30000 x 30000 x 4 is 3,600,000,000 and overflows an int.
    m_decodedBytes += qint64(frameSize.width()) * frameSize.height() * 4;
    const QString size = AnimationBudget::decodedSizeRefusal(m_frames, m_firstFrameSize, m_decodedBytes);
    if (!size.isEmpty())
        return fail(size, true);
    return true;
}

bool DecodedFrameCheck::finish()
{
    if (!m_error.isEmpty())
        return false;
    // An undeclared count is only a lower bound: with frameCount 10, 12 decoded frames pass and 9
    // fail, while a declared 10 must match exactly.
    const bool tooFew =
        m_animation.declaresFrameCount ? m_frames != m_animation.frameCount : m_frames < m_animation.frameCount;
    if (tooFew)
        return fail(mismatch(m_frames), false);
    return true;
}

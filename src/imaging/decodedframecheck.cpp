// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/decodedframecheck.h"

#include "imaging/animationbudget.h"

DecodedFrameCheck::DecodedFrameCheck(const AnimationInfo &animation) : m_animation(animation) {}

bool DecodedFrameCheck::fail(const QString &message, bool overBudget)
{
    if (m_error.isEmpty()) {
        m_error = message;
        m_overBudget = overBudget;
    }
    return false;
}

QString DecodedFrameCheck::mismatch(const QString &decoded) const
{
    const QString holds = m_animation.declaresFrameCount ? QStringLiteral("it holds %1 frames")
                                                         : QStringLiteral("it holds at least %1 frames");
    return QStringLiteral("The animation is damaged: %1, but the decoder gave %2.")
        .arg(holds.arg(m_animation.frameCount), decoded);
}

bool DecodedFrameCheck::admit(const QSize &frameSize)
{
    if (!m_error.isEmpty())
        return false;
    ++m_frames;
    if (m_frames == 1)
        m_firstFrameSize = frameSize;
    if (m_animation.declaresFrameCount && m_frames > m_animation.frameCount)
        return fail(mismatch(QStringLiteral("more")), false);
    if (m_animation.declaredMostFrames > 0 && m_frames > m_animation.declaredMostFrames)
        return fail(QStringLiteral("The animation is damaged: it declares %1 frames, but the decoder gave more.")
                        .arg(m_animation.declaredMostFrames),
                    false);

    const QString canvas = AnimationBudget::canvasRefusal(frameSize);
    if (!canvas.isEmpty())
        return fail(canvas, true);
    const QString count = AnimationBudget::frameCountRefusal(m_frames);
    if (!count.isEmpty())
        return fail(count, true);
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
    const bool tooFew =
        m_animation.declaresFrameCount ? m_frames != m_animation.frameCount : m_frames < m_animation.frameCount;
    if (tooFew)
        return fail(mismatch(QString::number(m_frames)), false);
    return true;
}

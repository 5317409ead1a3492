// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationbudget.h"

#include <QCoreApplication>

namespace {

// Grouped by thousands, "100 000", as the limits read in the README.
QString number(qint64 value)
{
    QString digits = QString::number(value);
    // Spaces go in from the right, so an insertion never shifts the positions still to come:
    // 1234567 gets one at 4, then at 1, giving "1 234 567". Stopping at 1 for a negative value
    // keeps a space from following the minus sign.
    for (qsizetype at = digits.size() - 3; at > (value < 0 ? 1 : 0); at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}

QString gibibytes(qint64 bytes)
{
    return QString::number(double(bytes) / (1024.0 * 1024.0 * 1024.0), 'f', 1) + QStringLiteral(" GiB");
}

} // namespace

namespace AnimationBudget {

// Returns the message to show, or an empty string when the canvas is within the limits; the other
// checks here answer the same way. A value exactly at a limit passes.
QString canvasRefusal(const QSize &canvas)
{
    // A canvas with a negative side, as in a default QSize, counts as unknown and is not refused
    // here.
    if (!canvas.isValid())
        return QString();
    // Widened before multiplying, since 65536 × 65536 would already overflow an int.
    const qint64 pixels = qint64(canvas.width()) * canvas.height();
    if (canvas.width() <= largestSide && canvas.height() <= largestSide && pixels <= largestCanvasPixels)
        return QString();
    return QCoreApplication::translate(
               "AnimationBudget",
               "The animation is too large: its canvas is %1 \u00d7 %2 pixels, and Lumivane takes at most "
               "%3 pixels a side and %4 megapixels.")
        .arg(number(canvas.width()), number(canvas.height()), number(largestSide),
             number(largestCanvasPixels / 1000000));
}

QString frameCountRefusal(qint64 frames)
{
    if (frames <= mostFrames)
        return QString();
    return QCoreApplication::translate("AnimationBudget",
                                       "The animation has too many frames: %1, and Lumivane takes at most %2.")
        .arg(number(frames), number(mostFrames));
}

// Only decodedBytes decides; the frames and the canvas just fill in the message.
QString decodedSizeRefusal(qint64 frames, const QSize &canvas, qint64 decodedBytes)
{
    if (decodedBytes <= mostDecodedBytes)
        return QString();
    return QCoreApplication::translate(
               "AnimationBudget",
               "The animation is too large: its %1 frames of %2 \u00d7 %3 pixels take %4 decoded, and "
               "Lumivane takes at most %5.")
        .arg(number(frames), number(canvas.width()), number(canvas.height()), gibibytes(decodedBytes),
             gibibytes(mostDecodedBytes));
}

QString memoryRefusal(const AnimationInfo &animation, const QString &decoder, qint64 neededBytes, qint64 freeBytes)
{
    if (neededBytes <= freeBytes)
        return QString();
    // Without a known canvas the message leaves out the frames and dimensions, which could
    // otherwise read "-1 × -1".
    if (!animation.canvas.isValid())
        return QCoreApplication::translate("AnimationBudget",
                                           "The animation needs more memory than is free: decoding it with %1 "
                                           "takes up to %2, and %3 is free.")
            .arg(decoder, gibibytes(neededBytes), gibibytes(freeBytes));
    return QCoreApplication::translate("AnimationBudget",
                                       "The animation needs more memory than is free: decoding its %1 frames of "
                                       "%2 \u00d7 %3 pixels with %4 takes up to %5, and %6 is free.")
        .arg(number(animation.frameCount), number(animation.canvas.width()), number(animation.canvas.height()), decoder,
             gibibytes(neededBytes), gibibytes(freeBytes));
}

// The first reason found wins, with damage ahead of every limit. Free memory is not looked at
// here: memoryRefusal needs the decoder and the byte counts from its caller.
QString refusal(const AnimationInfo &animation)
{
    if (!animation.damage.isEmpty())
        return QCoreApplication::translate("AnimationBudget", "The animation is damaged: %1").arg(animation.damage);
    QString reason = canvasRefusal(animation.canvas);
    if (reason.isEmpty())
        reason = frameCountRefusal(animation.frameCount);
    // A canvas and a frame count that each pass can still be too much together, so the total is
    // checked last.
    if (reason.isEmpty())
        reason = decodedSizeRefusal(animation.frameCount, animation.canvas, animation.decodedBytes());
    return reason;
}

} // namespace AnimationBudget

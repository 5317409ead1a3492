// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/frameloading.h"

#include <QtGlobal>

// Weighs the decoded size of all frames against a memory ceiling.
qint64 decodedFrameBytes(QSize frameSize)
{
    return frameSize.isValid() ? qint64(frameSize.width()) * frameSize.height() * 4 : 0;
}

FrameLoading planFrameLoading(QSize frameSize, int pictures, qint64 ceilingBytes)
{
    FrameLoading loading;
    // At 1920x1080 under the default ceiling, 18 pictures stay but 19 do not.
    loading.keepAll = decodedFrameBytes(frameSize) * qMax(0, pictures) <= ceilingBytes;
    return loading;
}

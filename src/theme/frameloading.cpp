// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/frameloading.h"

#include <QtGlobal>

qint64 decodedFrameBytes(QSize frameSize)
{
    return frameSize.isValid() ? qint64(frameSize.width()) * frameSize.height() * 4 : 0;
}

FrameLoading planFrameLoading(QSize frameSize, int pictures, qint64 ceilingBytes)
{
    FrameLoading loading;
    const qint64 perPicture = decodedFrameBytes(frameSize);
    if (pictures <= 0 || perPicture <= 0 || perPicture * pictures <= ceilingBytes)
        return loading;
    loading.keepAll = false;
    loading.ahead = int(qBound(qint64(1), ceilingBytes / perPicture - 2, qint64(mostFramesAhead)));
    return loading;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/framelist.h"

QStringList listFrameFiles(const QString &framesFolder)
{
    Q_UNUSED(framesFolder);
    return {};
}

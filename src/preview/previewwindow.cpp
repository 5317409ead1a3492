// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/previewwindow.h"

#include <QWidget>

void showPreviewPopup(QWidget *parent, const LogSink &log, const QString &previewPath)
{
    Q_UNUSED(parent);
    emitLog(log, QStringLiteral("Preview popup aborted: file missing: ") + previewPath);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QString>

class QWidget;

// Opens the modal preview window for a theme's preview.png; logs and opens nothing when the file is missing.
void showPreviewPopup(QWidget *parent, const LogSink &log, const QString &previewPath);

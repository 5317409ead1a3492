// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Absolute paths of the frames in a frames folder: the non-hidden regular files directly inside whose names match
// "frame_*.png" (letter case ignored), in playing order, which is the numeric order of the index in the name
// (frame_9999.png before frame_10000.png).
QStringList listFrameFiles(const QString &framesFolder);

// The index in a name of the form "frame_<digits>.png" (letter case ignored); -1 for a name of any other form.
qint64 frameIndexOf(const QString &fileName);

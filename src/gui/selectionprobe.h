// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QString>

// What a picked file is, said in one log line under `caption` ("Background picture", "Animation"): its name, size,
// number of frames and kind, or, as a warning, why it cannot be used. Reads the file's headers only, so that a
// picture of any size is answered at once on the GUI thread; a file cut short past its header is the generation's
// to report. Only informative; nothing is stopped by it.
bool probeImageFile(const LogSink &log, const QString &path, const QString &caption);

// Probes the background and the animation (both trimmed), each only when it is filled in: both are optional.
void probeSelections(const LogSink &log, const QString &background, const QString &animation);

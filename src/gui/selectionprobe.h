// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QString>

// Checks that `path` holds a picture some image plugin can decode and logs one "[probe] " line under `tag` ("BG" or
// "ANIM"): the first failed check, or the decoded size and format. Only informative; nothing is stopped by it.
bool probeImageFile(const LogSink &log, const QString &path, const QString &tag);

// Probes the background and the animation (both trimmed): one line for each, then the verdict ("[probe] Both
// selections look good." or "[probe] One or both selections are invalid (handled non-fatally)."). Nothing at all
// while both are empty.
void probeSelections(const LogSink &log, const QString &background, const QString &animation);

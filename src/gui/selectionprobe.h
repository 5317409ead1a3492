// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QString>

// Checks that `path` holds a picture some image plugin can decode and logs one "[probe] " line under `tag` ("BG" or
// "ANIM"): the first failed check, or the decoded size and format. Only informative; nothing is stopped by it.
bool probeImageFile(const LogSink &log, const QString &path, const QString &tag);

// Probes the background and the animation (both trimmed) and logs the probe's line for each one that names a file
// no plugin can decode; an empty field and a good file log nothing.
void probeSelections(const LogSink &log, const QString &background, const QString &animation);

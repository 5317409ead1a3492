// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// A program that Lumivane runs, as found on this machine right now.
struct RuntimeTool
{
    // What it is for the user ("ImageMagick", "ffmpeg", …).
    QString name;
    // Empty when the program is not installed.
    QString path;
    // The version the program reports, empty when it could not tell.
    QString version;
};

// The programs the window and the command line depend on at run time: ImageMagick, ffmpeg (APNG), pkexec and
// Plymouth. Each is looked up and asked for its version now; this runs child processes, so call it on demand only.
QList<RuntimeTool> findRuntimeTools();

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "theme/themeoptions.h"

#include <QColor>
#include <QSize>
#include <QString>

// A theme folder with as many frames as asked, written as the theme writer writes one (its descriptor, its script,
// held at boot as the writer would hold those frames, the pictures of the prompts and the bar) but with the frames
// drawn here rather than decoded from an animation file: a 300-frame theme takes seconds to make, not minutes.
// Frame n is filled with frameThemeColour(n) and carries noise, so that its PNG decodes about as slowly as a real
// frame of that size; the background is a plain grey.
struct FrameTheme
{
    int frames = 10;
    QSize frameSize = QSize(1280, 720);
    QSize backgroundSize = QSize(1280, 720);
    ThemeOptions options;
};

bool writeFrameTheme(const QString &folder, const QString &slug, const FrameTheme &theme, QString *error);

// The colour of frame n: distinct from black, from the background and from the frames next to it.
QColor frameThemeColour(int frame);
constexpr QRgb frameThemeBackground = 0xff808080;

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imaging/libavanimation.h"

// The module that holds the decoding by ffmpeg's libraries (libavanimation.cpp), loaded only when an animation is
// decoded: linked into the programs, the libraries and the hundred and more they need cost the window about half its
// start-up, before anything needs them. Its one entry is LibavAnimation::decode.
using LibavModuleDecode = Result<int> (*)(const QString &path, LibavAnimation::Container container,
                                          const std::function<bool(QImage frame)> &handler);

#define LUMIVANE_LIBAV_MODULE_ENTRY "lumivaneLibavDecode"

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The message every conversion reports when neither ImageMagick program is on the PATH.
QString imageMagickNotFoundMessage();

// Absolute path of "magick", else of "convert", found on the PATH anew on every call; empty when neither exists.
QString findImageMagick();

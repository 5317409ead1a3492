// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the theme layer that includes a layer below it: compiles.
#include "imaging/imagemagick.h"
#include "theme/slug.h"

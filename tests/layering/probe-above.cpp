// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the theme layer that includes the window, a layer above it: the compiler refuses it.
#include "gui/mainwindow.h"

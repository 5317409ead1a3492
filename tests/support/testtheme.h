// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A small theme folder as the writer leaves it, ready to install as "slug": descriptor, script (with the password
// prompt's lines when asked), background, two frames, manifest. Its files take a few KiB.
bool writeTestTheme(const QString &folder, const QString &slug, bool withPrompts = false);

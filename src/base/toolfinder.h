// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The full path of a program: a name with a slash is taken as it stands; a bare name is looked for on the PATH,
// then in the sbin folders, where Debian keeps plymouthd and plymouth-set-default-theme although an ordinary
// user's PATH does not look there. Empty when it is nowhere. Looked up anew on every call, so a tool installed
// while the program runs is found by the next step.
QString findTool(const QString &name);

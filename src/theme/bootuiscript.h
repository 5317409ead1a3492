// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Script lines that draw the disk-unlock prompt, questions and boot messages. Without a password callback Plymouth
// draws nothing while a disk asks for its passphrase and the user types blind. Needs "entry.png" and "bullet.png".
QStringList promptScriptLines();

// Script lines of a boot progress bar at the place the plain progress lines name (x = width/6, y = height*5/6,
// 2/3 of the screen wide). Plymouth's script language has no progress bar object; the bar image is scaled to the
// progress instead. Needs "progress_box.png" and "progress_bar.png".
QStringList progressBarScriptLines();

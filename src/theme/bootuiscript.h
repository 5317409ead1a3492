// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Script lines that give every screen (head) a part of Plymouth's canvas of its own, side by side and
// SplashLayout::headGap apart, and note where each is: `heads` of them, at hx[i], hy[i], hw[i] × hh[i]. Every
// block that draws lays itself out on each head from these.
QStringList headScriptLines();

// Script lines that draw the disk-unlock prompt, questions and boot messages on every head. Without a password
// callback Plymouth draws nothing while a disk asks for its passphrase and the user types blind. Needs
// "entry.png" and "bullet.png" and the head lines. With an animation the box keeps clear of it (its corner ax[i],
// ay[i] and size iw × ih); with the progress bar it also stays above the bar.
QStringList promptScriptLines(bool besideAnimation, bool aboveProgressBar);

// Script lines of a boot progress bar on every head at the place the plain progress lines name (x = width/6,
// y = height*5/6, 2/3 of the head wide). Plymouth's script language has no progress bar object; the bar image is
// scaled to the progress instead. Needs "progress_box.png", "progress_bar.png" and the head lines.
QStringList progressBarScriptLines();

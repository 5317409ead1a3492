// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Script lines that give every screen (head) a part of Plymouth's canvas of its own, side by side and
// SplashLayout::headGap apart, and note where each is: `heads` of them, at hx[i], hy[i], hw[i] × hh[i]. Every
// block that draws lays itself out on each head from these.
QStringList headScriptLines();

// Script lines that ask Plymouth what it is showing the splash for: splash_mode, and splash_updating (offline updates
// and upgrades) and splash_boot_progress (booting: there is progress to show) as 1 or 0. The blocks below draw
// accordingly.
QStringList modeScriptLines();

// Script lines that draw the disk-unlock prompt, questions and boot messages on every head. Without a password
// callback Plymouth draws nothing while a disk asks for its passphrase and the user types blind. Needs
// "entry.png" and "bullet.png" and the head lines. With an animation the box keeps clear of it (its corner ax[i],
// ay[i] and size iw × ih); with the progress bar it also stays above the bar.
QStringList promptScriptLines(bool besideAnimation, bool aboveProgressBar);

// Script lines of a boot progress bar on every head at the place the plain progress lines name (x = width/6,
// y = height*5/6, 2/3 of the head wide). Plymouth's script language has no progress bar object; the bar image is
// scaled to the progress instead; progress_set_(fraction) draws it. At shutdown and restart there is no bar.
// Needs "progress_box.png", "progress_bar.png", the head and the mode lines.
QStringList progressBarScriptLines();

// What Plymouth's own themes say above their progress in each update mode.
constexpr char updatesTitle[] = "Installing Updates...";
constexpr char systemUpgradeTitle[] = "Upgrading System...";
constexpr char firmwareUpgradeTitle[] = "Upgrading Firmware...";

// Script lines that show, in the update modes only, what the update is at: the mode's title and the percentage the
// system sends, and with progressBar the bar drawn to it. Without messagesShown (the prompts' lines, which show
// them in every mode) they also show the messages there. Needs the head and the mode lines, and the bar's lines
// with progressBar.
QStringList systemUpdateScriptLines(bool progressBar, bool messagesShown);

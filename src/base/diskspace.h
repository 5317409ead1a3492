// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Why writing into a folder most likely failed, judged from the folder and its disk as they are now, in the user's
// words: the folder was removed meanwhile, its disk is read-only, has no free inodes left for new files or no space
// left, or this user may not write there. Empty when none of these holds. Programs and Qt's own file classes often
// report such a failure as a bare error, or as one about another file (ImageMagick 6 may even exit 0 having written
// nothing), so a failure is checked against the folders the run wrote to.
QString diskProblem(const QString &folder);
// The first problem among the folders; empty when none has one.
QString diskProblem(const QStringList &folders);
// A failure's message below the problem of the first folder that has one, where the message does not already say
// it: the user's words first, then what the tool or the system said.
QString withDiskProblem(const QString &message, const QStringList &folders);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How a run of this program marks the folders it makes for its own use beside the user's files (a theme's staging
// folder, the earlier theme set aside, ImageMagick's private temporary folder), so that a later run can remove what a
// killed one left. The name itself is the mark: "<stem>-<process id>-<six letters or digits>". A folder carries it
// from the moment it exists to the moment it is gone, whatever point a kill stops the run at, and nothing inside it
// marks it: put in the theme's place, it holds the theme and nothing else.
//
// Earlier versions wrote a mark file into such folders instead; a folder they left is still known by it.
namespace RunMark {

// A new name for a folder of this process: the stem, this process's id and the unique part (six random letters and
// digits when none is given; "XXXXXX" for QTemporaryDir to fill in).
QString markedName(const QString &stem, const QString &unique = QString());
// The process named by a name that markedName(stem) gives; 0 for any other name.
qint64 processInName(const QString &name, const QString &stem);
// True for a real folder of ours (not a link, owned by this user) whose name markedName(stem) gave to a process that
// no longer runs: a killed run's. A process of that id that runs now keeps it, even when it is not the one that made
// it.
bool isNamedLeftover(const QString &folder, const QString &stem);

// The name of the mark file of earlier versions.
QString fileName();
// The process a folder's mark file names; 0 when the folder carries no mark file of ours: it is a link or not a
// folder, is not ours, or its mark file is missing, a link, someone else's or not in the form it was written in.
qint64 markedBy(const QString &folder);
// True for a folder that carries a mark file from a process that no longer runs.
bool isLeftover(const QString &folder);

} // namespace RunMark

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QString>

// The mark a run of this program leaves in every folder it makes for its own use beside the user's files (a theme's
// staging folder, the earlier theme set aside, ImageMagick's private temporary folder): a small file naming the
// process that made the folder. A later run removes such a folder only when it carries the mark and that process is
// gone, so a folder a user keeps under a similar name is never taken for a leftover.
namespace RunMark {

// The name of the mark file inside a marked folder.
QString fileName();

// Puts this process's mark into the folder.
Result<> mark(const QString &folder);
// Takes the mark out again, for a folder that becomes the user's (a staging folder put in the theme's place).
void unmark(const QString &folder);

// The process a folder's mark names; 0 when the folder carries no mark of ours: it is a link or not a folder, is
// not ours, or its mark file is missing, a link, someone else's or not in the form mark() writes.
qint64 markedBy(const QString &folder);
// True for a folder that carries our mark from a process that no longer runs: a run killed before it could clean up.
bool isLeftover(const QString &folder);

} // namespace RunMark

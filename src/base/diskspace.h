// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// Why a write that failed without saying why most likely failed: the first of the folders whose disk is full, as
// "There is no space left on the disk of <folder>: free some space, then try again."; empty when none is. Programs
// and Qt's own file classes often report a full disk as a bare failure (ImageMagick 6 may even exit 0 having
// written nothing), so a failure without a reason is checked against the disks it wrote to.
QString fullDiskReason(const QStringList &folders);
// The message of such a failure, followed by ". " and that reason where there is one.
QString withFullDiskReason(const QString &message, const QStringList &folders);

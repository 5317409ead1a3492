// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The message every conversion reports when neither ImageMagick program is on the PATH.
QString imageMagickNotFoundMessage();

// Absolute path of "magick", else of "convert", found on the PATH anew on every call; empty when neither exists.
QString findImageMagick();

// The input argument that reads only the first image of a file (the first page, frame or icon; a PSD's merged
// picture). Behind a selection such as "[0]" ImageMagick expands "%d"-style escapes in the name, which "%%" keeps a
// plain "%". A relative path is made absolute, so that a name starting with "-" is not taken for an option, nor one
// with a colon for a format prefix.
QString magickFirstImage(const QString &path);
// A path as ImageMagick writes it literally: it expands "%d"-style escapes in every output name.
QString magickOutputPath(const QString &path);

// ImageMagick's failure on a picture in the user's words, with ImageMagick's own message below, for the common cases
// (no space or no inodes left on a disk, a read-only disk, a limit reached, a file it cannot read, a format it does
// not know, a damaged file); its message alone otherwise. `folders` are where the run writes (ImageMagick's
// temporary folder, the output folder): a failure about a file of its own there is theirs, not the picture's.
QString describePictureFailure(const QString &path, const QString &magickError,
                               const QStringList &folders = QStringList());
// The first line for a file that is not a picture, or a damaged one, whatever it was meant to be.
QString damagedPicture(const QString &path);

// Whether a program's message says that a disk it wrote to is full.
bool isNoSpaceError(const QString &message);

// A failure that ImageMagick gave no reason for: ImageMagick 6 may exit 0 without writing anything when its
// temporary folder is full. The problem of the first folder that has one (diskProblem), else the fallback text.
QString describeSilentFailure(const QStringList &folders, const QString &fallback);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// What a drag carries, as local paths: file URLs turned into paths, anything else (text, remote URLs) left out.
enum class DroppedKind { Files, Folders };
QStringList droppedLocalPaths(const QMimeData *data, DroppedKind kind);

// By content, not by name: more than one frame (an APNG counts even where Qt sees only its first) is an animation.
bool isAnimationFile(const QString &path);

// Several files dropped at once, sorted into the fields they belong in: the first still picture is the background,
// the first animation the animation; a file that is neither is set aside.
struct DroppedSelection
{
    QString background;
    QString animation;
    QStringList notPictures;
};
DroppedSelection sortDroppedFiles(const QStringList &paths);

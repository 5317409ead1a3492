// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/droppedfiles.h"
#include "imaging/animationinfo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

// Filters a drag's URLs down to local files or folders, and sorts paths into background, animation
// and the rest by probing their content. sortDroppedFiles first sets aside what cannot be read as
// a picture, then lets isAnimationFile choose the field.
QStringList droppedLocalPaths(const QMimeData *data, DroppedKind kind)
{
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo info(url.toLocalFile());
        if (kind == DroppedKind::Files ? info.isFile() : info.isDir())
            paths << url.toLocalFile();
    }
    return paths;
}

bool isAnimationFile(const QString &path)
{
    const AnimationInfo info = probeAnimation(path);
    if (info.isApng || info.frameCount > 1)
        return true;
    QImageReader reader(path);
    return reader.supportsAnimation() && reader.imageCount() > 1;
}

DroppedSelection sortDroppedFiles(const QStringList &paths)
{
    DroppedSelection selection;
    for (const QString &path : paths) {
        // An APNG passes even where Qt has no reader for it, so it still reaches the animation
        // test below.
        if (!QImageReader(path).canRead() && !probeAnimation(path).isApng) {
            selection.notPictures << path;
            continue;
        }
        QString &field = isAnimationFile(path) ? selection.animation : selection.background;
        // Given two stills, a.png and then b.png, a.png stays the background and b.png is left out
        // of the result.
        if (field.isEmpty())
            field = path;
    }
    return selection;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/selectionprobe.h"

#include "imaging/framedelays.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

bool probeImageFile(const LogSink &log, const QString &path, const QString &caption)
{
    const auto warn = [&](const QString &why) {
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate("SelectionProbe", "%1: %2: %3").arg(caption, why, path));
        return false;
    };
    if (path.isEmpty())
        return warn(QCoreApplication::translate("SelectionProbe", "no file named"));
    const QFileInfo info(path);
    if (info.isDir())
        return warn(QCoreApplication::translate("SelectionProbe", "a folder, not a file"));
    if (!info.isFile())
        return warn(QCoreApplication::translate("SelectionProbe", "no such file"));
    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return warn(QCoreApplication::translate("SelectionProbe", "not a picture this computer can read"));
    // Asked before the size: once the header is read, some handlers no longer name their format.
    const QString format = QString::fromLatin1(reader.format()).toUpper();
    // The size as the header states it, turned by the orientation tag as the picture will show; decoding the
    // pixels would hold the window for seconds on a large photo and fail past Qt's allocation limit.
    QSize size = reader.size();
    if (!size.isValid())
        return warn(
            QCoreApplication::translate("SelectionProbe", "its size cannot be read (%1)").arg(reader.errorString()));
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    const int frames = int(readFrameDelays(path).size());
    const QString shape =
        frames > 1 ? QCoreApplication::translate("SelectionProbe", "%1 × %2, %n frames", nullptr, frames)
                         .arg(size.width())
                         .arg(size.height())
                   : QCoreApplication::translate("SelectionProbe", "%1 × %2").arg(size.width()).arg(size.height());
    emitLog(log, format.isEmpty()
                     ? QCoreApplication::translate("SelectionProbe", "%1: %2, %3.").arg(caption, info.fileName(), shape)
                     : QCoreApplication::translate("SelectionProbe", "%1: %2, %3 (%4).")
                           .arg(caption, info.fileName(), shape, format));
    return true;
}

void probeSelections(const LogSink &log, const QString &background, const QString &animation)
{
    const QString backgroundPath = background.trimmed();
    const QString animationPath = animation.trimmed();
    if (!backgroundPath.isEmpty())
        probeImageFile(log, backgroundPath, QCoreApplication::translate("SelectionProbe", "Background picture"));
    if (!animationPath.isEmpty())
        probeImageFile(log, animationPath, QCoreApplication::translate("SelectionProbe", "Animation"));
}

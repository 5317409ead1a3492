// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/selectionprobe.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

// Tests the chosen background and animation by really decoding them, and reports through the log
// alone. probeSelections trims both paths and hands each to probeImageFile, which goes from the
// path to the file, the format and the full decode, returning at the first failure. The two
// results then make one verdict line.
bool probeImageFile(const LogSink &log, const QString &path, const QString &tag)
{
    if (path.isEmpty()) {
        emitLog(log, QStringLiteral("[probe] %1: empty").arg(tag));
        return false;
    }
    const QFileInfo info(path);
    if (!info.isFile()) {
        emitLog(log, QStringLiteral("[probe] %1: not a file: %2").arg(tag, path));
        return false;
    }
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the logged size is the one seen: 4000 × 3000
    // turned by 90 degrees is logged as 3000x4000.
    reader.setAutoTransform(true);
    // Only tells whether a plugin recognises the data; a truncated file can pass here and still
    // fail in read().
    if (!reader.canRead()) {
        emitLog(log, QStringLiteral("[probe] %1: unreadable (no plugin/format?): %2").arg(tag, path));
        return false;
    }
    // Asked before decoding: once the image is read, some handlers no longer name their format.
    QString format = QString::fromLatin1(reader.format());
    // Decodes one image, so of an animation only the first frame is checked.
    const QImage image = reader.read();
    if (image.isNull()) {
        emitLog(log,
                QStringLiteral("[probe] %1: decoder returned null: %2 (err: %3)").arg(tag, path, reader.errorString()));
        return false;
    }
    if (format.isEmpty())
        format = QStringLiteral("unknown");
    emitLog(log, QStringLiteral("[probe] %1 OK: %2  (%3x%4, fmt %5)")
                     .arg(tag, info.fileName())
                     .arg(image.width())
                     .arg(image.height())
                     .arg(format));
    return true;
}

void probeSelections(const LogSink &log, const QString &background, const QString &animation)
{
    const QString backgroundPath = background.trimmed();
    const QString animationPath = animation.trimmed();
    if (backgroundPath.isEmpty() && animationPath.isEmpty())
        return;
    // Both always run, so that each field gets its line even when the first one fails.
    const bool backgroundGood = probeImageFile(log, backgroundPath, QStringLiteral("BG"));
    const bool animationGood = probeImageFile(log, animationPath, QStringLiteral("ANIM"));
    // A single empty field counts as a failure: a good background without an animation logs "ANIM:
    // empty" and then the invalid verdict.
    emitLog(log, backgroundGood && animationGood
                     ? QStringLiteral("[probe] Both selections look good.")
                     : QStringLiteral("[probe] One or both selections are invalid (handled non-fatally)."));
}

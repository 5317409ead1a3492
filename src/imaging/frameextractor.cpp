// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameextractor.h"
#include "base/toolfinder.h"

#include "base/processrunner.h"
#include "imaging/animationinfo.h"
#include "imaging/framelist.h"
#include "imaging/imagemagick.h"
#include "imaging/magickpolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

QString frameFileName(int index)
{
    return QStringLiteral("frame_%1.png").arg(index, 4, 10, QLatin1Char('0'));
}

// Links to files go too, and so do dangling links: ImageMagick would write a frame through one, wherever it points.
void removeFiles(const QString &folder)
{
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::System)) {
        if (entry.isDir())
            continue;
        QFile::remove(entry.absoluteFilePath());
    }
}

struct WrittenFrame
{
    QString path;
    QString name;
    qint64 modifiedMs;
    qint64 index;
};

// The order ImageMagick wrote the frames in. Frames written within the same millisecond fall back to the index in
// their names, compared as numbers: compared as text, frame_10000.png would play before frame_9999.png.
std::vector<WrittenFrame> framesInWritingOrder(const QString &framesFolder)
{
    const QDir folder(framesFolder);
    std::vector<WrittenFrame> frames;
    for (const QFileInfo &entry : folder.entryInfoList({QStringLiteral("*.png")}, QDir::Files)) {
        frames.push_back({QDir::cleanPath(entry.absoluteFilePath()), entry.fileName(),
                          entry.lastModified().toMSecsSinceEpoch(), frameIndexOf(entry.fileName())});
    }
    std::sort(frames.begin(), frames.end(), [](const WrittenFrame &a, const WrittenFrame &b) {
        if (a.modifiedMs != b.modifiedMs)
            return a.modifiedMs < b.modifiedMs;
        if (a.index >= 0 && b.index >= 0 && a.index != b.index)
            return a.index < b.index;
        return a.name < b.name;
    });
    return frames;
}

// A free name in the folder that no later listing takes for a frame.
QString asideName(const QDir &folder)
{
    for (int attempt = 0;; ++attempt) {
        const QString path =
            QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("renumbering_%1.tmp").arg(attempt)));
        const QFileInfo entry(path);
        if (!entry.exists() && !entry.isSymLink())
            return path;
    }
}

} // namespace

bool renumberFrames(const QString &framesFolder, QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };

    const QDir folder(framesFolder);
    std::vector<WrittenFrame> frames = framesInWritingOrder(framesFolder);

    // Frames that have not had their turn yet, by absolute path, so that one holding an earlier frame's target is
    // moved aside instead of being deleted.
    QHash<QString, size_t> waiting;
    for (size_t i = 0; i < frames.size(); ++i)
        waiting.insert(frames[i].path, i);

    for (size_t i = 0; i < frames.size(); ++i) {
        const QString source = frames[i].path;
        waiting.remove(source);
        const QString target = folder.filePath(frameFileName(int(i)));
        // A relative frames folder yields a relative target: compare in absolute form, or a frame already in place
        // would look like one to move onto itself.
        const QString absoluteTarget = QDir::cleanPath(folder.absoluteFilePath(frameFileName(int(i))));
        if (source == absoluteTarget)
            continue;

        const QFileInfo occupant(absoluteTarget);
        if (occupant.exists() || occupant.isSymLink()) {
            const auto holder = waiting.find(absoluteTarget);
            if (holder != waiting.end()) {
                const size_t later = holder.value();
                const QString aside = asideName(folder);
                if (!QFile::rename(absoluteTarget, aside))
                    return fail(QStringLiteral("Failed to rename %1 -> %2").arg(absoluteTarget, aside));
                waiting.erase(holder);
                frames[later].path = aside;
                waiting.insert(aside, later);
            } else if (!QFile::remove(absoluteTarget)) {
                return fail(QStringLiteral("Cannot remove existing %1").arg(target));
            }
        }
        if (!QFile::rename(source, absoluteTarget))
            return fail(QStringLiteral("Failed to rename %1 -> %2").arg(source, target));
    }
    return true;
}

bool extractGifFrames(const LogSink &log, const QString &animationPath, const QString &framesFolder, QString *error,
                      int *frameCount, const TaskControl &control)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };

    const QString magick = findImageMagick();
    if (magick.isEmpty())
        return fail(imageMagickNotFoundMessage());

    const AnimationInfo animation = probeAnimation(animationPath);
    // ImageMagick 6 reads an APNG as a plain PNG, its first frame only, unless told the format; it then decodes it
    // through ffmpeg, and without ffmpeg it would fail after the folder was emptied.
    if (animation.isApng && findTool(QStringLiteral("ffmpeg")).isEmpty())
        return fail(QStringLiteral("APNG animations need ffmpeg in PATH."));

    QDir().mkpath(framesFolder);
    removeFiles(framesFolder);

    const QString outputPattern = QDir(framesFolder).filePath(QStringLiteral("frame_%04d.png"));
    const QStringList arguments = {
        animation.isApng ? QStringLiteral("APNG:") + animationPath : animationPath,
        QStringLiteral("-coalesce"),
        QStringLiteral("-background"),
        QStringLiteral("none"),
        QStringLiteral("-alpha"),
        QStringLiteral("on"),
        QStringLiteral("-strip"),
        QStringLiteral("-depth"),
        QStringLiteral("8"),
        QStringLiteral("-type"),
        QStringLiteral("TrueColorMatte"),
        QStringLiteral("-define"),
        QStringLiteral("png:color-type=6"),
        QStringLiteral("PNG32:") + outputPattern,
    };

    // Coalescing holds every frame at once: a long animation needs more than the stock policy allows.
    MagickPolicy policy;
    policy.prepare(magick, animation);

    emitLog(log, QStringLiteral("Extracting GIF frames \u2192 PNG32 (coalesced, transparency preserved) \u2026"));
    QString output;
    QString errors;
    if (!runProcess(magick, arguments, &output, &errors, control.processLimits(), policy.environment())) {
        if (MagickPolicy::isResourceLimitError(errors))
            return fail(QStringLiteral("The animation is too large for ImageMagick's memory limits: ") + errors);
        return fail(errors.isEmpty() ? QStringLiteral("ImageMagick GIF extract failed.") : errors);
    }

    if (!renumberFrames(framesFolder, error))
        return false;

    const int count = int(listFrameFiles(framesFolder).size());
    if (frameCount)
        *frameCount = count;
    if (count == 0)
        return fail(QStringLiteral("No frames produced from GIF."));
    emitLog(log,
            QStringLiteral("Frames prepared in %1 (count=%2, with alpha)").arg(framesFolder, QString::number(count)));
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameresizer.h"

#include "base/processrunner.h"
#include "imaging/framelist.h"
#include "imaging/imagemagick.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <atomic>

#include <cmath>
#include <vector>

namespace {

qint64 proportional(int given, int otherSide, int sameSide)
{
    const double scaled = std::trunc(double(otherSide) * given / sameSide);
    return qMax<qint64>(1, qint64(scaled));
}

// Removes the temporary folder with its files, except those still holding the only copy of a frame; the folder then
// stays with them.
void removeResizedFolder(const QString &folder, const QSet<QString> &keep = {})
{
    const QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::Files | QDir::System)) {
        if (!entry.isDir() && !keep.contains(QDir::cleanPath(entry.absoluteFilePath())))
            QFile::remove(entry.absoluteFilePath());
    }
    if (keep.isEmpty())
        QDir().rmdir(folder);
}

struct ResizeRun
{
    bool succeeded = false;
    QString errors;
};

} // namespace

FrameFileOperations FrameFileOperations::real()
{
    return {
        [](const QString &path) { return QFile::remove(path); },
        [](const QString &from, const QString &to) { return QFile::rename(from, to); },
        [](const QString &from, const QString &to) { return QFile::copy(from, to); },
    };
}

QString resizeGeometry(int targetWidth, int targetHeight, bool keepAspect, int firstFrameWidth, int firstFrameHeight)
{
    const int w = qMax(1, firstFrameWidth);
    const int h = qMax(1, firstFrameHeight);
    const bool hasWidth = targetWidth > 0;
    const bool hasHeight = targetHeight > 0;

    if (!hasWidth && !hasHeight)
        return QString();
    if (keepAspect) {
        if (hasWidth && hasHeight)
            return QStringLiteral("%1x%2").arg(targetWidth).arg(targetHeight);
        if (hasWidth)
            return QStringLiteral("%1x").arg(targetWidth);
        return QStringLiteral("x%1").arg(targetHeight);
    }
    if (hasWidth && hasHeight)
        return QStringLiteral("%1x%2!").arg(targetWidth).arg(targetHeight);
    if (hasHeight)
        return QStringLiteral("%1x%2!").arg(proportional(targetHeight, w, h)).arg(targetHeight);
    return QStringLiteral("%1x%2!").arg(targetWidth).arg(proportional(targetWidth, h, w));
}

bool resizeFrames(const LogSink &log, const QString &framesFolder, int targetWidth, int targetHeight, bool keepAspect,
                  QString *error, const TaskControl &control)
{
    return resizeFrames(log, framesFolder, targetWidth, targetHeight, keepAspect, error, FrameFileOperations::real(),
                        control);
}

bool resizeFrames(const LogSink &log, const QString &framesFolder, int targetWidth, int targetHeight, bool keepAspect,
                  QString *error, const FrameFileOperations &fileOperations, const TaskControl &control)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };

    const QString magick = findImageMagick();
    if (magick.isEmpty())
        return fail(imageMagickNotFoundMessage());

    const QStringList frames = listFrameFiles(framesFolder);
    if (frames.isEmpty())
        return fail(QStringLiteral("No frames found to resize in: ") + framesFolder);

    const QImage firstFrame(frames.first());
    if (firstFrame.isNull())
        return fail(QStringLiteral("Failed to load first frame to determine aspect."));

    const QString geometry =
        resizeGeometry(targetWidth, targetHeight, keepAspect, firstFrame.width(), firstFrame.height());
    if (geometry.isEmpty())
        return fail(QStringLiteral("No target size provided."));

    const QString resizedFolder = QDir(framesFolder).filePath(QStringLiteral(".tmp_resized"));
    const QFileInfo leftOver(resizedFolder);
    // A link in its place goes as a link: emptying it would delete the files of whatever folder it points to.
    if (leftOver.isSymLink())
        QFile::remove(resizedFolder);
    else if (leftOver.exists())
        removeResizedFolder(resizedFolder);
    if (!QDir().mkpath(resizedFolder))
        return fail(QStringLiteral("Failed to create temp dir: ") + resizedFolder);
    const QDir resizedDir(resizedFolder);

    // One ImageMagick process per frame, as many at a time as there are cores: the frames are independent, and a
    // single process resizing them one after another leaves all but one core idle.
    const int cores = qMax(1, QThread::idealThreadCount());
    const int concurrentRuns = int(qMin<qsizetype>(cores, frames.size()));
    // ImageMagick starts a thread per core in every process; with a process per core that would be cores squared.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    int threadsPerRun = qMax(1, cores / concurrentRuns);
    bool userLimitGiven = false;
    const int userLimit = environment.value(QStringLiteral("MAGICK_THREAD_LIMIT")).toInt(&userLimitGiven);
    if (userLimitGiven && userLimit > 0)
        threadsPerRun = qMin(threadsPerRun, userLimit);
    environment.insert(QStringLiteral("MAGICK_THREAD_LIMIT"), QString::number(threadsPerRun));

    std::vector<ResizeRun> runs(size_t(frames.size()));
    std::atomic<int> resizedCount{0};
    {
        QThreadPool pool;
        pool.setMaxThreadCount(concurrentRuns);
        for (qsizetype i = 0; i < frames.size(); ++i) {
            // Each task writes only its own slot, and waitForDone() below orders those writes before the reads.
            pool.start([&, i] {
                ResizeRun &run = runs[size_t(i)];
                const QString resized = resizedDir.filePath(QFileInfo(frames.at(i)).fileName());
                QString output;
                run.succeeded =
                    runProcess(magick,
                               {frames.at(i), QStringLiteral("-resize"), geometry, QStringLiteral("-background"),
                                QStringLiteral("none"), QStringLiteral("-alpha"), QStringLiteral("on"),
                                QStringLiteral("-strip"), QStringLiteral("PNG32:") + resized},
                               &output, &run.errors, control.processLimits(), environment);
                control.report(QStringLiteral("Resizing frames"), ++resizedCount, int(frames.size()));
                // ImageMagick reads "%d" and the like in an output name as a frame number and may then succeed
                // without writing the file the move phase takes for this frame.
                if (run.succeeded && !QFileInfo(resized).isFile()) {
                    run.succeeded = false;
                    if (run.errors.isEmpty())
                        run.errors = QStringLiteral("ImageMagick wrote no file at ") + resized;
                }
            });
        }
        pool.waitForDone();
    }

    bool anyFailed = false;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const ResizeRun &run = runs[size_t(i)];
        if (run.succeeded)
            continue;
        anyFailed = true;
        emitLog(log,
                QStringLiteral("Failed to resize frame: %1 - %2").arg(QFileInfo(frames.at(i)).fileName(), run.errors));
    }
    if (anyFailed) {
        removeResizedFolder(resizedFolder);
        return fail(QStringLiteral("Some frames failed to resize. Check log for details."));
    }

    for (const QString &framePath : frames) {
        const QString name = QFileInfo(framePath).fileName();
        const QString resized = resizedDir.filePath(name);
        const auto moveFailed = [&](const QSet<QString> &keep) {
            removeResizedFolder(resizedFolder, keep);
            return fail(QStringLiteral("Failed to finalize resized frames."));
        };

        // Never give up the old frame for a resized copy that is not there.
        if (!QFileInfo(resized).isFile()) {
            emitLog(log, QStringLiteral("ERROR: Failed to move resized frame into place: %1").arg(name));
            return moveFailed({});
        }
        if (!fileOperations.remove(framePath))
            emitLog(log, QStringLiteral("Warning: Could not remove original frame: %1").arg(name));
        if (fileOperations.rename(resized, framePath))
            continue;

        emitLog(log, QStringLiteral("ERROR: Failed to move resized frame into place: %1").arg(name));
        const QFileInfo original(framePath);
        if (original.exists() || original.isSymLink())
            return moveFailed({});
        // The old frame is gone, so the resized copy is now the frame's only copy: put it in place another way, or
        // keep it where it is.
        if (fileOperations.copy(resized, framePath))
            return moveFailed({});
        emitLog(log, QStringLiteral("WARNING: The only copy of %1 is kept in %2").arg(name, resizedFolder));
        return moveFailed({QDir::cleanPath(QFileInfo(resized).absoluteFilePath())});
    }

    removeResizedFolder(resizedFolder);
    return true;
}

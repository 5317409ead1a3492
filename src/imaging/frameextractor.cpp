// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameextractor.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"
#include "imaging/animationbudget.h"
#include "imaging/animationdecoder.h"
#include "imaging/animationinfo.h"
#include "imaging/decodedframecheck.h"
#include "imaging/frameresampler.h"
#include "imaging/framewriter.h"
#include "imaging/imagemagick.h"
#include "imaging/magickpolicy.h"
#include "imaging/memoryreservation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>

#include <limits>
#include <memory>

namespace {

struct Attempt
{
    bool ok = false;
    // The decoder failed or disagreed with the file about its frames, rather than a frame failing to be written.
    bool decoderFailed = false;
    // The frames broke a limit that another decoder would break too.
    bool final = false;
    // The check found the frames at odds with the file, and its error says the animation is damaged.
    bool damageFound = false;
    QString error;
    QStringList frameFiles;
    QSize canvas;
    QSize frameSize;
    QStringList writtenFiles;
};

// Every decoder's frames reach the writer here, through the one check that holds them to the file and the budget.
Attempt runAttempt(const AnimationDecoder &decoder, const AnimationInfo &animation, const QString &framesFolder,
                   const FrameExtraction &request, const TaskControl &control, const ProcessLimits &limits,
                   const QProcessEnvironment &environment = QProcessEnvironment())
{
    Attempt attempt;
    DecodedFrameCheck check(animation);
    std::unique_ptr<FrameWriter> writer;
    const auto takeFrame = [&](QImage frame) {
        if (!check.admit(frame.size()))
            return false;
        // The target size follows from the canvas, which only the decoder tells for every format.
        if (!writer) {
            attempt.canvas = frame.size();
            const QSize target = request.resizes() ? resizedFrameSize(request.targetWidth, request.targetHeight,
                                                                      request.keepAspect, attempt.canvas)
                                                   : QSize();
            writer = std::make_unique<FrameWriter>(framesFolder, target, control, animation.frameCount);
        }
        return writer->add(std::move(frame));
    };

    const Result<int> decoded = decoder.decode(takeFrame, limits, environment);

    const Result<QStringList> written = writer ? writer->finish() : Result<QStringList>::success({});
    attempt.frameFiles = written.value();
    if (writer) {
        attempt.writtenFiles = writer->writtenFiles();
        attempt.frameSize = writer->frameSize();
    }
    if (!check.error().isEmpty()) {
        attempt.decoderFailed = true;
        attempt.final = check.isOverBudget();
        attempt.damageFound = !check.isOverBudget();
        attempt.error = check.error();
        return attempt;
    }
    if (!written.succeeded()) {
        attempt.error = written.error();
        return attempt;
    }
    if (!decoded.succeeded()) {
        attempt.decoderFailed = !decoded.cancelled() && !control.isCancelled();
        attempt.final = AnimationDecoder::isExhaustion(decoded.error());
        attempt.error = decoded.error();
        return attempt;
    }
    if (!check.finish()) {
        attempt.decoderFailed = true;
        attempt.damageFound = true;
        attempt.error = check.error();
        return attempt;
    }
    attempt.ok = true;
    return attempt;
}

// What our own process holds while it decodes and writes: the program and its libraries, the decoder's canvas, a
// copy of it to restore and the frame handed on, and the frame writer's frames.
constexpr qint64 ownProgramBytes = 128 * 1024 * 1024;

qint64 inProcessBytes(const AnimationInfo &animation, const QSize &target)
{
    if (!animation.canvas.isValid())
        return ownProgramBytes;
    const qint64 canvasBytes = qint64(animation.canvas.width()) * animation.canvas.height() * 4;
    return ownProgramBytes + 3 * canvasBytes + FrameWriter::mostBytesHeld(animation.canvas, target);
}

QString decoderName(AnimationDecoder::Program program)
{
    switch (program) {
    case AnimationDecoder::Program::ImageMagick:
        return QStringLiteral("ImageMagick");
    case AnimationDecoder::Program::Ffmpeg:
        return QStringLiteral("ffmpeg");
    default:
        return QStringLiteral("Lumivane");
    }
}

// A decoder's failure in the words of what ran out, where something did.
QString exhaustionFailure(const Attempt &attempt, const QString &temporaryFolder)
{
    if (!attempt.ok && attempt.decoderFailed && isNoSpaceError(attempt.error))
        return QCoreApplication::translate(
                   "FrameExtractor",
                   "ImageMagick ran out of temporary space in %1 while it decoded the animation: free some "
                   "space, then try again.\n%2")
            .arg(temporaryFolder, attempt.error.trimmed());
    return QString();
}

void removeFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        QFile::remove(path);
}

// The frames as they are shown, and the files that hold them when repeated frames share one.
QString framesPreparedLine(const QString &framesFolder, const ExtractedFrames &frames)
{
    const qsizetype shown = frames.frameCount();
    const qsizetype files = frames.fileCount();
    if (files == shown)
        return (shown == 1 ? QCoreApplication::translate("FrameExtractor", "Frames prepared in %1: 1 frame.")
                           : QCoreApplication::translate("FrameExtractor", "Frames prepared in %1: %n frames.", nullptr,
                                                         int(shown)))
            .arg(framesFolder);
    if (files == 1)
        return QCoreApplication::translate(
                   "FrameExtractor", "Frames prepared in %1: %n frames, held in 1 file (repeated frames share one).",
                   nullptr, int(shown))
            .arg(framesFolder);
    return QCoreApplication::translate(
               "FrameExtractor", "Frames prepared in %1: %n frames, held in %2 files (repeated frames share one).",
               nullptr, int(shown))
        .arg(framesFolder)
        .arg(files);
}

} // namespace

qsizetype ExtractedFrames::fileCount() const
{
    return QSet<QString>(frameFiles.cbegin(), frameFiles.cend()).size();
}

Result<ExtractedFrames> extractFrames(const LogSink &log, const QString &animationPath, const QString &framesFolder,
                                      const FrameExtraction &request, const TaskControl &control)
{
    const auto fail = [&control](const QString &message) -> Result<ExtractedFrames> {
        return Result<ExtractedFrames>(control.stepFailure(message));
    };

    const QString magick = findImageMagick();
    if (magick.isEmpty())
        return fail(imageMagickNotFoundMessage());

    QFile readable(animationPath);
    if (!readable.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("FrameExtractor", "The animation %1 cannot be read: %2")
                        .arg(animationPath, readable.errorString()));
    readable.close();
    // Weighed before any decoder is chosen, so that no decoder ever starts on an animation beyond the budget.
    const AnimationInfo animation = probeAnimation(animationPath);
    const QString refusal = AnimationBudget::refusal(animation);
    if (!refusal.isEmpty())
        return fail(refusal);

    const QString ffmpeg = findTool(QStringLiteral("ffmpeg"));
    // Both decoders read an APNG through ffmpeg; without it, ImageMagick would show the first frame as a still.
    if (animation.isApng && ffmpeg.isEmpty())
        return fail(QCoreApplication::translate("FrameExtractor", "APNG animations need ffmpeg in PATH."));
    if (!QDir().mkpath(framesFolder))
        return fail(
            QCoreApplication::translate("FrameExtractor", "Could not create the frames folder: %1").arg(framesFolder));

    emitLog(log, QCoreApplication::translate("FrameExtractor", "Extracting the animation's frames\u2026"));
    const AnimationDecoder chosen(animationPath, animation, ffmpeg, magick);
    const QSize target =
        request.resizes() && animation.canvas.isValid()
            ? resizedFrameSize(request.targetWidth, request.targetHeight, request.keepAspect, animation.canvas)
            : QSize();
    // Held until the last frame is written: whatever decodes, the whole run stays within what was free for it.
    MemoryReservation memory;
    Attempt attempt;
    const QList<AnimationDecoder::Program> programs = chosen.programsToTry();
    for (qsizetype i = 0; i < programs.size(); ++i) {
        // The next decoder gives the verdict over a folder again free of what the last one wrote.
        if (i > 0)
            removeFiles(attempt.writtenFiles);
        const AnimationDecoder decoder(programs.at(i), animationPath, animation, ffmpeg, magick);
        const qint64 ours = inProcessBytes(animation, target);
        ProcessLimits limits = control.processLimits();
        if (decoder.program() != AnimationDecoder::Program::ImageMagick) {
            if (!memory.reserve(ours))
                return fail(AnimationBudget::memoryRefusal(animation, decoderName(decoder.program()), ours,
                                                           memory.freeBytes()));
            attempt = runAttempt(decoder, animation, framesFolder, request, control, limits);
        } else {
            // ImageMagick holds every frame as read and as coalesced at its own bytes a pixel; its pixel cache is
            // held to that in memory and to one frame on disk, and the program to that and its own needs.
            const qint64 bytesPerPixel = MagickPolicy::bytesPerPixel(magick, limits);
            const MagickPolicy::Budget budget = MagickPolicy::budgetFor(animation, bytesPerPixel);
            const qint64 theirs =
                budget.pixelCacheBytes > 0 ? budget.pixelCacheBytes + MagickPolicy::programBytes() : 0;
            if (!memory.reserve(ours + theirs))
                return fail(AnimationBudget::memoryRefusal(animation, decoderName(decoder.program()), ours + theirs,
                                                           memory.freeBytes()));
            // Of a picture of unknown size, ImageMagick may take what is free beside us, no more.
            limits.addressSpaceBytes = theirs > 0 ? theirs : qMax<qint64>(0, memory.freeBytes() - ours);
            if (limits.addressSpaceBytes >= std::numeric_limits<qint64>::max() / 2)
                limits.addressSpaceBytes = 0;
            MagickPolicy policy;
            const Result<> prepared = policy.prepare(magick, animation, budget.pixelCacheBytes, bytesPerPixel);
            if (!prepared.succeeded())
                return fail(prepared.error());
            attempt = runAttempt(decoder, animation, framesFolder, request, control, limits, policy.environment());
            if (!attempt.ok && attempt.decoderFailed && attempt.error.isEmpty())
                return fail(describeSilentFailure(
                    {QDir::tempPath(), policy.temporaryFolder(), framesFolder},
                    QCoreApplication::translate("FrameExtractor", "ImageMagick GIF extract failed.")));
            if (const QString exhausted = exhaustionFailure(attempt, policy.temporaryFolder()); !exhausted.isEmpty())
                return fail(exhausted);
            if (!attempt.ok && attempt.decoderFailed && MagickPolicy::isResourceLimitError(attempt.error))
                return fail(QCoreApplication::translate(
                                "FrameExtractor", "The animation is too large for ImageMagick's memory limits: %1")
                                .arg(attempt.error));
        }
        if (attempt.ok || !attempt.decoderFailed || attempt.final)
            break;
    }
    // An APNG is decoded by ffmpeg alone: what it could not read is damaged, in its own words below.
    if (!attempt.ok && attempt.decoderFailed && animation.isApng && !attempt.final && !attempt.damageFound)
        return fail(
            QCoreApplication::translate("FrameExtractor", "The animation is damaged: ffmpeg cannot decode it.\n%1")
                .arg(attempt.error.trimmed()));
    if (!attempt.ok)
        return fail(attempt.error);
    if (attempt.frameFiles.isEmpty())
        return fail(QCoreApplication::translate("FrameExtractor", "No frames produced from GIF."));

    ExtractedFrames frames;
    frames.frameFiles = attempt.frameFiles;
    frames.canvas = attempt.canvas;
    frames.frameSize = attempt.frameSize;
    emitLog(log, framesPreparedLine(framesFolder, frames));
    return Result<ExtractedFrames>::success(frames);
}

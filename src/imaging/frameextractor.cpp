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

#include <QDir>
#include <QFile>
#include <QSet>

#include <memory>

namespace {

struct Attempt
{
    bool ok = false;
    // The decoder failed or disagreed with the file about its frames, rather than a frame failing to be written.
    bool decoderFailed = false;
    // The frames broke a limit that another decoder would break too.
    bool final = false;
    QString error;
    QStringList frameFiles;
    QSize canvas;
    QSize frameSize;
    QStringList writtenFiles;
};

// Every decoder's frames reach the writer here, through the one check that holds them to the file and the budget.
Attempt runAttempt(const AnimationDecoder &decoder, const AnimationInfo &animation, const QString &framesFolder,
                   const FrameExtraction &request, const TaskControl &control,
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

    const Result<int> decoded = decoder.decode(takeFrame, control.processLimits(), environment);

    const Result<QStringList> written = writer ? writer->finish() : Result<QStringList>::success({});
    attempt.frameFiles = written.value;
    if (writer) {
        attempt.writtenFiles = writer->writtenFiles();
        attempt.frameSize = writer->frameSize();
    }
    if (!check.error().isEmpty()) {
        attempt.decoderFailed = true;
        attempt.final = check.isOverBudget();
        attempt.error = check.error();
        return attempt;
    }
    if (!written.succeeded()) {
        attempt.error = written.error;
        return attempt;
    }
    if (!decoded.succeeded()) {
        attempt.decoderFailed = !decoded.cancelled() && !control.isCancelled();
        attempt.error = decoded.error;
        return attempt;
    }
    if (!check.finish()) {
        attempt.decoderFailed = true;
        attempt.error = check.error();
        return attempt;
    }
    attempt.ok = true;
    return attempt;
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
    const QString count = shown == 1 ? QStringLiteral("1 frame") : QStringLiteral("%1 frames").arg(shown);
    if (files == shown)
        return QStringLiteral("Frames prepared in %1: %2.").arg(framesFolder, count);
    return QStringLiteral("Frames prepared in %1: %2, held in %3 (repeated frames share one).")
        .arg(framesFolder, count, files == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(files));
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
        return fail(QStringLiteral("The animation %1 cannot be read: %2").arg(animationPath, readable.errorString()));
    readable.close();
    // Weighed before any decoder is chosen, so that no decoder ever starts on an animation beyond the budget.
    const AnimationInfo animation = probeAnimation(animationPath);
    const QString refusal = AnimationBudget::refusal(animation);
    if (!refusal.isEmpty())
        return fail(refusal);

    const QString ffmpeg = findTool(QStringLiteral("ffmpeg"));
    // Both decoders read an APNG through ffmpeg; without it, ImageMagick would show the first frame as a still.
    if (animation.isApng && ffmpeg.isEmpty())
        return fail(QStringLiteral("APNG animations need ffmpeg in PATH."));
    if (!QDir().mkpath(framesFolder))
        return fail(QStringLiteral("Could not create the frames folder: ") + framesFolder);

    emitLog(log, QStringLiteral("Extracting the animation's frames\u2026"));
    AnimationDecoder decoder(animationPath, animation, ffmpeg, magick);
    Attempt attempt;
    if (decoder.program() != AnimationDecoder::Program::ImageMagick) {
        attempt = runAttempt(decoder, animation, framesFolder, request, control);
        // ffmpeg and libwebp are lenient with damaged files and may stop early or skip frames without failing;
        // ImageMagick then gives the verdict, over a folder again free of what this run wrote.
        if (!attempt.ok && attempt.decoderFailed && !attempt.final) {
            removeFiles(attempt.writtenFiles);
            decoder =
                AnimationDecoder(AnimationDecoder::Program::ImageMagick, animationPath, animation, ffmpeg, magick);
        }
    }
    if (decoder.program() == AnimationDecoder::Program::ImageMagick) {
        // Coalescing holds every frame at once: a long animation needs more than the stock policy allows.
        MagickPolicy policy;
        const Result<> prepared = policy.prepare(magick, animation);
        if (!prepared.succeeded())
            return fail(prepared.error);
        attempt = runAttempt(decoder, animation, framesFolder, request, control, policy.environment());
        if (!attempt.ok && attempt.decoderFailed && attempt.error.isEmpty())
            return fail(describeSilentFailure({QDir::tempPath(), policy.temporaryFolder(), framesFolder},
                                              QStringLiteral("ImageMagick GIF extract failed.")));
        if (!attempt.ok && attempt.decoderFailed && !isNoSpaceError(attempt.error) &&
            MagickPolicy::isResourceLimitError(attempt.error))
            return fail(QStringLiteral("The animation is too large for ImageMagick's memory limits: ") + attempt.error);
    }
    if (!attempt.ok)
        return fail(attempt.error);
    if (attempt.frameFiles.isEmpty())
        return fail(QStringLiteral("No frames produced from GIF."));

    ExtractedFrames frames;
    frames.frameFiles = attempt.frameFiles;
    frames.canvas = attempt.canvas;
    frames.frameSize = attempt.frameSize;
    emitLog(log, framesPreparedLine(framesFolder, frames));
    return Result<ExtractedFrames>::success(frames);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationdecoder.h"

#include "imaging/gifcomposer.h"
#include "imaging/giflayout.h"
#include "imaging/libavanimation.h"
#include "imaging/pamstream.h"
#include "imaging/webpanimation.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>

namespace {

bool startsWithGifSignature(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(4) == "GIF8";
}

} // namespace

QString AnimationDecoder::killedForMemoryMessage(const QString &program)
{
    return tr("%1 was killed for memory: the machine ran out of it while it decoded the animation.").arg(program);
}

bool AnimationDecoder::isExhaustion(const QString &error)
{
    // By the words this class gave it, in the user's language: the message is all a failed decoding hands on.
    return error.contains(killedForMemoryMessage(QStringLiteral("ffmpeg"))) ||
           error.contains(killedForMemoryMessage(QStringLiteral("ImageMagick")));
}

AnimationDecoder::AnimationDecoder(const QString &animationPath, const AnimationInfo &animation, const QString &ffmpeg,
                                   const QString &magick)
    : m_animationPath(animationPath), m_animation(animation), m_ffmpeg(ffmpeg), m_magick(magick)
{
    m_isGif = startsWithGifSignature(animationPath);
    if (m_animation.isApng) {
        if (LibavAnimation::isAvailable())
            m_program = Program::Libav;
        else if (!ffmpeg.isEmpty())
            m_program = Program::Ffmpeg;
    } else if (WebpAnimation::isAvailable() && WebpAnimation::isWebp(animationPath)) {
        m_program = Program::Libwebp;
    } else if (m_isGif) {
        const GifLayout layout = readGifLayout(animationPath);
        const bool ffmpegAgrees = ffmpegCoalescesLikeImageMagick(layout);
        m_gifComposes = GifComposer::composes(layout);
        if (ffmpegAgrees && LibavAnimation::isAvailable())
            m_program = Program::Libav;
        else if (ffmpegAgrees && !ffmpeg.isEmpty())
            m_program = Program::Ffmpeg;
        else if (m_gifComposes)
            m_program = Program::GifComposer;
    }
}

AnimationDecoder::AnimationDecoder(Program program, const QString &animationPath, const AnimationInfo &animation,
                                   const QString &ffmpeg, const QString &magick)
    : AnimationDecoder(animationPath, animation, ffmpeg, magick)
{
    m_program = program;
}

QList<AnimationDecoder::Program> AnimationDecoder::programsToTry() const
{
    QList<Program> programs = {m_program};
    if (m_gifComposes && m_program != Program::GifComposer && m_program != Program::ImageMagick)
        programs.append(Program::GifComposer);
    if (!m_animation.isApng && m_program != Program::ImageMagick)
        programs.append(Program::ImageMagick);
    return programs;
}

QStringList AnimationDecoder::arguments() const
{
    if (m_program == Program::Libwebp || m_program == Program::Libav || m_program == Program::GifComposer)
        return {};
    if (m_program == Program::Ffmpeg) {
        // "-vsync passthrough" keeps every decoded frame once: the default for a raw stream would repeat or drop
        // frames to a constant rate wherever the delays differ. PAM pictures carry their own size, so a stream
        // that ends early cannot be mistaken for a whole one.
        return {QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                QStringLiteral("-v"),       QStringLiteral("error"),
                QStringLiteral("-f"),       m_animation.isApng ? QStringLiteral("apng") : QStringLiteral("gif"),
                QStringLiteral("-i"),       QStringLiteral("file:") + QFileInfo(m_animationPath).absoluteFilePath(),
                QStringLiteral("-map"),     QStringLiteral("0:v:0"),
                QStringLiteral("-vsync"),   QStringLiteral("passthrough"),
                QStringLiteral("-f"),       QStringLiteral("image2pipe"),
                QStringLiteral("-c:v"),     QStringLiteral("pam"),
                QStringLiteral("-pix_fmt"), QStringLiteral("rgba"),
                QStringLiteral("pipe:1")};
    }
    // ImageMagick takes an absolute path for the file it names whenever that file exists, whatever "%d", "[…]",
    // "*", "@" or ":" it holds, and a leading "/" is never read as an option or a format prefix. An APNG goes in
    // through standard input instead: ImageMagick hands the name of the file to ffmpeg inside a shell command.
    // The format is named where the content tells it, as ImageMagick 6 reads an APNG as a still unless told.
    QString input = QFileInfo(m_animationPath).absoluteFilePath();
    if (m_animation.isApng)
        input = QStringLiteral("APNG:-");
    else if (m_isGif)
        input = QStringLiteral("GIF:") + input;
    return {input,
            QStringLiteral("-coalesce"),
            QStringLiteral("-background"),
            QStringLiteral("none"),
            QStringLiteral("-alpha"),
            QStringLiteral("on"),
            QStringLiteral("-depth"),
            QStringLiteral("8"),
            QStringLiteral("-type"),
            QStringLiteral("TrueColorMatte"),
            QStringLiteral("PAM:-")};
}

Result<int> AnimationDecoder::decode(const std::function<bool(QImage frame)> &handler, const ProcessLimits &limits,
                                     const QProcessEnvironment &environment) const
{
    if (m_program == Program::Libwebp)
        return WebpAnimation::decode(m_animationPath, handler);
    if (m_program == Program::GifComposer)
        return GifComposer::decode(m_animationPath, handler);
    if (m_program == Program::Libav)
        return LibavAnimation::decode(
            m_animationPath, m_animation.isApng ? LibavAnimation::Container::Apng : LibavAnimation::Container::Gif,
            handler);
    PamStream stream(handler);
    const bool viaFfmpeg = m_program == Program::Ffmpeg;
    const Result<ProcessOutput> decoder = runProcessStreaming(
        viaFfmpeg ? m_ffmpeg : m_magick, arguments(), [&stream](QByteArrayView chunk) { return stream.append(chunk); },
        limits, environment, viaFfmpeg || !m_animation.isApng ? QString() : m_animationPath);
    const int frames = stream.pictureCount();
    if (decoder.cancelled())
        return Result<int>(decoder.status(), frames);
    // Nothing but the kernel kills a decoder outright while we wait for it: we stop ours only when cancelled,
    // when it overran its time or when its output was refused, none of which ends in a signal here.
    if (!decoder.succeeded() && decoder.value().signal == SIGKILL)
        return Result<int>(Result<>::failure(killedForMemoryMessage(viaFfmpeg ? QStringLiteral("ffmpeg")
                                                                              : QStringLiteral("ImageMagick"))),
                           frames);
    if (!decoder.succeeded()) {
        // A stream that failed without a message was stopped by the handler, which knows why.
        return Result<int>(Result<>::failure(stream.hasFailed() ? stream.error() : decoder.value().standardError),
                           frames);
    }
    if (!stream.isAtPictureBoundary())
        return Result<int>(Result<>::failure(stream.error().isEmpty() ? tr("The decoder's output ended inside a frame.")
                                                                      : stream.error()),
                           frames);
    return Result<int>::success(frames);
}

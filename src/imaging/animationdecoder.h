// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/processrunner.h"
#include "base/result.h"
#include "imaging/animationinfo.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

#include <functional>

// Decodes an animation once, frame after frame as whole pictures of its canvas (coalesced), and hands each on as it
// comes, so that no frame is ever stored at full size and the animation is never held whole by us.
//
// ffmpeg decodes GIF and APNG in one pass and streams them at a steady few megabytes; ImageMagick holds every frame
// at 16 bits a channel before the first leaves it. So ffmpeg decodes whatever it decodes exactly as ImageMagick's
// coalescing does (APNG always: ImageMagick reads APNG through ffmpeg itself; GIF when ffmpegCoalescesLikeImageMagick
// says so; the GIFs laid out in a way the two fill differently GifComposer composes as ImageMagick does), and
// ImageMagick everything else: animated WebP (ffmpeg 5.1 reads no animated WebP), stills, GIFs with frames beyond
// their screen or undefined disposals, and anything at all when ffmpeg is missing. What ffmpeg decodes goes to its
// libraries in our own process where the build has them (see LibavAnimation): the same frames, without the pipe. WebP
// goes to libwebp in our own process where the build has it (see WebpAnimation), whose frames are ImageMagick's.
//
// Neither program is given a path it could read as anything but that file: ffmpeg gets "file:" and the demuxer
// named, so no "%d" pattern, protocol or option is seen in it; ImageMagick gets an absolute path (see arguments()).
class AnimationDecoder
{
    Q_DECLARE_TR_FUNCTIONS(AnimationDecoder)

public:
    enum class Program { Ffmpeg, ImageMagick, Libwebp, Libav, GifComposer };

    // Picks the program for the animation as told above: ImageMagick where no other decodes it as ImageMagick would.
    AnimationDecoder(const QString &animationPath, const AnimationInfo &animation, const QString &ffmpeg,
                     const QString &magick);
    // Decodes with the given program whatever the file, to compare the two.
    AnimationDecoder(Program program, const QString &animationPath, const AnimationInfo &animation,
                     const QString &ffmpeg, const QString &magick);

    Program program() const { return m_program; }
    // The programs to try in turn, this one first, when one fails or disagrees with the file about its frames:
    // ffmpeg and libwebp are lenient with damaged files and may stop early or skip frames without failing, so
    // GifComposer and then ImageMagick give the verdict. Never ImageMagick for an APNG: it reads one through the
    // ffmpeg program, whose frames, repeated to a constant rate, fill its temporary folder before the first
    // reaches us, and which would only misread the file the way ffmpeg's libraries just did.
    QList<Program> programsToTry() const;

    // Runs the decoder; every frame goes to the handler in playing order, and returning false stops the decoder.
    // The value is the number of frames handed on, whatever happened. Fails, unlogged, when the decoder fails or its
    // output is not whole, with the decoder's own message, or when the handler stopped it, with none, since the
    // handler knows why; cancelled when the limits' cancellation stopped the decoding program.
    Result<int> decode(const std::function<bool(QImage frame)> &handler, const ProcessLimits &limits,
                       const QProcessEnvironment &environment) const;

    QStringList arguments() const;

    // The words for a decoding program that the kernel killed when the machine ran out of memory.
    static QString killedForMemoryMessage(const QString &program);
    // Whether a decoder's failure is the machine's memory or temporary space running out, which no other decoder
    // would change.
    static bool isExhaustion(const QString &error);

private:
    QString m_animationPath;
    AnimationInfo m_animation;
    QString m_ffmpeg;
    QString m_magick;
    Program m_program = Program::ImageMagick;
    bool m_isGif = false;
    bool m_gifComposes = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/libavanimation.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef LUMIVANE_HAVE_LIBAV
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}
#endif

namespace LibavAnimation {

// Turns an animation file into RGBA images handed to a callback one at a time, when
// LUMIVANE_HAVE_LIBAV is defined; otherwise decoding fails at once with zero frames. A local
// Session owns the libraries' objects for one call, so every early return frees them. Packets read
// from the container go to the decoder, and whatever frames it then has ready are scaled and
// handed on before the next packet is read. At the end of the file a null packet flushes the
// decoder, and the same lambda collects what remains.
bool isAvailable()
{
#ifdef LUMIVANE_HAVE_LIBAV
    return true;
#else
    return false;
#endif
}

#ifdef LUMIVANE_HAVE_LIBAV
namespace {

QString describe(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// The libraries' objects, freed in the order they need, whichever way decoding ends.
struct Session
{
    // All start null because decode() can return before any of them is allocated, and the
    // destructor's free functions accept null.
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = nullptr;
    AVFrame *frame = nullptr;
    SwsContext *scaler = nullptr;

    ~Session()
    {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

} // namespace
#endif

Result<int> decode(const QString &path, Container container, const std::function<bool(QImage frame)> &handler)
{
    int handed = 0;
    // Captures the counter by reference, so a failure reports the frames handed on up to that
    // moment, not zero.
    const auto fail = [&handed](const QString &message) { return Result<int>(Result<>::failure(message), handed); };
#ifdef LUMIVANE_HAVE_LIBAV
    Session session;
    // "file:" and the demuxer named: no "%d" pattern, protocol or option is ever read into the path.
    const QByteArray url = "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const AVInputFormat *demuxer = av_find_input_format(container == Container::Apng ? "apng" : "gif");
    if (!demuxer)
        return fail(QCoreApplication::translate("LibavAnimation", "This ffmpeg has no demuxer for the animation."));
    int result = avformat_open_input(&session.format, url.constData(), demuxer, nullptr);
    if (result < 0)
        return fail(QStringLiteral("%1: %2").arg(path, describe(result)));
    // Probing may read packets ahead to fill in the stream parameters; libavformat buffers them,
    // so av_read_frame still returns them from the first.
    result = avformat_find_stream_info(session.format, nullptr);
    if (result < 0)
        return fail(QStringLiteral("%1: %2").arg(path, describe(result)));
    const AVCodec *decoder = nullptr;
    const int stream = av_find_best_stream(session.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // A negative index is itself the error code; a valid index without a decoder has none, so one
    // is supplied for the message.
    if (stream < 0 || !decoder)
        return fail(QStringLiteral("%1: %2").arg(path, describe(stream < 0 ? stream : AVERROR_DECODER_NOT_FOUND)));
    session.codec = avcodec_alloc_context3(decoder);
    session.packet = av_packet_alloc();
    session.frame = av_frame_alloc();
    if (!session.codec || !session.packet || !session.frame)
        return fail(QCoreApplication::translate("LibavAnimation", "Not enough memory to decode %1.").arg(path));
    result = avcodec_parameters_to_context(session.codec, session.format->streams[stream]->codecpar);
    // One thread: the frame writer's pool has the other cores.
    session.codec->thread_count = 1;
    if (result >= 0)
        result = avcodec_open2(session.codec, decoder, nullptr);
    if (result < 0)
        return fail(QStringLiteral("%1: %2").arg(path, describe(result)));

    bool stopped = false;
    // Every frame the decoder has ready, converted to straight RGBA as the program's conversion does it.
    const auto takeFrames = [&]() -> int {
        for (;;) {
            // EAGAIN asks for another packet and EOF follows the final flush, so both end this
            // round without being errors.
            const int received = avcodec_receive_frame(session.codec, session.frame);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return 0;
            if (received < 0)
                return received;
            const int width = session.frame->width;
            const int height = session.frame->height;
            // The context is reused while size and pixel format stay the same, and replaced when a
            // frame differs.
            session.scaler =
                sws_getCachedContext(session.scaler, width, height, AVPixelFormat(session.frame->format), width, height,
                                     AV_PIX_FMT_RGBA, SWS_BICUBIC, nullptr, nullptr, nullptr);
            QImage picture(width, height, QImage::Format_RGBA8888);
            if (!session.scaler || picture.isNull())
                return AVERROR(ENOMEM);
            uint8_t *const planes[1] = {picture.bits()};
            const int strides[1] = {int(picture.bytesPerLine())};
            sws_scale(session.scaler, session.frame->data, session.frame->linesize, 0, height, planes, strides);
            av_frame_unref(session.frame);
            // Counted before the handler runs, so a frame it refuses is included: stopping on the
            // third frame gives 3.
            ++handed;
            if (!handler(std::move(picture))) {
                stopped = true;
                return 0;
            }
        }
    };

    while (!stopped) {
        result = av_read_frame(session.format, session.packet);
        if (result == AVERROR_EOF)
            break;
        if (result < 0)
            return fail(QStringLiteral("%1: %2").arg(path, describe(result)));
        // Packets of other streams are skipped, leaving result at the read's non-negative value.
        if (session.packet->stream_index == stream)
            result = avcodec_send_packet(session.codec, session.packet);
        av_packet_unref(session.packet);
        // Invalid data in one packet is tolerated and decoding goes on with the next; any other
        // error ends it.
        if (result < 0 && result != AVERROR_INVALIDDATA)
            return fail(QStringLiteral("%1: %2").arg(path, describe(result)));
        // Emptying the decoder after each packet leaves it ready to accept the next, so sending
        // does not run into EAGAIN.
        result = takeFrames();
        if (result < 0)
            return fail(QStringLiteral("%1: %2").arg(path, describe(result)));
    }
    if (stopped)
        return fail(QString());
    // The frames the decoder still holds.
    avcodec_send_packet(session.codec, nullptr);
    result = takeFrames();
    if (result < 0)
        return fail(QStringLiteral("%1: %2").arg(path, describe(result)));
    // The handler may also stop during the flush, which counts as a failure with an empty message,
    // as in the loop.
    return stopped ? fail(QString()) : Result<int>::success(handed);
#else
    Q_UNUSED(path);
    Q_UNUSED(container);
    Q_UNUSED(handler);
    return fail(QCoreApplication::translate("LibavAnimation", "This build of Lumivane decodes no GIF or APNG itself."));
#endif
}

} // namespace LibavAnimation

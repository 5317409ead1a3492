// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/webpanimation.h"

#include "imaging/animationbudget.h"
#include "imaging/chunkedfile.h"

#include <QCoreApplication>
#include <QFile>

#ifdef LUMIVANE_HAVE_LIBWEBP
#include <webp/demux.h>

#include <memory>
#endif

namespace WebpAnimation {

// Turns a WebP file into a run of full-canvas RGBA frames with libwebp's animation decoder, or
// reports that it cannot when the build has no libwebp. isAvailable() and isWebp() let a caller
// choose this route beforehand; isWebp() works in either build. decode() does everything else in
// one call: it puts the file in memory, opens the decoder on it and passes a copy of each canvas
// to the handler.
bool isAvailable()
{
#ifdef LUMIVANE_HAVE_LIBWEBP
    return true;
#else
    return false;
#endif
}

bool isWebp(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    // Bytes 4 to 7 hold the RIFF chunk size, which varies by file, so they are not compared.
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

Result<int> decode(const QString &path, const std::function<bool(QImage frame)> &handler)
{
    int decoded = 0;
    const auto fail = [&decoded](const QString &message) { return Result<int>(Result<>::failure(message), decoded); };
#ifdef LUMIVANE_HAVE_LIBWEBP
    // The decoder reads the file from memory, whole. Read rather than mapped: a file cut short while mapped would
    // kill the program at the first page past its new end.
    const Result<QByteArray> contents = ChunkedFile::readAll(path, AnimationBudget::mostFileBytes);
    if (!contents.succeeded())
        return fail(QCoreApplication::translate("WebpAnimation", "Cannot read %1: %2").arg(path, contents.error()));
    const WebPData data{reinterpret_cast<const uint8_t *>(contents.value().constData()),
                        size_t(contents.value().size())};

    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return fail(QCoreApplication::translate("WebpAnimation", "This libwebp cannot decode animations."));
    // Straight alpha, as the other decoders hand frames on; the frame writer's pool keeps the other cores busy.
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder *)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                                WebPAnimDecoderDelete);
    if (!decoder)
        return fail(
            QCoreApplication::translate("WebpAnimation", "libwebp cannot read %1 as a WebP picture.").arg(path));
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info))
        return fail(QCoreApplication::translate("WebpAnimation", "libwebp cannot read the animation of %1.").arg(path));

    const int width = int(info.canvas_width);
    const int height = int(info.canvas_height);
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t *canvas = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
            return fail(QCoreApplication::translate("WebpAnimation", "libwebp cannot decode frame %1 of %2.")
                            .arg(decoded + 1)
                            .arg(path));
        // The canvas is the decoder's and changes with the next frame: the handler gets a copy of its own.
        QImage frame = QImage(canvas, width, height, width * 4, QImage::Format_RGBA8888).copy();
        if (frame.isNull())
            return fail(QCoreApplication::translate("WebpAnimation", "Not enough memory for a %1x%2 frame.")
                            .arg(width)
                            .arg(height));
        ++decoded;
        if (!handler(std::move(frame)))
            return fail(QString());
    }
    if (decoded != int(info.frame_count))
        return fail(QCoreApplication::translate("WebpAnimation", "libwebp gave %1 of the %2 frames of %3.")
                        .arg(decoded)
                        .arg(info.frame_count)
                        .arg(path));
    return Result<int>::success(decoded);
#else
    Q_UNUSED(handler);
    return fail(
        QCoreApplication::translate("WebpAnimation", "This build of Lumivane decodes no WebP itself: %1").arg(path));
#endif
}

} // namespace WebpAnimation

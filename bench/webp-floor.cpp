// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for WebP animations, which this ffmpeg cannot read: libwebp's own animation decoder composing every
// frame, scaled smoothly by Qt when a width is given, and written as RGBA PNG files by Qt's writer on every core.
//   bench-webp-floor ANIMATION FOLDER [WIDTH]
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QThreadPool>

#include <webp/demux.h>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (argc < 3)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray contents = file.readAll();
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const int width = argc > 3 ? atoi(argv[3]) : 0;

    const WebPData data{reinterpret_cast<const uint8_t *>(contents.constData()), size_t(contents.size())};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder *)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                                WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        std::fprintf(stderr, "cannot decode %s\n", argv[1]);
        return 1;
    }
    QThreadPool pool;
    int index = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t *canvas = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
            return 1;
        QImage frame = QImage(canvas, int(info.canvas_width), int(info.canvas_height), int(info.canvas_width) * 4,
                              QImage::Format_RGBA8888)
                           .copy();
        const QString path = folder.filePath(QStringLiteral("frame_%1.png").arg(index++, 4, 10, QLatin1Char('0')));
        pool.start([frame = std::move(frame), path, width] {
            const QImage output = width > 0 ? frame.scaledToWidth(width, Qt::SmoothTransformation) : frame;
            QImageWriter(path, "png").write(output);
        });
    }
    pool.waitForDone();
    return 0;
}

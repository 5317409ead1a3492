// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for a photo background and its preview: the JPEG decoded by libjpeg (Qt's reader), scaled to cover a
// 3840x2160 screen, written as an RGB PNG at zlib's fastest level, and the preview, the same picture fitted into
// 1920x1080, written alike; all on a thread of its own, as it would run beside the frames.
//   bench-background-floor PHOTO OUTPUT_FOLDER
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstdio>
#include <thread>

namespace {

bool writeFast(const QImage &picture, const QString &path)
{
    QImageWriter writer(path, "png");
    // Qt's PNG writer maps quality onto zlib's level: 90 and above is level 1, its fastest.
    writer.setQuality(90);
    return writer.write(picture);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench-background-floor PHOTO OUTPUT_FOLDER\n");
        return 2;
    }
    const QString photo = QString::fromLocal8Bit(argv[1]);
    const QDir output(QString::fromLocal8Bit(argv[2]));
    bool written = false;
    std::thread worker([&] {
        QImageReader reader(photo);
        reader.setAutoTransform(true);
        QImage picture = reader.read().convertToFormat(QImage::Format_RGB888);
        if (picture.width() > 3840 && picture.height() > 2160)
            picture = picture.scaled(QSize(3840, 2160), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QImage preview = picture.scaled(QSize(1920, 1080), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        written = !picture.isNull() && writeFast(picture, output.filePath(QStringLiteral("background.png"))) &&
                  writeFast(preview, output.filePath(QStringLiteral("preview.png")));
    });
    worker.join();
    return written ? 0 : 1;
}

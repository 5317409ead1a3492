// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagefixtures.h"

#include "base/processrunner.h"
#include "imaging/imagemagick.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace ImageFixtures {

namespace {

// Always returns false, so that a caller can store the message and leave in one statement: `return
// fail(error, ...)`. A null `error` drops the message.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Looks ImageMagick up on each call and runs it with the arguments as given, so a caller passes
// the output file among them. On a failed run the message is what the process wrote to standard
// error.
bool runImageMagick(const QStringList &arguments, QString *error)
{
    const QString program = findImageMagick();
    if (program.isEmpty())
        return fail(error, imageMagickNotFoundMessage());
    const Result<ProcessOutput> run = runProcess(program, arguments);
    if (!run.succeeded())
        return fail(error, run.value().standardError);
    return true;
}

// Builds arguments, not pictures: one -size, which holds for the canvases after it, then one plain
// "xc:" canvas per frame. Colours repeat after four, so five frames are red, lime, blue, yellow,
// red, and neighbours always differ. Callers append the output name last.
QStringList colourFrames(int frames, QSize size)
{
    static const QStringList colours = {QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("blue"),
                                        QStringLiteral("yellow")};
    QStringList arguments = {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    for (int i = 0; i < frames; ++i)
        arguments << QStringLiteral("xc:") + colours.at(i % colours.size());
    return arguments;
}

// The smallest EXIF block that ImageMagick accepts as a profile: a big-endian TIFF header and one IFD holding
// only the orientation tag (0x0112), set to "top-left".
QByteArray minimalExif()
{
    static const char bytes[] = "Exif\0\0"
                                "MM\0\x2a\0\0\0\x08"
                                "\0\x01"
                                "\x01\x12\0\x03\0\0\0\x01\0\x01\0\0"
                                "\0\0\0\0";
    // The length is given because the block contains zero bytes, at which a plain C string would
    // end; the 1 taken off is the terminator that the literal adds.
    return QByteArray(bytes, sizeof(bytes) - 1);
}

} // namespace

// Pixels are drawn row by row from a generator seeded with `seed`, so the same size and seed give
// the same picture.
QImage noiseImage(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

bool writeImage(const QString &path, const QImage &image, const char *format, QString *error)
{
    if (!image.save(path, format))
        return fail(error, QStringLiteral("Qt cannot write %1").arg(path));
    return true;
}

// Saves a real PNG first, then appends zeros up to the wanted size: a PNG of 300 bytes with
// `bytes` at 1000 gets 700 more. Fails if the PNG alone is already larger.
bool writePaddedPng(const QString &path, qint64 bytes, QSize size, QString *error)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!writeImage(path, image, "PNG", error))
        return false;
    QFile file(path);
    if (file.size() > bytes)
        return fail(error, QStringLiteral("%1 is already larger than %2 bytes").arg(path).arg(bytes));
    if (!file.open(QIODevice::Append))
        return fail(error, file.errorString());
    file.write(QByteArray(int(bytes - file.size()), '\0'));
    file.close();
    // Measured after the close, when buffered bytes are written out; this also catches a short
    // write above.
    if (QFile(path).size() != bytes)
        return fail(error, QStringLiteral("%1 has not %2 bytes").arg(path).arg(bytes));
    return true;
}

bool writeTruncatedPng(const QString &path, QString *error)
{
    // Noise hardly compresses, so the 64x48 picture takes far more than 200 bytes and the resize
    // below really cuts it instead of extending it.
    if (!writeImage(path, noiseImage(QSize(64, 48)), "PNG", error))
        return false;
    // Signature (8 bytes) and IHDR (25 bytes) stay whole; the cut falls inside the compressed pixels.
    if (!QFile::resize(path, 200))
        return fail(error, QStringLiteral("cannot cut %1").arg(path));
    return true;
}

// -delay stands before the frames because it applies to the images read after it. -loop 0 repeats
// without end, and the "GIF:" prefix sets the format whatever the extension of `path`.
bool writeAnimatedGif(const QString &path, int frames, QSize size, QString *error, int delay)
{
    return runImageMagick(QStringList{QStringLiteral("-delay"), QString::number(delay)}
                              << colourFrames(frames, size) << QStringLiteral("-loop") << QStringLiteral("0")
                              << QStringLiteral("GIF:") + path,
                          error);
}

bool writeAnimatedWebp(const QString &path, int frames, QSize size, QString *error)
{
    return runImageMagick(colourFrames(frames, size)
                              << QStringLiteral("-loop") << QStringLiteral("0") << QStringLiteral("WEBP:") + path,
                          error);
}

// The test source runs for one second at 4 frames a second, which makes 4 frames. -y overwrites an
// existing file without asking, and -loglevel error keeps standard error down to what is worth
// passing on as the message.
bool writeApng(const QString &path, QSize size, QString *error)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return fail(error, QStringLiteral("ffmpeg is not on the PATH"));
    QString standardError;
    const QStringList arguments = {
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-y"),
        QStringLiteral("-f"),
        QStringLiteral("lavfi"),
        QStringLiteral("-i"),
        QStringLiteral("testsrc=size=%1x%2:rate=4:duration=1").arg(size.width()).arg(size.height()),
        QStringLiteral("-plays"),
        QStringLiteral("0"),
        QStringLiteral("-f"),
        QStringLiteral("apng"),
        path};
    const Result<ProcessOutput> run = runProcess(ffmpeg, arguments);
    if (!run.succeeded())
        return fail(error, run.value().standardError);
    return true;
}

bool writeLargeJpeg(const QString &path, QSize size, QString *error)
{
    return runImageMagick({QStringLiteral("-size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                           QStringLiteral("xc:#808080"), QStringLiteral("JPEG:") + path},
                          error);
}

bool writeRotatedJpeg(const QString &path, QSize stored, QString *error)
{
    QImage image(stored, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so the image is free to be saved
    // next. A stored size of 60x40 gets 30 red columns and is shown as 40x60 with red on top.
    QPainter(&image).fillRect(0, 0, stored.width() / 2, stored.height(), Qt::red);
    return writeRightTopJpeg(path, image, error);
}

// Works in three steps through files beside `path`: Qt saves the plain JPEG, ImageMagick adds the
// EXIF block, then a second run sets the orientation and writes `path`. The first failing step
// skips the rest and leaves its message in `error`.
bool writeRightTopJpeg(const QString &path, const QImage &image, QString *error)
{
    const QString plain = path + QStringLiteral(".plain.jpg");
    const QString tagged = path + QStringLiteral(".tagged.jpg");
    const QString exif = path + QStringLiteral(".exif");
    QFile exifFile(exif);
    if (!exifFile.open(QIODevice::WriteOnly) || exifFile.write(minimalExif()) < 0)
        return fail(error, exifFile.errorString());
    // Closed before ImageMagick starts, so that the whole block is on disk when it reads the file.
    exifFile.close();
    // -orient only rewrites an orientation tag that is already there, so the EXIF block goes in first.
    const bool made =
        writeImage(plain, image, "JPEG", error) &&
        runImageMagick({plain, QStringLiteral("-profile"), QStringLiteral("APP1:") + exif, tagged}, error) &&
        runImageMagick({tagged, QStringLiteral("-orient"), QStringLiteral("RightTop"), path}, error);
    // The intermediates go whether or not the steps succeeded; removing one that was never made
    // does no harm.
    QFile::remove(plain);
    QFile::remove(tagged);
    QFile::remove(exif);
    return made;
}

} // namespace ImageFixtures

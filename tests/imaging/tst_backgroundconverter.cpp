// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/imagefixtures.h"
#include "imaging/backgroundconverter.h"
#include "imagingtestsupport.h"

#include <QMutex>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

class BackgroundConverterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesOpaquePixels_data();
    void writesOpaquePixels();
    void replacesExistingDestination();
    void missingSourceGivesImageMagicksMessage();
    void missingImageMagick();
    void cancelledConversionIsNoFailure();
    void backgroundKinds_data();
    void backgroundKinds();
    void failuresInTheUsersWords_data();
    void failuresInTheUsersWords();
    void namesImageMagicksReasons_data();
    void namesImageMagicksReasons();
    void matchesImageMagick_data();
    void matchesImageMagick();

private:
    QTemporaryDir m_fixtures;
};

void BackgroundConverterTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    // A skip here skips the whole class: the fixtures and the expected pixels both come from
    // ImageMagick.
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    const QString dir = m_fixtures.path();
    QString errors;
    // color-type=0 forces a PNG stored as grey, which ImageMagick might otherwise write with a
    // palette or as RGB; writesOpaquePixels checks that it worked.
    QVERIFY2(
        magick({QStringLiteral("-size"), QStringLiteral("30x20"), QStringLiteral("gradient:black-white"),
                QStringLiteral("-colorspace"), QStringLiteral("Gray"), QStringLiteral("-type"),
                QStringLiteral("Grayscale"), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("-define"),
                QStringLiteral("png:color-type=0"), QStringLiteral("PNG:") + dir + QStringLiteral("/grey.png")},
               &errors),
        qPrintable(errors));
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("32x24"), QStringLiteral("plasma:red-blue"),
                     QStringLiteral("-colors"), QStringLiteral("16"),
                     QStringLiteral("PNG8:") + dir + QStringLiteral("/palette.png")},
                    &errors),
             qPrintable(errors));
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("40x10"), QStringLiteral("xc:rgba(255,0,0,0.25)"),
                     QStringLiteral("PNG32:") + dir + QStringLiteral("/alpha.png")},
                    &errors),
             qPrintable(errors));
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("16x16"), QStringLiteral("xc:teal"),
                     dir + QStringLiteral("/photo.jpg")},
                    &errors),
             qPrintable(errors));
    // The fixed seed makes the same plasma on each run, with more than 256 colours so that no
    // palette can hold it.
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("64x48"), QStringLiteral("-seed"), QStringLiteral("3"),
                     QStringLiteral("plasma:"), dir + QStringLiteral("/plasma.jpg")},
                    &errors),
             qPrintable(errors));
}

void BackgroundConverterTest::writesOpaquePixels_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("sourceColourType");
    QTest::addColumn<QSize>("size");
    // A palette where at most 256 colours suffice, RGB otherwise: never alpha, never grey.
    QTest::addColumn<int>("colourType");

    // PNG's own numbers: 0 is grey, 2 is RGB, 3 a palette and 6 RGB with alpha; -1 is what
    // pngHeader gives for a file that is no PNG. A 30x20 gradient running down the picture has at
    // most 20 greys, so a palette is enough.
    QTest::addRow("grey-scale") << QStringLiteral("grey.png") << 0 << QSize(30, 20) << 3;
    QTest::addRow("palette") << QStringLiteral("palette.png") << 3 << QSize(32, 24) << 3;
    QTest::addRow("with alpha") << QStringLiteral("alpha.png") << 6 << QSize(40, 10) << 3;
    QTest::addRow("jpeg, one colour") << QStringLiteral("photo.jpg") << -1 << QSize(16, 16) << 3;
    QTest::addRow("jpeg, many colours") << QStringLiteral("plasma.jpg") << -1 << QSize(64, 48) << 2;
}

void BackgroundConverterTest::writesOpaquePixels()
{
    QFETCH(QString, fixture);
    QFETCH(int, sourceColourType);
    QFETCH(QSize, size);
    QFETCH(int, colourType);

    const QString source = m_fixtures.filePath(fixture);
    // The fixture must really be of the kind the row names, or the row proves nothing.
    QCOMPARE(pngHeader(source).colourType, sourceColourType);

    QTemporaryDir out;
    const QString destination = out.filePath(QStringLiteral("background.png"));
    const Result<> converted = convertBackground(source, destination);
    QVERIFY2(converted.succeeded(), qPrintable(converted.error()));
    QCOMPARE(converted.error(), QString());

    const PngHeader header = pngHeader(destination);
    QCOMPARE(header.colourType, colourType);
    // An RGB file must have 8 bits a channel. A palette file may use fewer bits for its index, so
    // there the depth is compared with itself and passes.
    QCOMPARE(header.bitDepth, colourType == 2 ? 8 : header.bitDepth);
    // A palette can carry transparency in a tRNS chunk while the colour type stays 3, so the type
    // alone does not prove the picture opaque.
    QVERIFY(!readFile(destination).contains("tRNS"));
    const QImage written = QImage(destination).convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(written.size(), size);

    // Exactly the pixels ImageMagick makes of the picture shown over black, as an RGB file would hold them.
    const QString raw = out.filePath(QStringLiteral("pixels.rgb"));
    QString errors;
    // Flattening comes before the alpha channel is switched off: -alpha off alone would drop the
    // channel and leave the fixture's quarter-opaque red at full strength, not near 64.
    QVERIFY2(magick({source, QStringLiteral("-background"), QStringLiteral("black"), QStringLiteral("-alpha"),
                     QStringLiteral("remove"), QStringLiteral("-alpha"), QStringLiteral("off"),
                     QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("-type"),
                     QStringLiteral("TrueColor"), QStringLiteral("RGB:") + raw},
                    &errors),
             qPrintable(errors));
    QByteArray pixels;
    // The raw file has neither header nor padding, so the three colour bytes of each pixel are
    // gathered row by row, through constScanLine, and the fourth is checked to be opaque. For the
    // 30x20 picture that makes 1800 bytes.
    for (int y = 0; y < written.height(); ++y) {
        const uchar *row = written.constScanLine(y);
        for (int x = 0; x < written.width(); ++x) {
            QCOMPARE(row[4 * x + 3], uchar(255));
            pixels.append(reinterpret_cast<const char *>(row + 4 * x), 3);
        }
    }
    QCOMPARE(readFile(raw), pixels);
}

void BackgroundConverterTest::replacesExistingDestination()
{
    QTemporaryDir out;
    const QString destination = out.filePath(QStringLiteral("background.png"));
    // The old content is no picture at all, so reading a 40x10 image afterwards proves that the
    // file was replaced.
    QVERIFY(writeFile(destination, "left from an earlier theme"));

    QVERIFY(convertBackground(m_fixtures.filePath(QStringLiteral("alpha.png")), destination).succeeded());
    QCOMPARE(QImage(destination).size(), QSize(40, 10));
}

void BackgroundConverterTest::missingSourceGivesImageMagicksMessage()
{
    QTemporaryDir out;
    const QString source = out.filePath(QStringLiteral("no-such-picture.png"));
    const Result<> converted = convertBackground(source, out.filePath(QStringLiteral("background.png")));
    QVERIFY(converted.failed());
    const QString &error = converted.error();
    QVERIFY2(error.contains(QStringLiteral("no-such-picture.png")), qPrintable(error));
    QVERIFY(error != QStringLiteral("ImageMagick convert failed."));
}

void BackgroundConverterTest::missingImageMagick()
{
    QTemporaryDir emptyBin;
    QTemporaryDir out;
    const QString destination = out.filePath(QStringLiteral("background.png"));
    QString error;
    {
        // PATH is narrowed for this block alone and comes back when path is destroyed. The error
        // is copied out because converted ends with the block too.
        const PathOverride path(emptyBin.path());
        const Result<> converted = convertBackground(m_fixtures.filePath(QStringLiteral("alpha.png")), destination);
        QVERIFY(converted.failed());
        error = converted.error();
    }
    QCOMPARE(error, QStringLiteral("ImageMagick not found (need 'magick' or 'convert' in PATH)."));
    QVERIFY(!QFileInfo::exists(destination));
}

// A conversion stopped by Cancel ends cancelled, in ImageMagick's words, and writes nothing.
void BackgroundConverterTest::cancelledConversionIsNoFailure()
{
    QTemporaryDir out;
    const QString destination = out.filePath(QStringLiteral("background.png"));
    TaskControl control;
    // Cancelled before the call, so the conversion finds the request waiting and the outcome does
    // not hang on timing.
    control.cancellation.cancel();
    const Result<> converted =
        convertBackground(m_fixtures.filePath(QStringLiteral("alpha.png")), destination, control);
    QCOMPARE(converted.outcome(), Outcome::Cancelled);
    QVERIFY2(converted.error().contains(QStringLiteral("Cancelled: ")), qPrintable(converted.error()));
    QVERIFY(!QFileInfo::exists(destination));
}

void BackgroundConverterTest::backgroundKinds_data()
{
    QTest::addColumn<QStringList>("make"); // ImageMagick's arguments, the fixture's path last; empty: a rotated JPEG
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("scaledDown");

    // Splits at every space, so no single argument in these rows may contain one; the brackets in
    // the PSD row stand apart for that reason.
    const auto args = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    // A viewer shows the first frame, page or icon; each later one is of another colour and size.
    QTest::addRow("animated GIF") << args("-size 20x10 xc:red -size 30x15 xc:blue") << QStringLiteral("anim.gif")
                                  << QSize(20, 10) << QPoint(0, 0) << QColor(Qt::red) << false;
    // ImageMagick's lime is full green, 0,255,0, which Qt calls Qt::green.
    QTest::addRow("multi-page TIFF") << args("-size 8x8 xc:lime -size 12x12 xc:yellow") << QStringLiteral("pages.tif")
                                     << QSize(8, 8) << QPoint(0, 0) << QColor(Qt::green) << false;
    QTest::addRow("icon of two sizes") << args("-size 16x16 xc:red -size 32x32 xc:blue") << QStringLiteral("icon.ico")
                                       << QSize(16, 16) << QPoint(0, 0) << QColor(Qt::red) << false;
    // A PSD's first image is its merged picture: the blue layer over the white one, not the white layer alone.
    QTest::addRow("layered PSD")
        << args("-size 20x20 xc:white ( -size 10x10 xc:blue -repage +5+5 ) ( -clone 0,1 -flatten ) -insert 0")
        << QStringLiteral("layers.psd") << QSize(20, 20) << QPoint(10, 10) << QColor(Qt::blue) << false;
    // Stored 40x20 with red on the left; its EXIF orientation turns it a quarter clockwise, red on top.
    QTest::addRow("EXIF-rotated JPEG") << QStringList() << QStringLiteral("rotated.jpg") << QSize(20, 40)
                                       << QPoint(10, 2) << QColor(Qt::red) << false;
    // Red under full transparency: the screen under the theme is black, and so must the background be.
    QTest::addRow("transparent PNG") << args("-size 10x10 xc:rgba(255,0,0,0)") << QStringLiteral("clear.png")
                                     << QSize(10, 10) << QPoint(5, 5) << QColor(Qt::black) << false;
    // Scaled by 0.9 to be 2160 high; at 0.5 it would be as wide as the screen but not cover its height.
    QTest::addRow("larger than the screen") << args("-size 7680x2400 xc:navy") << QStringLiteral("huge.png")
                                            << QSize(6912, 2160) << QPoint(0, 0) << QColor(0, 0, 128) << true;
    // Wider than the screen but lower: scaling it down could not cover the screen any more.
    QTest::addRow("panorama") << args("-size 5000x1000 xc:navy") << QStringLiteral("panorama.png") << QSize(5000, 1000)
                              << QPoint(0, 0) << QColor(0, 0, 128) << false;
}

void BackgroundConverterTest::backgroundKinds()
{
    QFETCH(QStringList, make);
    QFETCH(QString, fixture);
    QFETCH(QSize, size);
    QFETCH(QPoint, probe);
    QFETCH(QColor, colour);
    QFETCH(bool, scaledDown);

    QTemporaryDir work;
    const QString source = work.filePath(fixture);
    QString errors;
    // The row without arguments is the JPEG whose stored size, 40x20, is the expected 20x40 turned
    // on its side, so the helper writes it.
    if (make.isEmpty())
        QVERIFY2(ImageFixtures::writeRotatedJpeg(source, QSize(40, 20), &errors), qPrintable(errors));
    else
        QVERIFY2(magick(make << source, &errors), qPrintable(errors));

    // A folder of its own, apart from the source, so that a temporary file left beside the result
    // shows up in the list of names below.
    const QString out = work.filePath(QStringLiteral("theme"));
    QVERIFY(QDir().mkpath(out));
    const QString destination = out + QStringLiteral("/background.png");
    QMutex mutex;
    QStringList lines;
    // The lock lets the sink be called from any thread; the list is read after convertBackground
    // has returned.
    const LogSink log = [&](const QString &line) {
        const QMutexLocker locker(&mutex);
        lines << line;
    };
    const Result<> converted = convertBackground(source, destination, TaskControl(), log);
    QVERIFY2(converted.succeeded(), qPrintable(converted.error()));

    QCOMPARE(fileNames(out), QStringList{QStringLiteral("background.png")});
    const QImage written(destination);
    QVERIFY(!written.hasAlphaChannel());
    QCOMPARE(written.size(), size);
    const QColor seen = written.pixelColor(probe);
    // Lossy formats and colour conversion can shift a channel slightly; less than 8 levels still
    // tells red, green, blue, navy and black apart.
    QVERIFY2(qAbs(seen.red() - colour.red()) < 8 && qAbs(seen.green() - colour.green()) < 8 &&
                 qAbs(seen.blue() - colour.blue()) < 8,
             qPrintable(seen.name()));
    // Sizes are written out because a single row is scaled; the rows that are not must leave the
    // log empty.
    const QStringList expectedLines =
        scaledDown ? QStringList{QStringLiteral("Background scaled down from 7680x2400 to 6912x2160 to cover a "
                                                "3840x2160 screen.")}
                   : QStringList();
    QCOMPARE(lines, expectedLines);

    // Shown at its own size instead of covering the screen, the picture keeps every pixel of it.
    if (scaledDown) {
        lines.clear();
        // The last argument asks for the picture's own size. It goes to the same destination, so
        // 7680x2400 also shows that the scaled file was overwritten.
        const Result<> kept = convertBackground(source, destination, TaskControl(), log, true);
        QVERIFY2(kept.succeeded(), qPrintable(kept.error()));
        QCOMPARE(QImageReader(destination).size(), QSize(7680, 2400));
        QCOMPARE(lines, QStringList());
    }
}

void BackgroundConverterTest::failuresInTheUsersWords_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content"); // "<none>": no file at all
    QTest::addColumn<QString>("summary");    // the first line; "@" stands for the source's path
    QTest::addColumn<bool>("withDetail");    // ImageMagick's own message follows on the next line

    QTest::addRow("missing") << QStringLiteral("picture.png") << QByteArray("<none>")
                             << QStringLiteral("File not found: @") << false;
    QTest::addRow("empty") << QStringLiteral("picture.png") << QByteArray() << QStringLiteral("The file is empty: @")
                           << false;
    QTest::addRow("unknown format") << QStringLiteral("list.xyz") << QByteArray("my shopping list\n")
                                    << QStringLiteral("The picture's format is not supported: @") << true;
    QTest::addRow("text named .png") << QStringLiteral("picture.png") << QByteArray("my shopping list\n")
                                     << QStringLiteral("Not a picture, or a damaged one: @") << true;
    // The length is given because the bytes contain zeros, at which a plain literal would end: 8
    // of signature, 4 of chunk length and 4 of its type, with nothing after them.
    QTest::addRow("cut-off PNG") << QStringLiteral("picture.png") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)
                                 << QStringLiteral("Not a picture, or a damaged one: @") << true;
    // ImageMagick says no more than "no images defined" of it.
    QTest::addRow("PNG cut off within its pixels") << QStringLiteral("picture.png") << ImagingTest::cutOffPng()
                                                   << QStringLiteral("Not a picture, or a damaged one: @") << true;
}

void BackgroundConverterTest::failuresInTheUsersWords()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, summary);
    QFETCH(bool, withDetail);

    QTemporaryDir work;
    const QString source = work.filePath(fileName);
    if (content != "<none>")
        QVERIFY(writeFile(source, content));
    const Result<> converted = convertBackground(source, work.filePath(QStringLiteral("background.png")));
    QVERIFY(converted.failed());
    const QString &error = converted.error();
    const QStringList lines = error.split(QLatin1Char('\n'));
    QCOMPARE(lines.constFirst(), summary.replace(QLatin1Char('@'), source));
    // ImageMagick 6 opens its messages with convert, version 7 with magick. Without a detail the
    // error must be a single line, since a missing or empty file is explained without ImageMagick.
    if (withDetail)
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("convert: ")) ||
                     lines.value(1).startsWith(QStringLiteral("magick: ")),
                 qPrintable(error));
    else
        QCOMPARE(lines.size(), 1);
}

// ImageMagick's own lines, as Debian 12's ImageMagick writes them, each under a first line that names the reason.
void BackgroundConverterTest::namesImageMagicksReasons_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("summary"); // "@" stands for the file; empty: the message is handed on unchanged

    // The message names bg.png without its folder, while the summary is built with the full path
    // given by the caller.
    QTest::addRow("temporary disk full")
        << QStringLiteral("convert: unable to extend cache `bg.png': No space left on device @ "
                          "error/cache.c/OpenPixelCache/4272.\n")
        << QStringLiteral("There is no space left on the disk to convert @: free some space (ImageMagick writes to "
                          "the temporary folder %1 and to the output folder), then try again.")
               .arg(QDir::tempPath());
    // Two complaints in one message: the second line speaks of an unknown format, but that follows
    // from the copy that could not be written, so the full disk has to win.
    QTest::addRow("temporary copy of standard input")
        << QStringLiteral("convert: unable to write blob `/tmp/magick-EtVR2wmv': No space left on device @ "
                          "error/blob.c/ImageToFile/1949.\nconvert: no decode delegate for this image format `' @ "
                          "error/constitute.c/ReadImage/594.\n")
        << QStringLiteral("There is no space left on the disk to convert @: free some space (ImageMagick writes to "
                          "the temporary folder %1 and to the output folder), then try again.")
               .arg(QDir::tempPath());
    // Two different refusals, of the cache and of an allocation, share one sentence: to the user
    // both mean the picture is too large.
    QTest::addRow("limit reached")
        << QStringLiteral("convert: cache resources exhausted `long.gif' @ error/cache.c/OpenPixelCache/4246.\n")
        << QStringLiteral("The picture is too large for ImageMagick's memory limits: @");
    QTest::addRow("allocation refused")
        << QStringLiteral("convert: memory allocation failed `long.gif' @ error/gif.c/ReadGIFImage/1304.\n")
        << QStringLiteral("The picture is too large for ImageMagick's memory limits: @");
    QTest::addRow("not readable")
        << QStringLiteral("convert: unable to open image `bg.png': Permission denied @ error/blob.c/OpenBlob/2924.\n")
        << QStringLiteral("The file @ cannot be read.");
    QTest::addRow("a folder") << QStringLiteral("convert: unable to open image `pictures': Is a directory @ "
                                                "error/blob.c/OpenBlob/2924.\n")
                              << QStringLiteral("The file @ cannot be read.");
    QTest::addRow("no reason ImageMagick has a word for")
        << QStringLiteral("convert: something else entirely `bg.png'.\n") << QString();
}

void BackgroundConverterTest::namesImageMagicksReasons()
{
    QFETCH(QString, message);
    QFETCH(QString, summary);
    const QString path = QStringLiteral("/home/me/bg.png");
    // The describing function is called directly with a ready message, so these rows hold
    // whichever ImageMagick is installed.
    const QString described = describePictureFailure(path, message);
    // An unknown message comes back byte for byte, with its line break. A known one follows its
    // summary trimmed, so the result does not end in an empty line.
    if (summary.isEmpty())
        QCOMPARE(described, message);
    else
        QCOMPARE(described, summary.replace(QLatin1Char('@'), path) + QLatin1Char('\n') + message.trimmed());
}

namespace {

// A picture as large as a phone's: smooth areas, fine detail and noise, quick to make at this size.
QStringList photoLike(QSize size, int seed)
{
    // Plasma is drawn at a quarter of each side and enlarged, which is much quicker than drawing
    // it at full size: 4032x3024 starts as 1008x756. The ! makes the result exactly the asked
    // size, even where the quarter is rounded down, as 3853 / 4 to 963. Noise comes last, so that
    // it stays fine and is not blurred by the enlargement.
    return {QStringLiteral("-size"),
            QStringLiteral("%1x%2").arg(size.width() / 4).arg(size.height() / 4),
            QStringLiteral("-seed"),
            QString::number(seed),
            QStringLiteral("plasma:fractal"),
            QStringLiteral("-resize"),
            QStringLiteral("%1x%2!").arg(size.width()).arg(size.height()),
            QStringLiteral("-attenuate"),
            QStringLiteral("0.4"),
            QStringLiteral("+noise"),
            QStringLiteral("Gaussian")};
}

// The same, its alpha falling from opaque at the top to clear at the bottom.
QStringList photoWithAlpha(QSize size, int seed)
{
    const QString side = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    // The gradient is the mask: white becomes opaque and black clear. Alpha is switched off first
    // so that CopyOpacity reads the gradient's brightness. Compression level 1 trades file size
    // for speed.
    return photoLike(size, seed) + QStringList{QStringLiteral("("),
                                               QStringLiteral("-size"),
                                               side,
                                               QStringLiteral("gradient:white-black"),
                                               QStringLiteral(")"),
                                               QStringLiteral("-alpha"),
                                               QStringLiteral("off"),
                                               QStringLiteral("-compose"),
                                               QStringLiteral("CopyOpacity"),
                                               QStringLiteral("-composite"),
                                               QStringLiteral("-depth"),
                                               QStringLiteral("8"),
                                               QStringLiteral("-define"),
                                               QStringLiteral("png:compression-level=1")};
}

// The largest gap between the two pictures in a single channel, alpha included, from 0 to 255. The
// loops take their bounds from the first picture alone, so the second must be at least as large;
// the caller compares sizes before it asks.
int largestChannelDifference(const QImage &first, const QImage &second)
{
    // Both are brought to four bytes a pixel in the order R, G, B, A, so that equal positions in a
    // row mean the same channel whatever format came in.
    const QImage a = first.convertToFormat(QImage::Format_RGBA8888);
    const QImage b = second.convertToFormat(QImage::Format_RGBA8888);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *rowA = a.constScanLine(y);
        const uchar *rowB = b.constScanLine(y);
        for (int i = 0; i < 4 * a.width(); ++i)
            largest = std::max(largest, std::abs(int(rowA[i]) - int(rowB[i])));
    }
    return largest;
}

} // namespace

void BackgroundConverterTest::matchesImageMagick_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("make"); // ImageMagick's arguments before the fixture's path
    QTest::addColumn<bool>("turned");      // the picture made is stored with EXIF orientation 6 (RightTop)
    QTest::addColumn<bool>("inProcess");   // decoded without ImageMagick
    QTest::addColumn<QSize>("size");       // as written; the size ImageMagick gives

    const QStringList quality = {QStringLiteral("-quality"), QStringLiteral("92")};
    const auto args = [](const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' ')); };
    // Upright this is 3024x4032, already narrower than the 3840 of the screen, so it is not
    // scaled.
    QTest::addRow("phone photo, EXIF orientation 6")
        << QStringLiteral("phone.jpg") << photoLike(QSize(4032, 3024), 4) << true << true << QSize(3024, 4032);
    // The factor is the larger of 3840 / 4032 = 0.952 and 2160 / 3024 = 0.714, which keeps both
    // sides covering the screen: 3024 becomes 2880.
    QTest::addRow("phone photo, scaled down")
        << QStringLiteral("photo.jpg") << photoLike(QSize(4032, 3024), 5) + quality << false << true
        << QSize(3840, 2880);
    // The turn comes before the scaling: 2400x4000 becomes 4000x2400, then 0.96 gives 3840x2304.
    // Scaled as stored, it would count as too narrow and keep its size.
    QTest::addRow("turned, then scaled down")
        << QStringLiteral("turned.jpg") << photoLike(QSize(2400, 4000), 6) << true << true << QSize(3840, 2304);
    QTest::addRow("PNG with alpha, scaled down")
        << QStringLiteral("alpha.png") << photoWithAlpha(QSize(4000, 2400), 7) << false << true << QSize(3840, 2304);
    QTest::addRow("WebP, scaled down") << QStringLiteral("photo.webp")
                                       << photoLike(QSize(4100, 2400), 8) +
                                              QStringList{QStringLiteral("-quality"), QStringLiteral("80")}
                                       << false << true << QSize(3840, 2248);
    // 3840 / 3853 makes 2171 into 2163.7, so the row also fixes the rounding, to 2164.
    QTest::addRow("odd size, scaled a little")
        << QStringLiteral("odd.png")
        << photoLike(QSize(3853, 2171), 9) + args("-depth 8 -define png:compression-level=1") << false << true
        << QSize(3840, 2164);
    QTest::addRow("PNG with alpha, odd own size")
        << QStringLiteral("small.png") << photoWithAlpha(QSize(333, 211), 10) << false << true << QSize(333, 211);
    QTest::addRow("grey JPEG, own size") << QStringLiteral("grey.jpg")
                                         << args("-size 640x480 gradient: -colorspace Gray") << false << true
                                         << QSize(640, 480);
    // ImageMagick's own pixels differ from Qt's or cannot come from Qt here: it converts these.
    QTest::addRow("CMYK JPEG") << QStringLiteral("cmyk.jpg") << args("-size 64x48 plasma: -colorspace CMYK") << false
                               << false << QSize(64, 48);
    QTest::addRow("16-bit PNG") << QStringLiteral("deep.png") << args("-size 64x48 gradient:red-blue -depth 16")
                                << false << false << QSize(64, 48);
    // Grey at its own size is decoded here, as an earlier row shows, but a grey picture that must
    // be scaled goes to ImageMagick.
    QTest::addRow("grey JPEG to scale down")
        << QStringLiteral("grey-large.jpg") << args("-size 4000x2400 gradient: -colorspace Gray") << false << false
        << QSize(3840, 2304);
    QTest::addRow("animated WebP") << QStringLiteral("anim.webp") << args("-size 20x10 xc:red xc:blue -loop 0") << false
                                   << false << QSize(20, 10);
    QTest::addRow("PNG with EXIF") << QStringLiteral("exif.png") << QStringList() << false << false << QSize(20, 10);
    QTest::addRow("TIFF") << QStringLiteral("picture.tif") << args("-size 16x16 xc:teal") << false << false
                          << QSize(16, 16);
}

// A picture decoded here gives ImageMagick's pixels within one level, and one that cannot be is left to it: a
// stand-in "convert" that fails and leaves a mark tells which way each went.
void BackgroundConverterTest::matchesImageMagick()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, make);
    QFETCH(bool, turned);
    QFETCH(bool, inProcess);
    QFETCH(QSize, size);

    QTemporaryDir work;
    const QString source = work.filePath(fixture);
    QString errors;
    if (make.isEmpty()) {
        // An eXIf chunk right after the header, holding orientation 6.
        QImage plain(size, QImage::Format_RGB32);
        plain.fill(Qt::darkCyan);
        QVERIFY(plain.save(source, "PNG"));
        QByteArray png = readFile(source);
        const QByteArray tiff("MM\0\x2a\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
        // The signature takes 8 bytes and the IHDR chunk 25: 4 of length, 4 of type, 13 of data
        // and 4 of checksum. Byte 33 is thus the first place where another chunk may stand.
        png.insert(8 + 25, pngChunk("eXIf", tiff));
        QVERIFY(writeFile(source, png));
    } else if (turned) {
        // A PPM is lossless and simple for Qt to read, so no loss comes in before the JPEG is
        // written.
        const QString plain = work.filePath(QStringLiteral("plain.ppm"));
        QVERIFY2(magick(make << plain, &errors), qPrintable(errors));
        QVERIFY2(ImageFixtures::writeRightTopJpeg(source, QImage(plain), &errors), qPrintable(errors));
    } else {
        QVERIFY2(magick(make << source, &errors), qPrintable(errors));
    }

    QTemporaryDir stand;
    const QString mark = stand.filePath(QStringLiteral("ran"));
    const QString convert = stand.filePath(QStringLiteral("convert"));
    // The script uses the shell's built-in commands alone, as PATH will hold nothing but its own
    // folder. It fails on purpose, so a picture that went to it cannot pass as converted.
    QVERIFY(writeFile(convert, QStringLiteral("#!/bin/sh\n: > '%1'\nexit 1\n").arg(mark).toUtf8()));
    QVERIFY(QFile::setPermissions(convert, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString destination = work.filePath(QStringLiteral("background.png"));
    Result<QImage> converted;
    {
        // The override ends with this block: the magick call further down needs the real program
        // again. converted is declared outside to outlive it.
        const PathOverride path(stand.path());
        converted = convertBackground(source, destination);
    }
    QCOMPARE(QFileInfo::exists(mark), !inProcess);
    if (!inProcess)
        return;
    QVERIFY2(converted.succeeded(), qPrintable(converted.error()));

    // What ImageMagick makes of it, with the arguments it was given for backgrounds before.
    const QString reference = work.filePath(QStringLiteral("reference.ppm"));
    // [0] takes the first picture of the file, and turning comes before anything that depends on
    // width and height.
    QStringList arguments = {source + QStringLiteral("[0]"), QStringLiteral("-auto-orient"),
                             QStringLiteral("-background"),  QStringLiteral("black"),
                             QStringLiteral("-alpha"),       QStringLiteral("remove"),
                             QStringLiteral("-alpha"),       QStringLiteral("off")};
    // QImageReader gives the size as stored, before the orientation, so a turned picture is
    // transposed by hand. Where the result differs from the expected size, the picture was scaled:
    // 4000x2400 against 3840x2304 adds the resize, 3024x4032 against itself does not.
    const QSize upright = QImageReader(source).size();
    // The ^ makes 3840x2160 the smallest size allowed, so the picture covers the screen and keeps
    // its proportions.
    if ((turned ? upright.transposed() : upright) != size)
        arguments << QStringLiteral("-resize") << QStringLiteral("3840x2160^");
    arguments << QStringLiteral("-depth") << QStringLiteral("8") << QStringLiteral("PPM:") + reference;
    QVERIFY2(magick(arguments, &errors), qPrintable(errors));
    const QImage expected(reference);
    QCOMPARE(expected.size(), size);

    const QImage written(destination);
    QCOMPARE(written.size(), size);
    QCOMPARE(converted.value().size(), size);
    // The returned image and the file on disk must agree fully; the one level of tolerance below
    // is for the comparison with ImageMagick, whose scaling and decoding may round differently.
    QCOMPARE(largestChannelDifference(converted.value(), written), 0);
    const int difference = largestChannelDifference(written, expected);
    QVERIFY2(difference <= 1, qPrintable(QStringLiteral("differs by up to %1").arg(difference)));
}

QTEST_GUILESS_MAIN(BackgroundConverterTest)
#include "tst_backgroundconverter.moc"

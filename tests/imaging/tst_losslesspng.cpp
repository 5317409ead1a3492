// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/losslesspng.h"
#include "imagingtestsupport.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

using namespace ImagingTest;
using LosslessPng::Alpha;
using LosslessPng::Layout;
using LosslessPng::Picture;

Q_DECLARE_METATYPE(Alpha)
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(Picture)

namespace {

// A picture of `count` distinct values, drawn left to right and top to bottom and then repeated; `colour` gives
// value i.
QImage pictureOf(QSize size, int count, const std::function<QRgb(int)> &colour)
{
    // This format stores the bytes as R, G, B, A on every platform. At four bytes a pixel the rows
    // need no padding, which the comparison with ImageMagick's raw output relies on.
    QImage picture(size, QImage::Format_RGBA8888);
    for (int y = 0; y < size.height(); ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            // The running pixel number wraps at `count`: in a picture 37 wide with 17 values, the
            // first pixel of row 1 is number 37 and gets value 3. All values appear only if the
            // picture has at least `count` pixels.
            const QRgb value = colour((y * size.width() + x) % count);
            row[4 * x] = uchar(qRed(value));
            row[4 * x + 1] = uchar(qGreen(value));
            row[4 * x + 2] = uchar(qBlue(value));
            row[4 * x + 3] = uchar(qAlpha(value));
        }
    }
    return picture;
}

bool hasChunk(const QByteArray &png, const char *type)
{
    // This searches bytes and does not walk the chunks. Compressed data could hold the same four
    // letters by chance, so only a match before the first IDAT counts, which is where PNG requires
    // tRNS to be.
    const qsizetype data = png.indexOf("IDAT");
    const qsizetype chunk = png.indexOf(type);
    return chunk >= 0 && (data < 0 || chunk < data);
}

// Rows that each leave one of PNG's five filter types the best: black (none), a gradient across (sub), a row of
// noise and the same again (up), a row that is the mean of its left and upper neighbours (average), and two rows
// whose left half is flat across and right half the same noise on both (Paeth, which follows the left neighbour on
// the left and the upper one on the right). Every channel, alpha included when `translucent`, gets the pattern.
QImage rowsForEveryFilter(bool translucent)
{
    const int width = 100;
    const int channels = translucent ? 4 : 3;
    QRandomGenerator random(7);
    QList<QByteArray> rows;
    const auto noise = [&] {
        QByteArray row(width * channels, Qt::Uninitialized);
        for (char &byte : row)
            byte = char(random.bounded(256));
        return row;
    };
    rows << QByteArray(width * channels, 0);
    QByteArray gradient(width * channels, 0);
    for (int i = 0; i < gradient.size(); ++i)
        gradient[i] = char(2 * (i / channels) + i % channels);
    rows << gradient;
    const QByteArray repeated = noise();
    rows << repeated << repeated;
    QByteArray average(width * channels, 0);
    for (int i = 0; i < average.size(); ++i) {
        const int left = i >= channels ? uchar(average[i - channels]) : 0;
        average[i] = char((left + uchar(repeated[i])) / 2);
    }
    rows << average;
    const QByteArray rightHalf = noise();
    for (const int flat : {10, 200}) {
        QByteArray row = rightHalf;
        for (int i = 0; i < width / 2 * channels; ++i)
            row[i] = char(flat + i % channels);
        rows << row;
    }
    QImage picture(width, int(rows.size()), QImage::Format_RGBA8888);
    for (int y = 0; y < picture.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 4; ++channel)
                line[4 * x + channel] = channel < channels ? uchar(rows[y][x * channels + channel]) : 255;
        }
    }
    return picture;
}

QByteArray rawPixels(const QImage &picture)
{
    return QByteArray(reinterpret_cast<const char *>(picture.constBits()), picture.sizeInBytes());
}

// The file's pixels as ImageMagick, which reads PNG through its own code, decodes them: straight RGBA bytes, or an
// empty array when it fails.
QByteArray magickPixels(const QString &path)
{
    QTemporaryDir work;
    const QString raw = work.filePath(QStringLiteral("raw"));
    const Result<ProcessOutput> run = runProcess(
        findImageMagick(), {path, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("RGBA:") + raw});
    if (!run.succeeded())
        qWarning("%s", qPrintable(run.value().standardError));
    return run.succeeded() ? readFile(raw) : QByteArray();
}

// The filter type of every row, read from the inflated image data.
QList<int> rowFilters(const QByteArray &png, int rowBytes, int height)
{
    QByteArray compressed;
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT")
            compressed += png.mid(at + 8, length);
        at += 12 + qsizetype(length);
    }
    QByteArray sized(4, 0);
    qToBigEndian<quint32>(quint32((rowBytes + 1) * height), sized.data());
    const QByteArray data = qUncompress(sized + compressed);
    QList<int> filters;
    for (int y = 0; y < height && (rowBytes + 1) * y < data.size(); ++y)
        filters << uchar(data[(rowBytes + 1) * y]);
    return filters;
}

} // namespace

class LosslessPngTest : public QObject
{
    Q_OBJECT

private slots:
    void picksTheSmallestLayoutKeepingEveryPixel_data();
    void picksTheSmallestLayoutKeepingEveryPixel();
    void everyFilterTypeKeepsEveryPixel_data();
    void everyFilterTypeKeepsEveryPixel();
    void largeStillFilteredInBandsKeepsEveryPixel();
    void stillCompressedInBandsKeepsEveryPixel_data();
    void stillCompressedInBandsKeepsEveryPixel();
};

void LosslessPngTest::picksTheSmallestLayoutKeepingEveryPixel_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<Alpha>("alpha");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("colourType");
    QTest::addColumn<int>("bitDepth");
    QTest::addColumn<bool>("transparencyChunk");

    // A width of 37 leaves the last byte of a packed row partly filled: at 1 bit a pixel, a row
    // takes 5 bytes with 3 bits to spare.
    const QSize size(37, 23);
    const auto grey = [](int i) { return qRgb(i, i, i); };
    // For the sixteen values used, alpha falls from 255 to 30, so only value 0 is opaque.
    const auto translucent = [](int i) { return qRgba(200, 10 * (i % 20), 3 * i, 255 - 15 * i); };
    // Integer division moves green on after 256 reds: value 256 is (0, 40, 7), distinct from value
    // 0, which is (0, 0, 7).
    const auto spread = [](int i) { return qRgba(i % 256, i / 256 * 40, 7, 255); };
    QTest::addRow("one colour") << pictureOf(size, 1, grey) << Alpha::Keep << Layout::Palette << 3 << 1 << false;
    QTest::addRow("two colours, one transparent")
        << pictureOf(size, 2, [](int i) { return i ? qRgba(0, 0, 0, 0) : qRgb(255, 0, 0); }) << Alpha::Keep
        << Layout::Palette << 3 << 1 << true;
    QTest::addRow("four greys") << pictureOf(size, 4, grey) << Alpha::Keep << Layout::Palette << 3 << 2 << false;
    QTest::addRow("sixteen translucent values")
        << pictureOf(size, 16, translucent) << Alpha::Keep << Layout::Palette << 3 << 4 << true;
    // One value more than 4-bit indices can address, so the depth goes from 4 straight to 8.
    QTest::addRow("seventeen values") << pictureOf(size, 17, grey) << Alpha::Keep << Layout::Palette << 3 << 8 << false;
    QTest::addRow("256 values") << pictureOf(QSize(64, 64), 256, spread) << Alpha::Keep << Layout::Palette << 3 << 8
                                << false;
    // Opaque, so alpha carries nothing.
    QTest::addRow("257 values") << pictureOf(QSize(64, 64), 257, spread) << Alpha::Keep << Layout::Rgb << 2 << 8
                                << false;
    // Only value 256 is not opaque. Its faint alpha of 4 would round the colour (1, 2, 3) away if
    // the pixels were ever premultiplied.
    QTest::addRow("257 values, one translucent")
        << pictureOf(QSize(64, 64), 257, [&](int i) { return i == 256 ? qRgba(1, 2, 3, 4) : spread(i); }) << Alpha::Keep
        << Layout::Rgba << 6 << 8 << false;
    QTest::addRow("257 values, background")
        << pictureOf(QSize(64, 64), 257, spread) << Alpha::Drop << Layout::Rgb << 2 << 8 << false;
    // The background drops alpha, so values that differ only in alpha are one colour there.
    QTest::addRow("values differing only in alpha, background")
        << pictureOf(size, 200, [](int i) { return qRgba(10, 20, 30, i); }) << Alpha::Drop << Layout::Palette << 3 << 1
        << false;
}

void LosslessPngTest::picksTheSmallestLayoutKeepingEveryPixel()
{
    QFETCH(QImage, picture);
    QFETCH(Alpha, alpha);
    QFETCH(Layout, layout);
    QFETCH(int, colourType);
    QFETCH(int, bitDepth);
    QFETCH(bool, transparencyChunk);

    Layout chosen = Layout::Rgba;
    const QByteArray png = LosslessPng::encode(picture, alpha, &chosen);
    QVERIFY(!png.isEmpty());
    QCOMPARE(chosen, layout);
    QCOMPARE(LosslessPng::layoutFor(picture, alpha), layout);

    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("picture.png"));
    QVERIFY(writeFile(path, png));
    const PngHeader header = pngHeader(path);
    QCOMPARE(header.colourType, colourType);
    QCOMPARE(header.bitDepth, bitDepth);
    QCOMPARE(hasChunk(png, "tRNS"), transparencyChunk);

    // Every pixel decodes to exactly what was given; the background's alpha is opaque whatever it was.
    QImage expected = picture;
    if (alpha == Alpha::Drop) {
        for (int y = 0; y < expected.height(); ++y) {
            uchar *row = expected.scanLine(y);
            for (int x = 0; x < expected.width(); ++x)
                row[4 * x + 3] = 255;
        }
    }
    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(decoded.size(), picture.size());
    QVERIFY(decoded == expected);
    // ImageMagick, which reads PNG through its own code, agrees.
    QCOMPARE(magickPixels(path), rawPixels(expected));
}

void LosslessPngTest::everyFilterTypeKeepsEveryPixel_data()
{
    QTest::addColumn<bool>("translucent");
    QTest::addColumn<Picture>("kind");

    QTest::addRow("RGB frame") << false << Picture::Frame;
    QTest::addRow("RGBA frame") << true << Picture::Frame;
    QTest::addRow("RGB still") << false << Picture::Still;
    QTest::addRow("RGBA still") << true << Picture::Still;
}

// Each row gets the filter that suits it; whichever it gets, every pixel decodes as it was, in Qt's reader and in
// ImageMagick's.
void LosslessPngTest::everyFilterTypeKeepsEveryPixel()
{
    QFETCH(bool, translucent);
    QFETCH(Picture, kind);

    const QImage picture = rowsForEveryFilter(translucent);
    Layout chosen = Layout::Palette;
    const QByteArray png = LosslessPng::encode(picture, Alpha::Keep, &chosen, kind);
    QVERIFY(!png.isEmpty());
    QCOMPARE(chosen, translucent ? Layout::Rgba : Layout::Rgb);
    const QList<int> filters = rowFilters(png, picture.width() * (translucent ? 4 : 3), picture.height());
    QCOMPARE(filters.size(), picture.height());
    QCOMPARE(QSet<int>(filters.cbegin(), filters.cend()), QSet<int>({0, 1, 2, 3, 4}));

    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
    QVERIFY(decoded == picture);
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("picture.png"));
    QVERIFY(writeFile(path, png));
    QCOMPARE(magickPixels(path), rawPixels(picture));
}

// A still of several megapixels is filtered in bands of rows on several threads; each band's first row is still
// predicted from the row above it, so the joined image data decodes to every pixel.
void LosslessPngTest::largeStillFilteredInBandsKeepsEveryPixel()
{
    QImage picture(1999, 1601, QImage::Format_RGBA8888);
    QRandomGenerator random(11);
    for (int y = 0; y < picture.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Smooth gradients with noise on top, as in a photo, so that every filter type gets rows.
            line[4 * x] = uchar(x / 8 + random.bounded(4));
            line[4 * x + 1] = uchar(y / 7 + random.bounded(4));
            line[4 * x + 2] = uchar((x + y) / 16);
            line[4 * x + 3] = 255;
        }
    }
    Layout chosen = Layout::Palette;
    const QByteArray png = LosslessPng::encode(picture, Alpha::Drop, &chosen, Picture::Still);
    QCOMPARE(chosen, Layout::Rgb);
    QVERIFY(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888) == picture);
    // Each row gets the filter it gets when the picture is filtered in one go, as a frame is.
    const int rowBytes = picture.width() * 3;
    const QList<int> filters = rowFilters(png, rowBytes, picture.height());
    QCOMPARE(filters.size(), picture.height());
    QCOMPARE(filters, rowFilters(LosslessPng::encode(picture, Alpha::Drop, nullptr, Picture::Frame), rowBytes,
                                 picture.height()));
}

void LosslessPngTest::stillCompressedInBandsKeepsEveryPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("tiled");       // a small picture repeated across, which packs well only with matches
    QTest::addColumn<bool>("translucent"); // RGBA rather than RGB
    QTest::addColumn<int>("bands");

    for (const int bands : {1, 2, 3, 7, 16})
        QTest::addRow("photo-like, odd rows, %d bands", bands) << QSize(641, 487) << false << false << bands;
    QTest::addRow("tiled, 5 bands") << QSize(640, 480) << true << false << 5;
    QTest::addRow("translucent, 4 bands") << QSize(333, 251) << false << true << 4;
    QTest::addRow("more bands than rows") << QSize(300, 5) << false << false << 8;
    QTest::addRow("one row") << QSize(300, 1) << false << false << 3;
}

// However many bands a still's image data is compressed in, the bands join into one zlib stream whose check sum
// holds, that Qt's reader and ImageMagick's decode to every pixel, and each row keeps the filter it gets in one go.
void LosslessPngTest::stillCompressedInBandsKeepsEveryPixel()
{
    QFETCH(QSize, size);
    QFETCH(bool, tiled);
    QFETCH(bool, translucent);
    QFETCH(int, bands);

    QImage picture(size, QImage::Format_RGBA8888);
    QRandomGenerator random(quint32(size.width() + bands));
    QList<QRgb> tile;
    for (int i = 0; i < 613; ++i)
        tile << random.generate();
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = picture.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const QRgb tiledColour = tile.at((x + y * 7) % tile.size());
            line[4 * x] = uchar(tiled ? qRed(tiledColour) : x / 3 + random.bounded(5));
            line[4 * x + 1] = uchar(tiled ? qGreen(tiledColour) : y / 2 + random.bounded(5));
            line[4 * x + 2] = uchar(tiled ? qBlue(tiledColour) : (x + y) / 5);
            line[4 * x + 3] = uchar(translucent ? 255 - (x + y) % 200 : 255);
        }
    }
    const QByteArray png = LosslessPng::encodeStillInBands(picture, translucent ? Alpha::Keep : Alpha::Drop, bands);
    QVERIFY(!png.isEmpty());

    const int rowBytes = size.width() * (translucent ? 4 : 3);
    // Inflated strictly, as zlib does: a wrong Adler-32 or a stream that does not end where it says fails here.
    const QList<int> filters = rowFilters(png, rowBytes, size.height());
    QCOMPARE(filters.size(), size.height());
    QCOMPARE(filters,
             rowFilters(LosslessPng::encode(picture, translucent ? Alpha::Keep : Alpha::Drop, nullptr, Picture::Frame),
                        rowBytes, size.height()));
    QVERIFY(QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888) == picture);
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("still.png"));
    QVERIFY(writeFile(path, png));
    QCOMPARE(magickPixels(path), rawPixels(picture));
}

QTEST_GUILESS_MAIN(LosslessPngTest)
#include "tst_losslesspng.moc"

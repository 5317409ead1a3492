// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/losslesspng.h"
#include "imagingtestsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace ImagingTest;
using LosslessPng::Alpha;
using LosslessPng::Layout;

// Draws small pictures with a known number of distinct values, has LosslessPng encode them and
// checks both the form and the content of the result. Each data row names a picture, how to treat
// its alpha, and the layout, colour type, bit depth and tRNS chunk it must lead to; the test
// function fetches these by column name. The finished PNG is then decoded twice, by Qt and by
// ImageMagick, and compared byte for byte with the source. Declaring the two enums as metatypes
// lets them travel as test data.
Q_DECLARE_METATYPE(Alpha)
Q_DECLARE_METATYPE(Layout)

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

} // namespace

class LosslessPngTest : public QObject
{
    Q_OBJECT

private slots:
    void picksTheSmallestLayoutKeepingEveryPixel_data();
    void picksTheSmallestLayoutKeepingEveryPixel();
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

    // Where a row expects Palette or Rgb, this start value makes the comparison fail unless
    // encode() reports its choice.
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
    // scanLine() detaches `expected` from `picture`, so the source stays as it was given.
    if (alpha == Alpha::Drop) {
        for (int y = 0; y < expected.height(); ++y) {
            uchar *row = expected.scanLine(y);
            for (int x = 0; x < expected.width(); ++x)
                row[4 * x + 3] = 255;
        }
    }
    // QImage's comparison also looks at the format, and a palette PNG does not decode to RGBA8888
    // by itself.
    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(decoded.size(), picture.size());
    QVERIFY(decoded == expected);
    // ImageMagick, which reads PNG through its own code, agrees.
    const Result<ProcessOutput> run =
        runProcess(findImageMagick(), {path, QStringLiteral("-depth"), QStringLiteral("8"),
                                       QStringLiteral("RGBA:") + work.filePath(QStringLiteral("raw"))});
    QVERIFY2(run.succeeded(), qPrintable(run.value.standardError));
    // The raw file has no header, just four bytes a pixel: 3404 bytes for a picture of 37x23.
    QCOMPARE(readFile(work.filePath(QStringLiteral("raw"))),
             QByteArray(reinterpret_cast<const char *>(expected.constBits()), expected.sizeInBytes()));
}

QTEST_GUILESS_MAIN(LosslessPngTest)
#include "tst_losslesspng.moc"

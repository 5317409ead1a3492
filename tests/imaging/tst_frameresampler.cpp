// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameresampler.h"
#include "imagingtestsupport.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace ImagingTest;

namespace {

// How far two pictures lie apart where they are drawn: the peak signal-to-noise ratio and the largest difference of
// a channel.
struct Difference
{
    // Measured in decibels over the four channels together; infinity when the two pictures are
    // drawn identically.
    double psnr = 0;
    int largest = 0;
};

// Loops over the size of `a` alone, so `b` must be at least as large; the caller checks the size
// of the resized picture and forces the reference to the same one.
Difference difference(const QImage &a, const QImage &b)
{
    const QImage x = drawnPixels(a);
    const QImage y = drawnPixels(b);
    double squares = 0;
    Difference result;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i) {
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap around.
            squares += double(p[i] - q[i]) * (p[i] - q[i]);
            result.largest = std::max(result.largest, std::abs(p[i] - q[i]));
        }
    }
    // The mean is taken over channel values, four to a pixel. If each value is off by one level
    // the mean square is 1 and the ratio is 10 * log10(65025), about 48.1 dB.
    const double meanSquare = squares / (double(x.width()) * x.height() * 4);
    // Identical pictures would divide by zero here; infinity still passes a lower bound such as
    // the 40 dB one.
    result.psnr =
        meanSquare == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / meanSquare);
    return result;
}

} // namespace

// Checks the size calculation and the resampling against ImageMagick and against fixed rules. Qt
// Test runs initTestCase() first, which fills the fixture directory that the pixel tests read, and
// calls each `_data` slot before the test of the same name to supply its rows. Expected sizes are
// worked out in the table, while reference pictures are made by ImageMagick at run time.
class FrameResamplerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeAsImageMagickComputesIt_data();
    void sizeAsImageMagickComputesIt();
    void closeToImageMagicksMitchell_data();
    void closeToImageMagicksMitchell();
    void transparencyLendsNoColour();
    void sameSizeKeepsEveryPixel();
    void refusesFramesBeyondTheLargestSide();

private:
    // Lives as long as the test object, so fixtures written once serve the later tests; the
    // directory is removed with it.
    QTemporaryDir m_fixtures;
};

void FrameResamplerTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    // A skip in initTestCase() skips the whole test class, so the tests below can rely on the
    // fixtures being there.
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    QString errors;
    // Left half red, right half transparent: the edge is where a resize that ignores alpha turns dark.
    QVERIFY2(
        magick({QStringLiteral("-size"), QStringLiteral("400x300"), QStringLiteral("xc:none"), QStringLiteral("-fill"),
                QStringLiteral("red"), QStringLiteral("-draw"), QStringLiteral("rectangle 0,0 199,299"),
                QStringLiteral("PNG32:") + m_fixtures.filePath(QStringLiteral("half.png"))},
               &errors),
        qPrintable(errors));
    // Fine detail and soft alpha everywhere.
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("160x120"), QStringLiteral("-seed"), QStringLiteral("7"),
                     QStringLiteral("plasma:"), QStringLiteral("("), QStringLiteral("-size"), QStringLiteral("160x120"),
                     QStringLiteral("radial-gradient:white-black"), QStringLiteral(")"), QStringLiteral("-alpha"),
                     QStringLiteral("off"), QStringLiteral("-compose"), QStringLiteral("CopyOpacity"),
                     QStringLiteral("-composite"),
                     QStringLiteral("PNG32:") + m_fixtures.filePath(QStringLiteral("plasma.png"))},
                    &errors),
             qPrintable(errors));
}

void FrameResamplerTest::sizeAsImageMagickComputesIt_data()
{
    QTest::addColumn<int>("targetWidth");
    QTest::addColumn<int>("targetHeight");
    QTest::addColumn<bool>("keepAspect");
    QTest::addColumn<QSize>("canvas");
    // What the form's target meant to ImageMagick's "-resize"; empty where ImageMagick cannot check the row.
    QTest::addColumn<QString>("geometry");
    QTest::addColumn<QSize>("expected");

    // The missing side follows the canvas: 200 * 300 / 400 = 150.
    QTest::addRow("width, aspect kept") << 200 << 0 << true << QSize(400, 300) << QStringLiteral("200x")
                                        << QSize(200, 150);
    QTest::addRow("height, aspect kept") << 0 << 150 << true << QSize(400, 300) << QStringLiteral("x150")
                                         << QSize(200, 150);
    // The smaller of the two scales wins: 200/400 is 0.5 and 100/300 is a third, so the width
    // becomes 400 / 3 = 133.3, rounded to 133.
    QTest::addRow("both, fit inside") << 200 << 100 << true << QSize(400, 300) << QStringLiteral("200x100")
                                      << QSize(133, 100);
    QTest::addRow("both, exact") << 200 << 100 << false << QSize(400, 300) << QStringLiteral("200x100!")
                                 << QSize(200, 100);
    QTest::addRow("height, exact with width in proportion")
        << 0 << 100 << false << QSize(333, 100) << QStringLiteral("333x100!") << QSize(333, 100);
    QTest::addRow("width, exact with height in proportion")
        << 200 << 0 << false << QSize(400, 300) << QStringLiteral("200x150!") << QSize(200, 150);
    // 50 * 335 / 100 is 167.5, cut to 167. Without keepAspect the derived side is truncated,
    // whereas the rows that keep the aspect round it.
    QTest::addRow("proportion truncated")
        << 0 << 50 << false << QSize(335, 100) << QStringLiteral("167x50!") << QSize(167, 50);
    // 1 * 10 / 1000 truncates to 0, and a side must not fall below one pixel.
    QTest::addRow("proportion raised to 1")
        << 1 << 0 << false << QSize(1000, 10) << QStringLiteral("1x1!") << QSize(1, 1);
    QTest::addRow("width, rounded") << 200 << 0 << true << QSize(333, 100) << QStringLiteral("200x") << QSize(200, 60);
    // 1 * 3 / 2 is 1.5, which goes up to 2.
    QTest::addRow("height, rounded half up") << 0 << 1 << true << QSize(3, 2) << QStringLiteral("x1") << QSize(2, 1);
    QTest::addRow("fit inside, height decides")
        << 500 << 90 << true << QSize(400, 300) << QStringLiteral("500x90") << QSize(120, 90);
    QTest::addRow("enlarged") << 1000 << 0 << true << QSize(400, 300) << QStringLiteral("1000x") << QSize(1000, 750);
    // With the width ignored the height decides alone: 80 * 400 / 300 is 106.7, rounded to 107.
    QTest::addRow("negative means not given")
        << -5 << 80 << true << QSize(400, 300) << QStringLiteral("x80") << QSize(107, 80);
    QTest::addRow("empty first frame counts as 1x1")
        << 0 << 50 << false << QSize(0, 0) << QStringLiteral("") << QSize(50, 50);
    // Three times 2000000000 does not fit an int, so the width is held at the largest int instead
    // of wrapping.
    QTest::addRow("proportion beyond int") << 0 << 2000000000 << false << QSize(3, 1) << QStringLiteral("")
                                           << QSize(std::numeric_limits<int>::max(), 2000000000);
    // With neither side given the result is a default QSize, which is invalid, rather than the
    // canvas size.
    QTest::addRow("nothing given, aspect kept") << 0 << 0 << true << QSize(400, 300) << QStringLiteral("") << QSize();
    QTest::addRow("nothing given, exact") << 0 << -1 << false << QSize(400, 300) << QStringLiteral("") << QSize();
}

void FrameResamplerTest::sizeAsImageMagickComputesIt()
{
    QFETCH(int, targetWidth);
    QFETCH(int, targetHeight);
    QFETCH(bool, keepAspect);
    QFETCH(QSize, canvas);
    QFETCH(QString, geometry);
    QFETCH(QSize, expected);

    // Compared before the early return, so rows without a geometry are still checked against the
    // table.
    QCOMPARE(resizedFrameSize(targetWidth, targetHeight, keepAspect, canvas), expected);
    if (geometry.isEmpty())
        return;
    // The second check runs the same resize on a plain canvas, which shows that the table itself
    // agrees with the installed ImageMagick.
    const Result<ProcessOutput> run = runProcess(
        findImageMagick(), {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(canvas.width()).arg(canvas.height()),
                            QStringLiteral("xc:red"), QStringLiteral("-resize"), geometry, QStringLiteral("-format"),
                            QStringLiteral("%wx%h"), QStringLiteral("info:")});
    QVERIFY2(run.succeeded(), qPrintable(run.value().standardError));
    QCOMPARE(run.value().standardOutput, QStringLiteral("%1x%2").arg(expected.width()).arg(expected.height()));
}

void FrameResamplerTest::closeToImageMagicksMitchell_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QSize>("size");

    QTest::addRow("halved") << QStringLiteral("half.png") << QSize(200, 150);
    QTest::addRow("fit inside") << QStringLiteral("half.png") << QSize(133, 100);
    // The width stays at 400 while the height shrinks to a third, so the two directions need
    // different scales.
    QTest::addRow("squeezed one way") << QStringLiteral("half.png") << QSize(400, 100);
    QTest::addRow("small, soft alpha") << QStringLiteral("plasma.png") << QSize(47, 35);
    QTest::addRow("enlarged, soft alpha") << QStringLiteral("plasma.png") << QSize(500, 375);
}

void FrameResamplerTest::closeToImageMagicksMitchell()
{
    QFETCH(QString, fixture);
    QFETCH(QSize, size);

    // The resize Lumivane ran before: ImageMagick's own, which picks Mitchell for pictures with alpha.
    const QString source = m_fixtures.filePath(fixture);
    // Each row overwrites this file, so it must be written again before it is read below.
    const QString reference = m_fixtures.filePath(QStringLiteral("reference.png"));
    QString errors;
    // The "!" forces the exact size; without it ImageMagick would fit the picture inside and
    // 400x100 would come out narrower.
    QVERIFY2(magick({source, QStringLiteral("-resize"), QStringLiteral("%1x%2!").arg(size.width()).arg(size.height()),
                     QStringLiteral("-background"), QStringLiteral("none"), QStringLiteral("-alpha"),
                     QStringLiteral("on"), QStringLiteral("-strip"), QStringLiteral("PNG32:") + reference},
                    &errors),
             qPrintable(errors));

    const QImage resized = resampleFrame(QImage(source).convertToFormat(QImage::Format_RGBA8888), size);
    QCOMPARE(resized.size(), size);
    QCOMPARE(resized.format(), QImage::Format_RGBA8888);
    const Difference apart = difference(resized, QImage(reference));
    // Logged before the checks, since a failed check leaves the function and the other figure
    // would be lost.
    qInfo("against ImageMagick's Mitchell: PSNR %.1f dB, largest difference %d", apart.psnr, apart.largest);
    QVERIFY2(apart.psnr >= 40.0, qPrintable(QString::number(apart.psnr)));
    // Single precision may move a channel by one level, never more.
    QVERIFY2(apart.largest <= 1, qPrintable(QString::number(apart.largest)));
}

void FrameResamplerTest::transparencyLendsNoColour()
{
    // Transparent pixels are black underneath; weighting colours without their alpha darkens the red edge.
    const QImage source =
        QImage(m_fixtures.filePath(QStringLiteral("half.png"))).convertToFormat(QImage::Format_RGBA8888);
    // The red edge lies at half the width, and these widths are odd, so it falls inside a pixel:
    // at 133 it is at 66.5. The sizes shrink both ways, shrink the width alone, and enlarge.
    for (const QSize size : {QSize(133, 100), QSize(37, 300), QSize(999, 301)}) {
        const QImage resized = resampleFrame(source, size);
        int edgePixels = 0;
        for (int y = 0; y < resized.height(); ++y) {
            const uchar *row = resized.constScanLine(y);
            for (int x = 0; x < resized.width(); ++x) {
                const uchar *pixel = row + 4 * x;
                // A fully transparent pixel shows no colour, so its colour bytes are left
                // unchecked.
                if (pixel[3] == 0)
                    continue;
                if (pixel[3] < 255)
                    ++edgePixels;
                // No tolerance: a half transparent edge pixel must still be pure 255,0,0, with the
                // fading carried by alpha alone.
                QVERIFY2(
                    pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0,
                    qPrintable(
                        QStringLiteral("%1,%2 is %3,%4,%5").arg(x).arg(y).arg(pixel[0]).arg(pixel[1]).arg(pixel[2])));
            }
        }
        // Without a partly transparent pixel the colour check would pass and prove nothing about
        // the edge.
        QVERIFY2(edgePixels > 0, "the fixture has no soft edge to check");
    }
}

void FrameResamplerTest::sameSizeKeepsEveryPixel()
{
    const QImage source =
        QImage(m_fixtures.filePath(QStringLiteral("plasma.png"))).convertToFormat(QImage::Format_RGBA8888);
    // Compared exactly, unlike the Mitchell test, which allows one level: filtering at the same
    // size would soften the fine detail of this fixture.
    QVERIFY(resampleFrame(source, source.size()) == source);
}

void FrameResamplerTest::refusesFramesBeyondTheLargestSide()
{
    // The pixels are left uninitialised, as the test looks only at whether a null image comes
    // back.
    const QImage source(4, 4, QImage::Format_RGBA8888);
    // One past the limit on one side, with the other tiny, so each side is shown to be checked
    // separately.
    QVERIFY(resampleFrame(source, QSize(largestFrameSide + 1, 2)).isNull());
    QVERIFY(resampleFrame(source, QSize(2, largestFrameSide + 1)).isNull());
    // An invalid size is what resizedFrameSize() gives when no target is set, and it too must
    // yield a null image.
    QVERIFY(resampleFrame(source, QSize()).isNull());
}

// Runs without a GUI application, so no display is needed; QImage works without one.
QTEST_GUILESS_MAIN(FrameResamplerTest)
#include "tst_frameresampler.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/stillresampler.h"
#include "imagingtestsupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace ImagingTest;

// Holds the still resampler to ImageMagick's output. Each row names a source size, a target size
// and the filter expected for them. The test checks the choice of filter, has ImageMagick draw a
// picture and resize it, then resizes the same file here and compares the two byte by byte.
// ImageMagick therefore makes both the input and the reference, and without it the whole class is
// skipped.
class StillResamplerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void resizesAsImageMagick_data();
    void resizesAsImageMagick();
};

void StillResamplerTest::initTestCase()
{
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
}

void StillResamplerTest::resizesAsImageMagick_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<bool>("alpha"); // the source's alpha falls from opaque at the top to clear at the bottom
    QTest::addColumn<int>("filter"); // the filter ImageMagick picks by itself for the case

    const int lanczos = int(ResizeFilter::Lanczos);
    const int mitchell = int(ResizeFilter::Mitchell);
    QTest::addRow("enlarged") << QSize(123, 77) << QSize(500, 313) << false << mitchell;
    QTest::addRow("reduced to odd sizes") << QSize(1001, 777) << QSize(317, 251) << false << lanczos;
    QTest::addRow("reduced sevenfold") << QSize(2000, 1500) << QSize(271, 203) << false << lanczos;
    QTest::addRow("reduced a little") << QSize(967, 541) << QSize(960, 537) << false << lanczos;
    QTest::addRow("one side only") << QSize(800, 600) << QSize(800, 451) << false << lanczos;
    // This row and the next both grow in width and shrink in height, so the pixel count decides:
    // 400 × 300 is 120000, against 140200 here (Mitchell) and 67500 in the next (Lanczos).
    QTest::addRow("wider and lower, more pixels") << QSize(400, 300) << QSize(701, 200) << false << mitchell;
    QTest::addRow("wider and lower, fewer pixels") << QSize(400, 300) << QSize(450, 150) << false << lanczos;
    // Expects the same filter as an opaque reduction, because the alpha is flattened away before
    // the resize on both sides.
    QTest::addRow("with alpha, shown over black") << QSize(640, 480) << QSize(333, 250) << true << lanczos;
    QTest::addRow("with alpha, enlarged") << QSize(64, 48) << QSize(199, 149) << true << mitchell;
}

// Photo-like pixels (smooth areas, edges and noise, where Lanczos rings most) resized here and by ImageMagick's
// "-resize" with the filter it picks itself: at most one level apart in any channel.
void StillResamplerTest::resizesAsImageMagick()
{
    QFETCH(QSize, source);
    QFETCH(QSize, target);
    QFETCH(bool, alpha);
    QFETCH(int, filter);

    // Checked before any pixels, so that a wrong choice is reported as such and not as a
    // difference in the picture.
    QCOMPARE(int(stillFilterFor(source, target, false)), filter);
    QTemporaryDir work;
    const QString picture = work.filePath(QStringLiteral("picture.png"));
    const QString side = QStringLiteral("%1x%2").arg(source.width()).arg(source.height());
    // Plasma and noise are random; the fixed seed makes a row draw the same picture on each run.
    // The white rectangle adds hard edges and fits even the smallest source, 64 × 48.
    QStringList make = {QStringLiteral("-size"),
                        side,
                        QStringLiteral("-seed"),
                        QString::number(source.width()),
                        QStringLiteral("plasma:fractal"),
                        QStringLiteral("-attenuate"),
                        QStringLiteral("0.5"),
                        QStringLiteral("+noise"),
                        QStringLiteral("Gaussian"),
                        QStringLiteral("-fill"),
                        QStringLiteral("white"),
                        QStringLiteral("-draw"),
                        QStringLiteral("rectangle 10,10 30,40")};
    // The gradient's grey becomes the alpha: white at the top is opaque, black at the bottom
    // clear. Its own alpha is switched off first, so that its brightness is what gets copied.
    if (alpha)
        make << QStringLiteral("(") << QStringLiteral("-size") << side << QStringLiteral("gradient:white-black")
             << QStringLiteral(")") << QStringLiteral("-alpha") << QStringLiteral("off") << QStringLiteral("-compose")
             << QStringLiteral("CopyOpacity") << QStringLiteral("-composite");
    // Eight bits a channel in the file, so both resizers start from the same rounded values. The
    // prefix forces the channels: PNG32 keeps the alpha, PNG24 has none.
    make << QStringLiteral("-depth") << QStringLiteral("8")
         << (alpha ? QStringLiteral("PNG32:") : QStringLiteral("PNG24:")) + picture;
    QString errors;
    QVERIFY2(magick(make, &errors), qPrintable(errors));

    const QString reference = work.filePath(QStringLiteral("reference.ppm"));
    // The order counts: black goes under the picture and the alpha is dropped before the resize.
    // The "!" forces the exact size; without it 800 × 600 into 800 × 451 would keep its
    // proportions and come out about 601 wide.
    QVERIFY2(magick({picture, QStringLiteral("-background"), QStringLiteral("black"), QStringLiteral("-alpha"),
                     QStringLiteral("remove"), QStringLiteral("-alpha"), QStringLiteral("off"),
                     QStringLiteral("-resize"), QStringLiteral("%1x%2!").arg(target.width()).arg(target.height()),
                     QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("PPM:") + reference},
                    &errors),
             qPrintable(errors));
    // Brought to the format the resampler returns, so that bytes at the same offset are the same
    // channel. A PPM has no alpha, so it is opaque here.
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(expected.size(), target);

    const QImage resized = flattenAndResizeStill(QImage(picture), target, ResizeFilter(filter));
    QCOMPARE(resized.size(), target);
    QCOMPARE(resized.format(), QImage::Format_RGBA8888);
    int largest = 0;
    // Goes line by line through constScanLine, since lines may be padded and the two images need
    // not lie alike in memory. Four bytes a pixel takes in the alpha too, so the result must be
    // opaque to within one level.
    for (int y = 0; y < target.height(); ++y) {
        const uchar *ours = resized.constScanLine(y);
        const uchar *theirs = expected.constScanLine(y);
        for (int i = 0; i < 4 * target.width(); ++i)
            largest = std::max(largest, std::abs(int(ours[i]) - int(theirs[i])));
    }
    QVERIFY2(largest <= 1, qPrintable(QStringLiteral("differs by up to %1").arg(largest)));
}

QTEST_GUILESS_MAIN(StillResamplerTest)
#include "tst_stillresampler.moc"

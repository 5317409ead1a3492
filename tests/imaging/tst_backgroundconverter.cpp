// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/backgroundconverter.h"
#include "imagingtestsupport.h"

#include <QImage>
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

private:
    QTemporaryDir m_fixtures;
};

void BackgroundConverterTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    const QString dir = m_fixtures.path();
    QString errors;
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
    QString error = QStringLiteral("untouched");
    QVERIFY(convertBackground(source, destination, &error));
    QCOMPARE(error, QStringLiteral("untouched"));

    const PngHeader header = pngHeader(destination);
    QCOMPARE(header.colourType, colourType);
    QCOMPARE(header.bitDepth, colourType == 2 ? 8 : header.bitDepth);
    QVERIFY(!readFile(destination).contains("tRNS"));
    const QImage written = QImage(destination).convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(written.size(), size);

    // Exactly the pixels ImageMagick makes of the picture shown over black, as an RGB file would hold them.
    const QString raw = out.filePath(QStringLiteral("pixels.rgb"));
    QString errors;
    QVERIFY2(magick({source, QStringLiteral("-background"), QStringLiteral("black"), QStringLiteral("-alpha"),
                     QStringLiteral("remove"), QStringLiteral("-alpha"), QStringLiteral("off"),
                     QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("-type"),
                     QStringLiteral("TrueColor"), QStringLiteral("RGB:") + raw},
                    &errors),
             qPrintable(errors));
    QByteArray pixels;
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
    QVERIFY(writeFile(destination, "left from an earlier theme"));

    QVERIFY(convertBackground(m_fixtures.filePath(QStringLiteral("alpha.png")), destination));
    QCOMPARE(QImage(destination).size(), QSize(40, 10));
}

void BackgroundConverterTest::missingSourceGivesImageMagicksMessage()
{
    QTemporaryDir out;
    const QString source = out.filePath(QStringLiteral("no-such-picture.png"));
    QString error;
    QVERIFY(!convertBackground(source, out.filePath(QStringLiteral("background.png")), &error));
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
        const PathOverride path(emptyBin.path());
        QVERIFY(!convertBackground(m_fixtures.filePath(QStringLiteral("alpha.png")), destination, &error));
    }
    QCOMPARE(error, QStringLiteral("ImageMagick not found (need 'magick' or 'convert' in PATH)."));
    QVERIFY(!QFileInfo::exists(destination));
}

QTEST_GUILESS_MAIN(BackgroundConverterTest)
#include "tst_backgroundconverter.moc"

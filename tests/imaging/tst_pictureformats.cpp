// SPDX-License-Identifier: GPL-3.0-or-later
// The background formats a picker offers: read from ImageMagick's own list, and a missing delegate named.
#include "imaging/pictureformats.h"

#include <QTest>

using namespace Qt::StringLiterals;

class PictureFormatsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readableFromTheList()
    {
        // As ImageMagick 6 on Debian prints it (a module column), and 7 (none); a description that runs on, and
        // formats it writes only.
        const QString list = uR"(   Format  Module    Mode  Description
-------------------------------------------------------------------------------
      3FR  DNG       r--   Hasselblad CFV/H3D39II
      DCM* DCM       r--   Digital Imaging and Communications in Medicine image
           DICOM is used by the medical community for images like these
      PNG* PNG       rw-   Portable Network Graphics (libpng 1.6.39)
     TIFF* TIFF      rw+   Tagged Image File Format (LIBTIFF, Version 4.5.0)
      EPI  PS        -w-   Encapsulated PostScript Interchange format
     HEIC  rw+   High Efficiency Image Format
)"_s;
        // The names come in the list's order, without their star. EPI is left out because its
        // mode, -w-, has no r, and the indented line that begins with DICOM because it has no mode
        // at all.
        QCOMPARE(readableMagickFormats(list), (QStringList{u"3FR"_s, u"DCM"_s, u"PNG"_s, u"TIFF"_s, u"HEIC"_s}));
    }

    void offeredAndMissing_data()
    {
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<bool>("rsvgConvert");
        QTest::addColumn<bool>("svgOffered");
        QTest::addColumn<QString>("svgMissing");
        QTest::addRow("no SVG module, no rsvg-convert")
            << QStringList{u"PNG"_s, u"JPEG"_s} << false << false << u"SVG: install librsvg2-bin to read it"_s;
        QTest::addRow("rsvg-convert as the delegate") << QStringList{u"PNG"_s} << true << true << QString();
        QTest::addRow("ImageMagick's own SVG module") << QStringList{u"PNG"_s, u"SVG"_s} << false << true << QString();
    }

    void offeredAndMissing()
    {
        QFETCH(QStringList, readable);
        QFETCH(bool, rsvgConvert);
        QFETCH(bool, svgOffered);
        QFETCH(QString, svgMissing);
        // The lookup of programs is passed in, so the rows give the same result whether or not
        // rsvg-convert is installed here.
        const PictureFormats formats = pictureFormatsFrom(
            readable, [rsvgConvert](const QString &program) { return rsvgConvert && program == u"rsvg-convert"_s; });
        QVERIFY(formats.patterns.contains(u"*.png"_s));
        // JPEG is one format name but is offered under the suffix jpg. No row lists TIFF, so its
        // pattern must be absent from each.
        QCOMPARE(formats.patterns.contains(u"*.jpg"_s), readable.contains(u"JPEG"_s));
        QVERIFY(!formats.patterns.contains(u"*.tif"_s));
        QCOMPARE(formats.patterns.contains(u"*.svg"_s), svgOffered);
        // The suffix is in capitals on purpose: the package must be named whatever the case of the
        // file name.
        QCOMPARE(formats.missingFor(u"/pictures/Logo.SVG"_s), svgMissing);
        QCOMPARE(formats.missingFor(u"/pictures/photo.png"_s), QString());
    }

    void thisMachinesImageMagick()
    {
        const PictureFormats formats = findPictureFormats();
        for (const QString &pattern : PictureFormats::basic().patterns)
            QVERIFY2(formats.patterns.contains(pattern), qPrintable(pattern));
        // SVG is offered or its package named, never left out without a word.
        QVERIFY(formats.patterns.contains(u"*.svg"_s) != formats.missingFor(u"a.svg"_s).contains(u"librsvg2-bin"_s));
    }
};

QTEST_MAIN(PictureFormatsTest)
#include "tst_pictureformats.moc"

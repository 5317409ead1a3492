// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/pamstream.h"

#include <QTest>

namespace {

// A null tupleType leaves the TUPLTYPE line out altogether, which PAM allows. The samples have to
// follow the newline after ENDHDR directly, so callers append them with nothing in between.
QByteArray header(int width, int height, int depth, int maxValue, const char *tupleType)
{
    return QByteArray("P7\nWIDTH ") + QByteArray::number(width) + "\nHEIGHT " + QByteArray::number(height) +
           "\nDEPTH " + QByteArray::number(depth) + "\nMAXVAL " + QByteArray::number(maxValue) +
           (tupleType ? QByteArray("\nTUPLTYPE ") + tupleType : QByteArray()) + "\nENDHDR\n";
}

// Takes ints so that values above 127, such as 200 or 0xff, can stand in a braced list without a
// narrowing error; the cast to char keeps the same eight bits.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// Straight RGBA of each pixel, row by row.
QList<QRgb> pixels(const QImage &picture)
{
    QList<QRgb> result;
    for (int y = 0; y < picture.height(); ++y) {
        // Four bytes a pixel holds for Format_RGBA8888 only, so a test checks the format before it
        // calls this. Each row is fetched by itself because QImage may pad its rows.
        const uchar *row = picture.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            result << qRgba(row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]);
    }
    return result;
}

} // namespace

// Each test feeds bytes to a PamStream and collects what its handler is given. The handler's
// return value is part of what is tested: true goes on, false ends the stream.
class PamStreamTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryTupleType_data();
    void readsEveryTupleType();
    void picturesFollowEachOther();
    void rejectsWhatIsNotAPicture_data();
    void rejectsWhatIsNotAPicture();
    void handlerStopsTheStream();
};

void PamStreamTest::readsEveryTupleType_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<QRgb>>("expected");

    // The second pixel has alpha 0 and still keeps its colour 1, 2, 3, which premultiplied storage
    // would lose.
    QTest::addRow("RGB_ALPHA") << header(2, 1, 4, 255, "RGB_ALPHA") + bytes({255, 0, 0, 255, 1, 2, 3, 0})
                               << QList<QRgb>{qRgba(255, 0, 0, 255), qRgba(1, 2, 3, 0)};
    // One pixel wide and two high, so the second triple has to land in the second row.
    QTest::addRow("RGB") << header(1, 2, 3, 255, "RGB") + bytes({10, 20, 30, 40, 50, 60})
                         << QList<QRgb>{qRgb(10, 20, 30), qRgb(40, 50, 60)};
    QTest::addRow("GRAYSCALE") << header(2, 1, 1, 255, "GRAYSCALE") + bytes({0, 200})
                               << QList<QRgb>{qRgb(0, 0, 0), qRgb(200, 200, 200)};
    QTest::addRow("GRAYSCALE_ALPHA") << header(1, 1, 2, 255, "GRAYSCALE_ALPHA") + bytes({90, 128})
                                     << QList<QRgb>{qRgba(90, 90, 90, 128)};
    // With a maximum of 1, the sample 1 is full white and has to be scaled to 255.
    QTest::addRow("BLACKANDWHITE") << header(2, 1, 1, 1, "BLACKANDWHITE") + bytes({0, 1})
                                   << QList<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    // Two bytes a sample: 0x8080 is 128 * 257 and 65535 is 255 * 257, so the green comes out as
    // exactly 128.
    QTest::addRow("16 bits a sample") << header(1, 1, 4, 65535, "RGB_ALPHA") +
                                             bytes({0xff, 0xff, 0x80, 0x80, 0, 0, 0xff, 0xff})
                                      << QList<QRgb>{qRgba(255, 128, 0, 255)};
    QTest::addRow("no tuple type, told by the depth")
        << header(1, 1, 3, 255, nullptr) + bytes({7, 8, 9}) << QList<QRgb>{qRgb(7, 8, 9)};
    QTest::addRow("comment in the header")
        << QByteArray("P7\n# made by hand\nWIDTH 1\nHEIGHT 1\nDEPTH 1\nMAXVAL 255\nENDHDR\n") + bytes({33})
        << QList<QRgb>{qRgb(33, 33, 33)};
}

void PamStreamTest::readsEveryTupleType()
{
    QFETCH(QByteArray, stream);
    QFETCH(QList<QRgb>, expected);

    // A pipe hands the bytes over in pieces of any size, down to one byte at a time.
    for (const qsizetype piece : {qsizetype(1), qsizetype(5), stream.size()}) {
        // A new list and a new stream for each piece size, so nothing carries over. The handler
        // holds the list by reference, so the list is declared first and outlives the stream.
        QList<QImage> pictures;
        PamStream pam([&pictures](QImage picture) {
            pictures << picture;
            return true;
        });
        for (qsizetype at = 0; at < stream.size(); at += piece)
            QVERIFY2(pam.append(QByteArrayView(stream).sliced(at, qMin(piece, stream.size() - at))),
                     qPrintable(pam.error()));
        QVERIFY(pam.isAtPictureBoundary());
        QCOMPARE(pictures.size(), 1);
        // Checked ahead of the pixels, since pixels() reads the rows as RGBA bytes.
        QCOMPARE(pictures.constFirst().format(), QImage::Format_RGBA8888);
        QCOMPARE(pixels(pictures.constFirst()), expected);
    }
}

void PamStreamTest::picturesFollowEachOther()
{
    // The two pictures differ in depth and width, so the second decodes rightly only if its own
    // header replaces the first one's values.
    const QByteArray stream = header(1, 1, 4, 255, "RGB_ALPHA") + bytes({1, 2, 3, 4}) + header(2, 1, 3, 255, "RGB") +
                              bytes({5, 6, 7, 8, 9, 10});
    QList<QImage> pictures;
    PamStream pam([&pictures](QImage picture) {
        pictures << picture;
        return true;
    });
    // All but the last byte: the second picture has five of its six samples.
    QVERIFY(pam.append(stream.left(stream.size() - 1)));
    // Cut inside the second picture: not whole.
    QVERIFY(!pam.isAtPictureBoundary());
    QVERIFY(pam.append(stream.right(1)));
    QVERIFY(pam.isAtPictureBoundary());
    QCOMPARE(pam.pictureCount(), 2);
    QCOMPARE(pixels(pictures.at(0)), QList<QRgb>{qRgba(1, 2, 3, 4)});
    // The extra parentheses keep the macro from splitting its arguments at the comma between the
    // two list elements.
    QCOMPARE(pixels(pictures.at(1)), (QList<QRgb>{qRgb(5, 6, 7), qRgb(8, 9, 10)}));
}

void PamStreamTest::rejectsWhatIsNotAPicture_data()
{
    QTest::addColumn<QByteArray>("stream");

    QTest::addRow("another format") << QByteArray("P6\n1 1\n255\nENDHDR\n") + bytes({1, 2, 3});
    QTest::addRow("unknown tuple type") << header(1, 1, 4, 255, "CMYK") + bytes({1, 2, 3, 4});
    // Three samples do match the depth of 3; the fault is that RGB_ALPHA needs four.
    QTest::addRow("depth not of the tuple type") << header(1, 1, 3, 255, "RGB_ALPHA") + bytes({1, 2, 3});
    QTest::addRow("no width") << QByteArray("P7\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nENDHDR\n");
    // ENDHDR never comes. The stream has to give up within these 5003 bytes instead of waiting for
    // more.
    QTest::addRow("no header end") << QByteArray("P7\n") + QByteArray(5000, 'x');
}

void PamStreamTest::rejectsWhatIsNotAPicture()
{
    QFETCH(QByteArray, stream);
    int handed = 0;
    PamStream pam([&handed](QImage) {
        ++handed;
        return true;
    });
    QVERIFY(!pam.append(stream));
    QVERIFY(pam.hasFailed());
    QVERIFY(!pam.error().isEmpty());
    QVERIFY(!pam.isAtPictureBoundary());
    QCOMPARE(handed, 0);
    // Once failed it stays failed.
    QVERIFY(!pam.append(header(1, 1, 1, 255, "GRAYSCALE") + bytes({1})));
}

void PamStreamTest::handlerStopsTheStream()
{
    const QByteArray one = header(1, 1, 1, 255, "GRAYSCALE") + bytes({1});
    int handed = 0;
    // The first call gives 1 < 2 and goes on, the second 2 < 2 and stops, so the third picture is
    // never handed over.
    PamStream pam([&handed](QImage) { return ++handed < 2; });
    QVERIFY(!pam.append(one + one + one));
    QCOMPARE(handed, 2);
    QVERIFY(pam.hasFailed());
    // The empty error text tells a stop asked for by the handler from a malformed stream, though
    // hasFailed() is true for both.
    QCOMPARE(pam.error(), QString());
}

QTEST_GUILESS_MAIN(PamStreamTest)
#include "tst_pamstream.moc"

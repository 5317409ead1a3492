// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures read to be shown small: told the size shown, no decoder holds a large picture whole at its own size.
#include "imaging/scaledpictures.h"

#include "../gui/imagefixtures.h"
#include "imagingtestsupport.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

using namespace ImageFixtures;

namespace {

// The most memory this process has held at once so far, in bytes.
qint64 peakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in units of 1024 bytes. It is a high-water mark that does not fall
    // when memory is freed, so only its growth across a call says something about that call.
    return qint64(usage.ru_maxrss) * 1024;
}

} // namespace

// Reads small generated pictures and one large one back through the scaled readers, both as stills
// and as frames. The fixtures are written once and the tests only read them, apart from the APNG,
// which its own test writes. The order of the slots matters, since Qt Test runs them as declared
// and the memory test relies on being first.
class ScaledPicturesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    // First: the peak of memory it measures must not have been raised by another test before it.
    void largePhotoIsNeverDecodedWhole();
    void fitsTheBoundUpright_data();
    void fitsTheBoundUpright();
    void unreadablePictureSaysWhy_data();
    void unreadablePictureSaysWhy();
    void framesStopAtTheMost_data();
    void framesStopAtTheMost();
    void framesOfAnApng();
    void cancelledFramesStop();

private:
    QString fixture(const QString &name) const { return dir.filePath(name); }
    // Shared by all tests and removed with the test object.
    QTemporaryDir dir;
};

void ScaledPicturesTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(writeLargeJpeg(fixture(QStringLiteral("photo.jpg")), QSize(8000, 6000), &error), qPrintable(error));
    QVERIFY2(writeRotatedJpeg(fixture(QStringLiteral("turned.jpg")), QSize(60, 40), &error), qPrintable(error));
    QVERIFY2(writeImage(fixture(QStringLiteral("small.png")), noiseImage(QSize(40, 30)), "PNG", &error),
             qPrintable(error));
    QVERIFY2(writeTruncatedPng(fixture(QStringLiteral("truncated.png")), &error), qPrintable(error));
    QVERIFY2(writeAnimatedGif(fixture(QStringLiteral("ten.gif")), 10, QSize(80, 60), &error), qPrintable(error));
    // The signature is a GIF's but the 64 bytes after it are filler, so a reader that goes by the
    // first bytes still has to fail on the content.
    QVERIFY(ImagingTest::writeFile(fixture(QStringLiteral("garbage.gif")), QByteArray("GIF89a") + QByteArray(64, 'x')));
}

void ScaledPicturesTest::largePhotoIsNeverDecodedWhole()
{
    // 8000 × 6000 is 192 MB at four bytes a pixel; read for a 200 × 150 tile it never comes near that.
    const qint64 before = peakResidentBytes();
    // Both sides shrink by 40, so the proportions fit the bound exactly and no rounding enters the
    // expected size.
    const Result<QImage> read = readScaledPicture(fixture(QStringLiteral("photo.jpg")), QSize(200, 150));
    QVERIFY2(read.succeeded(), qPrintable(read.error()));
    QCOMPARE(read.value().size(), QSize(200, 150));
    const qint64 grown = peakResidentBytes() - before;
    // The limit is about a quarter of the whole picture's 192 MB: room for the decoder's own
    // buffers, but not for a full decode.
    QVERIFY2(grown < 48 * 1024 * 1024, qPrintable(QStringLiteral("peak grew by %1 MB").arg(grown >> 20)));
    // Asked only after the growth was taken, so that this second look at the file does not count
    // in it.
    QCOMPARE(uprightPictureSize(fixture(QStringLiteral("photo.jpg"))), QSize(8000, 6000));
}

void ScaledPicturesTest::fitsTheBoundUpright_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("bound");
    QTest::addColumn<QSize>("size");

    // The height decides: 6000 to 100 is a factor of 60, and 8000 / 60 gives 133, well within the
    // 400 allowed.
    QTest::addRow("large photo into a wide bound") << QStringLiteral("photo.jpg") << QSize(400, 100) << QSize(133, 100);
    // Stored 60 × 40 and turned a quarter by its EXIF orientation: 40 × 60 upright.
    QTest::addRow("turned by its orientation") << QStringLiteral("turned.jpg") << QSize(20, 20) << QSize(13, 20);
    // The bound is ten times the picture, which must keep its own 40 × 30.
    QTest::addRow("never enlarged") << QStringLiteral("small.png") << QSize(400, 300) << QSize(40, 30);
}

void ScaledPicturesTest::fitsTheBoundUpright()
{
    QFETCH(QString, name);
    QFETCH(QSize, bound);
    QFETCH(QSize, size);
    QImageReader reader(fixture(name));
    reader.setAutoTransform(true);
    // Only asked to be valid here; the exact size is checked on the picture that is read.
    const QSize scaled = scaledReadSize(reader, bound);
    QVERIFY(scaled.isValid());
    const Result<QImage> read = readScaledPicture(fixture(name), bound);
    QVERIFY2(read.succeeded(), qPrintable(read.error()));
    QCOMPARE(read.value().size(), size);
    if (name == QLatin1String("turned.jpg")) {
        // Red on top once upright.
        const QColor top = read.value().pixelColor(size.width() / 2, 2);
        QVERIFY2(top.red() > 200 && top.blue() < 80, qPrintable(top.name()));
    }
}

void ScaledPicturesTest::unreadablePictureSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addRow("cut off") << QStringLiteral("truncated.png");
    QTest::addRow("not what its name says") << QStringLiteral("garbage.gif");
    // No fixture of this name is written, so the file really is absent.
    QTest::addRow("not there") << QStringLiteral("missing.jpg");
}

void ScaledPicturesTest::unreadablePictureSaysWhy()
{
    QFETCH(QString, name);
    const Result<QImage> still = readScaledPicture(fixture(name), QSize(100, 100));
    QVERIFY(still.failed());
    QVERIFY(!still.error().isEmpty());
    // Stays false, so a failure below comes from the file and not from a cancelled read.
    const std::atomic_bool never{false};
    const Result<ScaledFrames> frames = readScaledFrames(
        fixture(name), [](const QSize &own) { return own / 2; }, 10, qint64(1) << 30, never);
    QVERIFY(frames.failed());
    QVERIFY(!frames.error().isEmpty());
}

void ScaledPicturesTest::framesStopAtTheMost_data()
{
    QTest::addColumn<int>("mostFrames");
    QTest::addColumn<qint64>("mostBytes");
    // The first two columns are the limits given to the reader; this one and the next are what
    // must come of them.
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("cut");

    // Frames of 40 × 30 once halved: 4800 bytes each.
    QTest::addRow("all of them") << 100 << (qint64(1) << 30) << 10 << false;
    // Reaching the limit with the file's last frame is not a cut: the flag tells only of frames
    // left out.
    QTest::addRow("exactly as many as the file has") << 10 << (qint64(1) << 30) << 10 << false;
    QTest::addRow("the first four") << 4 << (qint64(1) << 30) << 4 << true;
    // Three frames take 14400 bytes, just what is allowed; a fourth would need 19200.
    QTest::addRow("what three frames' bytes hold") << 100 << qint64(3 * 4800) << 3 << true;
}

void ScaledPicturesTest::framesStopAtTheMost()
{
    QFETCH(int, mostFrames);
    QFETCH(qint64, mostBytes);
    QFETCH(int, kept);
    QFETCH(bool, cut);
    const std::atomic_bool never{false};
    const Result<ScaledFrames> read = readScaledFrames(
        fixture(QStringLiteral("ten.gif")), [](const QSize &own) { return own / 2; }, mostFrames, mostBytes, never);
    QVERIFY2(read.succeeded(), qPrintable(read.error()));
    QCOMPARE(read.value().frames.size(), kept);
    QCOMPARE(read.value().cut, cut);
    // This is the file's own frame size, whatever the callback asked for; the frames themselves
    // are checked for the halved one.
    QCOMPARE(read.value().frameSize, QSize(80, 60));
    for (const QImage &frame : read.value().frames)
        QCOMPARE(frame.size(), QSize(40, 30));
}

void ScaledPicturesTest::framesOfAnApng()
{
    QString error;
    const QString apng = fixture(QStringLiteral("four.png"));
    // Without a way to write an APNG there is nothing to read, so the test is skipped with the
    // writer's reason.
    if (!writeApng(apng, QSize(64, 48), &error))
        QSKIP(qPrintable(error));
    const std::atomic_bool never{false};
    const Result<ScaledFrames> read = readScaledFrames(
        apng, [](const QSize &own) { return own / 4; }, 100, qint64(1) << 30, never);
    QVERIFY2(read.succeeded(), qPrintable(read.error()));
    // Every frame, where Qt alone reads an APNG as its first.
    QCOMPARE(read.value().frames.size(), 4);
    QCOMPARE(read.value().frameSize, QSize(64, 48));
    QCOMPARE(read.value().frames.constFirst().size(), QSize(16, 12));
    // Four copies of the first frame would pass the count above; a difference between neighbours
    // shows that decoding moved on.
    QVERIFY(read.value().frames.at(0) != read.value().frames.at(1));
}

void ScaledPicturesTest::cancelledFramesStop()
{
    // Set before the call, so the reader meets it at its first check.
    const std::atomic_bool cancelled{true};
    const Result<ScaledFrames> read = readScaledFrames(
        fixture(QStringLiteral("ten.gif")), [](const QSize &own) { return own; }, 100, qint64(1) << 30, cancelled);
    QVERIFY(read.cancelled());
    // A cancelled result still has a value to look into. One frame may be finished before the flag
    // is seen, but not a second of the ten.
    QVERIFY(read.value().frames.size() <= 1);
}

QTEST_MAIN(ScaledPicturesTest)
#include "tst_scaledpictures.moc"

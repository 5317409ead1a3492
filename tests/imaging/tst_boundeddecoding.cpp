// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/magickpolicy.h"
#include "imaging/memoryreservation.h"
#include "imagingtestsupport.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

namespace {

constexpr qint64 MiB = 1024 * 1024;

// What one extraction in a process of its own came to.
struct Probe
{
    int frames = -1;
    QString error;
    // Its own peak and the largest program's together: one decoding program runs at a time.
    qint64 treePeak = -1;
    // The most the temporary folder held while it ran, sampled.
    qint64 temporaryPeak = 0;
};

qint64 bytesUnder(const QString &folder)
{
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext())
        total += files.nextFileInfo().size();
    return total;
}

Probe probe(const QString &animation, const QString &framesFolder, const QString &temporaryFolder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMIVANE_EXTRACT_PROBE), {animation, framesFolder});
    Probe result;
    if (!process.waitForStarted())
        return result;
    while (!process.waitForFinished(20))
        result.temporaryPeak = qMax(result.temporaryPeak, bytesUnder(temporaryFolder));
    qint64 own = -1;
    qint64 child = -1;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("frames "))
            result.frames = line.mid(7).toInt();
        else if (line.startsWith("error "))
            result.error = QString::fromUtf8(line.mid(6));
        else if (line.startsWith("own-peak "))
            own = line.mid(9).toLongLong();
        else if (line.startsWith("child-peak "))
            child = line.mid(11).toLongLong();
    }
    if (own >= 0 && child >= 0)
        result.treePeak = own + child;
    return result;
}

// Frames of 48 x 40 strewn over a canvas, the first opaque and not covering it, which ffmpeg would fill with the
// background colour.
QByteArray strewnFrames(const QSize &screen, int frames, bool lastBeyondTheScreen = false)
{
    QList<GifBlock> blocks;
    for (int i = 0; i < frames; ++i) {
        const QPoint at((i * 613) % (screen.width() - 48), (i * 2477) % (screen.height() - 40));
        blocks.append({QRect(at, QSize(48, 40)), 1 + i % 3, 1, false});
    }
    if (lastBeyondTheScreen)
        blocks.last().rect.moveLeft(screen.width() - 10);
    return gifOfBlocks(screen, blocks);
}

// 1920 x 1080 frames of three colours in turn; the first is cleared to the background under the second.
QByteArray fullHdFrames(int frames)
{
    QList<GifBlock> blocks;
    for (int i = 0; i < frames; ++i)
        blocks.append({QRect(0, 0, 1920, 1080), 1 + i % 3, i == 0 ? 2 : 1, false});
    return gifOfBlocks(QSize(1920, 1080), blocks);
}

// Six frames, of which the last is cut off in its image data and the second is shown for 65 535 seconds: the walk
// over its chunks stops early, so its acTL is all that bounds its frames, and a decoder that repeats frames to a
// constant rate would make thousands of them.
QByteArray damagedApng(QString *errors)
{
    QTemporaryDir folder;
    QStringList frames;
    for (int i = 1; i <= 6; ++i) {
        const QString frame = folder.filePath(QStringLiteral("f%1.png").arg(i));
        if (!magick({QStringLiteral("-size"), QStringLiteral("48x40"), QStringLiteral("xc:rgb(%1,0,0)").arg(i * 40),
                     QStringLiteral("PNG32:") + frame},
                    errors))
            return {};
    }
    const QString apng = folder.filePath(QStringLiteral("six.png"));
    if (!ffmpeg({QStringLiteral("-framerate"), QStringLiteral("5"), QStringLiteral("-i"),
                 folder.filePath(QStringLiteral("f%d.png")), QStringLiteral("-pix_fmt"), QStringLiteral("rgba"),
                 QStringLiteral("-f"), QStringLiteral("apng"), QStringLiteral("-plays"), QStringLiteral("0"), apng},
                errors))
        return {};
    QByteArray bytes = readFile(apng);
    const qsizetype secondControl = bytes.indexOf("fcTL", bytes.indexOf("fcTL") + 4);
    // delay_num and delay_den of the second frame: 65 535 / 1.
    bytes.replace(secondControl + 4 + 20, 4, QByteArray("\xff\xff\x00\x01", 4));
    const qsizetype lastData = bytes.lastIndexOf("fdAT");
    return bytes.left(lastData + 40);
}

} // namespace

class BoundedDecodingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void endsWithItsFramesOrInWords_data();
    void endsWithItsFramesOrInWords();

private:
    QTemporaryDir m_fixtures;
};

void BoundedDecodingTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    if (const QString missing = missingDecoders(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void BoundedDecodingTest::endsWithItsFramesOrInWords_data()
{
    QTest::addColumn<QByteArray>("content");
    // The frames the file declares, or -1 and the start of the message it fails with.
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("error");
    QTest::addColumn<qint64>("mostMemory");
    QTest::addColumn<qint64>("mostTemporary");

    // Before, ImageMagick decoded these: 4.5 GB for six frames, over 10 GB and killed for forty.
    QTest::addRow("six 48 x 40 frames on a 4 000 x 16 000 canvas")
        << strewnFrames(QSize(4000, 16000), 6) << 6 << QString() << 1800 * MiB << MiB;
    QTest::addRow("forty such frames") << strewnFrames(QSize(4000, 16000), 40) << 40 << QString() << 1800 * MiB << MiB;
    // Before, ImageMagick's ffmpeg delegate wrote 2.5 GB into its temporary folder.
    QString errors;
    const QByteArray apng = damagedApng(&errors);
    QVERIFY2(!apng.isEmpty(), qPrintable(errors));
    QTest::addRow("a damaged APNG") << apng << -1 << QStringLiteral("The animation is damaged: ") << 512 * MiB << MiB;
    // Before, 10.3 GB and 2.4 GB of temporary disk.
    QTest::addRow("300 frames of 1080p, one opaque frame cleared")
        << fullHdFrames(300) << 300 << QString() << 1024 * MiB << MiB;
    // ImageMagick still decodes a frame beyond the screen, within the share it was given.
    QTest::addRow("a frame beyond the screen")
        << strewnFrames(QSize(2000, 2000), 3, true) << 3 << QString() << 1536 * MiB << 64 * MiB;
    // As many such frames as ImageMagick could not hold in what is free here: refused before it starts.
    const qint64 frameBytes = qint64(3990 + 48) * 15000 * MagickPolicy::bytesPerPixel(findImageMagick()) * 2;
    const int tooMany = int(qMin<qint64>(100000, MemoryReservation::machineFreeBytes() / frameBytes + 2));
    QTest::addRow("more frames beyond the screen than memory holds")
        << strewnFrames(QSize(4000, 15000), tooMany, true) << -1
        << QStringLiteral("The animation needs more memory than is free: decoding its %1 frames of 4 038 \u00d7 "
                          "15 000 pixels with ImageMagick takes up to ")
               .arg(tooMany)
        << 256 * MiB << MiB;
}

void BoundedDecodingTest::endsWithItsFramesOrInWords()
{
    QFETCH(QByteArray, content);
    QFETCH(int, frames);
    QFETCH(QString, error);
    QFETCH(qint64, mostMemory);
    QFETCH(qint64, mostTemporary);

    QTemporaryDir work;
    const QString animation = work.filePath(QStringLiteral("animation"));
    QVERIFY(writeFile(animation, content));
    QVERIFY(QDir().mkpath(work.filePath(QStringLiteral("tmp"))));
    const Probe run = probe(animation, work.filePath(QStringLiteral("frames")), work.filePath(QStringLiteral("tmp")));
    if (frames >= 0) {
        QVERIFY2(run.error.isEmpty(), qPrintable(run.error));
        QCOMPARE(run.frames, frames);
    } else {
        QVERIFY2(run.error.startsWith(error), qPrintable(run.error));
    }
    QVERIFY(run.treePeak > 0);
    QVERIFY2(run.treePeak <= mostMemory, qPrintable(QStringLiteral("%1 MiB").arg(run.treePeak / MiB)));
    QVERIFY2(run.temporaryPeak <= mostTemporary, qPrintable(QStringLiteral("%1 bytes").arg(run.temporaryPeak)));
    qInfo("%s: %lld MiB for the whole tree, %lld bytes of temporary files", QTest::currentDataTag(), run.treePeak / MiB,
          run.temporaryPeak);
}

QTEST_GUILESS_MAIN(BoundedDecodingTest)
#include "tst_boundeddecoding.moc"

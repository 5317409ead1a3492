// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationinfo.h"
#include "imagingtestsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

// Builds GIF, WebP and PNG files once, then runs probeAnimation over each and compares the whole
// AnimationInfo with the expected one. initTestCase has to come first, since it fills the shared
// temporary folder and records a byte offset that one expected message needs. The damaged files
// are small edits of good ones, so a row differs from its sound neighbour in one respect only.
// probes_data names files in that folder, and probes is the one place where they are read.
class AnimationInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probes_data();
    void probes();

private:
    QTemporaryDir m_fixtures;
    // Set in initTestCase and read in probes_data, which Qt Test calls later; the offset depends
    // on what ffmpeg wrote, so it cannot be a constant.
    qsizetype m_badChunkAt = 0;
};

void AnimationInfoTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    // A skip in initTestCase skips the whole test class, so no row runs against fixtures that were
    // not made.
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed (apt-get install ffmpeg)");

    const QString dir = m_fixtures.path() + QLatin1Char('/');
    QString errors;
    // Three frames of 30 x 20. The WebP and the APNG are converted from this GIF, so it must be
    // written before them.
    QVERIFY2(magick({QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("30x20"),
                     QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:blue"),
                     QStringLiteral("-loop"), QStringLiteral("0"), dir + QStringLiteral("three.gif")},
                    &errors),
             qPrintable(errors));
    QVERIFY2(magick({dir + QStringLiteral("three.gif"), dir + QStringLiteral("three.webp")}, &errors),
             qPrintable(errors));
    QVERIFY2(ffmpeg({QStringLiteral("-i"), dir + QStringLiteral("three.gif"), QStringLiteral("-f"),
                     QStringLiteral("apng"), dir + QStringLiteral("three.png")},
                    &errors),
             qPrintable(errors));
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("30x20"), QStringLiteral("xc:red"),
                     dir + QStringLiteral("still.png")},
                    &errors),
             qPrintable(errors));

    // An animation control chunk after the image data does not make an APNG.
    QByteArray still = readFile(dir + QStringLiteral("still.png"));
    // A chunk starts with its four-byte length, so the step back of 4 leads from the name IEND to
    // the chunk's start. A missing name gives -1 - 4 = -5, which the check below catches.
    const qsizetype end = still.indexOf("IEND") - 4;
    QVERIFY(end > 0);
    // Length 8, name, 5 frames, 0 plays and a checksum field: five fields of four bytes. The size
    // 20 must be given, or the array would end at the first zero byte.
    still.insert(end, QByteArray("\0\0\0\x08"
                                 "acTL"
                                 "\0\0\0\x05"
                                 "\0\0\0\0"
                                 "\0\0\0\0",
                                 20));
    QVERIFY(writeFile(dir + QStringLiteral("late-actl.png"), still));
    QVERIFY(writeFile(dir + QStringLiteral("corrupt.gif"), QByteArray("GIF89a") + QByteArray(50, '\x7f')));

    // Cut inside its last frame: the frames before it are still there.
    const QByteArray gif = readFile(dir + QStringLiteral("three.gif"));
    // 0x2c opens an image descriptor of ten bytes, so 12 keeps the descriptor and two bytes after
    // it. The row expects 2 frames, the unfinished third left out.
    QVERIFY(writeFile(dir + QStringLiteral("truncated.gif"), gif.left(gif.lastIndexOf('\x2c') + 12)));
    QVERIFY(writeFile(dir + QStringLiteral("dots.gif"), gifOfDots(QSize(4000, 4000), 2000)));
    // A frame placed beyond a 10 x 10 screen is still decoded at its own size.
    QByteArray beyond = gifOfDots(QSize(10, 10), 1);
    // Left 0, top 0, width 0x0020 = 32 and height 0x0008 = 8, each low byte first. The expected
    // canvas takes the larger of screen and frame on each side: 32 wide, but still 10 high.
    beyond.replace(beyond.indexOf('\x2c') + 1, 8, QByteArray("\x00\x00\x00\x00\x20\x00\x08\x00", 8));
    QVERIFY(writeFile(dir + QStringLiteral("beyond.gif"), beyond));

    // An APNG whose animation control chunk announces more frames than it holds, and one with a chunk whose name no
    // PNG chunk may have.
    QByteArray apng = readFile(dir + QStringLiteral("three.png"));
    const qsizetype control = apng.indexOf("acTL") + 4;
    QVERIFY(control > 4);
    QByteArray announcesMore = apng;
    // The frame count is four bytes with the highest first, so its low byte is at offset 3: 3
    // becomes 5 while the frames stay as they are.
    announcesMore[control + 3] = '\x05';
    QVERIFY(writeFile(dir + QStringLiteral("announces-more.png"), announcesMore));
    QByteArray badName = apng;
    m_badChunkAt = badName.indexOf("fdAT") - 4;
    // The backtick is no letter, and PNG chunk names consist of letters. Four bytes replace four,
    // so the offset kept above still holds.
    badName.replace(m_badChunkAt + 4, 4, "f`AT");
    QVERIFY(writeFile(dir + QStringLiteral("bad-chunk-name.png"), badName));

    // The WebP's ANMF chunks count, even where its RIFF size is off.
    QByteArray webp = readFile(dir + QStringLiteral("three.webp"));
    // Bytes 4 to 7 hold the RIFF size, lowest byte first, so this makes it differ by one without
    // moving a chunk.
    webp[4] = char(webp[4] + 1);
    QVERIFY(writeFile(dir + QStringLiteral("riff-size-off.webp"), webp));
}

void AnimationInfoTest::probes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("isApng");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("frameCount");
    // False does not mean a count of 0: the cut GIF still reports the 2 frames found, and the APNG
    // announcing too many reports its 5.
    QTest::addColumn<bool>("declaresFrameCount");
    QTest::addColumn<QString>("damage");

    QTest::addRow("apng") << QStringLiteral("three.png") << true << QSize(30, 20) << 3 << true << QString();
    QTest::addRow("still png") << QStringLiteral("still.png") << false << QSize(30, 20) << 1 << true << QString();
    QTest::addRow("acTL after the image data")
        << QStringLiteral("late-actl.png") << false << QSize(30, 20) << 1 << true << QString();
    QTest::addRow("apng announcing more frames than it holds")
        << QStringLiteral("announces-more.png") << true << QSize(30, 20) << 5 << false
        << QStringLiteral("it announces 5 frames but holds 3.");
    QTest::addRow("apng with a chunk no PNG may hold")
        << QStringLiteral("bad-chunk-name.png") << true << QSize(30, 20) << 0 << false
        << QStringLiteral("the chunk at byte %1 is not a PNG chunk.").arg(m_badChunkAt);
    QTest::addRow("gif") << QStringLiteral("three.gif") << false << QSize(30, 20) << 3 << true << QString();
    QTest::addRow("gif cut inside its last frame")
        << QStringLiteral("truncated.gif") << false << QSize(30, 20) << 2 << false << QString();
    QTest::addRow("gif of 1x1 frames on a huge canvas")
        << QStringLiteral("dots.gif") << false << QSize(4000, 4000) << 2000 << true << QString();
    QTest::addRow("gif frame beyond its screen")
        << QStringLiteral("beyond.gif") << false << QSize(32, 10) << 1 << true << QString();
    QTest::addRow("webp") << QStringLiteral("three.webp") << false << QSize(30, 20) << 3 << true << QString();
    QTest::addRow("webp with its RIFF size off")
        << QStringLiteral("riff-size-off.webp") << false << QSize(30, 20) << 3 << true << QString();
    QTest::addRow("corrupt") << QStringLiteral("corrupt.gif") << false << QSize() << 0 << false << QString();
    // No fixture has this name. An unreadable file gives the same answer as a corrupt one: an
    // invalid size, no frames and no damage text.
    QTest::addRow("missing") << QStringLiteral("missing.gif") << false << QSize() << 0 << false << QString();
}

void AnimationInfoTest::probes()
{
    QFETCH(QString, file);
    QFETCH(bool, isApng);
    QFETCH(QSize, canvas);
    QFETCH(int, frameCount);
    QFETCH(bool, declaresFrameCount);
    QFETCH(QString, damage);

    const AnimationInfo info = probeAnimation(m_fixtures.filePath(file));
    QCOMPARE(info.isApng, isApng);
    QCOMPARE(info.canvas, canvas);
    QCOMPARE(info.frameCount, frameCount);
    QCOMPARE(info.declaresFrameCount, declaresFrameCount);
    QCOMPARE(info.damage, damage);
}

QTEST_GUILESS_MAIN(AnimationInfoTest)
#include "tst_animationinfo.moc"

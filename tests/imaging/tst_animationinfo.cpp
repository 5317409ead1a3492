// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationinfo.h"
#include "imagingtestsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

class AnimationInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void probes_data();
    void probes();

private:
    QTemporaryDir m_fixtures;
};

void AnimationInfoTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed (apt-get install ffmpeg)");

    const QString dir = m_fixtures.path() + QLatin1Char('/');
    QString errors;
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
    const qsizetype end = still.indexOf("IEND") - 4;
    QVERIFY(end > 0);
    still.insert(end, QByteArray("\0\0\0\x08"
                                 "acTL"
                                 "\0\0\0\x05"
                                 "\0\0\0\0"
                                 "\0\0\0\0",
                                 20));
    QVERIFY(writeFile(dir + QStringLiteral("late-actl.png"), still));
    QVERIFY(writeFile(dir + QStringLiteral("corrupt.gif"), QByteArray("GIF89a") + QByteArray(50, '\x7f')));
}

void AnimationInfoTest::probes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("isApng");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("frameCount");

    QTest::addRow("apng") << QStringLiteral("three.png") << true << QSize(30, 20) << 3;
    QTest::addRow("still png") << QStringLiteral("still.png") << false << QSize(30, 20) << 1;
    QTest::addRow("acTL after the image data") << QStringLiteral("late-actl.png") << false << QSize(30, 20) << 1;
    QTest::addRow("gif") << QStringLiteral("three.gif") << false << QSize(30, 20) << 3;
    QTest::addRow("webp") << QStringLiteral("three.webp") << false << QSize(30, 20) << 3;
    QTest::addRow("corrupt") << QStringLiteral("corrupt.gif") << false << QSize() << 0;
    QTest::addRow("missing") << QStringLiteral("missing.gif") << false << QSize() << 0;
}

void AnimationInfoTest::probes()
{
    QFETCH(QString, file);
    QFETCH(bool, isApng);
    QFETCH(QSize, canvas);
    QFETCH(int, frameCount);

    const AnimationInfo info = probeAnimation(m_fixtures.filePath(file));
    QCOMPARE(info.isApng, isApng);
    QCOMPARE(info.canvas, canvas);
    QCOMPARE(info.frameCount, frameCount);
}

QTEST_GUILESS_MAIN(AnimationInfoTest)
#include "tst_animationinfo.moc"

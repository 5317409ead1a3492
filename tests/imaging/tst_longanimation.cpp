// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameextractor.h"
#include "imagingtestsupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

// A 400-frame 800x600 animation needs about 3 GB of pixel cache to coalesce, far past the caps of Debian's stock
// ImageMagick policy, with which ImageMagick fails or writes wrong frames.
class LongAnimationTest : public QObject
{
    Q_OBJECT

private slots:
    void extractsEveryFrameCorrectly();
};

void LongAnimationTest::extractsEveryFrameCorrectly()
{
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed (apt-get install ffmpeg)");

    QTemporaryDir work;
    const QString animation = work.filePath(QStringLiteral("long.gif"));
    QString errors;
    // ffmpeg stores each frame as the rectangle that changed, so only a true coalesce gives the full pictures.
    QVERIFY2(ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=800x600:rate=25"), QStringLiteral("-frames:v"), QStringLiteral("400"),
                     animation},
                    &errors),
             qPrintable(errors));

    const QString frames = work.filePath(QStringLiteral("frames"));
    QString error;
    int frameCount = 0;
    QVERIFY2(extractGifFrames({}, animation, frames, &error, &frameCount), qPrintable(error));
    QCOMPARE(frameCount, 400);
    QCOMPARE(fileNames(frames).size(), 400);
    QCOMPARE(fileNames(frames).last(), QStringLiteral("frame_0399.png"));

    // ffmpeg's own decoder is the reference for what the frames must show.
    const QList<int> checked = {0, 1, 199, 398, 399};
    QStringList select;
    for (int index : checked)
        select.append(QStringLiteral("eq(n\\,%1)").arg(index));
    QVERIFY2(ffmpeg({QStringLiteral("-i"), animation, QStringLiteral("-vf"),
                     QStringLiteral("select='%1'").arg(select.join(QLatin1Char('+'))), QStringLiteral("-vsync"),
                     QStringLiteral("0"), work.filePath(QStringLiteral("reference_%d.png"))},
                    &errors),
             qPrintable(errors));
    for (int i = 0; i < checked.size(); ++i) {
        const QString name = QStringLiteral("frame_%1.png").arg(checked[i], 4, 10, QLatin1Char('0'));
        const QImage frame = QImage(QDir(frames).filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage reference =
            QImage(work.filePath(QStringLiteral("reference_%1.png").arg(i + 1))).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(frame.size(), QSize(800, 600));
        QVERIFY2(frame == reference, qPrintable(name + QLatin1String(" differs from the animation's frame")));
    }
}

QTEST_GUILESS_MAIN(LongAnimationTest)
#include "tst_longanimation.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameextractor.h"
#include "imagingtestsupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

// A 400-frame 800x600 animation: coalesced by ImageMagick it needs about 3 GB of pixel cache, far past the caps of
// Debian's stock policy; decoded by ffmpeg one frame at a time it needs a few megabytes.
class LongAnimationTest : public QObject
{
    Q_OBJECT

private slots:
    void extractsEveryFrameCorrectly();
};

void LongAnimationTest::extractsEveryFrameCorrectly()
{
    if (const QString missing = missingDecoders(); !missing.isEmpty())
        QSKIP(qPrintable(missing));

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
    const Result<ExtractedFrames> run = extractFrames({}, animation, frames, {});
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    const ExtractedFrames &extracted = run.value();
    QCOMPARE(extracted.frameCount(), 400);
    QCOMPARE(extracted.frameFiles.last(), QStringLiteral("frame_0399.png"));
    QCOMPARE(fileNames(frames).size(), extracted.fileCount());

    // ffmpeg's own decoder, in a run of its own, is the reference for what the frames must show.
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
        const QString name = extracted.frameFiles.at(checked[i]);
        const QImage frame = drawnPixels(QImage(QDir(frames).filePath(name)));
        const QImage reference = drawnPixels(QImage(work.filePath(QStringLiteral("reference_%1.png").arg(i + 1))));
        QCOMPARE(frame.size(), QSize(800, 600));
        QVERIFY2(frame == reference, qPrintable(name + QLatin1String(" differs from the animation's frame")));
    }
}

QTEST_GUILESS_MAIN(LongAnimationTest)
#include "tst_longanimation.moc"

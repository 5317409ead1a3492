// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/framedecodejob.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <map>

// Decodes four frames that come from two picture files and checks that repeats share pixel memory.
// The job delivers its results through a callback, which stores them by frame index for comparison
// afterwards.
class FrameDecodeJobTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repeatedFramesShareOnePicture();
};

// A theme whose repeated frames share a file: the player holds that picture once, as Plymouth does.
void FrameDecodeJobTest::repeatedFramesShareOnePicture()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList files;
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green)}) {
        QImage frame(40, 30, QImage::Format_ARGB32);
        frame.fill(colour);
        files << folder.filePath(QStringLiteral("frame_%1.png").arg(files.size()));
        QVERIFY(frame.save(files.constLast()));
    }

    FrameDecodeJob job;
    // Frames 0 and 3 are red, 1 and 2 green. With the order below, 2 and 3 come first and 0 and 1
    // are the repeats.
    job.framePaths = {files[0], files[1], files[1], files[0]};
    // Nearest to the current frame first, as the view asks for them.
    job.order = {2, 3, 0, 1};
    job.scaleX = job.scaleY = 0.5;
    std::map<int, QImage> delivered;
    const std::atomic_bool cancelled(false);
    job.run(cancelled, [&](int index, const QImage &image, const QSize &originalSize) {
        if (index == FrameDecodeJob::backgroundIndex)
            return;
        // A mismatch leaves only this callback; the frame is then not stored, so the count of four
        // fails too.
        QCOMPARE(originalSize, QSize(40, 30));
        delivered[index] = image;
    });

    QCOMPARE(delivered.size(), size_t(4));
    QCOMPARE(delivered[0].size(), QSize(20, 15));
    QCOMPARE(QColor(delivered[1].pixel(3, 3)), QColor(Qt::green));
    QCOMPARE(QColor(delivered[0].pixel(3, 3)), QColor(Qt::red));
    // constBits does not detach a shared image, so equal addresses mean one copy of the pixels.
    QCOMPARE(delivered[2].constBits(), delivered[1].constBits());
    QCOMPARE(delivered[3].constBits(), delivered[0].constBits());
    QVERIFY(delivered[0].constBits() != delivered[1].constBits());
}

QTEST_GUILESS_MAIN(FrameDecodeJobTest)
#include "tst_framedecodejob.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The frame delays read from the files' own headers, checked against what ImageMagick and ffprobe, which decode the
// files whole, say about the same fixtures.
#include "imaging/framedelays.h"
#include "imagingtestsupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

namespace {

// Each frame's delay as ImageMagick decodes it, in its own unit of hundredths of a second.
QList<int> magickDelays(const QString &path)
{
    const Result<ProcessOutput> info = runProcess(
        findImageMagick(), {path, QStringLiteral("-format"), QStringLiteral("%T\\n"), QStringLiteral("info:")});
    if (!info.succeeded())
        return {};
    QList<int> delays;
    for (const QString &line : info.value().standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        delays << line.toInt();
    return delays;
}

// Each frame's duration as ffprobe reads the file, in milliseconds.
QList<int> ffprobeDurations(const QString &path)
{
    const Result<ProcessOutput> frames =
        runProcess(QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                    QStringLiteral("frame=pkt_duration_time"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path});
    if (!frames.succeeded())
        return {};
    QList<int> durations;
    for (const QString &line : frames.value().standardOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        durations << qRound(line.toDouble() * 1000);
    return durations;
}

} // namespace

// initTestCase writes the animations once and the tests then only read them. They check the raw
// delays first, then the rules built on them: what a delay plays as, whether a list counts as
// timing, and how delays are shared out over extracted frames.
class FrameDelaysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsTheFilesOwnDelays_data();
    void readsTheFilesOwnDelays();
    void agreesWithDecoders_data();
    void agreesWithDecoders();
    void playedDelays_data();
    void playedDelays();
    void ownTiming_data();
    void ownTiming();
    void extractedFrames_data();
    void extractedFrames();

private:
    // Builds the path without looking for the file, which lets the "no such file" row use it as
    // well.
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }

    QTemporaryDir m_fixtures;
};

void FrameDelaysTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    // A skip in initTestCase skips the whole class, including playedDelays and ownTiming, which
    // need no fixture.
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
        QSKIP("ffmpeg is not installed (apt-get install ffmpeg)");

    QString errors;
    // Unequal delays, one of them 0, as GIFs that never set one have.
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("20x10"), QStringLiteral("-delay"), QStringLiteral("2"),
                     QStringLiteral("xc:red"), QStringLiteral("-delay"), QStringLiteral("0"), QStringLiteral("xc:lime"),
                     QStringLiteral("-delay"), QStringLiteral("200"), QStringLiteral("xc:blue"),
                     QStringLiteral("-delay"), QStringLiteral("7"), QStringLiteral("xc:white"), QStringLiteral("-loop"),
                     QStringLiteral("0"), fixture(QStringLiteral("unequal.gif"))},
                    &errors),
             qPrintable(errors));
    // The WebP and the APNG below are converted from unequal.gif, so the GIF has to be written
    // first.
    QVERIFY2(magick({fixture(QStringLiteral("unequal.gif")), fixture(QStringLiteral("unequal.webp"))}, &errors),
             qPrintable(errors));
    QVERIFY2(ffmpeg({QStringLiteral("-i"), fixture(QStringLiteral("unequal.gif")), QStringLiteral("-f"),
                     QStringLiteral("apng"), fixture(QStringLiteral("unequal.png"))},
                    &errors),
             qPrintable(errors));
    // The delays are passed in directly, with no encoder in between, so the 0 in the middle stays
    // a 0. readsTheFilesOwnDelays expects the same three numbers back.
    QVERIFY(writeTimedApng(fixture(QStringLiteral("timed.png")), QSize(20, 10),
                           {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}, {20, 0, 2000}));
    // Without any graphic control extension: ImageMagick always writes one, so they are taken out. In these two
    // solid frames their eight bytes cannot occur anywhere else.
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("20x10"), QStringLiteral("xc:red"),
                     QStringLiteral("xc:lime"), fixture(QStringLiteral("timed.gif"))},
                    &errors),
             qPrintable(errors));
    QByteArray untimed = readFile(fixture(QStringLiteral("timed.gif")));
    // One extension per frame. Another count would mean that the bytes match something else or
    // that a frame has none, and the removal below would then not give the intended file.
    QCOMPARE(untimed.count("\x21\xf9\x04"), 2);
    // Each removal shifts the bytes after it, so the search starts over from the front until
    // indexOf returns -1. The eight bytes are the three searched for, four of data and the
    // terminating zero.
    for (qsizetype at; (at = untimed.indexOf("\x21\xf9\x04")) >= 0;)
        untimed.remove(at, 8);
    QVERIFY(writeFile(fixture(QStringLiteral("untimed.gif")), untimed));
    // Shows that the edited file is still a GIF of two frames and that ImageMagick sees no delay
    // in either.
    QCOMPARE(magickDelays(fixture(QStringLiteral("untimed.gif"))), QList<int>({0, 0}));
    // One still picture per format, since the formats differ: the GIF gives a list with one entry,
    // the PNG and the WebP give none.
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("20x10"), QStringLiteral("xc:red"),
                     fixture(QStringLiteral("still.png"))},
                    &errors),
             qPrintable(errors));
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("20x10"), QStringLiteral("xc:red"),
                     fixture(QStringLiteral("still.gif"))},
                    &errors),
             qPrintable(errors));
    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("20x10"), QStringLiteral("xc:red"),
                     fixture(QStringLiteral("still.webp"))},
                    &errors),
             qPrintable(errors));
    // Cut off inside the third frame: a list for two frames would not match the frames ImageMagick finds.
    for (const QString &name : {QStringLiteral("unequal.gif"), QStringLiteral("unequal.webp")}) {
        // Keeps the first two thirds, so 200 of 300 bytes, under a name with "cut-" in front. The
        // whole file stays as it is for the other tests.
        const QByteArray whole = readFile(fixture(name));
        QVERIFY(writeFile(fixture(QStringLiteral("cut-") + name), whole.left(whole.size() * 2 / 3)));
    }
    // The signature is right, so the reader has to notice the fault in the blocks that follow and
    // not in the file type.
    QVERIFY(writeFile(fixture(QStringLiteral("corrupt.gif")), QByteArray("GIF89a") + QByteArray(50, '\x7f')));
}

void FrameDelaysTest::readsTheFilesOwnDelays_data()
{
    // An empty list means that no usable delays were read, while a 0 in the list means a frame
    // that states none. The two must stay apart, because callers treat them differently.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("delays");

    // GIF counts in hundredths of a second, so the 2, 0, 200 and 7 given to ImageMagick come back
    // as 20, 0, 2000 and 70 ms. The 0 is passed on as it is; replacing it is left to
    // playedFrameDelay.
    QTest::addRow("GIF, unequal, one without delay") << QStringLiteral("unequal.gif") << QList<int>{20, 0, 2000, 70};
    QTest::addRow("APNG, unequal, one without delay") << QStringLiteral("timed.png") << QList<int>{20, 0, 2000};
    QTest::addRow("GIF without control extensions") << QStringLiteral("untimed.gif") << QList<int>{0, 0};
    QTest::addRow("GIF of one frame") << QStringLiteral("still.gif") << QList<int>{0};
    QTest::addRow("still PNG") << QStringLiteral("still.png") << QList<int>();
    QTest::addRow("still WebP") << QStringLiteral("still.webp") << QList<int>();
    // The two complete frames before the cut are not reported either: the result is a full list or
    // an empty one.
    QTest::addRow("GIF cut short") << QStringLiteral("cut-unequal.gif") << QList<int>();
    QTest::addRow("WebP cut short") << QStringLiteral("cut-unequal.webp") << QList<int>();
    QTest::addRow("not a GIF after its signature") << QStringLiteral("corrupt.gif") << QList<int>();
    QTest::addRow("no such file") << QStringLiteral("missing.gif") << QList<int>();
}

void FrameDelaysTest::readsTheFilesOwnDelays()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, delays);
    QCOMPARE(readFrameDelays(fixture(name)), delays);
}

// The WebP and APNG fixtures hold what ImageMagick's and ffmpeg's encoders made of the GIF's delays, so their
// decoders say what the files hold. ImageMagick reports hundredths of a second, ffprobe seconds.
void FrameDelaysTest::agreesWithDecoders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byFfprobe");
    QTest::addRow("GIF") << QStringLiteral("unequal.gif") << false;
    QTest::addRow("WebP") << QStringLiteral("unequal.webp") << false;
    // ffprobe checks this one because ImageMagick gives an APNG back resampled, as the rows of
    // extractedFrames_data show, so its frames would not pair up with the file's.
    QTest::addRow("APNG by ffmpeg") << QStringLiteral("unequal.png") << true;
}

void FrameDelaysTest::agreesWithDecoders()
{
    QFETCH(QString, name);
    QFETCH(bool, byFfprobe);
    const QList<int> delays = readFrameDelays(fixture(name));
    const QList<int> decoded = byFfprobe ? ffprobeDurations(fixture(name)) : magickDelays(fixture(name));
    // Two empty lists would agree with each other, so a real list is required before the
    // comparison.
    QVERIFY(delays.size() >= 3);
    QCOMPARE(decoded.size(), delays.size());
    for (int i = 0; i < delays.size(); ++i) {
        // ImageMagick's 7 becomes 70 ms and accepts 70 to 79, so a WebP frame of 75 ms passes.
        // With ffprobe the window is one millisecond wide, which means an exact match.
        const int expected = byFfprobe ? decoded.at(i) : decoded.at(i) * 10;
        // Hundredths lose what a WebP holds below them.
        QVERIFY2(delays.at(i) >= expected && delays.at(i) < expected + (byFfprobe ? 1 : 10),
                 qPrintable(QStringLiteral("frame %1: %2 ms, decoded %3").arg(i).arg(delays.at(i)).arg(expected)));
    }
}

void FrameDelaysTest::playedDelays_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("played");
    QTest::addRow("none") << 0 << 100;
    QTest::addRow("one hundredth") << 10 << 100;
    // What a browser shows: an APNG or WebP made for 60 fps plays at it.
    QTest::addRow("11 ms") << 11 << 11;
    QTest::addRow("60 fps") << 16 << 16;
    QTest::addRow("20 ms") << 20 << 20;
    QTest::addRow("two seconds") << 2000 << 2000;
}

void FrameDelaysTest::playedDelays()
{
    QFETCH(int, delay);
    QFETCH(int, played);
    QCOMPARE(playedFrameDelay(delay), played);
}

void FrameDelaysTest::ownTiming_data()
{
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<bool>("own");
    QTest::addRow("no frames") << QList<int>() << false;
    // Timing needs a second frame to show up, so a single delay of 500 ms does not count.
    QTest::addRow("one frame with a delay") << QList<int>{500} << false;
    QTest::addRow("frames without delays") << QList<int>{0, 0, 0} << false;
    // One delay above 0 is enough, even 10 ms, which playedFrameDelay would play as 100.
    QTest::addRow("one delay among none") << QList<int>{0, 10, 0} << true;
    QTest::addRow("even delays") << QList<int>{40, 40} << true;
}

void FrameDelaysTest::ownTiming()
{
    QFETCH(QList<int>, delays);
    QFETCH(bool, own);
    QCOMPARE(carriesOwnTiming(delays), own);
}

void FrameDelaysTest::extractedFrames_data()
{
    // "extracted" is just a number handed to extractedFrameDelays; no frames are extracted in this
    // test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("extracted");
    QTest::addColumn<QList<int>>("played");

    // The counts match, so each frame keeps its own delay after the playing rule: 20, 0, 2000 and
    // 70 become 20, 100, 2000 and 70.
    QTest::addRow("GIF, frame for frame") << QStringLiteral("unequal.gif") << 4 << QList<int>{20, 100, 2000, 70};
    // Four delays cannot be matched to five frames, and a GIF's total is not shared out as an
    // APNG's is, so the result is empty.
    QTest::addRow("GIF, other count") << QStringLiteral("unequal.gif") << 5 << QList<int>();
    QTest::addRow("still picture") << QStringLiteral("still.png") << 1 << QList<int>();
    // ffmpeg wrote the APNG with delays of 1, 1, 19 and 19 tenths; ImageMagick gets it back as 40 frames at 10 a
    // second, the holds repeated, so each plays a tenth of the four seconds.
    QTest::addRow("APNG, resampled") << QStringLiteral("unequal.png") << 40 << QList<int>(40, 100);
    // 4000 ms over 3 frames puts the frame ends at 1333.3, 2666.7 and 4000. Rounding those ends to
    // 1333, 2667 and 4000 gives the three lengths, which still add up to 4000; rounding each
    // length by itself would lose a millisecond.
    QTest::addRow("APNG, uneven share") << QStringLiteral("unequal.png") << 3 << QList<int>{1333, 1334, 1333};
    // An APNG whose count matches is not shared out evenly but keeps its own delays, with the 0
    // played as 100.
    QTest::addRow("APNG, frame for frame") << QStringLiteral("timed.png") << 3 << QList<int>{20, 100, 2000};
}

void FrameDelaysTest::extractedFrames()
{
    QFETCH(QString, name);
    QFETCH(int, extracted);
    QFETCH(QList<int>, played);
    QCOMPARE(extractedFrameDelays(fixture(name), extracted), played);
}

QTEST_GUILESS_MAIN(FrameDelaysTest)
#include "tst_framedelays.moc"

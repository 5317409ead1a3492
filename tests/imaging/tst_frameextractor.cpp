// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameextractor.h"
#include "imaging/frameresampler.h"
#include "imaging/magickpolicy.h"
#include "imagingtestsupport.h"

#include <QImage>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <optional>

using namespace ImagingTest;

namespace {

// Extracts small animations made on the spot through extractFrames and checks what it leaves on
// disk, returns, logs and says when it fails. The fixtures are made once, before the tests, and
// then only read; each extraction writes into a temporary folder of its own test. Frames are
// checked as a viewer would see them: shownFrames loads the files in the order the result lists
// them, so a file shared by several frames counts once for each. To choose the decoder a test puts
// a PathOverride around the call, which hides ffmpeg or ImageMagick or puts a script in
// ImageMagick's place. PATH, the working folder and the environment belong to the whole process,
// so changes to them have to end with the test that made them.
const QString extractionLine = QStringLiteral("Extracting the animation's frames\u2026");
const QString notFound = QStringLiteral("ImageMagick not found (need 'magick' or 'convert' in PATH).");

// One canvas pixel followed through the animation. The test reads colours.at(i) for frame i, so
// the list needs an entry for each frame its row counts.
struct Probe
{
    QPoint point;
    // Per frame; a colour with alpha 0 only asks for transparency, whatever colour the file keeps under it.
    QList<QRgb> colours;
};

class CollectingSink
{
public:
    // The returned function keeps a pointer to this object, so the object has to stay where it is
    // until the extraction has returned.
    LogSink sink()
    {
        return [this](const QString &line) { lines.append(line); };
    }
    QStringList lines;
};

QString frameName(int index)
{
    // Pads the index with zeros to four digits, so 1 gives frame_0001.png and the names sort in
    // playing order.
    return QStringLiteral("frame_%1.png").arg(index, 4, 10, QLatin1Char('0'));
}

// Every frame as it is shown, in playing order.
QList<QImage> shownFrames(const QString &framesFolder, const ExtractedFrames &frames)
{
    // Goes by the result's list and not by the folder's contents, so index i is frame i even where
    // frames share a file: held.gif gives six pictures from three files.
    QList<QImage> shown;
    for (const QString &name : frames.frameFiles)
        shown.append(drawnPixels(QImage(QDir(framesFolder).filePath(name))));
    return shown;
}

} // namespace

// Has to stand outside the namespace, because it specialises a template of Qt's own. Once Probe is
// known to the metatype system QList<Probe> is too, and addColumn and QFETCH need that to carry
// the probes from the data rows to the test.
Q_DECLARE_METATYPE(Probe)

class FrameExtractorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void extractsFullCanvasFrames_data();
    void extractsFullCanvasFrames();
    void repeatedFramesShareAFile();
    void resizesOnTheWay_data();
    void resizesOnTheWay();
    void neverOverwritesOrWritesThrough_data();
    void neverOverwritesOrWritesThrough();
    void frameThatCannotBeResizedFailsTheExtraction();
    void leavesWhatElseIsInTheFolder();
    void relativeFramesFolder();
    void pathsReachTheToolsLiterally_data();
    void pathsReachTheToolsLiterally();
    void reportsProgressForEveryFrame();
    void cancellationStopsTheExtraction();
    void corruptAnimationGivesImageMagicksMessage();
    void tooLargeForImageMagicksMemoryLimits();
    void imageMagickRunningOutSaysWhatRanOut_data();
    void imageMagickRunningOutSaysWhatRanOut();
    void missingImageMagickLeavesFolderAlone();
    void apngWithoutFfmpegFailsBeforeImageMagick();

private:
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }
    QString pathWithoutFfmpeg() const { return m_withoutFfmpeg.path(); }
    // Filled by initTestCase. Tests that need a fixture under another name copy it first, so one
    // test cannot change what the next one reads.
    QTemporaryDir m_fixtures;
    QTemporaryDir m_withoutFfmpeg;
};

// A skip or a failure in this method keeps Qt Test from running the rest of the class, so a
// machine without the decoders reports one reason instead of a row of failures.
void FrameExtractorTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    if (const QString missing = missingDecoders(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QString errors;
    QVERIFY2(makeAnimationFixtures(m_fixtures.path(), &errors), qPrintable(errors));
    // The six bytes of a GIF signature followed by 200 bytes of filler: enough to be taken for a
    // GIF by its start, with nothing behind it to decode.
    QVERIFY(writeFile(fixture(QStringLiteral("corrupt.gif")), QByteArray("GIF89a") + QByteArray(200, '\x7f')));
    // 120 frames, each unlike the others.
    QVERIFY2(ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=64x48:rate=25"), QStringLiteral("-frames:v"), QStringLiteral("120"),
                     fixture(QStringLiteral("many.gif"))},
                    &errors),
             qPrintable(errors));
    // Used in place of PATH, this folder offers ImageMagick as convert but no ffmpeg, so the way
    // without ffmpeg can be tested on a machine that has both.
    QVERIFY(linkPrograms(m_withoutFfmpeg.path(), {QStringLiteral("convert")}));
}

void FrameExtractorTest::extractsFullCanvasFrames_data()
{
    QTest::addColumn<QString>("animation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<Probe>>("probes");

    const QRgb clear = qRgba(0, 0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb lime = qRgb(0, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    // In the last frame only the pixel at (45,25) turns blue, yet red at (5,5) and lime at (25,15)
    // are still expected. A file must hold the canvas as built up so far, not just the part its
    // own frame brings.
    QTest::addRow("gif, frames covering part of the canvas")
        << QStringLiteral("partial.gif") << 3 << QSize(60, 40)
        << QList<Probe>{{{5, 5}, {red, red, red}}, {{25, 15}, {clear, lime, lime}}, {{45, 25}, {clear, clear, blue}}};
    // The pixel at (2,2) is covered by neither frame and has to stay clear in both: canvas that
    // nothing has been drawn on is transparent, not filled with a background colour.
    QTest::addRow("gif, transparent first frame on part of the canvas")
        << QStringLiteral("partial-transparent.gif") << 2 << QSize(60, 40)
        << QList<Probe>{{{12, 12}, {red, red}}, {{35, 15}, {clear, lime}}, {{2, 2}, {clear, clear}}};
    // Lime shows at (15,15) in the second frame only and must be gone from the third, while red at
    // (30,20) stays throughout. Ignoring a frame's disposal would leave the lime standing;
    // clearing too much would lose the red.
    QTest::addRow("gif, every disposal") << QStringLiteral("disposal-transparent.gif") << 4 << QSize(60, 40)
                                         << QList<Probe>{{{30, 20}, {red, red, red, red}},
                                                         {{15, 15}, {clear, lime, clear, clear}}};
    QTest::addRow("animated webp") << QStringLiteral("animated.webp") << 3 << QSize(24, 16)
                                   << QList<Probe>{{{2, 2}, {red, lime, blue}}};
    // The second probe is clear in all three frames, so a decoder that dropped the alpha channel
    // on the way would fail here even with the colours right.
    QTest::addRow("apng") << QStringLiteral("animated.png") << 3 << QSize(24, 16)
                          << QList<Probe>{{{2, 2}, {red, lime, blue}}, {{20, 2}, {clear, clear, clear}}};
    // A picture that does not move counts as an animation of one frame, and gets the log line in
    // the singular. With no probes the row checks only count, size, names and log.
    QTest::addRow("still picture") << QStringLiteral("still.jpg") << 1 << QSize(20, 10) << QList<Probe>{};
}

void FrameExtractorTest::extractsFullCanvasFrames()
{
    QFETCH(QString, animation);
    QFETCH(int, count);
    QFETCH(QSize, canvas);
    QFETCH(QList<Probe>, probes);

    QTemporaryDir theme;
    // An output folder the user named with a percent sign must not garble the log line.
    const QString frames = theme.filePath(QStringLiteral("sale 50%2 off/frames"));
    CollectingSink log;
    const Result<ExtractedFrames> run = extractFrames(log.sink(), fixture(animation), frames, {});
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    QCOMPARE(run.error(), QString());
    const ExtractedFrames &extracted = run.value();
    QCOMPARE(extracted.frameCount(), count);
    QCOMPARE(extracted.canvas, canvas);
    QCOMPARE(extracted.frameSize, canvas);
    // The folder is joined on with + and only the count goes through arg(), because the "%2" in
    // the folder's name would otherwise be open to being read as a place marker. Comparing the
    // whole list also shows that nothing else was logged.
    QCOMPARE(log.lines, QStringList({extractionLine, QStringLiteral("Frames prepared in ") + frames +
                                                         (count == 1 ? QStringLiteral(": 1 frame.")
                                                                     : QStringLiteral(": %1 frames.").arg(count))}));

    // One name per index is right only because no two frames in these rows look the same. A
    // repeated picture would be listed under its earlier file, as repeatedFramesShareAFile
    // expects.
    QStringList expectedNames;
    for (int i = 0; i < count; ++i)
        expectedNames.append(frameName(i));
    QCOMPARE(extracted.frameFiles, expectedNames);
    QCOMPARE(fileNames(frames), expectedNames);

    const QList<QImage> shown = shownFrames(frames, extracted);
    for (int i = 0; i < count; ++i) {
        // QImage can load another format under a .png name by looking at the content, so the
        // header is read as well to see that the file really is a PNG.
        QCOMPARE(pngHeader(QDir(frames).filePath(expectedNames[i])).bitDepth > 0, true);
        QCOMPARE(shown[i].size(), canvas);
        for (const Probe &probe : probes) {
            const QRgb expected = probe.colours.at(i);
            const QRgb actual = shown[i].pixel(probe.point);
            if (qAlpha(expected) == 0)
                QCOMPARE(qAlpha(actual), 0);
            else
                QCOMPARE(QColor(actual).name(QColor::HexArgb), QColor(expected).name(QColor::HexArgb));
        }
    }

    // Without ffmpeg ImageMagick decodes everything but APNG (which it reads through ffmpeg), to the same pixels.
    if (probeAnimation(fixture(animation)).isApng)
        return;
    QTemporaryDir fallback;
    // Declared outside the block because the comparison below needs it after the override has
    // ended.
    ExtractedFrames viaImageMagick;
    {
        const PathOverride path(pathWithoutFfmpeg());
        const Result<ExtractedFrames> fallbackRun = extractFrames({}, fixture(animation), fallback.path(), {});
        QVERIFY2(fallbackRun.succeeded(), qPrintable(fallbackRun.error()));
        viaImageMagick = fallbackRun.value();
    }
    QCOMPARE(viaImageMagick.frameFiles, extracted.frameFiles);
    QVERIFY(shownFrames(fallback.path(), viaImageMagick) == shown);
}

// Runs once with ffmpeg and once without, since sharing files must give the same names and the
// same log whichever program decoded the frames.
void FrameExtractorTest::repeatedFramesShareAFile()
{
    // red, lime, lime, lime, blue, red.
    for (const bool withFfmpeg : {true, false}) {
        QTemporaryDir theme;
        // An optional lets the override exist only in the round that needs it, and ends it with
        // that round.
        std::optional<PathOverride> path;
        if (!withFfmpeg)
            path.emplace(pathWithoutFfmpeg());
        CollectingSink log;
        const Result<ExtractedFrames> run =
            extractFrames(log.sink(), fixture(QStringLiteral("held.gif")), theme.path(), {});
        QVERIFY2(run.succeeded(), qPrintable(run.error()));
        const ExtractedFrames &extracted = run.value();
        // A picture's file is named after the first frame that shows it. Lime first appears at
        // index 1, so frames 1 to 3 all name frame_0001.png, and blue gets frame_0004.png, with no
        // files 2 and 3 between. The last frame goes back to frame_0000.png, so a repeat is found
        // even when other pictures lie in between.
        QCOMPARE(extracted.frameFiles,
                 QStringList({frameName(0), frameName(1), frameName(1), frameName(1), frameName(4), frameName(0)}));
        QCOMPARE(extracted.fileCount(), 3);
        QCOMPARE(fileNames(theme.path()), QStringList({frameName(0), frameName(1), frameName(4)}));
        QCOMPARE(log.lines.constLast(),
                 QStringLiteral("Frames prepared in %1: 6 frames, held in 3 files (repeated frames share one).")
                     .arg(theme.path()));
        const QList<QImage> shown = shownFrames(theme.path(), extracted);
        const QList<QRgb> colours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 255, 0),
                                     qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)};
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(shown[i].pixel(8, 6), colours[i]);
    }
}

// The canvas is 60x40 in every row, and a target of 0 leaves that side to be worked out from the
// other.
void FrameExtractorTest::resizesOnTheWay_data()
{
    QTest::addColumn<int>("targetWidth");
    QTest::addColumn<int>("targetHeight");
    QTest::addColumn<bool>("keepAspect");
    QTest::addColumn<QSize>("expectedSize");

    QTest::addRow("width, aspect kept") << 30 << 0 << true << QSize(30, 20);
    QTest::addRow("height, aspect kept") << 0 << 20 << true << QSize(30, 20);
    // With the aspect kept the tighter side decides: 30/60 is a half but 10/40 a quarter, so the
    // frame shrinks to a quarter, 15x10, and stays inside the 30x10 box.
    QTest::addRow("fit inside") << 30 << 10 << true << QSize(15, 10);
    QTest::addRow("exact size") << 30 << 10 << false << QSize(30, 10);
    // Even without keeping the aspect, a side left at 0 follows the canvas: 90 * 40 / 60 = 60. The
    // row also covers enlarging.
    QTest::addRow("width, exact") << 90 << 0 << false << QSize(90, 60);
    QTest::addRow("the canvas's own size") << 60 << 0 << true << QSize(60, 40);
}

void FrameExtractorTest::resizesOnTheWay()
{
    QFETCH(int, targetWidth);
    QFETCH(int, targetHeight);
    QFETCH(bool, keepAspect);
    QFETCH(QSize, expectedSize);

    // Every disposal, so the frames are only right when resized after coalescing.
    const QString animation = fixture(QStringLiteral("disposal-transparent.gif"));
    QTemporaryDir full;
    // The same animation at full size is the reference: its frames, resized here one by one, are
    // what the resizing extraction must have written.
    const Result<ExtractedFrames> unresizedRun = extractFrames({}, animation, full.path(), {});
    QVERIFY2(unresizedRun.succeeded(), qPrintable(unresizedRun.error()));
    const ExtractedFrames &unresized = unresizedRun.value();

    QTemporaryDir theme;
    FrameExtraction request;
    request.targetWidth = targetWidth;
    request.targetHeight = targetHeight;
    request.keepAspect = keepAspect;
    const Result<ExtractedFrames> resizedRun = extractFrames({}, animation, theme.path(), request);
    QVERIFY2(resizedRun.succeeded(), qPrintable(resizedRun.error()));
    const ExtractedFrames &resized = resizedRun.value();
    // The canvas reported stays the animation's own; only frameSize tells what size the files
    // have.
    QCOMPARE(resized.canvas, QSize(60, 40));
    QCOMPARE(resized.frameSize, expectedSize);
    QCOMPARE(fileNames(theme.path()), fileNames(full.path()));

    const QList<QImage> shown = shownFrames(theme.path(), resized);
    const QList<QImage> fullSize = shownFrames(full.path(), unresized);
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(shown[i].size(), expectedSize);
        // Each frame is its own coalesced frame resized, never a resized partial frame laid over another.
        QVERIFY(shown[i] == drawnPixels(resampleFrame(fullSize[i], expectedSize)));
        // The corner is clear in every frame of this animation, and must not pick up a background
        // or a neighbour's colour in the resizing.
        QCOMPARE(qAlpha(shown[i].pixel(0, 0)), 0);
    }
}

void FrameExtractorTest::neverOverwritesOrWritesThrough_data()
{
    QTest::addColumn<QString>("occupant");

    QTest::addRow("a file") << QStringLiteral("file");
    QTest::addRow("a link to the user's file") << QStringLiteral("link");
    QTest::addRow("a dangling link") << QStringLiteral("dangling link");
}

void FrameExtractorTest::neverOverwritesOrWritesThrough()
{
    QFETCH(QString, occupant);

    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(frames));
    // The second frame's name, so the extraction is already under way when it meets the obstacle
    // and has one frame on disk by then.
    const QString blocked = QDir(frames).filePath(frameName(1));
    const QString elsewhere = theme.filePath(QStringLiteral("holiday.png"));
    QVERIFY(writeFile(elsewhere, "the user's"));
    if (occupant == QLatin1String("file"))
        QVERIFY(writeFile(blocked, "the user's own"));
    else if (occupant == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, blocked));
    else
        QVERIFY(QFile::link(theme.filePath(QStringLiteral("not-there.png")), blocked));
    // Reading goes through a link, so in the link row these are the bytes of holiday.png.
    const QByteArray before = readFile(blocked);

    CollectingSink log;
    const Result<ExtractedFrames> run =
        extractFrames(log.sink(), fixture(QStringLiteral("partial-transparent.gif")), frames, {});
    QVERIFY(!run.succeeded());
    const QString &error = run.error();
    QVERIFY2(error.startsWith(QStringLiteral("Failed to write frame: frame_0001.png - Cannot create ") + blocked),
             qPrintable(error));
    // Only the opening line: a failed extraction must not go on to log that the frames were
    // prepared.
    QCOMPARE(log.lines, QStringList{extractionLine});
    QCOMPARE(readFile(blocked), before);
    // A link has to be a link still. Deleting it and writing a plain file in its place would spare
    // the user's picture but lose the link.
    QCOMPARE(QFileInfo(blocked).isSymLink(), occupant != QLatin1String("file"));
    QCOMPARE(readFile(elsewhere), QByteArray("the user's"));
    // Opening a dangling link for writing normally creates the file it points to, so the target's
    // absence shows that nothing was written through it.
    QVERIFY(!QFileInfo::exists(theme.filePath(QStringLiteral("not-there.png"))));
    // The frame written before the failure stays, as a failed extraction leaves what it wrote.
    QCOMPARE(QImage(QDir(frames).filePath(frameName(0))).size(), QSize(60, 40));
}

void FrameExtractorTest::frameThatCannotBeResizedFailsTheExtraction()
{
    QTemporaryDir theme;
    FrameExtraction request;
    // The height asked for is itself within the limit. The picture is 20x10, so the width that
    // follows is 16384 * 20 / 10 = 32768, and the check has to look at the size worked out, not
    // only at the numbers requested.
    request.targetHeight = 16384;
    CollectingSink log;
    const Result<ExtractedFrames> run =
        extractFrames(log.sink(), fixture(QStringLiteral("still.jpg")), theme.path(), request);
    QVERIFY(!run.succeeded());
    QCOMPARE(run.error(),
             QStringLiteral("Failed to resize frame: frame_0000.png - a 32768x16384 frame is larger than the "
                            "16384 pixels a side that a frame may have"));
    QCOMPARE(log.lines, QStringList{extractionLine});
    // The size is refused before a file is created, so not even an empty frame_0000.png stays
    // behind.
    QVERIFY(fileNames(theme.path()).isEmpty());
}

void FrameExtractorTest::leavesWhatElseIsInTheFolder()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(frames + QStringLiteral("/subfolder")));
    QVERIFY(writeFile(frames + QStringLiteral("/notes.txt"), "kept"));
    QVERIFY(writeFile(frames + QStringLiteral("/.hidden"), "kept"));
    QVERIFY(writeFile(frames + QStringLiteral("/subfolder/inside.png"), "kept"));
    const QMap<QString, QByteArray> before = snapshot(frames);

    const Result<ExtractedFrames> run = extractFrames({}, fixture(QStringLiteral("partial.gif")), frames, {});
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    QMap<QString, QByteArray> after = snapshot(frames);
    // take() hands back an entry and removes it from the map. A frame that was not written gives
    // an empty array and fails here; once all three are out, the map must equal the one from
    // before the run.
    for (const QString &name : {frameName(0), frameName(1), frameName(2)})
        QVERIFY(!after.take(name).isEmpty());
    QCOMPARE(after, before);
}

void FrameExtractorTest::relativeFramesFolder()
{
    QTemporaryDir work;
    const QString savedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    // QVERIFY and QCOMPARE return from the test when they fail, so only a guard gets the working
    // folder back in every case. It is declared after the temporary folder and so runs before that
    // folder is deleted, which is then no longer the current one.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(savedCurrent); });

    const QString frames = QStringLiteral("theme/frames");
    CollectingSink log;
    const Result<ExtractedFrames> run = extractFrames(log.sink(), fixture(QStringLiteral("partial.gif")), frames, {});
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    const ExtractedFrames &extracted = run.value();
    QCOMPARE(extracted.frameCount(), 3);
    // The log names the folder as the caller gave it, not as an absolute path.
    QCOMPARE(log.lines.last(), QStringLiteral("Frames prepared in theme/frames: 3 frames."));
    QCOMPARE(fileNames(work.filePath(frames)), QStringList({frameName(0), frameName(1), frameName(2)}));
    for (const QString &name : fileNames(work.filePath(frames)))
        QCOMPARE(QImage(work.filePath(frames + QLatin1Char('/') + name)).size(), QSize(60, 40));
}

void FrameExtractorTest::pathsReachTheToolsLiterally_data()
{
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");

    // ImageMagick reads "%d" as a frame number, "[1]" as a frame range, "*" as a glob and "gif:" as a format;
    // ffmpeg reads "%d" as a numbered sequence and a leading "-" or a "name:" as an option or a protocol.
    const QStringList names = {QStringLiteral("sale 50%d off.%1"), QStringLiteral("-frames.%1"),
                               QStringLiteral("b[1].%1"),          QStringLiteral("c*.%1"),
                               QStringLiteral("gif:x.%1"),         QStringLiteral("café ✓.%1")};
    // arg() fills in "%1" and leaves "%d" alone, so the first name becomes "sale 50%d off.gif"
    // with the awkward part intact.
    for (const QString &name : names) {
        // addRow takes a printf format. The name is passed as an argument to "%s", since a "%d"
        // inside the format itself would ask for a number that is not there.
        QTest::addRow("gif through ffmpeg: %s", qPrintable(name.arg(QStringLiteral("gif"))))
            << QStringLiteral("disposal-transparent.gif") << name.arg(QStringLiteral("gif")) << 4;
        QTest::addRow("gif through ImageMagick: %s", qPrintable(name.arg(QStringLiteral("gif"))))
            << QStringLiteral("partial.gif") << name.arg(QStringLiteral("gif")) << 3;
        QTest::addRow("apng: %s", qPrintable(name.arg(QStringLiteral("png"))))
            << QStringLiteral("animated.png") << name.arg(QStringLiteral("png")) << 3;
        QTest::addRow("webp: %s", qPrintable(name.arg(QStringLiteral("webp"))))
            << QStringLiteral("animated.webp") << name.arg(QStringLiteral("webp")) << 3;
    }
}

void FrameExtractorTest::pathsReachTheToolsLiterally()
{
    QFETCH(QString, fixtureName);
    QFETCH(QString, name);
    QFETCH(int, count);

    QTemporaryDir work;
    // A one-frame decoy where a pattern or a range would lead.
    QVERIFY(QFile::copy(fixture(QStringLiteral("still.jpg")), work.filePath(QStringLiteral("b.gif"))));
    // The glob "c*.gif" would match this file as well as the one named literally so.
    QVERIFY(QFile::copy(fixture(QStringLiteral("still.jpg")), work.filePath(QStringLiteral("c1.gif"))));
    QVERIFY(QFile::copy(fixture(fixtureName), work.filePath(name)));
    const QString savedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(savedCurrent); });

    // Named relative to the working folder, as on a command line, into an output folder of the same kind.
    const QString frames = QStringLiteral("out %d [0]/frames");
    const Result<ExtractedFrames> run = extractFrames({}, name, frames, {});
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    const ExtractedFrames &extracted = run.value();
    QCOMPARE(extracted.frameCount(), count);
    QCOMPARE(extracted.frameSize, fixtureName == QLatin1String("still.jpg") ? QSize(20, 10) : extracted.canvas);
    // 20x10 is the size of the decoys, so this fails when a tool followed the name as a pattern
    // and opened one of them instead.
    QVERIFY(extracted.canvas != QSize(20, 10));
    // Compared with the number of files and not of frames, as frames that look the same share one.
    QCOMPARE(fileNames(work.filePath(frames)).size(), extracted.fileCount());
}

void FrameExtractorTest::reportsProgressForEveryFrame()
{
    QMutex mutex;
    QList<TaskProgress> reports;
    TaskControl control;
    control.progress = [&](const TaskProgress &progress) {
        // The lock keeps the list whole whichever thread a report comes from. The checks below
        // read it without the lock, which relies on no report arriving once extractFrames has
        // returned.
        const QMutexLocker locker(&mutex);
        reports.append(progress);
    };
    QTemporaryDir theme;
    const Result<ExtractedFrames> run =
        extractFrames({}, fixture(QStringLiteral("many.gif")), theme.path(), {}, control);
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    QCOMPARE(reports.size(), 120);
    for (int i = 0; i < reports.size(); ++i) {
        // The reports must come in order and without gaps, 1 to 120, each with the full total. A
        // count taken in one thread and reported after a later one would show up here.
        QCOMPARE(reports[i].done, i + 1);
        QCOMPARE(reports[i].total, 120);
        QCOMPARE(reports[i].step, QStringLiteral("Extracting frames"));
    }
}

void FrameExtractorTest::cancellationStopsTheExtraction()
{
    for (const bool withFfmpeg : {true, false}) {
        std::optional<PathOverride> path;
        if (!withFfmpeg)
            path.emplace(pathWithoutFfmpeg());
        TaskControl control;
        // Cancelled as the first frame is written, as a Cancel button pressed then would.
        control.progress = [cancellation = control.cancellation](const TaskProgress &) { cancellation.cancel(); };
        QTemporaryDir theme;
        const Result<ExtractedFrames> run =
            extractFrames({}, fixture(QStringLiteral("many.gif")), theme.path(), {}, control);
        QVERIFY(!run.succeeded());
        // Stopped by Cancel, nothing went wrong: the extraction was cancelled, in the words it stopped with.
        QVERIFY(run.cancelled());
        const QString &error = run.error();
        QVERIFY2(error == QStringLiteral("Frame extraction was cancelled.") ||
                     error.startsWith(QStringLiteral("Cancelled: ")),
                 qPrintable(error));
        // Only frames already handed to a worker may still be written (two a core at the most); the decoder stops
        // before the rest.
        const int written = int(fileNames(theme.path()).size());
        // One frame for the report that cancelled, plus two for each core: with 8 cores at most 17
        // of the 120 files may exist.
        QVERIFY2(written <= 1 + 2 * QThread::idealThreadCount(), qPrintable(QString::number(written)));
    }
}

void FrameExtractorTest::corruptAnimationGivesImageMagicksMessage()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    CollectingSink log;
    const Result<ExtractedFrames> run = extractFrames(log.sink(), fixture(QStringLiteral("corrupt.gif")), frames, {});
    QVERIFY(!run.succeeded());
    QVERIFY(run.failed());
    const QString &error = run.error();
    // A failed result can still be asked for its value, which is then expected to hold no frames.
    const ExtractedFrames &extracted = run.value();
    QVERIFY2(error.contains(QStringLiteral("corrupt.gif")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("convert")), qPrintable(error));
    // Damage must not be reported as a lack of memory, which would send the user after the wrong
    // cause.
    QVERIFY(!error.startsWith(QStringLiteral("The animation is too large")));
    QCOMPARE(log.lines, QStringList{extractionLine});
    QCOMPARE(extracted.frameCount(), 0);
}

void FrameExtractorTest::tooLargeForImageMagicksMemoryLimits()
{
    // ImageMagick's own variables lower its limits for this run whatever the policy allows, as a user short of memory
    // would set them.
    const QList<QByteArray> limits = {"MAGICK_MEMORY_LIMIT", "MAGICK_MAP_LIMIT", "MAGICK_DISK_LIMIT"};
    // Programs started by this process inherit these variables, which is how the limits reach
    // ImageMagick. For the same reason the guard below has to take them out again, or the tests
    // that follow would decode under 4 MiB too.
    for (const QByteArray &name : limits)
        qputenv(name.constData(), "4MiB");
    const auto restore = qScopeGuard([&] {
        for (const QByteArray &name : limits)
            qunsetenv(name.constData());
    });

    QTemporaryDir work;
    const QString animation = work.filePath(QStringLiteral("long.gif"));
    QString errors;
    QVERIFY2(ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=200x150:rate=10"), QStringLiteral("-frames:v"), QStringLiteral("20"),
                     animation},
                    &errors),
             qPrintable(errors));

    // A still picture goes to ImageMagick whatever decoders the machine has.
    const QString still = work.filePath(QStringLiteral("large.png"));
    // 2000x1500 is 3,000,000 pixels. Even at four bytes each that is about 12 MB, nearly three
    // times each of the limits set above.
    QVERIFY2(ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=2000x1500"), QStringLiteral("-frames:v"), QStringLiteral("1"), still},
                    &errors),
             qPrintable(errors));
    const Result<ExtractedFrames> stillRun = extractFrames({}, still, work.filePath(QStringLiteral("frames")), {});
    QVERIFY(!stillRun.succeeded());
    const QString &error = stillRun.error();
    const QString prefix = QStringLiteral("The animation is too large for ImageMagick's memory limits: ");
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
    // What is left after the prefix is ImageMagick's own message, and it must still be
    // recognisable as one about its limits.
    QVERIFY2(MagickPolicy::isResourceLimitError(error.mid(prefix.size())), qPrintable(error));

    // ffmpeg holds one frame at a time, so ImageMagick's limits do not matter to it.
    const Result<ExtractedFrames> run =
        extractFrames({}, animation, work.filePath(QStringLiteral("through ffmpeg")), {});
    QVERIFY2(run.succeeded(), qPrintable(run.error()));
    QCOMPARE(run.value().frameCount(), 20);
}

// Each row pairs shell code, run in place of the decoding, with the words the error has to begin
// with. The first has the shell send SIGKILL to itself, "$$" being its own process number, so the
// caller sees a program ended by that signal and not one that exited with a code.
void FrameExtractorTest::imageMagickRunningOutSaysWhatRanOut_data()
{
    QTest::addColumn<QString>("decoding");
    QTest::addColumn<QString>("error");
    // What the kernel does to a program that takes the last of the memory, and what ImageMagick says when its
    // temporary folder's disk is full.
    QTest::addRow("killed for memory") << QStringLiteral("kill -KILL $$")
                                       << QStringLiteral("ImageMagick was killed for memory: the machine ran out of "
                                                         "it while it decoded the animation.");
    // In the script the backtick keeps a backslash, without which bash would start a command
    // substitution inside the double quotes. The variable is left for the shell to expand, so the
    // message names the folder the extraction gave ImageMagick; as that varies, the expected text
    // stops before it.
    QTest::addRow("out of temporary space")
        << QStringLiteral("echo \"convert: unable to extend cache \\`$MAGICK_TEMPORARY_PATH/magick-1': No space left "
                          "on device @ error/cache.c/OpenPixelCache/3914.\" >&2; exit 1")
        << QStringLiteral("ImageMagick ran out of temporary space in ");
}

void FrameExtractorTest::imageMagickRunningOutSaysWhatRanOut()
{
    QFETCH(QString, decoding);
    QFETCH(QString, error);

    // ImageMagick itself, but for the decoding.
    QTemporaryDir bin;
    const QString convert = bin.filePath(QStringLiteral("convert"));
    // Questions about version and lists go on to the real ImageMagick, so whatever is asked before
    // decoding gets true answers; any other call runs the row's code. The real program is looked
    // up here, before PATH is replaced. The script itself needs nothing from PATH: bash is named
    // by its full path, and kill, echo and exit are built into it.
    QVERIFY(writeFile(convert, QStringLiteral("#!/bin/bash\ncase \"$1\" in -version|-list) exec %1 \"$@\";; esac\n%2\n")
                                   .arg(findImageMagick(), decoding)
                                   .toUtf8()));
    // Without the execute permission the script would not be found as a program, and the run would
    // fail for another reason than the one tested.
    QVERIFY(QFile::setPermissions(convert, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QTemporaryDir theme;
    Result<ExtractedFrames> run;
    {
        const PathOverride path(bin.path());
        run = extractFrames({}, fixture(QStringLiteral("still.jpg")), theme.filePath(QStringLiteral("frames")), {});
    }
    QVERIFY(!run.succeeded());
    QVERIFY2(run.error().startsWith(error), qPrintable(run.error()));
}

void FrameExtractorTest::missingImageMagickLeavesFolderAlone()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(frames));
    // Stands for a frame of an earlier extraction under the very name a new one would write first,
    // so clearing the folder or starting to write too early would both show in the snapshot.
    QVERIFY(writeFile(frames + QStringLiteral("/frame_0000.png"), "earlier"));
    const QMap<QString, QByteArray> before = snapshot(frames);

    QTemporaryDir emptyBin;
    CollectingSink log;
    Result<ExtractedFrames> run;
    {
        const PathOverride path(emptyBin.path());
        run = extractFrames(log.sink(), fixture(QStringLiteral("partial.gif")), frames, {});
        QVERIFY(!run.succeeded());
    }
    const ExtractedFrames &extracted = run.value();
    QCOMPARE(run.error(), notFound);
    QCOMPARE(snapshot(frames), before);
    // Not even the line that opens an extraction is there: the missing program is noticed before
    // the work is announced, unlike a decoding failure, which leaves that line in the log.
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(extracted.frameCount(), 0);
}

void FrameExtractorTest::apngWithoutFfmpegFailsBeforeImageMagick()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(frames));
    QVERIFY(writeFile(frames + QStringLiteral("/frame_0000.png"), "earlier"));
    const QMap<QString, QByteArray> before = snapshot(frames);

    // ImageMagick can still be found here, so the error is about ffmpeg alone. The override lasts
    // to the end of the test.
    const PathOverride path(pathWithoutFfmpeg());
    CollectingSink log;
    const Result<ExtractedFrames> run = extractFrames(log.sink(), fixture(QStringLiteral("animated.png")), frames, {});
    QVERIFY(!run.succeeded());
    QCOMPARE(run.error(), QStringLiteral("APNG animations need ffmpeg in PATH."));
    QCOMPARE(snapshot(frames), before);
    QVERIFY(log.lines.isEmpty());
}

// Starts a QCoreApplication and no GUI one, so the tests run without a display; loading and
// comparing QImage needs none.
QTEST_GUILESS_MAIN(FrameExtractorTest)
#include "tst_frameextractor.moc"

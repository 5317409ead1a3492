// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameresizer.h"
#include "imagingtestsupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

namespace {

// Frame i is painted with colours[i], so a frame that ends up under another's name shows at once.
// The names must be known to both ImageMagick and QColor, and the length of the list limits how
// many frames makeFrames can supply.
const QStringList colours = {QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("blue"),
                             QStringLiteral("yellow"), QStringLiteral("magenta")};
// Start of the log line for a frame that could not be resized. %1 takes the file name, and the
// reason follows the dash.
const QString failedLine = QStringLiteral("Failed to resize frame: %1 - ");

// Pads the number to four digits: 1 gives frame_0001.png.
QString frameName(int index)
{
    return QStringLiteral("frame_%1.png").arg(index, 4, 10, QLatin1Char('0'));
}

class CollectingSink
{
public:
    // The returned function holds a pointer to this object, so the object must stay in place and
    // outlive each call that logs through it.
    LogSink sink()
    {
        return [this](const QString &line) { lines.append(line); };
    }
    // Keeps the lines in the order they were logged, which the tests compare as well.
    QStringList lines;
};

} // namespace

class FrameResizerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void geometry_data();
    void geometry();
    void resizesInPlace_data();
    void resizesInPlace();
    void replacesStaleTemporaryFolder();
    void leftOverLinkIsNotFollowed();
    void failedFramesLeaveFolderUntouched_data();
    void failedFramesLeaveFolderUntouched();
    void refusesBeforeResizing_data();
    void refusesBeforeResizing();
    void missingImageMagick();
    void moveFailureLosesNoFrame_data();
    void moveFailureLosesNoFrame();

private:
    // A frames folder of `count` 400x300 RGBA frames, frame i filled with colours[i] on its left half and transparent
    // on its right half, next to files that are not frames.
    bool makeFrames(const QString &folder, int count);
    // Holds one finished picture per colour, made once in initTestCase. Tests work on copies in
    // their own folders, so none can spoil the frames of the next.
    QTemporaryDir m_fixtures;
};

// The count may be at most the number of colours, and the folder should be fresh, as QFile::copy
// does not overwrite and would make this return false.
bool FrameResizerTest::makeFrames(const QString &folder, int count)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!QFile::copy(m_fixtures.filePath(frameName(i)), QDir(folder).filePath(frameName(i))))
            return false;
    }
    // Three near misses: a text file, a real PNG without the frame name, and a real PNG with the
    // frame name behind a dot. They are written even for a count of 0, so such a folder has
    // pictures but no frames.
    return writeFile(QDir(folder).filePath(QStringLiteral("notes.txt")), "not a frame") &&
           QFile::copy(m_fixtures.filePath(frameName(0)), QDir(folder).filePath(QStringLiteral("cover.png"))) &&
           QFile::copy(m_fixtures.filePath(frameName(0)), QDir(folder).filePath(QStringLiteral(".frame_0099.png")));
}

// Draws the fixtures with ImageMagick itself. If it is not installed, the skip here covers the
// tests that do not start it as well.
void FrameResizerTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    for (int i = 0; i < colours.size(); ++i) {
        QString errors;
        QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("400x300"), QStringLiteral("xc:none"),
                         QStringLiteral("-fill"), colours[i], QStringLiteral("-draw"),
                         QStringLiteral("rectangle 0,0 199,299"),
                         QStringLiteral("PNG32:") + m_fixtures.filePath(frameName(i))},
                        &errors),
                 qPrintable(errors));
    }
}

// An empty expected string stands for "no target given". A trailing "!" makes ImageMagick take the
// size exactly; without it the picture is fitted inside with its aspect kept.
void FrameResizerTest::geometry_data()
{
    QTest::addColumn<int>("targetWidth");
    QTest::addColumn<int>("targetHeight");
    QTest::addColumn<bool>("keepAspect");
    QTest::addColumn<QSize>("firstFrame");
    QTest::addColumn<QString>("expected");

    QTest::addRow("width, aspect kept") << 200 << 0 << true << QSize(400, 300) << QStringLiteral("200x");
    QTest::addRow("height, aspect kept") << 0 << 150 << true << QSize(400, 300) << QStringLiteral("x150");
    QTest::addRow("both, fit inside") << 200 << 100 << true << QSize(400, 300) << QStringLiteral("200x100");
    QTest::addRow("both, exact") << 200 << 100 << false << QSize(400, 300) << QStringLiteral("200x100!");
    QTest::addRow("height, exact with width in proportion")
        << 0 << 100 << false << QSize(333, 100) << QStringLiteral("333x100!");
    QTest::addRow("width, exact with height in proportion")
        << 200 << 0 << false << QSize(400, 300) << QStringLiteral("200x150!");
    // 335 * 50 / 100 is 167.5, cut down to 167.
    QTest::addRow("proportion truncated") << 0 << 50 << false << QSize(335, 100) << QStringLiteral("167x50!");
    QTest::addRow("proportion raised to 1") << 1 << 0 << false << QSize(1000, 10) << QStringLiteral("1x1!");
    // A 0x0 first frame would mean dividing by zero. Taken as 1x1, it makes the width equal to the
    // height of 50.
    QTest::addRow("empty first frame counts as 1x1") << 0 << 50 << false << QSize(0, 0) << QStringLiteral("50x50!");
    QTest::addRow("negative means not given") << -5 << 80 << true << QSize(400, 300) << QStringLiteral("x80");
    // The width, 3 * 2000000000, does not fit an int. Since the result is text, it must appear in
    // full, neither wrapped nor capped.
    QTest::addRow("proportion beyond int")
        << 0 << 2000000000 << false << QSize(3, 1) << QStringLiteral("6000000000x2000000000!");
    QTest::addRow("nothing given, aspect kept") << 0 << 0 << true << QSize(400, 300) << QString();
    QTest::addRow("nothing given, exact") << 0 << -1 << false << QSize(400, 300) << QString();
}

// Compares only the text of the geometry; no picture is resized here.
void FrameResizerTest::geometry()
{
    QFETCH(int, targetWidth);
    QFETCH(int, targetHeight);
    QFETCH(bool, keepAspect);
    QFETCH(QSize, firstFrame);
    QFETCH(QString, expected);

    QCOMPARE(resizeGeometry(targetWidth, targetHeight, keepAspect, firstFrame.width(), firstFrame.height()), expected);
}

// Sizes follow from the 400x300 fixtures. In the last row only the width is given in exact mode,
// so the height is 300 * 120 / 400 = 90.
void FrameResizerTest::resizesInPlace_data()
{
    QTest::addColumn<int>("targetWidth");
    QTest::addColumn<int>("targetHeight");
    QTest::addColumn<bool>("keepAspect");
    QTest::addColumn<QSize>("expectedSize");

    QTest::addRow("width, aspect kept") << 200 << 0 << true << QSize(200, 150);
    QTest::addRow("height, aspect kept") << 0 << 150 << true << QSize(200, 150);
    QTest::addRow("fit inside") << 200 << 100 << true << QSize(133, 100);
    QTest::addRow("exact size") << 200 << 100 << false << QSize(200, 100);
    QTest::addRow("width, exact") << 120 << 0 << false << QSize(120, 90);
}

void FrameResizerTest::resizesInPlace()
{
    QFETCH(int, targetWidth);
    QFETCH(int, targetHeight);
    QFETCH(bool, keepAspect);
    QFETCH(QSize, expectedSize);

    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(makeFrames(frames, 3));
    const QMap<QString, QByteArray> before = snapshot(frames);

    CollectingSink log;
    // Starts with a marker instead of an empty string, so the check after the call can tell
    // whether a successful run wrote to it.
    QString error = QStringLiteral("untouched");
    QVERIFY2(resizeFrames(log.sink(), frames, targetWidth, targetHeight, keepAspect, &error), qPrintable(error));
    QCOMPARE(error, QStringLiteral("untouched"));
    QVERIFY(log.lines.isEmpty());

    const QMap<QString, QByteArray> after = snapshot(frames);
    // Same names before and after: no frame got lost or renamed, and nothing was added.
    QCOMPARE(after.keys(), before.keys());
    for (const QString &untouched :
         {QStringLiteral("notes.txt"), QStringLiteral("cover.png"), QStringLiteral(".frame_0099.png")})
        QCOMPARE(after.value(untouched), before.value(untouched));

    // Checks the frames one by one, because a swapped pair would still have the right names and
    // sizes.
    for (int i = 0; i < 3; ++i) {
        const QString path = QDir(frames).filePath(frameName(i));
        // Colour type 6 is RGBA in PNG. It is read from the file's header, because the conversion
        // to ARGB32 below would add an alpha channel and hide that the file had lost its own.
        QCOMPARE(pngHeader(path).colourType, 6);
        const QImage frame = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(frame.size(), expectedSize);
        // Each frame keeps its own picture, and its transparent half.
        QCOMPARE(QColor(frame.pixel(2, 2)).name(), QColor(colours[i]).name());
        // Two pixels in from the lower right corner lies well inside the transparent half. For
        // 133x100 that is 131,98, while the edge is near 66.
        QCOMPARE(qAlpha(frame.pixel(expectedSize.width() - 2, expectedSize.height() - 2)), 0);
    }
}

// The leftover folder holds a broken file under the name of a real frame. Were it reused and moved
// into place, the frame would no longer load and its size would not match.
void FrameResizerTest::replacesStaleTemporaryFolder()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(makeFrames(frames, 2));
    const QString stale = QDir(frames).filePath(QStringLiteral(".tmp_resized"));
    QVERIFY(QDir().mkpath(stale));
    QVERIFY(writeFile(QDir(stale).filePath(frameName(0)), "from an interrupted run"));
    QVERIFY(writeFile(QDir(stale).filePath(QStringLiteral("other.png")), "from an interrupted run"));

    QString error;
    // Passes an empty log sink, so a run without one has to work too.
    QVERIFY2(resizeFrames({}, frames, 100, 0, true, &error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(stale));
    for (int i = 0; i < 2; ++i) {
        const QImage frame(QDir(frames).filePath(frameName(i)));
        // 100 wide from 400x300 gives a height of 300 * 100 / 400 = 75.
        QCOMPARE(frame.size(), QSize(100, 75));
        QCOMPARE(QColor(frame.pixel(2, 2)).name(), QColor(colours[i]).name());
    }
}

// Puts a link to another folder where the temporary folder belongs. Clearing it through the link
// would delete the user's file, and writing through it would leave frames among the user's
// pictures.
void FrameResizerTest::leftOverLinkIsNotFollowed()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(makeFrames(frames, 2));
    const QString elsewhere = theme.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(writeFile(QDir(elsewhere).filePath(QStringLiteral("holiday.png")), "the user's"));
    QVERIFY(QFile::link(elsewhere, QDir(frames).filePath(QStringLiteral(".tmp_resized"))));

    QString error;
    QVERIFY2(resizeFrames({}, frames, 100, 0, true, &error), qPrintable(error));
    // Comparing the full list of names catches both mistakes: a missing holiday.png and a frame
    // that was written there.
    QCOMPARE(snapshot(elsewhere).keys(), QStringList{QStringLiteral("holiday.png")});
    // Asks about the entry itself. An existence check would follow a link and answer for its
    // target.
    QVERIFY(!QFileInfo(QDir(frames).filePath(QStringLiteral(".tmp_resized"))).isSymLink());
    QCOMPARE(QImage(QDir(frames).filePath(frameName(1))).size(), QSize(100, 75));
}

// Frame 0 stays readable in these rows, because an unreadable first frame ends the run earlier
// with an error of its own. The failing names are listed in the order the log must have.
void FrameResizerTest::failedFramesLeaveFolderUntouched_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("unreadable");
    QTest::addColumn<QString>("extraFrame");
    QTest::addColumn<QStringList>("failing");

    QTest::addRow("one unreadable frame") << 3 << QList<int>{1} << QString() << QStringList{frameName(1)};
    QTest::addRow("unreadable frames among others")
        << 5 << QList<int>{1, 3} << QString() << QStringList{frameName(1), frameName(3)};
    // ImageMagick takes "%d" in an output name for a frame number: it succeeds, but writes frame_0.png.
    QTest::addRow("name read as a frame number")
        << 2 << QList<int>{} << QStringLiteral("frame_%d.png") << QStringList{QStringLiteral("frame_%d.png")};
}

// One bad frame is enough to hold back the whole batch: the good ones may have been resized
// already, but none of them may replace its original.
void FrameResizerTest::failedFramesLeaveFolderUntouched()
{
    QFETCH(int, count);
    QFETCH(QList<int>, unreadable);
    QFETCH(QString, extraFrame);
    QFETCH(QStringList, failing);

    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(makeFrames(frames, count));
    // Overwrites the frame with a PNG signature followed by junk, so it looks like a PNG from its
    // first bytes but cannot be decoded.
    for (int index : unreadable)
        QVERIFY(writeFile(QDir(frames).filePath(frameName(index)), "\x89PNG\r\n\x1a\n not really"));
    if (!extraFrame.isEmpty())
        QVERIFY(QFile::copy(m_fixtures.filePath(frameName(0)), QDir(frames).filePath(extraFrame)));
    const QMap<QString, QByteArray> before = snapshot(frames);

    CollectingSink log;
    QString error;
    QVERIFY(!resizeFrames(log.sink(), frames, 200, 0, true, &error));
    QCOMPARE(error, QStringLiteral("Some frames failed to resize. Check log for details."));
    // One line per failing frame and none for the others, so in the row with five frames exactly
    // two lines are expected.
    QCOMPARE(log.lines.size(), failing.size());
    for (int i = 0; i < failing.size(); ++i) {
        QVERIFY2(log.lines[i].startsWith(failedLine.arg(failing[i])), qPrintable(log.lines[i]));
        // The line must be longer than its fixed start, or else it would name the frame without
        // saying why it failed.
        QVERIFY2(log.lines[i].size() > failedLine.arg(failing[i]).size(), "the reason is missing");
    }
    QCOMPARE(snapshot(frames), before);
}

// The row without frames still gets cover.png and .frame_0099.png from makeFrames, so it also
// shows that these two do not count as frames.
void FrameResizerTest::refusesBeforeResizing_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("unreadableFirstFrame");
    QTest::addColumn<int>("targetWidth");
    QTest::addColumn<QString>("expectedError");

    QTest::addRow("no frames") << 0 << false << 200 << QStringLiteral("No frames found to resize in: %1");
    QTest::addRow("first frame unreadable")
        << 2 << true << 200 << QStringLiteral("Failed to load first frame to determine aspect.");
    QTest::addRow("no target size") << 2 << false << 0 << QStringLiteral("No target size provided.");
}

// Covers refusals that come before any frame is resized. They are reported through the error text
// alone: the log stays empty and the folder keeps its contents.
void FrameResizerTest::refusesBeforeResizing()
{
    QFETCH(int, count);
    QFETCH(bool, unreadableFirstFrame);
    QFETCH(int, targetWidth);
    QFETCH(QString, expectedError);

    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(makeFrames(frames, count));
    // Only frame 0 is spoilt, as its size is what the aspect is worked out from; frame 1 stays
    // good.
    if (unreadableFirstFrame)
        QVERIFY(writeFile(QDir(frames).filePath(frameName(0)), "not a picture"));
    const QMap<QString, QByteArray> before = snapshot(frames);

    CollectingSink log;
    QString error;
    QVERIFY(!resizeFrames(log.sink(), frames, targetWidth, 0, true, &error));
    // Fills in the folder only where the text has a place for it, since arg() on a string without
    // a marker prints a warning.
    QCOMPARE(error, expectedError.contains(QLatin1String("%1")) ? expectedError.arg(frames) : expectedError);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(snapshot(frames), before);
}

void FrameResizerTest::missingImageMagick()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(makeFrames(frames, 2));
    const QMap<QString, QByteArray> before = snapshot(frames);

    // A real but empty folder, to be used as the whole PATH so that neither "magick" nor "convert"
    // can be found.
    QTemporaryDir emptyBin;
    CollectingSink log;
    QString error;
    {
        // The inner block limits the override to this one call and ends it before the results are
        // checked.
        const PathOverride path(emptyBin.path());
        QVERIFY(!resizeFrames(log.sink(), frames, 200, 0, true, &error));
    }
    QCOMPARE(error, QStringLiteral("ImageMagick not found (need 'magick' or 'convert' in PATH)."));
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(snapshot(frames), before);
}

// The fault always hits frame 1 of three. Frame 0 is in place by then, and frame 2 must keep its
// original in each row because the run stops at the first failure.
void FrameResizerTest::moveFailureLosesNoFrame_data()
{
    QTest::addColumn<bool>("removeFails");
    QTest::addColumn<bool>("renameFails");
    QTest::addColumn<bool>("copyFails");
    QTest::addColumn<QStringList>("expectedLog");
    // Per frame: "resized", "original", or "kept aside" (resized, but only in the temporary folder).
    QTest::addColumn<QStringList>("expectedFrames");

    const QString moveError = QStringLiteral("ERROR: Failed to move resized frame into place: frame_0001.png");
    // The old frame could not be removed, so it is still there and stays the valid one. The failed
    // removal is only a warning; the failed move is what ends the run.
    QTest::addRow("old frame cannot be removed")
        << true << true << false
        << QStringList{QStringLiteral("Warning: Could not remove original frame: frame_0001.png"), moveError}
        << QStringList{QStringLiteral("resized"), QStringLiteral("original"), QStringLiteral("original")};
    // Copying still works after the failed move, so frame 1 does arrive resized. The move error is
    // logged all the same, and the run counts as failed.
    QTest::addRow("resized frame cannot be moved")
        << false << true << false << QStringList{moveError}
        << QStringList{QStringLiteral("resized"), QStringLiteral("resized"), QStringLiteral("original")};
    // The worst case: the original is already gone and the resized frame cannot be put in its
    // place. The temporary folder then holds the only copy, so it must survive and the log must
    // say where it is.
    QTest::addRow("resized frame can be neither moved nor copied")
        << false << true << true
        << QStringList{moveError, QStringLiteral("WARNING: The only copy of frame_0001.png is kept in %1")}
        << QStringList{QStringLiteral("resized"), QStringLiteral("kept aside"), QStringLiteral("original")};
}

void FrameResizerTest::moveFailureLosesNoFrame()
{
    QFETCH(bool, removeFails);
    QFETCH(bool, renameFails);
    QFETCH(bool, copyFails);
    QFETCH(QStringList, expectedLog);
    QFETCH(QStringList, expectedFrames);

    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    const QString resizedFolder = QDir(frames).filePath(QStringLiteral(".tmp_resized"));
    QVERIFY(makeFrames(frames, 3));
    const QMap<QString, QByteArray> before = snapshot(frames);

    // No real file system refuses these to root, so the faults are injected, for frame_0001.png only.
    const auto targeted = [](const QString &path) { return QFileInfo(path).fileName() == frameName(1); };
    FrameFileOperations operations = FrameFileOperations::real();
    // A second, unchanged set for the functions below to call. Calling through operations would
    // make them call themselves without end.
    const FrameFileOperations real = FrameFileOperations::real();
    // A fault returns false before the real operation is reached, so the file is left exactly as
    // it was, as with a refusal by the file system.
    operations.remove = [&](const QString &path) { return !(removeFails && targeted(path)) && real.remove(path); };
    // The target decides whether the fault applies, so what fails is putting frame 1 into place.
    // The functions capture local variables by reference and are only valid within this test.
    operations.rename = [&](const QString &from, const QString &to) {
        return !(renameFails && targeted(to)) && real.rename(from, to);
    };
    operations.copy = [&](const QString &from, const QString &to) {
        return !(copyFails && targeted(to)) && real.copy(from, to);
    };

    CollectingSink log;
    QString error;
    QVERIFY(!resizeFrames(log.sink(), frames, 200, 0, true, &error, operations));
    QCOMPARE(error, QStringLiteral("Failed to finalize resized frames."));
    // The rows are built before the temporary folder exists, so its path is filled in here, and
    // only in the line that has a place for it.
    for (QString &line : expectedLog) {
        if (line.contains(QLatin1String("%1")))
            line = line.arg(resizedFolder);
    }
    QCOMPARE(log.lines, expectedLog);

    const bool keptAside = expectedFrames.contains(QStringLiteral("kept aside"));
    // Checked in both directions: the folder must stay when it holds the only copy of a frame, and
    // must be gone otherwise, even though the run failed.
    QCOMPARE(QFileInfo::exists(resizedFolder), keptAside);
    for (int i = 0; i < 3; ++i) {
        const QString path = QDir(frames).filePath(frameName(i));
        const QString &state = expectedFrames[i];
        if (state == QLatin1String("original")) {
            // Compares the bytes and not just the size, so an original that was decoded and saved
            // again would be noticed.
            QCOMPARE(readFile(path), before.value(frameName(i)));
        } else if (state == QLatin1String("resized")) {
            QCOMPARE(QImage(path).size(), QSize(200, 150));
        } else {
            QVERIFY(!QFileInfo::exists(path));
            // Only the frame without another copy is kept. The resized version of frame 2 must be
            // gone from the folder, since its original is still in place.
            QCOMPARE(fileNames(resizedFolder), QStringList{frameName(i)});
            QCOMPARE(QImage(QDir(resizedFolder).filePath(frameName(i))).size(), QSize(200, 150));
        }
    }
}

// Gives this test a program of its own, without a GUI. The moc file has to be included after it
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(FrameResizerTest)
#include "tst_frameresizer.moc"

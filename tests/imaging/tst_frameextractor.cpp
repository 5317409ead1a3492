// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/frameextractor.h"
#include "imaging/magickpolicy.h"
#include "imagingtestsupport.h"

#include <QDateTime>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

namespace {

const QString extractionLine =
    QStringLiteral("Extracting GIF frames \u2192 PNG32 (coalesced, transparency preserved) \u2026");
const QString notFound = QStringLiteral("ImageMagick not found (need 'magick' or 'convert' in PATH).");

struct Probe
{
    QPoint point;
    // Per frame; a colour with alpha 0 only asks for transparency, whatever colour ImageMagick leaves under it.
    QList<QRgb> colours;
};

// A file for the renumbering table: its name, its content (which follows it to its new name) and its
// modification time in seconds after a fixed moment.
struct Seed
{
    QString name;
    QByteArray content;
    int secondsLater;
};

QDateTime seedTime(int secondsLater)
{
    return QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC).addSecs(secondsLater);
}

class CollectingSink
{
public:
    LogSink sink()
    {
        return [this](const QString &line) { lines.append(line); };
    }
    QStringList lines;
};

using Files = QMap<QString, QByteArray>;

} // namespace

Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(Seed)

class FrameExtractorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void extractsFullCanvasRgbaFrames_data();
    void extractsFullCanvasRgbaFrames();
    void emptiesStaleFilesButKeepsHiddenFilesAndFolders();
    void relativeFramesFolder();
    void corruptAnimationGivesImageMagicksMessage();
    void tooLargeForMemoryLimits();
    void missingImageMagickLeavesFolderAlone();
    void apngWithoutFfmpegFailsBeforeImageMagick();
    void renumbersWithoutLosingFrames_data();
    void renumbersWithoutLosingFrames();

private:
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }
    QTemporaryDir m_fixtures;
};

void FrameExtractorTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    if (findImageMagick().isEmpty())
        QSKIP("ImageMagick is not installed (apt-get install imagemagick)");
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        QSKIP("ffmpeg is not installed (apt-get install ffmpeg)");
    QString errors;

    // Three 20x20 frames on a 60x40 canvas, each at its own offset and kept on screen (dispose none): only coalescing
    // gives full-size frames, and the canvas outside the frames is transparent.
    QVERIFY2(magick({QStringLiteral("-dispose"), QStringLiteral("none"), QStringLiteral("-delay"), QStringLiteral("10"),
                     QStringLiteral("-size"), QStringLiteral("20x20"), QStringLiteral("-page"),
                     QStringLiteral("60x40+0+0"), QStringLiteral("xc:red"), QStringLiteral("-page"),
                     QStringLiteral("60x40+20+10"), QStringLiteral("xc:lime"), QStringLiteral("-page"),
                     QStringLiteral("60x40+40+20"), QStringLiteral("xc:blue"), QStringLiteral("-loop"),
                     QStringLiteral("0"), fixture(QStringLiteral("partial.gif"))},
                    &errors),
             qPrintable(errors));

    // Frames whose right half is transparent, for the WebP and the APNG.
    const QStringList colours = {QStringLiteral("red"), QStringLiteral("lime"), QStringLiteral("blue")};
    for (int i = 0; i < colours.size(); ++i) {
        QVERIFY2(
            magick({QStringLiteral("-size"), QStringLiteral("24x16"), QStringLiteral("xc:none"),
                    QStringLiteral("-fill"), colours[i], QStringLiteral("-draw"), QStringLiteral("rectangle 0,0 11,15"),
                    QStringLiteral("PNG32:") + fixture(QStringLiteral("half%1.png").arg(i + 1))},
                   &errors),
            qPrintable(errors));
    }
    QVERIFY2(magick({QStringLiteral("-delay"), QStringLiteral("10"), fixture(QStringLiteral("half1.png")),
                     fixture(QStringLiteral("half2.png")), fixture(QStringLiteral("half3.png")),
                     QStringLiteral("-loop"), QStringLiteral("0"), QStringLiteral("-define"),
                     QStringLiteral("webp:lossless=true"), fixture(QStringLiteral("animated.webp"))},
                    &errors),
             qPrintable(errors));
    // An APNG with the ".png" name most of them carry: only its content says that it moves.
    QVERIFY2(ffmpeg({QStringLiteral("-framerate"), QStringLiteral("5"), QStringLiteral("-i"),
                     fixture(QStringLiteral("half%d.png")), QStringLiteral("-f"), QStringLiteral("apng"),
                     QStringLiteral("-plays"), QStringLiteral("0"), fixture(QStringLiteral("animated.png"))},
                    &errors),
             qPrintable(errors));

    QVERIFY2(magick({QStringLiteral("-size"), QStringLiteral("20x10"), QStringLiteral("xc:orange"),
                     fixture(QStringLiteral("still.jpg"))},
                    &errors),
             qPrintable(errors));
    QVERIFY(writeFile(fixture(QStringLiteral("corrupt.gif")), QByteArray("GIF89a") + QByteArray(200, '\x7f')));
}

void FrameExtractorTest::extractsFullCanvasRgbaFrames_data()
{
    QTest::addColumn<QString>("animation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<Probe>>("probes");

    const QRgb clear = qRgba(0, 0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb lime = qRgb(0, 255, 0);
    const QRgb blue = qRgb(0, 0, 255);
    QTest::addRow("gif, frames covering part of the canvas")
        << QStringLiteral("partial.gif") << 3 << QSize(60, 40)
        << QList<Probe>{{{5, 5}, {red, red, red}}, {{25, 15}, {clear, lime, lime}}, {{45, 25}, {clear, clear, blue}}};
    QTest::addRow("animated webp") << QStringLiteral("animated.webp") << 3 << QSize(24, 16)
                                   << QList<Probe>{{{2, 2}, {red, lime, blue}}};
    QTest::addRow("apng") << QStringLiteral("animated.png") << 3 << QSize(24, 16)
                          << QList<Probe>{{{2, 2}, {red, lime, blue}}, {{20, 2}, {clear, clear, clear}}};
    QTest::addRow("still picture") << QStringLiteral("still.jpg") << 1 << QSize(20, 10) << QList<Probe>{};
}

void FrameExtractorTest::extractsFullCanvasRgbaFrames()
{
    QFETCH(QString, animation);
    QFETCH(int, count);
    QFETCH(QSize, canvas);
    QFETCH(QList<Probe>, probes);

    QTemporaryDir theme;
    // An output folder the user named with a percent sign must not garble the log line.
    const QString frames = theme.filePath(QStringLiteral("sale 50%2 off/frames"));
    CollectingSink log;
    QString error = QStringLiteral("untouched");
    int frameCount = -1;
    QVERIFY2(extractGifFrames(log.sink(), fixture(animation), frames, &error, &frameCount), qPrintable(error));
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(frameCount, count);
    QCOMPARE(log.lines,
             QStringList({extractionLine, QStringLiteral("Frames prepared in ") + frames + QStringLiteral(" (count=") +
                                              QString::number(count) + QStringLiteral(", with alpha)")}));

    QStringList expectedNames;
    for (int i = 0; i < count; ++i)
        expectedNames.append(QStringLiteral("frame_%1.png").arg(i, 4, 10, QLatin1Char('0')));
    QCOMPARE(fileNames(frames), expectedNames);

    for (int i = 0; i < count; ++i) {
        const QString path = QDir(frames).filePath(expectedNames[i]);
        QCOMPARE(pngHeader(path).colourType, 6);
        QCOMPARE(pngHeader(path).bitDepth, 8);
        const QImage frame = QImage(path).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(frame.size(), canvas);
        for (const Probe &probe : probes) {
            const QRgb expected = probe.colours.at(i);
            const QRgb actual = frame.pixel(probe.point);
            if (qAlpha(expected) == 0)
                QCOMPARE(qAlpha(actual), 0);
            else
                QCOMPARE(QColor(actual).name(QColor::HexArgb), QColor(expected).name(QColor::HexArgb));
        }
    }
}

void FrameExtractorTest::emptiesStaleFilesButKeepsHiddenFilesAndFolders()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(frames + QStringLiteral("/subfolder")));
    // Left by an earlier, longer animation.
    for (int i = 0; i < 12; ++i)
        QVERIFY(
            writeFile(QDir(frames).filePath(QStringLiteral("frame_%1.png").arg(i, 4, 10, QLatin1Char('0'))), "stale"));
    QVERIFY(writeFile(frames + QStringLiteral("/notes.txt"), "stale"));
    QVERIFY(writeFile(frames + QStringLiteral("/.hidden"), "kept"));
    QVERIFY(writeFile(frames + QStringLiteral("/subfolder/inside.png"), "kept"));
    QVERIFY(writeFile(theme.filePath(QStringLiteral("elsewhere.png")), "kept"));
    QVERIFY(QFile::link(theme.filePath(QStringLiteral("elsewhere.png")), frames + QStringLiteral("/link.png")));
    // ImageMagick would write through a dangling link to wherever it points.
    QVERIFY(
        QFile::link(theme.filePath(QStringLiteral("not-there.png")), frames + QStringLiteral("/frame_0001.png.lnk")));

    QString error;
    QVERIFY2(extractGifFrames({}, fixture(QStringLiteral("partial.gif")), frames, &error), qPrintable(error));

    const QMap<QString, QByteArray> after = snapshot(frames);
    QCOMPARE(after.keys(), QStringList({QStringLiteral(".hidden"), QStringLiteral("frame_0000.png"),
                                        QStringLiteral("frame_0001.png"), QStringLiteral("frame_0002.png"),
                                        QStringLiteral("subfolder"), QStringLiteral("subfolder/inside.png")}));
    QCOMPARE(after.value(QStringLiteral(".hidden")), QByteArray("kept"));
    QCOMPARE(after.value(QStringLiteral("subfolder/inside.png")), QByteArray("kept"));
    QCOMPARE(readFile(theme.filePath(QStringLiteral("elsewhere.png"))), QByteArray("kept"));
    QVERIFY(!QFileInfo::exists(theme.filePath(QStringLiteral("not-there.png"))));
}

void FrameExtractorTest::relativeFramesFolder()
{
    QTemporaryDir work;
    const QString savedCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const auto restore = qScopeGuard([&] { QDir::setCurrent(savedCurrent); });

    const QString frames = QStringLiteral("theme/frames");
    CollectingSink log;
    QString error;
    int frameCount = 0;
    QVERIFY2(extractGifFrames(log.sink(), fixture(QStringLiteral("partial.gif")), frames, &error, &frameCount),
             qPrintable(error));
    QCOMPARE(frameCount, 3);
    QCOMPARE(log.lines.last(), QStringLiteral("Frames prepared in theme/frames (count=3, with alpha)"));
    QCOMPARE(fileNames(work.filePath(frames)),
             QStringList({QStringLiteral("frame_0000.png"), QStringLiteral("frame_0001.png"),
                          QStringLiteral("frame_0002.png")}));
    for (const QString &name : fileNames(work.filePath(frames)))
        QCOMPARE(QImage(work.filePath(frames + QLatin1Char('/') + name)).size(), QSize(60, 40));
}

void FrameExtractorTest::corruptAnimationGivesImageMagicksMessage()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    CollectingSink log;
    QString error;
    int frameCount = -1;
    QVERIFY(!extractGifFrames(log.sink(), fixture(QStringLiteral("corrupt.gif")), frames, &error, &frameCount));
    QVERIFY2(error.contains(QStringLiteral("corrupt.gif")), qPrintable(error));
    QVERIFY(!error.startsWith(QStringLiteral("The animation is too large")));
    QCOMPARE(log.lines, QStringList{extractionLine});
    QCOMPARE(frameCount, -1);
}

void FrameExtractorTest::tooLargeForMemoryLimits()
{
    // ImageMagick's own variables lower its limits for this run whatever the policy allows, as a user short of memory
    // would set them.
    const QList<QByteArray> limits = {"MAGICK_MEMORY_LIMIT", "MAGICK_MAP_LIMIT", "MAGICK_DISK_LIMIT"};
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

    QString error;
    QVERIFY(!extractGifFrames({}, animation, work.filePath(QStringLiteral("frames")), &error));
    const QString prefix = QStringLiteral("The animation is too large for ImageMagick's memory limits: ");
    QVERIFY2(error.startsWith(prefix), qPrintable(error));
    QVERIFY2(MagickPolicy::isResourceLimitError(error.mid(prefix.size())), qPrintable(error));
}

void FrameExtractorTest::missingImageMagickLeavesFolderAlone()
{
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(frames));
    QVERIFY(writeFile(frames + QStringLiteral("/frame_0000.png"), "earlier"));
    const QMap<QString, QByteArray> before = snapshot(frames);

    QTemporaryDir emptyBin;
    CollectingSink log;
    QString error;
    int frameCount = -1;
    {
        const PathOverride path(emptyBin.path());
        QVERIFY(!extractGifFrames(log.sink(), fixture(QStringLiteral("partial.gif")), frames, &error, &frameCount));
    }
    QCOMPARE(error, notFound);
    QCOMPARE(snapshot(frames), before);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(frameCount, -1);
}

void FrameExtractorTest::apngWithoutFfmpegFailsBeforeImageMagick()
{
    QTemporaryDir bin;
    QVERIFY(linkPrograms(bin.path(), {QStringLiteral("convert")}));
    QTemporaryDir theme;
    const QString frames = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(frames));
    QVERIFY(writeFile(frames + QStringLiteral("/frame_0000.png"), "earlier"));
    const QMap<QString, QByteArray> before = snapshot(frames);

    const PathOverride path(bin.path());
    CollectingSink log;
    QString error;
    QVERIFY(!extractGifFrames(log.sink(), fixture(QStringLiteral("animated.png")), frames, &error));
    QCOMPARE(error, QStringLiteral("APNG animations need ffmpeg in PATH."));
    QCOMPARE(snapshot(frames), before);
    QVERIFY(log.lines.isEmpty());

    // Everything else still works without ffmpeg.
    QVERIFY2(extractGifFrames({}, fixture(QStringLiteral("partial.gif")), frames, &error), qPrintable(error));
}

void FrameExtractorTest::renumbersWithoutLosingFrames_data()
{
    QTest::addColumn<QList<Seed>>("seeds");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("expectedError");
    QTest::addColumn<Files>("expected");

    const auto frame = [](int index) { return QStringLiteral("frame_%1.png").arg(index, 4, 10, QLatin1Char('0')); };
    QTest::addRow("already in place") << QList<Seed>{{frame(0), "A", 0}, {frame(1), "B", 1}, {frame(2), "C", 2}}
                                      << QStringList() << true << QString()
                                      << Files{{frame(0), "A"}, {frame(1), "B"}, {frame(2), "C"}};
    // Every target is held by a frame that has not had its turn yet.
    QTest::addRow("written against name order")
        << QList<Seed>{{frame(0), "C", 2}, {frame(1), "A", 0}, {frame(2), "B", 1}} << QStringList() << true << QString()
        << Files{{frame(0), "A"}, {frame(1), "B"}, {frame(2), "C"}};
    QTest::addRow("same time past frame_9999")
        << QList<Seed>{{QStringLiteral("frame_10000.png"), "B", 0},
                       {frame(9999), "A", 0},
                       {QStringLiteral("frame_10001.png"), "C", 0}}
        << QStringList() << true << QString() << Files{{frame(0), "A"}, {frame(1), "B"}, {frame(2), "C"}};
    QTest::addRow("other names and a gap")
        << QList<Seed>{{QStringLiteral("b.png"), "B", 1}, {QStringLiteral("A.PNG"), "A", 0}, {frame(3), "C", 2}}
        << QStringList() << true << QString() << Files{{frame(0), "A"}, {frame(1), "B"}, {frame(2), "C"}};
    QTest::addRow("a folder at a target")
        << QList<Seed>{{QStringLiteral("a.png"), "A", 0}, {QStringLiteral("b.png"), "B", 1}} << QStringList{frame(1)}
        << false << QStringLiteral("Cannot remove existing %1/") + frame(1)
        << Files{{frame(0), "A"}, {QStringLiteral("b.png"), "B"}};
}

void FrameExtractorTest::renumbersWithoutLosingFrames()
{
    QFETCH(QList<Seed>, seeds);
    QFETCH(QStringList, folders);
    QFETCH(bool, succeeds);
    QFETCH(QString, expectedError);
    QFETCH(Files, expected);

    QTemporaryDir frames;
    for (const Seed &seed : seeds) {
        QFile file(frames.filePath(seed.name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(seed.content) == seed.content.size());
        // Written data still in the buffer would stamp the file with the time of closing.
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(seedTime(seed.secondsLater), QFileDevice::FileModificationTime));
    }
    for (const QString &folder : folders)
        QVERIFY(QDir(frames.path()).mkdir(folder));

    QString error;
    QCOMPARE(renumberFrames(frames.path(), &error), succeeds);
    QCOMPARE(error, expectedError.isEmpty() ? QString() : expectedError.arg(frames.path()));

    Files files;
    for (const QString &name : fileNames(frames.path()))
        files.insert(name, readFile(frames.filePath(name)));
    QCOMPARE(files, expected);
}

QTEST_GUILESS_MAIN(FrameExtractorTest)
#include "tst_frameextractor.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/previewrenderer.h"

#include "placementoptions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// Runs the preview renderer on small generated pictures and checks the resulting preview.png, the
// returned result and the logged lines. Each test starts from a fresh work folder with an empty
// theme/frames inside; a test saves its background and frames there, calls renderPreview or
// drawSplashPicture, then reads single pixels back. Plain, strongly different colours stand in for
// real artwork, so one pixel tells which picture was drawn at a point. A message handler stays
// installed for the whole run and collects the "[preview]" lines in a global list, which is
// emptied before each test.
Q_DECLARE_METATYPE(ThemeOptions)

namespace {

// The Qt message log, where the renderer writes its "[preview]" lines.
struct LoggedMessage
{
    // Kept beside the text because the tests also check the level: a success is logged as info, a
    // failure as a warning.
    QtMsgType type;
    QString text;
};
// Shared by the message handler and the tests. init() empties it, so a count of 1 means one line
// from the current test or data row.
QList<LoggedMessage> loggedMessages;
// Set in initTestCase() from what qInstallMessageHandler returns. captureMessage() calls it, and
// cleanupTestCase() puts it back.
QtMessageHandler previousHandler = nullptr;

// Sorts messages by their prefix alone: "[preview]" lines are stored and do not reach the test
// output, while other messages go on to the earlier handler, so Qt's own warnings stay visible.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("[preview]")))
        loggedMessages.append({type, text});
    else
        previousHandler(type, context, text);
}

// The two colours lie 240 apart in red and 170 in blue, but only 10 in green. Red is therefore
// what tells frame from background where a comparison allows some tolerance.
const QColor backgroundColour(10, 20, 200);
const QColor frameColour(250, 30, 30);

// Writes a picture of one colour. With a null format Qt picks the file type from the name's
// suffix; a colour with alpha below 255 keeps it, as the image is ARGB32. Returns false when the
// file cannot be written.
bool saveImage(const QString &path, const QSize &size, const QColor &colour, const char *format = nullptr)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path, format);
}

// Replaces the file's content, and counts a short write as a failure. The file is closed on
// return, so the renderer can read the bytes right after the call.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Tells whether a file changed between two moments. A path that cannot be opened, such as a
// missing file or a folder, gives an empty array, which differs from the 32-byte digest of an
// empty file.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Each test with a _data partner runs once per row, and init() and cleanup() run around every row,
// so rows share neither files nor logged messages.
class PreviewRendererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void drawsFrameAtItsPlace_data();
    void drawsFrameAtItsPlace();
    void blendsFrameOverTransparentBackground();
    void picksFirstCandidate_data();
    void picksFirstCandidate();
    void eitherPictureAlone_data();
    void eitherPictureAlone();
    void failures_data();
    void failures();
    void splashOnOtherScreens_data();
    void splashOnOtherScreens();
    void previewIsTheDrawingAtTheBackgroundsSize();
    void largeBackgroundGivesAScreenSizedPreview_data();
    void largeBackgroundGivesAScreenSizedPreview();

private:
    // Owned here: created in init(), deleted in cleanup(), null in between. Deleting it removes
    // the folder with everything a test wrote.
    QTemporaryDir *work = nullptr;
    // The three paths below lie inside the work folder and are set anew for each row. Only the
    // frames folder, and with it the theme folder, exists at the start of a test; the background
    // is left to the test.
    QString themeFolder;
    QString framesFolder;
    QString backgroundPath;
};

void PreviewRendererTest::initTestCase()
{
    previousHandler = qInstallMessageHandler(captureMessage);
}

void PreviewRendererTest::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

// Nothing is drawn here: a test that saves neither a frame nor a background gives the renderer an
// empty frames folder and a path with no file.
void PreviewRendererTest::init()
{
    loggedMessages.clear();
    work = new QTemporaryDir;
    QVERIFY(work->isValid());
    themeFolder = work->filePath(QStringLiteral("theme"));
    framesFolder = themeFolder + QStringLiteral("/frames");
    backgroundPath = work->filePath(QStringLiteral("background.png"));
    QVERIFY(QDir().mkpath(framesFolder));
}

void PreviewRendererTest::cleanup()
{
    // picksFirstCandidate() may have changed the default locale. Resetting it here rather than in
    // that test also covers a row that stopped at a failed check.
    QLocale::setDefault(QLocale::c());
    delete work;
    work = nullptr;
}

void PreviewRendererTest::drawsFrameAtItsPlace_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<QSize>("backgroundSize");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QPoint>("position");

    // Centred means half of the free space on each side: (1920 - 200) / 2 = 860 and (1080 - 200) /
    // 2 = 440.
    QTest::addRow("center") << anchored(QStringLiteral("center")) << QSize(1920, 1080) << QSize(200, 200)
                            << QPoint(860, 440);
    // A corner keeps 40 pixels from both edges: 1920 - 200 - 40 = 1680 and 1080 - 200 - 40 = 840.
    QTest::addRow("bottom-right") << anchored(QStringLiteral("bottom-right")) << QSize(1920, 1080) << QSize(200, 200)
                                  << QPoint(1680, 840);
    // 29 percent of the free width is 200 × 0.29, which in doubles falls just below 58, and the
    // expected 57 is that value cut off, not rounded. Vertically 0 percent would be 0, yet 40 is
    // expected, the same distance from the edge as in the corner row.
    ThemeOptions percent;
    percent.usePercentPlacement = true;
    percent.xPercent = 29;
    percent.yPercent = 0;
    QTest::addRow("percent") << percent << QSize(400, 300) << QSize(200, 100) << QPoint(57, 40);
    // The free space is negative here: (100 - 200) / 2 = -50, so the frame hangs over on all sides
    // and covers the whole background.
    QTest::addRow("frame larger than background")
        << anchored(QStringLiteral("center")) << QSize(100, 100) << QSize(200, 200) << QPoint(-50, -50);
}

void PreviewRendererTest::drawsFrameAtItsPlace()
{
    QFETCH(ThemeOptions, options);
    QFETCH(QSize, backgroundSize);
    QFETCH(QSize, frameSize);
    QFETCH(QPoint, position);

    QVERIFY(saveImage(backgroundPath, backgroundSize, backgroundColour));
    QVERIFY(saveImage(framesFolder + QStringLiteral("/frame_0000.png"), frameSize, frameColour));
    // A second frame in green: if it were drawn instead of the first, the frame pixels checked
    // below would have the wrong colour.
    QVERIFY(saveImage(framesFolder + QStringLiteral("/frame_0001.png"), frameSize, Qt::green));

    const Result<> rendered = renderPreview(options, themeFolder, backgroundPath);
    QVERIFY(rendered.succeeded());
    QCOMPARE(rendered.error(), QString());

    const QString previewPath = themeFolder + QStringLiteral("/preview.png");
    const QImage preview(previewPath);
    QCOMPARE(preview.size(), backgroundSize);
    const QRect frameRect(position, frameSize);
    const QRect canvas(QPoint(0, 0), backgroundSize);
    // Only the part of the frame on the canvas can be sampled. For the 200 × 200 frame at (-50,
    // -50) on 100 × 100 this is the whole canvas.
    const QRect visible = frameRect.intersected(canvas);
    QVERIFY(!visible.isEmpty());
    QCOMPARE(preview.pixelColor(visible.topLeft()), frameColour);
    // QRect::bottomRight() is the last pixel inside, not one past it: for a 200 × 200 frame at
    // (860, 440) it is (1059, 639). Checking both corners fixes the size as well as the place.
    QCOMPARE(preview.pixelColor(visible.bottomRight()), frameColour);
    // Just outside the frame the background shows.
    for (const QPoint &outside : {frameRect.topLeft() - QPoint(1, 1), frameRect.bottomRight() + QPoint(1, 1)}) {
        // Points off the canvas have no pixel to compare. With the frame larger than the
        // background both points are skipped.
        if (canvas.contains(outside))
            QCOMPARE(preview.pixelColor(outside), backgroundColour);
    }

    // Exactly one line per preview: a warning logged next to the success line would fail the test
    // too.
    QCOMPARE(loggedMessages.size(), 1);
    QCOMPARE(loggedMessages.constFirst().type, QtInfoMsg);
    QCOMPARE(loggedMessages.constFirst().text,
             QStringLiteral("[preview] Wrote \"%1\"  (screen: %2 x %3 , frame: %4 x %5 , pos: %6 , %7 )")
                 .arg(previewPath)
                 .arg(backgroundSize.width())
                 .arg(backgroundSize.height())
                 .arg(frameSize.width())
                 .arg(frameSize.height())
                 .arg(position.x())
                 .arg(position.y()));
}

void PreviewRendererTest::blendsFrameOverTransparentBackground()
{
    // Left half of the background transparent, right half opaque blue; the frame, half transparent red, covers the
    // middle of both.
    QImage background(100, 50, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the left half has to be cleared explicitly before
    // the right half is painted.
    background.fill(Qt::transparent);
    for (int y = 0; y < 50; ++y) {
        for (int x = 50; x < 100; ++x)
            background.setPixelColor(x, y, QColor(0, 0, 255));
    }
    QVERIFY(background.save(backgroundPath));
    // The 20 × 10 frame is centred at (40, 20), so the colour change of the background at x = 50
    // splits it into two halves of 10 pixels.
    QVERIFY(saveImage(framesFolder + QStringLiteral("/frame_0000.png"), QSize(20, 10), QColor(255, 0, 0, 128)));

    QVERIFY(renderPreview(anchored(QStringLiteral("center")), themeFolder, backgroundPath).succeeded());
    const QImage preview = QImage(themeFolder + QStringLiteral("/preview.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(preview.hasAlphaChannel(), true);
    QCOMPARE(qAlpha(preview.pixel(5, 5)), 0);                  // background transparent, no frame
    QCOMPARE(preview.pixelColor(95, 5), QColor(0, 0, 255));    // background opaque, no frame
    const QColor overTransparent = preview.pixelColor(45, 25); // frame spans x 40..59, y 20..29
    // Over nothing the frame keeps its own alpha of 128 and its red. The small margins allow for
    // rounding when colours are multiplied by alpha and divided back.
    QVERIFY2(qAbs(overTransparent.alpha() - 128) <= 1, qPrintable(overTransparent.name(QColor::HexArgb)));
    QVERIFY2(overTransparent.red() >= 250 && overTransparent.blue() == 0,
             qPrintable(overTransparent.name(QColor::HexArgb)));
    const QColor overBlue = preview.pixelColor(55, 25);
    QCOMPARE(overBlue.alpha(), 255);
    // Over opaque blue the result is opaque: red is 255 × 128 / 255 = 128, and blue keeps the
    // other 127.
    QVERIFY2(qAbs(overBlue.red() - 128) <= 2 && qAbs(overBlue.blue() - 127) <= 2,
             qPrintable(overBlue.name(QColor::HexArgb)));
}

void PreviewRendererTest::picksFirstCandidate_data()
{
    QTest::addColumn<QStringList>("decoys");   // files drawn in green; none must be picked
    QTest::addColumn<QString>("expectedName"); // the file drawn in the frame colour
    QTest::addColumn<QString>("locale");

    // Each decoy either sorts after the expected file or is no picture. An empty locale leaves the
    // default one in place.
    QTest::addRow("frame_0000 before frame_0001")
        << QStringList{QStringLiteral("frame_0001.png")} << QStringLiteral("frame_0000.png") << QString();
    // "notes.txt" sorts before "still.BMP", so the row passes only if text files are left out and
    // the upper-case suffix is accepted.
    QTest::addRow("other picture types count")
        << QStringList{QStringLiteral("notes.txt")} << QStringLiteral("still.BMP") << QString();
    QTest::addRow("jpeg and webp too") << QStringList{QStringLiteral("z.webp")} << QStringLiteral("a.jpeg")
                                       << QString();
    // In plain character order "B" comes before "a"; the user's locale puts "a" first.
    QTest::addRow("locale name order") << QStringList{QStringLiteral("B.png")} << QStringLiteral("a.png")
                                       << QStringLiteral("en_US");
}

void PreviewRendererTest::picksFirstCandidate()
{
    QFETCH(QStringList, decoys);
    QFETCH(QString, expectedName);
    QFETCH(QString, locale);
    if (!locale.isEmpty())
        QLocale::setDefault(QLocale(locale));

    // Names the format explicitly, from the lower-cased suffix, so that "still.BMP" is a real BMP
    // and "a.jpeg" a real JPEG. Suffixes not listed here give PNG.
    const auto formatOf = [](const QString &name) -> const char * {
        const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
        if (suffix == QLatin1String("jpeg") || suffix == QLatin1String("jpg"))
            return "jpg";
        if (suffix == QLatin1String("bmp"))
            return "bmp";
        if (suffix == QLatin1String("webp"))
            return "webp";
        return "png";
    };
    QVERIFY(saveImage(backgroundPath, QSize(60, 60), backgroundColour));
    QVERIFY(
        saveImage(framesFolder + QLatin1Char('/') + expectedName, QSize(10, 10), frameColour, formatOf(expectedName)));
    for (const QString &decoy : decoys) {
        if (decoy.endsWith(QLatin1String(".txt")))
            QVERIFY(writeBytes(framesFolder + QLatin1Char('/') + decoy, "not a picture"));
        else
            QVERIFY(saveImage(framesFolder + QLatin1Char('/') + decoy, QSize(10, 10), Qt::green, formatOf(decoy)));
    }
    // Never a symbolic link, nor a hidden file or a folder, even where its name comes first.
    QVERIFY(saveImage(work->filePath(QStringLiteral("elsewhere.png")), QSize(10, 10), Qt::green));
    // The link, the folder and the hidden file all carry a picture suffix and names chosen to come
    // early. The link leads to a readable green picture, so following it would show in the pixel
    // checked below.
    QVERIFY(QFile::link(work->filePath(QStringLiteral("elsewhere.png")), framesFolder + QStringLiteral("/0-link.png")));
    QVERIFY(QDir().mkpath(framesFolder + QStringLiteral("/0-folder.png")));
    QVERIFY(saveImage(framesFolder + QStringLiteral("/.0-hidden.png"), QSize(10, 10), Qt::green));

    const Result<> rendered = renderPreview(ThemeOptions(), themeFolder, backgroundPath);
    QVERIFY2(rendered.succeeded(), qPrintable(rendered.error()));
    const QImage preview(themeFolder + QStringLiteral("/preview.png"));
    // In a 60 × 60 picture a centred 10 × 10 frame starts at (60 - 10) / 2 = 25, so this is its
    // top-left pixel. A green decoy would miss the expected red by 250.
    const QColor drawn = preview.pixelColor(25, 25);
    // JPEG is lossy; the colour only has to be clearly the frame's.
    QVERIFY2(qAbs(drawn.red() - frameColour.red()) < 12 && qAbs(drawn.green() - frameColour.green()) < 12,
             qPrintable(drawn.name()));
}

// Both inputs are optional: a theme of a background alone, or of an animation alone, still gets its preview.
void PreviewRendererTest::eitherPictureAlone_data()
{
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<QSize>("previewSize");

    // The background is smaller than the 400 × 300 limit and keeps its size. Without a background
    // the limit itself becomes the size of the screen.
    QTest::addRow("background alone") << true << QSize(120, 80);
    QTest::addRow("animation alone, on a black screen") << false << QSize(400, 300);
}

void PreviewRendererTest::eitherPictureAlone()
{
    QFETCH(bool, withBackground);
    QFETCH(QSize, previewSize);

    PreviewSource source;
    source.largest = QSize(400, 300);
    if (withBackground) {
        QVERIFY(saveImage(backgroundPath, QSize(120, 80), backgroundColour));
        // With the frames folder gone and animated set to false, a renderer that still looked for
        // frames would fail here.
        QVERIFY(QDir(framesFolder).removeRecursively());
        source.backgroundPath = backgroundPath;
        source.animated = false;
    } else {
        // The background path stays empty and animated keeps its default, so this branch also
        // relies on that default asking for the animation.
        QVERIFY(saveImage(framesFolder + QStringLiteral("/frame_0000.png"), QSize(40, 20), frameColour));
    }

    const Result<> rendered = renderPreview(anchored(QStringLiteral("center")), themeFolder, source);
    QVERIFY2(rendered.succeeded(), qPrintable(rendered.error()));
    const QImage preview(themeFolder + QStringLiteral("/preview.png"));
    QCOMPARE(preview.size(), previewSize);
    // The 40 × 20 frame, centred on 400 × 300, covers x 180..219 and y 140..159, so the middle at
    // (200, 150) lies inside it and the corner (0, 0) well outside.
    const QColor middle = preview.pixelColor(previewSize.width() / 2, previewSize.height() / 2);
    QCOMPARE(middle, withBackground ? backgroundColour : frameColour);
    QCOMPARE(preview.pixelColor(0, 0), withBackground ? backgroundColour : QColor(Qt::black));
}

void PreviewRendererTest::failures_data()
{
    // The setup text is more than a label: failures() compares it literally to decide what to
    // break, so a new or renamed row needs the same text there.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logLine");

    // "@" stands for the work folder.
    QTest::addRow("neither a background nor an animation")
        << QStringLiteral("nothing to preview") << QStringLiteral("Nothing to preview in: @/theme")
        << QStringLiteral("[preview] Neither a background nor an animation in \"@/theme\"");
    QTest::addRow("background missing") << QStringLiteral("background missing")
                                        << QStringLiteral("Failed to load background: @/background.png")
                                        << QStringLiteral("[preview] Failed to load background: \"@/background.png\"");
    QTest::addRow("background not a picture")
        << QStringLiteral("corrupt background") << QStringLiteral("Failed to load background: @/background.png")
        << QStringLiteral("[preview] Failed to load background: \"@/background.png\"");
    QTest::addRow("no frames folder") << QStringLiteral("no frames folder")
                                      << QStringLiteral("Frames folder not found: @/theme/frames")
                                      << QStringLiteral("[preview] Missing frames dir: \"@/theme/frames\"");
    QTest::addRow("frames is a file") << QStringLiteral("frames is a file")
                                      << QStringLiteral("Frames folder not found: @/theme/frames")
                                      << QStringLiteral("[preview] Missing frames dir: \"@/theme/frames\"");
    QTest::addRow("no candidates") << QStringLiteral("no candidates")
                                   << QStringLiteral("No frames found in: @/theme/frames")
                                   << QStringLiteral("[preview] No frames in \"@/theme/frames\"");
    QTest::addRow("frame not a picture") << QStringLiteral("corrupt frame")
                                         << QStringLiteral(
                                                "Failed to load animation frame: @/theme/frames/frame_0000.png")
                                         << QStringLiteral("[preview] Failed to load frame: "
                                                           "\"@/theme/frames/frame_0000.png\"");
    QTest::addRow("preview cannot be saved")
        << QStringLiteral("preview is a folder") << QStringLiteral("Failed to save preview: @/theme/preview.png")
        << QStringLiteral("[preview] Failed to save: \"@/theme/preview.png\"");
}

void PreviewRendererTest::failures()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, logLine);
    // The folder's path is new for each row and unknown when the rows are built, so it is filled
    // in here.
    message.replace(QLatin1Char('@'), work->path());
    logLine.replace(QLatin1Char('@'), work->path());

    const QString previewPath = themeFolder + QStringLiteral("/preview.png");
    // Starts from a theme that would succeed; the steps below then break just the part the row
    // names. Their order matters, as later steps remove or overwrite what earlier ones made.
    QVERIFY(saveImage(framesFolder + QStringLiteral("/frame_0000.png"), QSize(10, 10), frameColour));
    if (setup != QLatin1String("background missing") && setup != QLatin1String("corrupt background"))
        QVERIFY(saveImage(backgroundPath, QSize(60, 60), backgroundColour));
    // The file begins like a PNG and then breaks off into plain text, so the failure comes from
    // decoding the content and not from an unknown file type.
    if (setup == QLatin1String("corrupt background"))
        QVERIFY(writeBytes(backgroundPath, "\x89PNG\r\n\x1a\nbroken"));
    if (setup == QLatin1String("no frames folder") || setup == QLatin1String("frames is a file"))
        QVERIFY(QDir(framesFolder).removeRecursively());
    // The folder was removed just above; a file can take its name only after that.
    if (setup == QLatin1String("frames is a file"))
        QVERIFY(writeBytes(framesFolder, "not a folder"));
    if (setup == QLatin1String("no candidates")) {
        // The real frame has to go first, since QFile::link() does not replace an existing file.
        // The link then has a frame's name and leads to a valid picture, and still must not count
        // as a frame.
        QVERIFY(QFile::remove(framesFolder + QStringLiteral("/frame_0000.png")));
        QVERIFY(writeBytes(framesFolder + QStringLiteral("/notes.txt"), "not a picture"));
        QVERIFY(QFile::link(backgroundPath, framesFolder + QStringLiteral("/frame_0000.png")));
    }
    if (setup == QLatin1String("corrupt frame"))
        QVERIFY(writeBytes(framesFolder + QStringLiteral("/frame_0000.png"), "not a picture"));
    // A folder under the preview's name cannot be overwritten by a file, which makes saving fail.
    // In this row both digests are empty, so the comparison below says something only for the
    // other rows.
    if (setup == QLatin1String("preview is a folder"))
        QVERIFY(QDir().mkpath(previewPath));
    else
        QVERIFY(writeBytes(previewPath, "an earlier preview"));
    const QByteArray previewBefore = fileDigest(previewPath);

    PreviewSource source;
    // Both files exist on disk in the "nothing to preview" row; it is the empty path and the false
    // flag alone that ask for nothing.
    source.backgroundPath = setup == QLatin1String("nothing to preview") ? QString() : backgroundPath;
    source.animated = setup != QLatin1String("nothing to preview");
    const Result<> rendered = renderPreview(ThemeOptions(), themeFolder, source);
    QVERIFY(rendered.failed());
    QCOMPARE(rendered.error(), message);
    QCOMPARE(loggedMessages.size(), 1);
    QCOMPARE(loggedMessages.constFirst().type, QtWarningMsg);
    QCOMPARE(loggedMessages.constFirst().text, logLine);
    // A failed preview leaves the earlier one as it was.
    QCOMPARE(fileDigest(previewPath), previewBefore);
    // Looks for temporary files a failed save could leave beside the preview. QDir::Hidden is
    // needed, or names starting with a dot would not be listed.
    QVERIFY(QDir(themeFolder)
                .entryList({QStringLiteral(".*preview*"), QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)
                .isEmpty());

    // A second try is reported the same way.
    loggedMessages.clear();
    QVERIFY(!renderPreview(ThemeOptions(), themeFolder, source).succeeded());
    QCOMPARE(loggedMessages.size(), 1);
}

// The same drawing for screens of other sizes, side by side, each laid out on its own; preview.png is the case of
// one screen of the background's own size.
void PreviewRendererTest::splashOnOtherScreens_data()
{
    QTest::addColumn<bool>("cover");
    QTest::addColumn<QList<QSize>>("screens");
    QTest::addColumn<QSize>("pictureSize");
    // Points of the picture and the colour expected there; an invalid colour is a transparent pixel.
    QTest::addColumn<QList<QPoint>>("points");
    // Runs parallel to the points: the colour at index i belongs to the point at index i, so both
    // lists need the same length.
    QTest::addColumn<QList<QColor>>("colours");

    const QColor top(10, 20, 200);
    const QColor bottom(20, 200, 20);
    const QColor black(0, 0, 0);
    const QColor none;
    // Scaled by 3 to cover 400 × 300, the 200 × 100 background is 600 wide and hangs 100 over each side.
    QTest::addRow("one screen, covered") << true << QList<QSize>{QSize(400, 300)} << QSize(400, 300)
                                         << QList<QPoint>{{0, 0}, {399, 299}, {50, 45}, {39, 45}}
                                         << QList<QColor>{top, bottom, frameColour, top};
    // At its own size, centred, with the script's black around it.
    QTest::addRow("one screen, background at its own size")
        << false << QList<QSize>{QSize(400, 300)} << QSize(400, 300)
        << QList<QPoint>{{0, 0}, {100, 100}, {299, 199}, {300, 200}, {50, 45}}
        << QList<QColor>{black, top, bottom, black, frameColour};
    // The second screen, upright, 40 pixels on: covered by the background scaled by 2, the frame at its own corner.
    QTest::addRow("two screens side by side")
        << true << QList<QSize>{QSize(400, 300), QSize(100, 200)} << QSize(540, 300)
        << QList<QPoint>{{420, 10}, {490, 10}, {490, 190}, {490, 250}, {490, 45}, {50, 45}}
        << QList<QColor>{none, top, bottom, none, frameColour, frameColour};
}

void PreviewRendererTest::splashOnOtherScreens()
{
    QFETCH(bool, cover);
    QFETCH(QList<QSize>, screens);
    QFETCH(QSize, pictureSize);
    QFETCH(QList<QPoint>, points);
    QFETCH(QList<QColor>, colours);

    // Upper half blue, lower half green, so a sampled pixel shows which part of the background
    // landed there and a wrong vertical offset or scale is noticed.
    QImage background(200, 100, QImage::Format_RGB32);
    background.fill(QColor(10, 20, 200));
    QImage lower = background.copy(0, 50, 200, 50);
    lower.fill(QColor(20, 200, 20));
    // Lines can be copied whole because both images are 200 pixels wide in the same 4-byte format,
    // so their lines are equally long.
    for (int y = 50; y < 100; ++y)
        std::memcpy(background.scanLine(y), lower.scanLine(y - 50), size_t(lower.bytesPerLine()));
    QImage frame(20, 10, QImage::Format_RGB32);
    frame.fill(frameColour);
    // Top-left puts the 20 × 10 frame at (40, 40) of each screen, covering x 40..59 and y 40..49.
    // On the second screen, which starts at 400 + 40 = 440, that is x 480..499.
    ThemeOptions options = anchored(QStringLiteral("top-left"));
    options.scaleToScreen = cover;

    const QImage picture = drawSplashPicture(options, background, frame, screens);
    QCOMPARE(picture.size(), pictureSize);
    for (int i = 0; i < points.size(); ++i) {
        const QColor seen = QColor::fromRgba(picture.pixel(points.at(i)));
        const QColor expected = colours.at(i);
        // The alpha is checked as well as the colour, because rgb() ignores it: a black screen and
        // the transparent gap between screens would otherwise look alike.
        QVERIFY2(expected.isValid() ? seen.alpha() == 255 && seen.rgb() == expected.rgb() : seen.alpha() == 0,
                 qPrintable(QStringLiteral("(%1,%2) is %3")
                                .arg(points.at(i).x())
                                .arg(points.at(i).y())
                                .arg(seen.name(QColor::HexArgb))));
    }
}

// preview.png is the same drawing for one screen of the background's own size, pixel for pixel.
void PreviewRendererTest::previewIsTheDrawingAtTheBackgroundsSize()
{
    QVERIFY(saveImage(backgroundPath, QSize(300, 200), backgroundColour));
    // Odd sizes, so that a rounding difference between the two ways of drawing would show up as a
    // shifted edge.
    QVERIFY(saveImage(framesFolder + QStringLiteral("/frame_0000.png"), QSize(31, 21), frameColour));
    const ThemeOptions options = anchored(QStringLiteral("bottom-right"));
    QVERIFY(renderPreview(options, themeFolder, backgroundPath).succeeded());
    const QImage drawn =
        drawSplashPicture(options, QImage(backgroundPath), QImage(framesFolder + QStringLiteral("/frame_0000.png")));
    // QImage takes images of different formats as unequal, and the format read from a PNG need not
    // be the one drawn in, so both sides are converted first.
    QCOMPARE(QImage(themeFolder + QStringLiteral("/preview.png")).convertToFormat(QImage::Format_ARGB32),
             drawn.convertToFormat(QImage::Format_ARGB32));
}

void PreviewRendererTest::largeBackgroundGivesAScreenSizedPreview_data()
{
    QTest::addColumn<QSize>("backgroundSize");
    QTest::addColumn<QSize>("screen"); // the screen the preview is asked for; invalid: from the file, at the default
    QTest::addColumn<QSize>("previewSize");

    // The smaller of the two ratios counts: min(1920 / 3840, 1080 / 2880) = 0.375, giving 1440 ×
    // 1080. The width alone would give 0.5 and a height of 1440, too tall for the screen.
    QTest::addRow("4:3 photo") << QSize(3840, 2880) << QSize() << QSize(1440, 1080);
    QTest::addRow("wide, 4K") << QSize(3840, 2160) << QSize() << QSize(1920, 1080);
    // The width of 1000 fits already, but the height needs 1080 / 2160 = 0.5, so the width is
    // halved with it.
    QTest::addRow("taller than the screen only") << QSize(1000, 2160) << QSize() << QSize(500, 1080);
    QTest::addRow("at the largest size, as it is") << QSize(1920, 1080) << QSize() << QSize(1920, 1080);
    // The window asks for the pixels of the screen the preview opens on.
    QTest::addRow("4:3 photo, larger screen") << QSize(3840, 2880) << QSize(2560, 1600) << QSize(2133, 1600);
    QTest::addRow("4:3 photo, small screen") << QSize(3840, 2880) << QSize(1366, 768) << QSize(1024, 768);
    // Shows that the default limit of 1920 × 1080 does not apply once a larger screen is given.
    QTest::addRow("4K screen keeps a 4K background") << QSize(3840, 2160) << QSize(3840, 2160) << QSize(3840, 2160);
    QTest::addRow("smaller than the screen, as it is") << QSize(1280, 720) << QSize(2560, 1440) << QSize(1280, 720);
}

// A background larger than the screen gives a preview of the screen's size, the frame where the script puts it,
// scaled alike; the info line still tells the theme's own sizes and place.
void PreviewRendererTest::largeBackgroundGivesAScreenSizedPreview()
{
    QFETCH(QSize, backgroundSize);
    QFETCH(QSize, screen);
    QFETCH(QSize, previewSize);

    const QSize frameSize(400, 200);
    QVERIFY(saveImage(framesFolder + QStringLiteral("/frame_0000.png"), frameSize, frameColour));
    if (screen.isValid()) {
        // Handed the background it holds already, the renderer draws that one and leaves the file alone: the one
        // at the path is of another colour and size.
        QVERIFY(saveImage(backgroundPath, QSize(64, 64), frameColour));
        PreviewSource source;
        source.backgroundPath = backgroundPath;
        // If the file were read instead, the preview would be 64 × 64 and its last corner would
        // have the frame's colour, and both are checked below.
        source.background = QImage(backgroundSize, QImage::Format_RGBA8888);
        source.background.fill(backgroundColour);
        source.largest = screen;
        QVERIFY(renderPreview(anchored(QStringLiteral("top-left")), themeFolder, source).succeeded());
    } else {
        QVERIFY(saveImage(backgroundPath, backgroundSize, backgroundColour));
        QVERIFY(renderPreview(anchored(QStringLiteral("top-left")), themeFolder, backgroundPath).succeeded());
    }

    const QImage preview(themeFolder + QStringLiteral("/preview.png"));
    QCOMPARE(preview.size(), previewSize);
    // Taken from the rounded preview width: for 3840 to 2133 it is about 0.555, which puts the
    // frame near (22, 22) at about 222 × 111.
    const double scale = double(previewSize.width()) / backgroundSize.width();
    const QRect frame = QRectF(QPointF(40, 40) * scale, QSizeF(frameSize) * scale).toAlignedRect();
    QCOMPARE(preview.pixelColor(frame.center()), frameColour);
    // toAlignedRect() rounds outward to whole pixels and scaling can soften the frame's edge, so
    // the background is sampled 3 pixels beyond it.
    QCOMPARE(preview.pixelColor(frame.bottomRight() + QPoint(3, 3)), backgroundColour);
    QCOMPARE(preview.pixelColor(previewSize.width() - 1, previewSize.height() - 1), backgroundColour);
    QCOMPARE(loggedMessages.size(), 1);
    // Place and sizes are those before scaling: the frame stays 400 × 200 at (40, 40) in every
    // row, however small the preview is.
    QVERIFY2(
        loggedMessages.constFirst().text.contains(QStringLiteral("(screen: %1 x %2 , frame: 400 x 200 , pos: 40 , 40 )")
                                                      .arg(backgroundSize.width())
                                                      .arg(backgroundSize.height())),
        qPrintable(loggedMessages.constFirst().text));
}

// QImage, QColor and painting on images need no window system, so a core application is enough and
// the test runs without a display.
QTEST_GUILESS_MAIN(PreviewRendererTest)
#include "tst_previewrenderer.moc"

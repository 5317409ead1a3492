// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themescriptreader.h"

#include "base/textfile.h"
#include "placementoptions.h"
#include "theme/themescript.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Checks that the text of a theme script turns back into the playback it describes: background,
// frame paths, placement and timing. The data-driven tests hand text to parseThemeScript, either
// composed by composeScript, so that writer and reader are held to each other, or typed by hand to
// cover edits and older forms. The last two tests write scripts into a temporary folder and go
// through readThemePlayback, which also has to choose the file. Each test builds its own input, so
// none depends on another having run. The declaration here lets ThemeOptions travel through a
// QVariant, which a test data column needs.
Q_DECLARE_METATYPE(ThemeOptions)

namespace {

// The text-only tests never create this folder. Expected paths are this prefix joined to the name
// in the script, so they hold without any image on disk.
const QString themeFolder = QStringLiteral("/themes/aurora");

// Names relative to the theme folder, as the script holds them; the reader's results are compared
// with the folder put in front.
QStringList threeFrames()
{
    return {QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png"),
            QStringLiteral("frames/frame_0002.png")};
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// _data, running it once per row. Renaming one of a pair without the other leaves the test without
// its rows.
class ThemeScriptReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheWriterWrote_data();
    void readsWhatTheWriterWrote();
    void themeWithoutAnimation_data();
    void themeWithoutAnimation();
    void editedScripts_data();
    void editedScripts();
    void ownTiming_data();
    void ownTiming();
    void readsTheFoldersScript();
    void folderWithoutScript();
};

// Each row gives the options to write and the placement expected back. Either the anchor or the
// two percentages are compared, depending on percentPlacement.
void ThemeScriptReaderTest::readsWhatTheWriterWrote_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<bool>("percentPlacement");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<int>("xPercent");
    QTest::addColumn<int>("yPercent");

    // A row has to fill every column, so anchor rows put this in the percentage columns, where the
    // test does not look at it.
    const int unused = 50;
    QTest::addRow("center") << anchored(QStringLiteral("center")) << false << QStringLiteral("center") << unused
                            << unused;
    QTest::addRow("bottom-right") << anchored(QStringLiteral("bottom-right")) << false << QStringLiteral("bottom-right")
                                  << unused << unused;
    // Surrounding spaces do not survive the round trip: "  top-left " is read as "top-left".
    QTest::addRow("trimmed anchor") << anchored(QStringLiteral("  top-left ")) << false << QStringLiteral("top-left")
                                    << unused << unused;
    // An empty anchor comes back as the explicit name "center", not as empty text.
    QTest::addRow("empty anchor") << anchored(QString()) << false << QStringLiteral("center") << unused << unused;
    // Not one of the nine names: the script centres it, and the preview must see the same text to do the same.
    QTest::addRow("unknown anchor kept as written")
        << anchored(QStringLiteral("Center")) << false << QStringLiteral("Center") << unused << unused;
    QTest::addRow("percent 0 0") << percent(0, 0) << true << QStringLiteral("center") << 0 << 0;
    QTest::addRow("percent 29 71") << percent(29, 71) << true << QStringLiteral("center") << 29 << 71;
    // Out-of-range values end at the nearest limit: 140 is read as 100 and -5 as 0.
    QTest::addRow("percent bounded by the writer") << percent(140, -5) << true << QStringLiteral("center") << 100 << 0;
}

// Composes a script from the row's options, parses it and compares the playback, once for each of
// several frame rates.
void ThemeScriptReaderTest::readsWhatTheWriterWrote()
{
    QFETCH(ThemeOptions, options);
    QFETCH(bool, percentPlacement);
    QFETCH(QString, anchor);
    QFETCH(int, xPercent);
    QFETCH(int, yPercent);

    // The rate is read as frames per 50 refreshes, so 20 gives 20/50 and 50 gives one frame a
    // refresh. 16 does not divide 50 evenly and must still come back exactly.
    for (const int fps : {1, 16, 20, 25, 50}) {
        // The even rates 16, 20 and 50 turn prompts and progress bar on, while 1 and 25 turn them
        // off, so both kinds of script are read for every row.
        options.fps = fps;
        // The prompts' and the progress bar's lines must not be taken for the animation's.
        options.showPrompts = options.showProgressBar = fps % 2 == 0;
        const ThemePlayback playback = parseThemeScript(composeScript(true, threeFrames(), options), themeFolder);
        QVERIFY(playback.isAnimated());
        QCOMPARE(playback.paceFrames, fps);
        QCOMPARE(playback.paceRefreshes, 50);
        QCOMPARE(playback.placement.usePercentPlacement, percentPlacement);
        // Percent rows carry "center" in the anchor column only to fill it; the anchor is not
        // compared for them.
        if (percentPlacement) {
            QCOMPARE(playback.placement.boundedXPercent(), xPercent);
            QCOMPARE(playback.placement.boundedYPercent(), yPercent);
        } else {
            QCOMPARE(playback.placement.anchor, anchor);
        }
        QCOMPARE(playback.backgroundPath, QStringLiteral("/themes/aurora/background.png"));
        QCOMPARE(playback.framePaths, QStringList({QStringLiteral("/themes/aurora/frames/frame_0000.png"),
                                                   QStringLiteral("/themes/aurora/frames/frame_0001.png"),
                                                   QStringLiteral("/themes/aurora/frames/frame_0002.png")}));
    }

    // Frames that share an image read back as the file they share.
    const QStringList shared{QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png"),
                             QStringLiteral("frames/frame_0001.png"), QStringLiteral("frames/frame_0000.png")};
    // The options still hold the loop's last values, 25 fps without prompts. The order 0, 1, 1, 0
    // repeats both a neighbouring frame and one further back.
    const ThemePlayback playback = parseThemeScript(composeScript(false, shared, options), themeFolder);
    QCOMPARE(playback.framePaths, QStringList({QStringLiteral("/themes/aurora/frames/frame_0000.png"),
                                               QStringLiteral("/themes/aurora/frames/frame_0001.png"),
                                               QStringLiteral("/themes/aurora/frames/frame_0001.png"),
                                               QStringLiteral("/themes/aurora/frames/frame_0000.png")}));
}

void ThemeScriptReaderTest::themeWithoutAnimation_data()
{
    QTest::addColumn<bool>("hasBackground");
    QTest::addRow("background only") << true;
    QTest::addRow("neither background nor animation") << false;
}

// An empty frame list must give no pace and no paths, while the background is still reported
// exactly when the script has one.
void ThemeScriptReaderTest::themeWithoutAnimation()
{
    QFETCH(bool, hasBackground);
    ThemeOptions options = ThemeOptions::formDefaults();
    // The background's path must be found with scaling switched on too.
    options.scaleToScreen = true;
    const ThemePlayback playback = parseThemeScript(composeScript(hasBackground, {}, options), themeFolder);
    QVERIFY(!playback.isAnimated());
    QCOMPARE(playback.paceFrames, 0);
    QCOMPARE(playback.paceRefreshes, 0);
    QVERIFY(playback.framePaths.isEmpty());
    QCOMPARE(playback.backgroundPath.isEmpty(), !hasBackground);
}

// Hand-written scripts with the playback each must give. A rate written as fps=N is expected as
// N/50, one written as step=N as 1/N.
void ThemeScriptReaderTest::editedScripts_data()
{
    QTest::addColumn<QString>("script");
    // The pace as frames a number of refreshes; 0/0 when the script plays nothing.
    QTest::addColumn<int>("paceFrames");
    QTest::addColumn<int>("paceRefreshes");
    // One entry for each index below count, with an empty string where no image is held, so the
    // list's length follows count and not the number of loading lines.
    QTest::addColumn<QStringList>("framePaths");
    QTest::addColumn<QString>("backgroundPath");

    const QString frameZero = QStringLiteral("/themes/aurora/frames/frame_0000.png");
    const QString frameOne = QStringLiteral("/themes/aurora/frames/frame_0001.png");
    // Statements share lines and lines end in \r\n, so neither may matter to the reader. The pace
    // is 4/50 from fps=4.
    QTest::addRow("line feeds and carriage returns")
        << QStringLiteral("frames=[]; sprite=Sprite();\r\nframes[0]=Image(\"frames/frame_0000.png\");\r\n"
                          "count=1; idx=0;\r\ntick=0; fps=4;\r\n")
        << 4 << 50 << QStringList{frameZero} << QString();
    // Themes written before the frame rate was exact advanced one frame every `step` refreshes.
    QTest::addRow("step of an earlier version")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\ncount=1; idx=0;\ntick=0; step=4;\n") << 1 << 4
        << QStringList{frameZero} << QString();
    // Plymouth cycles through count indices and shows nothing under one it loaded nothing for.
    QTest::addRow("count beyond the loaded frames")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\nframes[2]=Image(\"frames/frame_0001.png\");\n"
                          "count=4; idx=0;\ntick=0; fps=2;\n")
        << 2 << 50 << QStringList{frameZero, QString(), frameOne, QString()} << QString();
    // Two images are loaded but count=1 keeps index 0 alone.
    QTest::addRow("frames beyond the count are never shown")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\nframes[1]=Image(\"frames/frame_0001.png\");\n"
                          "count=1; idx=0;\ntick=0; fps=3;\n")
        << 3 << 50 << QStringList{frameZero} << QString();
    // Plymouth loads images from its ImageDir only.
    QTest::addRow("absolute names load nothing")
        << QStringLiteral("bg_img=Image(\"/etc/background.png\"); bg=Sprite(bg_img);\n"
                          "frames[0]=Image(\"/tmp/frame.png\");\ncount=1; idx=0;\ntick=0; fps=1;\n")
        << 1 << 50 << QStringList{QString()} << QString();
    // "./art/../background.png" becomes "background.png" and the doubled slash in
    // "frames//frame_0000.png" becomes one, before the folder is put in front.
    QTest::addRow("names are cleaned")
        << QStringLiteral("bg_img=Image(\"./art/../background.png\"); bg=Sprite(bg_img);\n"
                          "frames[0]=Image(\"frames//frame_0000.png\");\ncount=1; idx=0;\ntick=0; fps=1;\n")
        << 1 << 50 << QStringList{frameZero} << QStringLiteral("/themes/aurora/background.png");
    // Without count there is no list length, so even the frame that was loaded is left out.
    QTest::addRow("no count means no animation")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\ntick=0; fps=2;\n") << 0 << 0 << QStringList()
        << QString();
    // Here count is known, so the frame is still listed although nothing plays. Callers must ask
    // isAnimated() rather than look for an empty list.
    QTest::addRow("no rate means no animation")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\ncount=1; idx=0;\n") << 0 << 0
        << QStringList{frameZero} << QString();
    // A zero rate gives 0/0, the same as no rate, and not 0/50.
    QTest::addRow("fps 0 means no animation")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\ncount=1; idx=0;\ntick=0; fps=0;\n") << 0 << 0
        << QStringList{frameZero} << QString();
    QTest::addRow("step 0 means no animation")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\ncount=1; idx=0;\ntick=0; step=0;\n") << 0 << 0
        << QStringList{frameZero} << QString();
    // 99999999999 does not fit a 32-bit int. It must be turned down as a whole, not wrapped or cut
    // to a smaller count.
    QTest::addRow("a count no animation has")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\ncount=99999999999; idx=0;\ntick=0; fps=2;\n")
        << 0 << 0 << QStringList() << QString();
    // This count fits an int but is above what the reader accepts, so no list of 100001 mostly
    // empty entries is built.
    QTest::addRow("more frames than an animation has")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\ncount=100001; idx=0;\ntick=0; fps=2;\n") << 0
        << 0 << QStringList() << QString();
    // A repeated frame takes what the earlier index holds when its line runs.
    QTest::addRow("a frame showing an earlier frame's image")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\nframes[1]=Image(\"frames/frame_0001.png\");\n"
                          "frames[2]=frames[0];\nframes[3]=frames[1];\ncount=4; idx=0;\ntick=0; fps=1;\n")
        << 1 << 50 << QStringList{frameZero, frameOne, frameZero, frameOne} << QString();
    // Index 1 holds nothing when the first line runs, so index 0 stays empty even though index 1
    // is loaded afterwards.
    QTest::addRow("a frame showing one not loaded yet")
        << QStringLiteral("frames[0]=frames[1];\nframes[1]=Image(\"frames/frame_0001.png\");\ncount=2; idx=0;\n"
                          "tick=0; fps=1;\n")
        << 1 << 50 << QStringList{QString(), frameOne} << QString();
    // The later line replaces what index 1 shared and leaves index 0 with its own image.
    QTest::addRow("a shared frame loaded again")
        << QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\nframes[1]=frames[0];\n"
                          "frames[1]=Image(\"frames/frame_0001.png\");\ncount=2; idx=0;\ntick=0; fps=1;\n")
        << 1 << 50 << QStringList{frameZero, frameOne} << QString();
    QTest::addRow("empty text") << QString() << 0 << 0 << QStringList() << QString();
}

// Parses each script and compares the whole expected playback apart from placement.
void ThemeScriptReaderTest::editedScripts()
{
    QFETCH(QString, script);
    QFETCH(int, paceFrames);
    QFETCH(int, paceRefreshes);
    QFETCH(QStringList, framePaths);
    QFETCH(QString, backgroundPath);

    const ThemePlayback playback = parseThemeScript(script, themeFolder);
    // The pace alone tells whether these rows play, as none of them uses frame_end times.
    QCOMPARE(playback.isAnimated(), paceFrames > 0);
    QCOMPARE(playback.paceFrames, paceFrames);
    QCOMPARE(playback.paceRefreshes, paceRefreshes);
    QCOMPARE(playback.framePaths, framePaths);
    QCOMPARE(playback.backgroundPath, backgroundPath);
}

// Scripts whose frames each have their own duration. The expected ends are running totals in
// milliseconds from the start of the loop; an empty list means the timing was rejected.
void ThemeScriptReaderTest::ownTiming_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<qint64>>("frameEnds");
    QTest::addColumn<bool>("animated");

    // The writer takes durations and the reader returns ends: 20, 100 and 2000 become 20,
    // 20+100=120 and 120+2000=2120.
    QTest::addRow("as the writer writes it")
        << composeScript(true, threeFrames(), ThemeOptions(), {20, 100, 2000}) << QList<qint64>{20, 120, 2120} << true;
    // Valid images and a matching count shared by the edited rows, so only the timing lines added
    // to them decide the result.
    const QString frames = QStringLiteral("frames[0]=Image(\"frames/frame_0000.png\");\n"
                                          "frames[1]=Image(\"frames/frame_0001.png\");\ncount=2; idx=0;\n");
    // Two ends for count=2, rising, with the last equal to loop_ms=300: together these make the
    // timing acceptable.
    QTest::addRow("edited, in order")
        << frames + QStringLiteral("tick=0; loop_ms=300; frame_end=[];\nframe_end[0]=100;\nframe_end[1]=300;\n")
        << QList<qint64>{100, 300} << true;
    // The script would play these in ways of its own; the player plays nothing rather than guess.
    QTest::addRow("a frame without its end")
        << frames + QStringLiteral("tick=0; loop_ms=300; frame_end=[];\nframe_end[1]=300;\n") << QList<qint64>()
        << false;
    // loop_ms matches the last end of 300 here, so the fall from 400 to 300 is the only thing
    // wrong.
    QTest::addRow("an end before the one ahead of it")
        << frames + QStringLiteral("tick=0; loop_ms=300; frame_end=[];\nframe_end[0]=400;\nframe_end[1]=300;\n")
        << QList<qint64>() << false;
    // The ends rise properly, but the last is 300 while the loop runs for 500.
    QTest::addRow("a loop that is not the last end")
        << frames + QStringLiteral("tick=0; loop_ms=500; frame_end=[];\nframe_end[0]=100;\nframe_end[1]=300;\n")
        << QList<qint64>() << false;
    // The last end does equal loop_ms, so this row shows that agreement is not enough: the loop
    // must also last longer than 0.
    QTest::addRow("a loop of no length")
        << frames + QStringLiteral("tick=0; loop_ms=0; frame_end=[];\nframe_end[0]=0;\nframe_end[1]=0;\n")
        << QList<qint64>() << false;
}

void ThemeScriptReaderTest::ownTiming()
{
    QFETCH(QString, script);
    QFETCH(QList<qint64>, frameEnds);
    QFETCH(bool, animated);
    const ThemePlayback playback = parseThemeScript(script, themeFolder);
    QCOMPARE(playback.frameEndsMs, frameEnds);
    QCOMPARE(playback.isAnimated(), animated);
    // Holds for the rows that play as well: timing comes either from a pace or from frame ends, so
    // isAnimated() cannot rest on the pace alone.
    QCOMPARE(playback.paceFrames, 0);
}

// Reads a script from disk, then adds a second one to the same folder and checks that the choice
// does not change.
void ThemeScriptReaderTest::readsTheFoldersScript()
{
    // The folder and its contents are deleted when this object goes out of scope, including when a
    // failed check returns early.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder = work.filePath(QStringLiteral("aurora"));
    QVERIFY(QDir().mkpath(folder));
    ThemeOptions options;
    options.fps = 10;
    QVERIFY(writeTextFile(folder + QStringLiteral("/aurora.script"), composeScript(true, threeFrames(), options))
                .succeeded());

    Result<ThemePlayback> read = readThemePlayback(folder);
    QVERIFY(read.succeeded());
    // May refer into read, which is assigned again further down, so use it only before that point.
    const ThemePlayback &playback = read.value();
    QCOMPARE(playback.paceFrames, 10);
    // No image files were created, so the paths come from the script's text and not from what the
    // folder holds.
    QCOMPARE(playback.framePaths.size(), 3);
    QCOMPARE(playback.framePaths.constFirst(), folder + QStringLiteral("/frames/frame_0000.png"));

    // A second script beside it, left by hand: the one named after the folder is the theme's.
    QVERIFY(writeTextFile(folder + QStringLiteral("/backup.script"), composeScript(true, {}, options)).succeeded());
    QCOMPARE(themeScriptPath(folder), folder + QStringLiteral("/aurora.script"));
    read = readThemePlayback(folder);
    QVERIFY(read.succeeded());
    // backup.script was composed without frames, so an animated result can only have come from
    // aurora.script.
    QVERIFY(read.value().isAnimated());
}

// Reading must fail with a message naming the folder when no script can be chosen, and when the
// folder does not exist.
void ThemeScriptReaderTest::folderWithoutScript()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder = work.filePath(QStringLiteral("renamed"));
    QVERIFY(QDir().mkpath(folder));
    // Neither of the two scripts is named after the folder "renamed", so nothing tells which one
    // is the theme's. Their empty text is not the cause, since parsing empty text simply gives an
    // empty playback.
    QVERIFY(writeTextFile(folder + QStringLiteral("/one.script"), QString()).succeeded());
    QVERIFY(writeTextFile(folder + QStringLiteral("/two.script"), QString()).succeeded());

    for (const QString &path : {folder, work.filePath(QStringLiteral("missing"))}) {
        const Result<ThemePlayback> read = readThemePlayback(path);
        QVERIFY(read.failed());
        QCOMPARE(read.error(), QStringLiteral("No theme script in: ") + path);
        // A failed result still has a value that can be read, and it is a playback that plays
        // nothing.
        QCOMPARE(read.value().paceFrames, 0);
        QVERIFY(read.value().framePaths.isEmpty());
    }
}

// Runs the tests under a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ThemeScriptReaderTest)
#include "tst_themescriptreader.moc"

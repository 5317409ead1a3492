// SPDX-License-Identifier: GPL-3.0-or-later
#include "textdiff.h"
#include "theme/bootuiscript.h"
#include "theme/themescript.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Compares the text that composeDescriptor(), composeScript() and composeManifest() produce with
// expected text, character for character, without running Plymouth. The expected scripts are
// assembled from constant line lists in a fixed order: colours, background, frames, placement,
// sprites and timing, progress bar, prompts, update screen. Some of those pieces hold half a
// script loop, so they only make sense in that order. Each _data method fills a table, and the
// method of the same name without that ending runs once per row. The ThemeOptions declared here as
// a metatype can then be a column of such a table.
Q_DECLARE_METATYPE(ThemeOptions)

namespace {

// The colours, then every screen (head) given a part of the canvas of its own, 16384 pixels apart, and noted.
const QStringList colourLines{
    QStringLiteral("Window.SetBackgroundTopColor(0.0,0.0,0.0);"),
    QStringLiteral("Window.SetBackgroundBottomColor(0.0,0.0,0.0);"),
    QStringLiteral("heads=0; head_left=0; while (Window.GetWidth(heads)) { Window.SetX(heads, head_left); "
                   "Window.SetY(heads, 0); head_left=head_left+Window.GetWidth(heads)+16384; heads=heads+1; }"),
    QStringLiteral("hx=[]; hy=[]; hw=[]; hh=[]; head=0; while (head < heads) { hx[head]=Window.GetX(head); "
                   "hy[head]=Window.GetY(head); hw[head]=Window.GetWidth(head); hh[head]=Window.GetHeight(head); "
                   "head=head+1; }"),
    // What Plymouth shows the splash for: offline updates and upgrades, or shutting down, show no boot progress.
    QStringLiteral("splash_mode=Plymouth.GetMode(); splash_updating=0; splash_boot_progress=1; "
                   "if (splash_mode == \"updates\" || splash_mode == \"system-upgrade\" || "
                   "splash_mode == \"firmware-upgrade\") splash_updating=1; "
                   "if (splash_updating || splash_mode == \"shutdown\" || splash_mode == \"reboot\") "
                   "splash_boot_progress=0;"),
};

// The background on every head, centred at its own size.
const QStringList backgroundLines{
    QStringLiteral("bg_img=Image(\"background.png\"); bw=bg_img.GetWidth(); bh=bg_img.GetHeight(); bg=[];"),
    QStringLiteral("head=0; while (head < heads) { bg_head=bg_img; bg[head]=Sprite(bg_head); "
                   "bg[head].SetPosition(hx[head]+(hw[head]-bg_head.GetWidth())/2, "
                   "hy[head]+(hh[head]-bg_head.GetHeight())/2, -100); head=head+1; }"),
};

// The same, scaled to cover each head.
const QStringList coveringBackgroundLines{
    QStringLiteral("bg_img=Image(\"background.png\"); bw=bg_img.GetWidth(); bh=bg_img.GetHeight(); bg=[];"),
    QStringLiteral("head=0; while (head < heads) { bg_head=bg_img; if (bw > 0 && bh > 0) { "
                   "bs=Math.Max(hw[head]/bw, hh[head]/bh); bg_head=bg_img.Scale(Math.Int(bw*bs+0.5), "
                   "Math.Int(bh*bs+0.5)); } bg[head]=Sprite(bg_head); "
                   "bg[head].SetPosition(hx[head]+(hw[head]-bg_head.GetWidth())/2, "
                   "hy[head]+(hh[head]-bg_head.GetHeight())/2, -100); head=head+1; }"),
};

// The frames' files by name, and the loader that decodes one when it is first asked for: only the first frame is
// decoded before the splash shows. `files` are the lines naming the files and the repeats.
QStringList frameLines(const QStringList &files, int count, bool keepAll = true)
{
    // The three arrays must exist before the lines in `files` assign into them, and the two
    // functions are defined before the last line calls them. That last line loads picture 0
    // through frame_image_(0), which is why frames[0] can be read directly for ih straight after,
    // and later by headSpriteLine. Frame 0 therefore has to be named with frame_file, never with
    // frame_same.
    return QStringList{QStringLiteral("frame_file=[]; frame_same=[]; frames=[];")} + files +
           QStringList{
               QStringLiteral("count=%1; idx=0;").arg(count),
               QStringLiteral("frame_keep=%1; frame_at=0; frame_due=1;").arg(keepAll ? 1 : 0),
               QStringLiteral("fun frame_picture_(frame_i) { if (frame_file[frame_i]) return frame_i; "
                              "return frame_same[frame_i]; }"),
               QStringLiteral("fun frame_image_(frame_i) { frame_k=frame_picture_(frame_i); if (!frames[frame_k]) "
                              "frames[frame_k]=Image(frame_file[frame_k]); return frames[frame_k]; }"),
               QStringLiteral("iw=frame_image_(0).GetWidth(); ih=frames[0].GetHeight();"),
           };
}

// These must name the same files in the same order as threeFrames, which is what composeScript()
// is given: the path at index 1 becomes frame_file[1].
const QStringList threeFrameFiles{
    QStringLiteral("frame_file[0]=\"frames/frame_0000.png\";"),
    QStringLiteral("frame_file[1]=\"frames/frame_0001.png\";"),
    QStringLiteral("frame_file[2]=\"frames/frame_0002.png\";"),
};
// Built during static initialisation from threeFrameFiles. Objects within one source file are
// initialised in the order they are defined, so this has to stay below the list it reads.
const QStringList threeFrameLines = frameLines(threeFrameFiles, 3);

// The placement rules run on each head's size in turn.
const QString headPlacementLine =
    QStringLiteral("sprites=[]; ax=[]; ay=[]; head=0; while (head < heads) { sw=hw[head]; sh=hh[head];");

// Works on sw and sh from headPlacementLine, iw and ih from frameLines() and margin from
// anchorLines(). On a 1920x1080 head with a 400x200 picture and a margin of 40, "bottom-right"
// gives x=1920-400-40=1480 and y=1080-200-40=840, while "center" gives 760 and 440. The last
// branch repeats the centre sums for a text that matches no name.
const QString anchorChoiceLine = QStringLiteral("if(anchor==\"center\"){x=(sw-iw)/2;y=(sh-ih)/2;}"
                                                "else if(anchor==\"bottom-center\"){x=(sw-iw)/2;y=sh-ih-margin;}"
                                                "else if(anchor==\"top-center\"){x=(sw-iw)/2;y=margin;}"
                                                "else if(anchor==\"left-center\"){x=margin;y=(sh-ih)/2;}"
                                                "else if(anchor==\"right-center\"){x=sw-iw-margin;y=(sh-ih)/2;}"
                                                "else if(anchor==\"bottom-left\"){x=margin;y=sh-ih-margin;}"
                                                "else if(anchor==\"bottom-right\"){x=sw-iw-margin;y=sh-ih-margin;}"
                                                "else if(anchor==\"top-left\"){x=margin;y=margin;}"
                                                "else if(anchor==\"top-right\"){x=sw-iw-margin;y=margin;}"
                                                "else{x=(sw-iw)/2;y=(sh-ih)/2;}");

// Placement by a named anchor. The lines end inside the loop over the heads that headPlacementLine
// opens, so headSpriteLine has to follow to advance the head and close the brace.
QStringList anchorLines(const QString &anchor)
{
    // Margin and anchor are set once ahead of the loop, as they are the same for every head; x and
    // y are worked out anew inside it from that head's size.
    return {QStringLiteral("margin=40; anchor=\"%1\";").arg(anchor), headPlacementLine, anchorChoiceLine};
}

// Placement by percentages, the counterpart of anchorLines(). `firstLine` must set xPct, yPct and
// margin, since the rules read all three, and here too the loop is left open for headSpriteLine to
// close.
QStringList percentLines(const QString &firstLine)
{
    // The percentage is taken of the free space, not of the whole head. With sw=1920, iw=400 and
    // margin=40, xPct=50 gives 1520*0.5=760; 0 gives 0, which is raised to 40; 100 gives 1520,
    // which is lowered to 1480. The upper bounds come last, so for a picture too large to have
    // both margins the right and bottom margins win.
    return {
        firstLine,
        headPlacementLine,
        QStringLiteral("x = (sw - iw) * (xPct/100.0);"),
        QStringLiteral("y = (sh - ih) * (yPct/100.0);"),
        QStringLiteral("if (x < margin) x = margin;"),
        QStringLiteral("if (y < margin) y = margin;"),
        QStringLiteral("if (x > sw - iw - margin) x = sw - iw - margin;"),
        QStringLiteral("if (y > sh - ih - margin) y = sh - ih - margin;"),
    };
}

// Each head's sprite where the rules put it, and where that was in whole pixels, for the prompt to keep clear of.
const QString headSpriteLine =
    QStringLiteral("sprites[head]=Sprite(frames[0]); sprites[head].SetPosition(hx[head]+x, hy[head]+y, -50); "
                   "ax[head]=sprites[head].GetX()-hx[head]; ay[head]=sprites[head].GetY()-hy[head]; head=head+1; }");

// Every head's sprite shows the new frame, and the refresh after that decodes the next; without keeping every frame,
// the one that played and the one after it go.
const QString frameStepLine = QStringLiteral(
    "fun frame_step_(shown, frame_pos) { if (shown != idx) { idx=shown; frame_now=frame_image_(idx); "
    "each=0; while (each < heads) { sprites[each].SetImage(frame_now); each=each+1; } "
    "if (!frame_keep) { frame_gone=frame_picture_(frame_at%count); "
    "if (frame_gone != frame_picture_(idx)) frames[frame_gone]=NULL; "
    "frame_gone=frame_picture_((frame_at+1)%count); if (frame_gone != frame_picture_(idx)) frames[frame_gone]=NULL; } "
    "frame_at=frame_pos; frame_due=1; } else if (frame_due) { frame_image_((frame_pos+1)%count); frame_due=0; } }");

// Derives the frame from the count of refreshes, 50 a second, rather than adding up rounded steps,
// so no error builds up. At fps=16, tick 3 gives 48/50, still frame 0, tick 4 gives 64/50, frame
// 1, and tick 50 gives exactly 16. frame_step_ gets the frame to show, within count, and also the
// running number, from which it finds the next frame to decode.
const QString rateRefreshLine =
    QStringLiteral("fun _refresh_() { tick=tick+1; played=Math.Int(tick*fps/50); frame_step_(played%count, played); }");

// The part that follows a placement when the frames play at a constant rate. `rateLine` must set
// both tick and fps, because _refresh_ counts the one up and multiplies by the other.
QStringList spriteAndTimingLines(const QString &rateLine)
{
    // headSpriteLine comes first because it ends the placement loop; anything put before it would
    // run once per head. The refresh function is registered last, when the state and the functions
    // it uses are all defined.
    return {
        headSpriteLine,
        rateLine,
        frameStepLine,
        rateRefreshLine,
        QStringLiteral("Plymouth.SetRefreshFunction(_refresh_);"),
    };
}

// The bar starts a sixth of the width in and takes two thirds, which leaves a sixth on the right
// as well: on 1920x1080 that is x=320, width 1280 and y=900. These lines are expected whenever
// showProgressBar is off; when it is on, progressBarScriptLines() stands in their place.
const QStringList progressLines{
    QStringLiteral("progress=ProgressBar();"),
    QStringLiteral("progress.SetX(Window.GetWidth()/6);"),
    QStringLiteral("progress.SetY(Window.GetHeight()*5/6);"),
    QStringLiteral("progress.SetWidth(Window.GetWidth()*2/3);"),
};

// The script of a three-frame animation without a background; only the placement and the rate vary.
QString threeFrameScript(const QStringList &placement, const QString &rateLine)
{
    // The placement has to come after threeFrameLines, which set iw and ih, and directly before
    // the sprite lines, which close its loop.
    return joinedLines(colourLines + threeFrameLines + placement + spriteAndTimingLines(rateLine) + progressLines);
}

// The paths handed to composeScript() and composeManifest(), relative to the theme's folder. The
// script quotes them unchanged, so they must agree with threeFrameFiles.
const QStringList threeFrames{QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png"),
                              QStringLiteral("frames/frame_0002.png")};

// Options with just the anchor changed. The text is passed on untouched, so cases can hand in
// blanks, an empty string or other letter case and see what composeScript() makes of it.
ThemeOptions withAnchor(const QString &anchor)
{
    ThemeOptions options;
    options.anchor = anchor;
    return options;
}

// Options that place the animation by percentages. The values are not bounded here, which lets a
// case pass -5 and 250 and check that composeScript() does the bounding.
ThemeOptions withPercent(int x, int y)
{
    ThemeOptions options;
    // The percentages take effect through this flag; the anchor keeps its default value and is
    // passed over while the flag is set.
    options.usePercentPlacement = true;
    options.xPercent = x;
    options.yPercent = y;
    return options;
}

// Options with just the rate changed. Like the percentages it goes in unbounded, so that 0 and 500
// reach composeScript() as they are.
ThemeOptions withFps(int fps)
{
    ThemeOptions options;
    options.fps = fps;
    return options;
}

// Options with just the scaling changed. It decides between backgroundLines and
// coveringBackgroundLines in the expected text.
ThemeOptions withScale(bool scaleToScreen)
{
    ThemeOptions options;
    options.scaleToScreen = scaleToScreen;
    return options;
}

// Sets the two boot switches on top of other options. Taking `options` by value lets it wrap
// another helper, as in withBootUi(true, true, withPercent(0, 100)), without changing what the
// caller holds.
ThemeOptions withBootUi(bool prompts, bool progressBar, ThemeOptions options = ThemeOptions())
{
    options.showPrompts = prompts;
    options.showProgressBar = progressBar;
    return options;
}

// Every script ends with the screen of offline updates, which only draws in those modes.
QString withUpdateScreen(const QString &expected, const ThemeOptions &options = ThemeOptions())
{
    // The two flags go in as progress bar first, prompts second, the reverse of withBootUi(); both
    // are bool, so swapping them would still compile. The block comes from the library itself, so
    // comparing with it checks where it stands and which flags it was built with, not its wording.
    // `expected` must already end in a line break, as joinedLines() leaves it.
    return expected + joinedLines(systemUpdateScriptLines(options.showProgressBar, options.showPrompts));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order they are
// declared. A slot whose name ends in _data is not a test itself: it is called first to fill the
// table for the slot it is named after, so the two names must be changed together.
class ThemeScriptTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void descriptor_data();
    void descriptor();
    void script_data();
    void script();
    void bootUiBlocks_data();
    void bootUiBlocks();
    void ownTiming_data();
    void ownTiming();
    void manifest_data();
    void manifest();
    // Has no _data partner, so it runs once and builds its input on disk.
    void framesBeyondTenThousandPlayInNumericOrder();
};

// Rows pairing a theme name with the descriptor expected for it. The slug is an input of its own
// and not derived from the name here, so the rows show which lines take the name and which take
// the slug.
void ThemeScriptTest::descriptor_data()
{
    // The column names and types must match the QFETCH calls in descriptor(); Qt checks them while
    // the test runs, not when it is compiled.
    QTest::addColumn<QString>("themeName");
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QString>("expected");

    // The plain case: the name appears only after Name=, while the slug is used three times, once
    // for the folder and twice in the script's path. The empty string in the list is the blank
    // line between the two sections.
    QTest::addRow("plain name") << QStringLiteral("My Theme") << QStringLiteral("my-theme")
                                << joinedLines({
                                       QStringLiteral("[Plymouth Theme]"),
                                       QStringLiteral("Name=My Theme"),
                                       QStringLiteral("Description=Theme generated by Lumivane helper"),
                                       QStringLiteral("ModuleName=script"),
                                       QString(),
                                       QStringLiteral("[script]"),
                                       QStringLiteral("ImageDir=/usr/share/plymouth/themes/my-theme"),
                                       QStringLiteral("ScriptFile=/usr/share/plymouth/themes/my-theme/my-theme.script"),
                                   });
    // A name without letters or digits is still written as it is. The paths are built from the
    // slug alone, so they stay usable.
    QTest::addRow("punctuation only") << QStringLiteral("!!!") << QStringLiteral("theme")
                                      << joinedLines({
                                             QStringLiteral("[Plymouth Theme]"),
                                             QStringLiteral("Name=!!!"),
                                             QStringLiteral("Description=Theme generated by Lumivane helper"),
                                             QStringLiteral("ModuleName=script"),
                                             QString(),
                                             QStringLiteral("[script]"),
                                             QStringLiteral("ImageDir=/usr/share/plymouth/themes/theme"),
                                             QStringLiteral("ScriptFile=/usr/share/plymouth/themes/theme/theme.script"),
                                         });
    // Plymouth and the initramfs hooks' sed read blanks around a value differently: they go.
    QTest::addRow("surrounding spaces dropped") << QStringLiteral("  My Theme  ") << QStringLiteral("my-theme")
                                             << joinedLines({
                                                    QStringLiteral("[Plymouth Theme]"),
                                                    QStringLiteral("Name=My Theme"),
                                                    QStringLiteral("Description=Theme generated by Lumivane helper"),
                                                    QStringLiteral("ModuleName=script"),
                                                    QString(),
                                                    QStringLiteral("[script]"),
                                                    QStringLiteral("ImageDir=/usr/share/plymouth/themes/my-theme"),
                                                    QStringLiteral("ScriptFile=/usr/share/plymouth/themes/my-theme/"
                                                                   "my-theme.script"),
                                                });
    // The name is inserted in one pass: a placeholder inside it is not filled in again.
    QTest::addRow("placeholder in the name") << QStringLiteral("50%2 %1 off") << QStringLiteral("50-2-1-off")
                                             << joinedLines({
                                                    QStringLiteral("[Plymouth Theme]"),
                                                    QStringLiteral("Name=50%2 %1 off"),
                                                    QStringLiteral("Description=Theme generated by Lumivane helper"),
                                                    QStringLiteral("ModuleName=script"),
                                                    QString(),
                                                    QStringLiteral("[script]"),
                                                    QStringLiteral("ImageDir=/usr/share/plymouth/themes/50-2-1-off"),
                                                    QStringLiteral("ScriptFile=/usr/share/plymouth/themes/50-2-1-off/"
                                                                   "50-2-1-off.script"),
                                                });
    // A line break must not give the descriptor a line of the name's choosing.
    QTest::addRow("line break in the name") << QStringLiteral("Dawn\nModuleName=evil\t") << QStringLiteral("dawn")
                                            << joinedLines({
                                                   QStringLiteral("[Plymouth Theme]"),
                                                   QStringLiteral("Name=Dawn ModuleName=evil"),
                                                   QStringLiteral("Description=Theme generated by Lumivane helper"),
                                                   QStringLiteral("ModuleName=script"),
                                                   QString(),
                                                   QStringLiteral("[script]"),
                                                   QStringLiteral("ImageDir=/usr/share/plymouth/themes/dawn"),
                                                   QStringLiteral("ScriptFile=/usr/share/plymouth/themes/dawn/"
                                                                  "dawn.script"),
                                               });
}

// Runs once for each row of descriptor_data().
void ThemeScriptTest::descriptor()
{
    QFETCH(QString, themeName);
    QFETCH(QString, slug);
    QFETCH(QString, expected);
    COMPARE_TEXT(composeDescriptor(themeName, slug), expected);
}

// Rows for the script without prompts or the working progress bar. `expected` leaves out the
// update screen, which script() appends to every row, so a row describes just the part that
// depends on its own input.
void ThemeScriptTest::script_data()
{
    QTest::addColumn<bool>("hasBackground");
    QTest::addColumn<QStringList>("framePaths");
    // A column of a type that is not Qt's own, which is what the metatype declaration at the top
    // is for.
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<QString>("expected");

    // The rate of a default-constructed ThemeOptions. ThemeOptions::formDefaults() has 16 instead,
    // so rows using that spell out their own rate line.
    const QString fallbackRate = QStringLiteral("tick=0; fps=25;");

    // Plymouth crashes on a script without any sprite, so the empty theme gets a blank one.
    QTest::addRow("no inputs") << false << QStringList() << ThemeOptions()
                               << joinedLines(colourLines +
                                              QStringList{
                                                  QStringLiteral("// No animation provided."),
                                                  QStringLiteral("blank=Sprite();"),
                                                  QStringLiteral("progress=ProgressBar();"),
                                                  QStringLiteral("progress.SetX(Window.GetWidth()/6);"),
                                                  QStringLiteral("progress.SetY(Window.GetHeight()*5/6);"),
                                                  QStringLiteral("progress.SetWidth(Window.GetWidth()*2/3);"),
                                              });
    // The form's defaults scale the background and play at 16 frames a second, but with neither a
    // background nor frames there is nothing for them to act on, so the script equals that of the
    // plain defaults.
    QTest::addRow("no inputs, form defaults")
        << false << QStringList() << ThemeOptions::formDefaults()
        << joinedLines(colourLines +
                       QStringList{QStringLiteral("// No animation provided."), QStringLiteral("blank=Sprite();")} +
                       progressLines);
    // No blank sprite is expected here, unlike in the rows without any input: the background
    // already gives the script a sprite on each head.
    QTest::addRow("background only, scale off")
        << true << QStringList() << withScale(false)
        << joinedLines(colourLines + backgroundLines + QStringList{QStringLiteral("// No animation provided.")} +
                       progressLines);
    // Differs from the row before only in the background lines. Covering takes the larger of the
    // two ratios: a 1000x1000 picture on a 1920x1080 head is scaled by 1.92 to 1920x1920 and runs
    // over the top and bottom by 420 pixels each.
    QTest::addRow("background only, scale on")
        << true << QStringList() << withScale(true)
        << joinedLines(colourLines + coveringBackgroundLines +
                       QStringList{QStringLiteral("// No animation provided.")} + progressLines);
    // The placement and sprite lines are written out here instead of taken from anchorLines() and
    // spriteAndTimingLines(). This ties the helpers used by the later rows to literal text: a
    // wrong edit made to both a helper and the library would pass there but still fail here.
    QTest::addRow("animation only")
        << false << threeFrames << ThemeOptions()
        << joinedLines(colourLines + threeFrameLines +
                       QStringList{
                           QStringLiteral("margin=40; anchor=\"center\";"),
                           QStringLiteral("sprites=[]; ax=[]; ay=[]; head=0; while (head < heads) { sw=hw[head]; "
                                          "sh=hh[head];"),
                           anchorChoiceLine,
                           QStringLiteral("sprites[head]=Sprite(frames[0]); sprites[head].SetPosition(hx[head]+x, "
                                          "hy[head]+y, -50); ax[head]=sprites[head].GetX()-hx[head]; "
                                          "ay[head]=sprites[head].GetY()-hy[head]; head=head+1; }"),
                           QStringLiteral("tick=0; fps=25;"),
                           frameStepLine,
                           rateRefreshLine,
                           QStringLiteral("Plymouth.SetRefreshFunction(_refresh_);"),
                       } +
                       progressLines);
    // The scale option only acts on a background, so an animation alone is unaffected by it.
    QTest::addRow("animation only, scale on") << false << threeFrames << withScale(true)
                                              << threeFrameScript(anchorLines(QStringLiteral("center")), fallbackRate);
    // The background lines come before the frames. What is drawn on top does not hang on that
    // order but on the depth in SetPosition, -100 for the background and -50 for the animation.
    QTest::addRow("background and animation, scale off")
        << true << threeFrames << withScale(false)
        << joinedLines(colourLines + backgroundLines + threeFrameLines + anchorLines(QStringLiteral("center")) +
                       spriteAndTimingLines(fallbackRate) + progressLines);
    // Three defaults show up together here: the covering background, the centre anchor and 16
    // frames a second.
    QTest::addRow("background and animation, form defaults")
        << true << threeFrames << ThemeOptions::formDefaults()
        << joinedLines(colourLines + coveringBackgroundLines + threeFrameLines + anchorLines(QStringLiteral("center")) +
                       spriteAndTimingLines(QStringLiteral("tick=0; fps=16;")) + progressLines);
    // The smallest animation. With count=1 the frame to show is played%1, which is 0 at every
    // tick, so frame_step_ never changes the picture, and the frame it decodes ahead is the one
    // already loaded.
    QTest::addRow("single frame")
        << false << QStringList{QStringLiteral("frames/frame_0000.png")} << ThemeOptions()
        << joinedLines(colourLines + frameLines({QStringLiteral("frame_file[0]=\"frames/frame_0000.png\";")}, 1, 1) +
                       anchorLines(QStringLiteral("center")) + spriteAndTimingLines(fallbackRate) + progressLines);

    // A held frame and a loop back: each file is loaded once, and a repeat shows the image loaded first.
    QTest::addRow("repeated frames share the first image")
        << false
        << QStringList{QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png"),
                       QStringLiteral("frames/frame_0001.png"), QStringLiteral("frames/frame_0000.png"),
                       QStringLiteral("frames/frame_0004.png")}
        << ThemeOptions()
        << joinedLines(colourLines +
                       frameLines(
                           {
                               QStringLiteral("frame_file[0]=\"frames/frame_0000.png\";"),
                               QStringLiteral("frame_file[1]=\"frames/frame_0001.png\";"),
                               QStringLiteral("frame_same[2]=1;"),
                               QStringLiteral("frame_same[3]=0;"),
                               QStringLiteral("frame_file[4]=\"frames/frame_0004.png\";"),
                           },
                           5) +
                       anchorLines(QStringLiteral("center")) + spriteAndTimingLines(fallbackRate) + progressLines);

    // The names that anchorChoiceLine knows. The script has the same shape for each, and only the
    // quoted text in the anchor assignment differs.
    for (const char *anchor : {"center", "bottom-center", "top-center", "left-center", "right-center", "bottom-left",
                               "bottom-right", "top-left", "top-right"}) {
        // addRow() formats its name like printf, so each anchor gets a row of its own that a
        // failure report can name.
        QTest::addRow("anchor %s", anchor) << false << threeFrames << withAnchor(QString::fromLatin1(anchor))
                                           << threeFrameScript(anchorLines(QString::fromLatin1(anchor)), fallbackRate);
    }
    // Blanks around the name are dropped before it is written. The comparison in the script is
    // exact, so with them left in, "top-left" would match no branch and the animation would end up
    // in the centre.
    QTest::addRow("anchor with spaces around")
        << false << threeFrames << withAnchor(QStringLiteral("  top-left \t"))
        << threeFrameScript(anchorLines(QStringLiteral("top-left")), fallbackRate);
    // An empty anchor is replaced by "center" in the text itself; it is not left to the last
    // branch of the script.
    QTest::addRow("empty anchor") << false << threeFrames << withAnchor(QString())
                                  << threeFrameScript(anchorLines(QStringLiteral("center")), fallbackRate);
    // The choice among the anchors is made at boot, so an unknown text goes in as it is and lands in the centre.
    QTest::addRow("anchor in other letter case")
        << false << threeFrames << withAnchor(QStringLiteral("Center"))
        << threeFrameScript(anchorLines(QStringLiteral("Center")), fallbackRate);

    // The script holds the plain percentages, and the margin is applied at boot: 0/0 ends up 40
    // pixels from the left and top edges, not in the very corner.
    QTest::addRow("percent 0/0") << false << threeFrames << withPercent(0, 0)
                                 << threeFrameScript(percentLines(QStringLiteral("xPct=0; yPct=0; margin=40;")),
                                                     fallbackRate);
    // Half of the free space on each axis is the same spot as the centre anchor: (sw-iw)*0.5
    // equals (sw-iw)/2.
    QTest::addRow("percent 50/50") << false << threeFrames << withPercent(50, 50)
                                   << threeFrameScript(percentLines(QStringLiteral("xPct=50; yPct=50; margin=40;")),
                                                       fallbackRate);
    // The far end: x would be sw-iw, which touches the right edge, and the upper bound moves it
    // back to sw-iw-margin.
    QTest::addRow("percent 100/100") << false << threeFrames << withPercent(100, 100)
                                     << threeFrameScript(percentLines(QStringLiteral("xPct=100; yPct=100; margin=40;")),
                                                         fallbackRate);
    // Each value is bounded to 0..100 on its own before it is written, so -5 becomes 0 and 250
    // becomes 100.
    QTest::addRow("percent out of range")
        << false << threeFrames << withPercent(-5, 250)
        << threeFrameScript(percentLines(QStringLiteral("xPct=0; yPct=100; margin=40;")), fallbackRate);
    // Sets both kinds of placement at once, which the helpers alone do not do.
    ThemeOptions percentAndAnchor = withPercent(10, 90);
    percentAndAnchor.anchor = QStringLiteral("top-left");
    // The expected script has no trace of "top-left": one placement replaces the other instead of
    // being added to it.
    QTest::addRow("percent wins over anchor")
        << false << threeFrames << percentAndAnchor
        << threeFrameScript(percentLines(QStringLiteral("xPct=10; yPct=90; margin=40;")), fallbackRate);

    // The placement shared by the rate rows, so that the rate line is all that differs between
    // them.
    const QStringList centre = anchorLines(QStringLiteral("center"));
    // The rate goes in as it is, bounded to 1..50: the script works the frame out from it exactly, and above one
    // frame a refresh it would skip frames.
    QTest::addRow("fps 1") << false << threeFrames << withFps(1)
                           << threeFrameScript(centre, QStringLiteral("tick=0; fps=1;"));
    // 50 refreshes do not divide evenly by 4, so the frames last 13 and 12 refreshes in turn: they
    // change at ticks 13, 25, 38 and 50, which is still four in a second.
    QTest::addRow("fps 4") << false << threeFrames << withFps(4)
                           << threeFrameScript(centre, QStringLiteral("tick=0; fps=4;"));
    // The same as the form's default rate. Frames last 3 or 4 refreshes, changing at ticks 4, 7,
    // 10 and so on.
    QTest::addRow("fps 16") << false << threeFrames << withFps(16)
                            << threeFrameScript(centre, QStringLiteral("tick=0; fps=16;"));
    // The upper limit, where played equals tick and every refresh shows a new frame.
    QTest::addRow("fps 50") << false << threeFrames << withFps(50)
                            << threeFrameScript(centre, QStringLiteral("tick=0; fps=50;"));
    // Just above the limit. If 60 were written, played would go from 4 at tick 4 to 6 at tick 5,
    // and frame 5 would never be seen.
    QTest::addRow("fps 60") << false << threeFrames << withFps(60)
                            << threeFrameScript(centre, QStringLiteral("tick=0; fps=50;"));
    QTest::addRow("fps fallback") << false << threeFrames << ThemeOptions()
                                  << threeFrameScript(centre, QStringLiteral("tick=0; fps=25;"));
    // Raised to 1: with fps=0 in the script, played would stay 0 and the animation would stand
    // still on its first frame.
    QTest::addRow("fps below range") << false << threeFrames << withFps(0)
                                     << threeFrameScript(centre, QStringLiteral("tick=0; fps=1;"));
    QTest::addRow("fps above range") << false << threeFrames << withFps(500)
                                     << threeFrameScript(centre, QStringLiteral("tick=0; fps=50;"));
}

// Runs once for each row of script_data(). The column names fetched here have to match the ones
// added there.
void ThemeScriptTest::script()
{
    QFETCH(bool, hasBackground);
    QFETCH(QStringList, framePaths);
    QFETCH(ThemeOptions, options);
    QFETCH(QString, expected);
    // The same options go to both sides, because the update screen's lines also depend on the
    // progress bar and prompt switches.
    COMPARE_TEXT(composeScript(hasBackground, framePaths, options), withUpdateScreen(expected, options));
}

// The prompt block and the working bar are placed into every kind of script; what they draw is checked against the
// real plymouthd in tst_plymouthprompts.
void ThemeScriptTest::bootUiBlocks_data()
{
    // The same columns as in script_data(), as both tables feed the same call. The difference is
    // that these rows build part of the expected text with promptScriptLines() and
    // progressBarScriptLines(), so they check which variant is chosen and where it goes.
    QTest::addColumn<bool>("hasBackground");
    QTest::addColumn<QStringList>("framePaths");
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<QString>("expected");

    // Beside an animation the box keeps clear of it; with the bar it also stays above the bar.
    const QStringList prompts = promptScriptLines(false, false);
    // The first argument says that there is an animation, the second that the working bar is
    // shown. Swapping the two would pick a wrong variant without any complaint from the compiler.
    const QStringList promptsBesideAnimation = promptScriptLines(true, false);
    const QStringList promptsBesideAnimationAboveBar = promptScriptLines(true, true);
    const QStringList promptsAboveBar = promptScriptLines(false, true);
    const QStringList bar = progressBarScriptLines();
    // A background brings its own sprites, so the row that has one and no animation uses the
    // remark without the blank sprite.
    const QStringList noAnimation{QStringLiteral("// No animation provided."), QStringLiteral("blank=Sprite();")};
    // The complete animation with default options, from the frame files to the refresh function,
    // so rows can put a background before it and a bar after it.
    const QStringList animation = threeFrameLines + anchorLines(QStringLiteral("center")) +
                                  spriteAndTimingLines(QStringLiteral("tick=0; fps=25;"));

    // Off, whether left at the fallback or switched off explicitly, is the script as it always was.
    QTest::addRow("both off, no inputs") << false << QStringList() << withBootUi(false, false)
                                         << joinedLines(colourLines + noAnimation + progressLines);
    // withBootUi() sets both switches on top of the form's defaults, so this row does not depend
    // on what those defaults hold for them.
    QTest::addRow("both off, form defaults")
        << true << threeFrames << withBootUi(false, false, ThemeOptions::formDefaults())
        << joinedLines(colourLines + coveringBackgroundLines + threeFrameLines + anchorLines(QStringLiteral("center")) +
                       spriteAndTimingLines(QStringLiteral("tick=0; fps=16;")) + progressLines);

    // The prompts are added after progressLines and take nothing away. Only the bar's own switch
    // replaces those lines.
    QTest::addRow("prompts, no inputs") << false << QStringList() << withBootUi(true, false)
                                        << joinedLines(colourLines + noAnimation + progressLines + prompts);
    // The same switches as in the row before, but with frames present the variant for an animation
    // is expected.
    QTest::addRow("prompts, animation") << false << threeFrames << withBootUi(true, false)
                                        << joinedLines(colourLines + animation + progressLines +
                                                       promptsBesideAnimation);
    // The working bar takes the place of progressLines; the two never appear in one script.
    QTest::addRow("progress bar, no inputs")
        << false << QStringList() << withBootUi(false, true) << joinedLines(colourLines + noAnimation + bar);
    // A background does not count as an animation: the remark about none being provided stays even
    // though a picture is drawn.
    QTest::addRow("progress bar, background only")
        << true << QStringList() << withBootUi(false, true)
        << joinedLines(colourLines + backgroundLines + QStringList{QStringLiteral("// No animation provided.")} + bar);
    // The fullest script, showing the whole order: background, animation, bar, then the prompts,
    // which come last in the variant that minds both the animation and the bar.
    QTest::addRow("both, background and animation")
        << true << threeFrames << withBootUi(true, true)
        << joinedLines(colourLines + backgroundLines + animation + bar + promptsBesideAnimationAboveBar);
    // The choice of prompt variant does not hang on how the animation is placed. At 0/100 it sits
    // at the lower left, 40 pixels from both edges.
    QTest::addRow("both, percent placement")
        << false << threeFrames << withBootUi(true, true, withPercent(0, 100))
        << joinedLines(colourLines + threeFrameLines + percentLines(QStringLiteral("xPct=0; yPct=100; margin=40;")) +
                       spriteAndTimingLines(QStringLiteral("tick=0; fps=25;")) + bar + promptsBesideAnimationAboveBar);
    // With no animation but with the bar, the second flag alone is set, so this row tells the two
    // arguments of promptScriptLines() apart from the other side.
    QTest::addRow("both, no inputs") << false << QStringList() << withBootUi(true, true)
                                     << joinedLines(colourLines + noAnimation + bar + promptsAboveBar);
}

// Makes the same comparison as script(), on the table of bootUiBlocks_data().
void ThemeScriptTest::bootUiBlocks()
{
    QFETCH(bool, hasBackground);
    QFETCH(QStringList, framePaths);
    QFETCH(ThemeOptions, options);
    QFETCH(QString, expected);
    COMPARE_TEXT(composeScript(hasBackground, framePaths, options), withUpdateScreen(expected, options));
}

// Each frame ends at the sum of the delays up to it; the refresh function finds the frame due at the moment of
// the loop that Plymouth's refreshes have reached.
void ThemeScriptTest::ownTiming_data()
{
    // One length in milliseconds for each frame of threeFrames, so a complete list has three
    // entries.
    QTest::addColumn<QList<int>>("delays");
    // The lines expected between headSpriteLine and progressLines: the timing state,
    // frameStepLine, the refresh function and its registration.
    QTest::addColumn<QStringList>("timing");

    // The frames played so far count the loops gone by.
    const QString refresh = QStringLiteral(
        "fun _refresh_() { tick=tick+1; now_ms=(tick*20)%loop_ms; shown=idx; "
        "if (shown > 0 && now_ms < frame_end[shown-1]) shown=0; while (frame_end[shown] <= now_ms) shown=shown+1; "
        "frame_step_(shown, Math.Int(tick*20/loop_ms)*count+shown); }");
    // Last in every row's list, whichever refresh function was defined before it.
    const QString setRefresh = QStringLiteral("Plymouth.SetRefreshFunction(_refresh_);");
    // The ends are 20, 20+100=120 and 120+2000=2120, the last being loop_ms. Tick 1 gives
    // now_ms=20, which is not below frame_end[0], so frame 1 shows; tick 6 gives 120 and frame 2.
    // At tick 106 now_ms wraps to 0, below frame_end[1], so the search starts again at frame 0 and
    // the running number is 1*3+0=3. The search cannot run past the end, as now_ms stays below the
    // last frame_end.
    QTest::addRow("unequal delays") << QList<int>{20, 100, 2000}
                                    << QStringList{QStringLiteral("tick=0; loop_ms=2120; frame_end=[];"),
                                                   QStringLiteral("frame_end[0]=20;"),
                                                   QStringLiteral("frame_end[1]=120;"),
                                                   QStringLiteral("frame_end[2]=2120;"),
                                                   frameStepLine,
                                                   refresh,
                                                   setRefresh};
    // A frame of no length is passed over, as a browser passes over it.
    QTest::addRow("a frame of no length") << QList<int>{0, 40, 60}
                                          << QStringList{QStringLiteral("tick=0; loop_ms=100; frame_end=[];"),
                                                         QStringLiteral("frame_end[0]=0;"),
                                                         QStringLiteral("frame_end[1]=40;"),
                                                         QStringLiteral("frame_end[2]=100;"),
                                                         frameStepLine,
                                                         refresh,
                                                         setRefresh};
    // Plymouth draws every 20 ms: a shorter frame would be passed over, so it plays for one refresh.
    QTest::addRow("frames shorter than a refresh") << QList<int>{10, 19, 40}
                                                   << QStringList{QStringLiteral("tick=0; loop_ms=80; frame_end=[];"),
                                                                  QStringLiteral("frame_end[0]=20;"),
                                                                  QStringLiteral("frame_end[1]=40;"),
                                                                  QStringLiteral("frame_end[2]=80;"),
                                                                  frameStepLine,
                                                                  refresh,
                                                                  setRefresh};
    // Without one delay for every frame, or with a loop of no length, the frames play at the frame rate.
    const QStringList atTheRate{QStringLiteral("tick=0; fps=25;"), frameStepLine, rateRefreshLine, setRefresh};
    // Two delays for three frames: the whole list is dropped, and the two that are there are not
    // used for the first frames either.
    QTest::addRow("a delay missing") << QList<int>{20, 100} << atTheRate;
    // A loop_ms of 0 would leave the refresh function taking a remainder by zero, so these frames
    // need the rate. Zeros are accepted as long as another frame has a length, as the row with 0,
    // 40 and 60 shows.
    QTest::addRow("no length at all") << QList<int>{0, 0, 0} << atTheRate;
}

// Covers the optional fourth argument of composeScript(), which the other tests leave out.
void ThemeScriptTest::ownTiming()
{
    QFETCH(QList<int>, delays);
    QFETCH(QStringList, timing);
    // Taken by itself because spriteAndTimingLines() always adds the refresh function for a
    // constant rate, while here the row decides which one follows.
    const QStringList sprite{headSpriteLine};
    // Default options throughout, which is where the 25 frames a second come from in the rows that
    // go back to the rate.
    COMPARE_TEXT(composeScript(false, threeFrames, ThemeOptions(), delays),
                 withUpdateScreen(joinedLines(colourLines + threeFrameLines + anchorLines(QStringLiteral("center")) +
                                              sprite + timing + progressLines)));
}

// Rows for the list of a theme's files: the background, then the frames, then the boot pictures,
// one path to a line and each line ended by a break.
void ThemeScriptTest::manifest_data()
{
    QTest::addColumn<bool>("hasBackground");
    QTest::addColumn<QStringList>("framePaths");
    QTest::addColumn<QStringList>("bootUiFiles");
    QTest::addColumn<QString>("expected");

    const QStringList none;
    // With nothing to list the manifest is an empty text, not a single blank line.
    QTest::addRow("nothing") << false << QStringList() << none << QString();
    QTest::addRow("background only") << true << QStringList() << none << QStringLiteral("background.png\n");
    QTest::addRow("frames only") << false << threeFrames << none
                                 << QStringLiteral(
                                        "frames/frame_0000.png\nframes/frame_0001.png\nframes/frame_0002.png\n");
    QTest::addRow("background first") << true << threeFrames << none
                                      << QStringLiteral("background.png\nframes/frame_0000.png\nframes/frame_0001.png\n"
                                                        "frames/frame_0002.png\n");
    // Repeats are recognised by path, and a file keeps the place of its first appearance: 0, 1, 0,
    // 1 is listed as 0, 1. The script still has four frames for such an input; only the files are
    // fewer.
    QTest::addRow("a repeated frame listed once")
        << true
        << QStringList{QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png"),
                       QStringLiteral("frames/frame_0000.png"), QStringLiteral("frames/frame_0001.png")}
        << none << QStringLiteral("background.png\nframes/frame_0000.png\nframes/frame_0001.png\n");
    // The order matters, as the manifest is expected to list these names exactly as they are
    // given.
    const QStringList pictures{QStringLiteral("entry.png"), QStringLiteral("bullet.png"),
                               QStringLiteral("progress_box.png"), QStringLiteral("progress_bar.png")};
    QTest::addRow("boot pictures after the frames")
        << true << threeFrames << pictures
        << QStringLiteral("background.png\nframes/frame_0000.png\nframes/frame_0001.png\nframes/frame_0002.png\n"
                          "entry.png\nbullet.png\nprogress_box.png\nprogress_bar.png\n");
    // mid(2) leaves the last two names. Neither a background nor frames are needed for boot
    // pictures to be listed.
    QTest::addRow("boot pictures alone") << false << QStringList() << pictures.mid(2)
                                         << QStringLiteral("progress_box.png\nprogress_bar.png\n");
}

void ThemeScriptTest::manifest()
{
    QFETCH(bool, hasBackground);
    QFETCH(QStringList, framePaths);
    QFETCH(QStringList, bootUiFiles);
    QFETCH(QString, expected);
    // The file names come straight from the row, so this checks the joining and not which pictures
    // the boot switches call for.
    COMPARE_TEXT(composeManifest(hasBackground, framePaths, bootUiFiles), expected);
    // Callers that know nothing of the boot pictures get the manifest they always got.
    if (bootUiFiles.isEmpty())
        COMPARE_TEXT(composeManifest(hasBackground, framePaths), expected);
}

// Follows frames from a real folder through themeFramePaths() into both the script and the
// manifest, with enough of them that the padded numbers grow from four digits to five.
void ThemeScriptTest::framesBeyondTenThousandPlayInNumericOrder()
{
    // Plain name order would play frame_10000.png right after frame_1000.png.
    QTemporaryDir theme;
    // Checked first, because everything below writes into this folder. A failed QVERIFY leaves the
    // method at once, and the destructor of QTemporaryDir then removes what was created.
    QVERIFY(theme.isValid());
    const QString framesFolder = theme.filePath(QStringLiteral("frames"));
    QVERIFY(QDir().mkpath(framesFolder));
    // Numbers 0 to 10001, so that two names have five digits and their own order is checked as
    // well.
    constexpr int frameCount = 10002;
    // Created from the last to the first, so a listing in order of creation would come out
    // backwards and could not pass by luck.
    for (int i = frameCount - 1; i >= 0; --i) {
        // The width of 4 is a minimum: 7 becomes frame_0007.png, while 10000 keeps its five digits
        // and becomes frame_10000.png.
        QFile frame(QDir(framesFolder).filePath(QStringLiteral("frame_%1.png").arg(i, 4, 10, QLatin1Char('0'))));
        // Opening for writing is enough to create the file. It stays empty, since the test deals
        // in names and never decodes a picture.
        QVERIFY(frame.open(QIODevice::WriteOnly));
    }
    // Not frames: the script must not load them.
    for (const char *other : {"notes.txt", ".frame_0005.png", "preview.png"}) {
        // The three differ from a frame in different ways: another extension, a leading dot before
        // an otherwise fitting name, and a PNG with another name.
        QFile file(QDir(framesFolder).filePath(QString::fromLatin1(other)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const QStringList framePaths = themeFramePaths(framesFolder);
    // Comes before the at() calls, which need a valid index; a wrong count ends the test here. It
    // also shows that the three other files were left out.
    QCOMPARE(framePaths.size(), frameCount);
    QCOMPARE(framePaths.at(999), QStringLiteral("frames/frame_0999.png"));
    // This and the next line are where plain name order goes wrong, as it would put
    // frame_10000.png at index 1001.
    QCOMPARE(framePaths.at(1000), QStringLiteral("frames/frame_1000.png"));
    QCOMPARE(framePaths.at(1001), QStringLiteral("frames/frame_1001.png"));
    QCOMPARE(framePaths.at(9999), QStringLiteral("frames/frame_9999.png"));
    // The step from four digits to five: number 10000 directly follows 9999.
    QCOMPARE(framePaths.at(10000), QStringLiteral("frames/frame_10000.png"));
    QCOMPARE(framePaths.at(10001), QStringLiteral("frames/frame_10001.png"));

    // The expected lines are built from the counter and not from framePaths, so a wrong order in
    // that list cannot slip into the expected text.
    QStringList fileLines;
    QStringList manifestLines;
    for (int i = 0; i < frameCount; ++i) {
        const QString name = QStringLiteral("frames/frame_%1.png").arg(i, 4, 10, QLatin1Char('0'));
        // Both values go in with one arg() call, which fills the two places in a single pass. That
        // form takes strings, hence QString::number().
        fileLines << QStringLiteral("frame_file[%1]=\"%2\";").arg(QString::number(i), name);
        manifestLines << name;
    }

    // Checks all of the frames in the script, where the single comparisons above look at a few
    // places. Every path differs, so no frame_same line is expected.
    COMPARE_TEXT(composeScript(false, framePaths, ThemeOptions()),
                 withUpdateScreen(joinedLines(
                     colourLines + frameLines(fileLines, frameCount) + anchorLines(QStringLiteral("center")) +
                     spriteAndTimingLines(QStringLiteral("tick=0; fps=25;")) + progressLines)));
    // The same order is expected in the manifest, after the background. It is asked for without
    // boot pictures, so the list ends with frame 10001.
    COMPARE_TEXT(composeManifest(true, framePaths),
                 joinedLines(QStringList{QStringLiteral("background.png")} + manifestLines));
}

// Starts the tests with a QCoreApplication, so no display is needed; comparing text and listing
// files does not call for one. The moc output included below has to be there because the class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(ThemeScriptTest)
#include "tst_themescript.moc"

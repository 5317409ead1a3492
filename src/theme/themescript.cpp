// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themescript.h"
#include "base/systempaths.h"
#include "theme/anchorpresets.h"

#include "imaging/framelist.h"
#include "theme/bootuiscript.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const QString backgroundFileName = QStringLiteral("background.png");

// Each block returns its lines without line feeds; composeScript puts them in order and ends every line.

QStringList colourBlock()
{
    return {
        QStringLiteral("Window.SetBackgroundTopColor(0.0,0.0,0.0);"),
        QStringLiteral("Window.SetBackgroundBottomColor(0.0,0.0,0.0);"),
    };
}

// Each head gets the background with a fit of its own: at its own size or scaled to cover that head, keeping its
// proportions; centred either way, what overflows the head is cut off.
QStringList backgroundBlock(const ThemeOptions &options)
{
    const QString cover = options.scaleToScreen
                              ? QStringLiteral("if (bw > 0 && bh > 0) { bs=Math.Max(hw[head]/bw, hh[head]/bh); "
                                               "bg_head=bg_img.Scale(Math.Int(bw*bs+0.5), Math.Int(bh*bs+0.5)); } ")
                              : QString();
    return {
        QStringLiteral("bg_img=Image(\"background.png\"); bw=bg_img.GetWidth(); bh=bg_img.GetHeight(); bg=[];"),
        QStringLiteral("head=0; while (head < heads) { bg_head=bg_img; %1bg[head]=Sprite(bg_head); "
                       "bg[head].SetPosition(hx[head]+(hw[head]-bg_head.GetWidth())/2, "
                       "hy[head]+(hh[head]-bg_head.GetHeight())/2, -100); head=head+1; }")
            .arg(cover),
    };
}

QStringList framesBlock(const QStringList &framePaths, const FrameLoading &loading)
{
    // Only the file names go in here: the refresh function loads each frame as it comes near (frame_image_), so that
    // the first picture shows at once however long the animation is.
    QStringList lines{QStringLiteral("frame_file=[]; frame_same=[]; frames=[];")};
    // A frame that shows the same file as an earlier one takes that frame's image: Plymouth decodes and holds every
    // Image() call anew, so a repeated picture would cost its memory and decoding time again.
    QHash<QString, int> firstShowing;
    for (int i = 0; i < framePaths.size(); ++i) {
        const auto earlier = firstShowing.constFind(framePaths.at(i));
        if (earlier != firstShowing.constEnd()) {
            lines << QStringLiteral("frame_same[%1]=%2;").arg(i).arg(earlier.value());
            continue;
        }
        firstShowing.insert(framePaths.at(i), i);
        lines << QStringLiteral("frame_file[%1]=\"%2\";").arg(i).arg(framePaths.at(i));
    }
    lines << QStringLiteral("count=%1; idx=0;").arg(framePaths.size())
          << QStringLiteral("frame_keep=%1; frame_at=0; frame_due=1;").arg(loading.keepAll ? 1 : 0)
          << QStringLiteral("fun frame_picture_(frame_i) { if (frame_file[frame_i]) return frame_i; "
                            "return frame_same[frame_i]; }")
          // A picture that failed to load stays NULL and is tried again when next asked for.
          << QStringLiteral("fun frame_image_(frame_i) { frame_k=frame_picture_(frame_i); if (!frames[frame_k]) "
                            "frames[frame_k]=Image(frame_file[frame_k]); return frames[frame_k]; }")
          << QStringLiteral("iw=frame_image_(0).GetWidth(); ih=frames[0].GetHeight();");
    return lines;
}

// The placement rules run once for each head, on that head's size (sw, sh); the sprite then goes on the head.
QString headPlacementStart()
{
    return QStringLiteral("sprites=[]; ax=[]; ay=[]; head=0; while (head < heads) { sw=hw[head]; sh=hh[head];");
}

QStringList percentPlacementBlock(const ThemeOptions &options)
{
    return {
        QStringLiteral("xPct=%1; yPct=%2; margin=%3;")
            .arg(options.boundedXPercent())
            .arg(options.boundedYPercent())
            .arg(placementMargin),
        headPlacementStart(),
        QStringLiteral("x = (sw - iw) * (xPct/100.0);"),
        QStringLiteral("y = (sh - ih) * (yPct/100.0);"),
        QStringLiteral("if (x < margin) x = margin;"),
        QStringLiteral("if (y < margin) y = margin;"),
        QStringLiteral("if (x > sw - iw - margin) x = sw - iw - margin;"),
        QStringLiteral("if (y > sh - ih - margin) y = sh - ih - margin;"),
    };
}

QString anchorCoordinate(AnchorSide side, const char *screen, const char *image)
{
    switch (side) {
    case AnchorSide::Start:
        return QStringLiteral("margin");
    case AnchorSide::End:
        return QStringLiteral("%1-%2-margin").arg(QLatin1String(screen), QLatin1String(image));
    case AnchorSide::Middle:
        break;
    }
    return QStringLiteral("(%1-%2)/2").arg(QLatin1String(screen), QLatin1String(image));
}

QStringList anchorPlacementBlock(const ThemeOptions &options)
{
    // The script picks the anchor at boot; the text goes in as the form gave it, and any other text is centred.
    QString choice;
    for (const AnchorPreset &preset : anchorPresets()) {
        choice +=
            QStringLiteral("%1if(anchor==\"%2\"){x=%3;y=%4;}")
                .arg(choice.isEmpty() ? QString() : QStringLiteral("else "), preset.key,
                     anchorCoordinate(preset.horizontal, "sw", "iw"), anchorCoordinate(preset.vertical, "sh", "ih"));
    }
    const AnchorPreset &fallback = anchorPresets().constFirst();
    choice +=
        QStringLiteral("else{x=%1;y=%2;}")
            .arg(anchorCoordinate(fallback.horizontal, "sw", "iw"), anchorCoordinate(fallback.vertical, "sh", "ih"));
    return {
        QStringLiteral("margin=%1; anchor=\"").arg(placementMargin) + options.anchorKey() + QStringLiteral("\";"),
        headPlacementStart(),
        choice,
    };
}

// Where the sprite landed on its head, once Plymouth has cut its corner to whole pixels: the prompt keeps clear of
// it.
QStringList spriteBlock()
{
    return {QStringLiteral("sprites[head]=Sprite(frames[0]); sprites[head].SetPosition(hx[head]+x, hy[head]+y, -50); "
                           "ax[head]=sprites[head].GetX()-hx[head]; ay[head]=sprites[head].GetY()-hy[head]; "
                           "head=head+1; }")};
}

// What the refresh function does once it has worked out the frame to show (shown) and how many frames have played
// before it since the splash started (frame_pos), in both kinds of timing: in the refresh after a frame comes on
// screen it decodes the next, one frame a frame. Without keeping every frame, the frame that has played and the one
// loaded after it go when the next one shows, unless that one shows the same picture.
QStringList frameStepBlock()
{
    return {QStringLiteral(
        "fun frame_step_(shown, frame_pos) { if (shown != idx) { idx=shown; frame_now=frame_image_(idx); "
        "each=0; while (each < heads) { sprites[each].SetImage(frame_now); each=each+1; } "
        "if (!frame_keep) { frame_gone=frame_picture_(frame_at%count); "
        "if (frame_gone != frame_picture_(idx)) frames[frame_gone]=NULL; "
        "frame_gone=frame_picture_((frame_at+1)%count); if (frame_gone != frame_picture_(idx)) "
        "frames[frame_gone]=NULL; } "
        "frame_at=frame_pos; frame_due=1; } else if (frame_due) { frame_image_((frame_pos+1)%count); frame_due=0; } "
        "}")};
}

QStringList frameRateBlock(const ThemeOptions &options)
{
    // The frame is worked out from the refreshes counted so far rather than advanced every so many refreshes, so
    // any rate plays at that rate on average: a whole step of refreshes per frame would round 1 to 4 fps to 5.
    return QStringList{QStringLiteral("tick=0; fps=%1;").arg(options.boundedFps())} + frameStepBlock() +
           QStringList{
               QStringLiteral("fun _refresh_() { tick=tick+1; played=Math.Int(tick*fps/%1); "
                              "frame_step_(played%count, played); }")
                   .arg(QString::number(plymouthRefreshesPerSecond)),
               QStringLiteral("Plymouth.SetRefreshFunction(_refresh_);"),
           };
}

// Each frame ends at its own time of the loop, in milliseconds. The refresh function only ever moves forward from
// the frame it shows (or back to the first when the loop starts again), so a refresh costs a step or two, not a
// search of the whole list.
QStringList ownTimingBlock(const QList<int> &frameDelaysMs)
{
    QStringList ends;
    qint64 end = 0;
    const QList<int> played = bootFrameDelays(frameDelaysMs);
    for (int i = 0; i < played.size(); ++i) {
        end += played.at(i);
        ends << QStringLiteral("frame_end[%1]=%2;").arg(i).arg(end);
    }
    return QStringList{QStringLiteral("tick=0; loop_ms=%1; frame_end=[];").arg(end)} + ends + frameStepBlock() +
           QStringList{
               QStringLiteral("fun _refresh_() { tick=tick+1; now_ms=(tick*%1)%loop_ms; shown=idx; "
                              "if (shown > 0 && now_ms < frame_end[shown-1]) shown=0; "
                              "while (frame_end[shown] <= now_ms) shown=shown+1; "
                              "frame_step_(shown, Math.Int(tick*%1/loop_ms)*count+shown); }")
                   .arg(QString::number(plymouthRefreshMs)),
               QStringLiteral("Plymouth.SetRefreshFunction(_refresh_);"),
           };
}

QStringList noAnimationBlock(bool hasBackground)
{
    QStringList lines{QStringLiteral("// No animation provided.")};
    // plymouthd 22.02 crashes when it draws a screen for a script that holds no sprite at all.
    if (!hasBackground)
        lines << QStringLiteral("blank=Sprite();");
    return lines;
}

QStringList progressBlock()
{
    return {
        QStringLiteral("progress=ProgressBar();"),
        QStringLiteral("progress.SetX(Window.GetWidth()/6);"),
        QStringLiteral("progress.SetY(Window.GetHeight()*5/6);"),
        QStringLiteral("progress.SetWidth(Window.GetWidth()*2/3);"),
    };
}

QString joinLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

} // namespace

QString composeDescriptor(const QString &themeName, const QString &slug)
{
    // A line break in the name would start a line of its own (a key of the user's choosing), and the installer
    // refuses a descriptor with control characters: each becomes a space.
    QString oneLineName = themeName;
    for (QChar &character : oneLineName) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7f)
            character = QLatin1Char(' ');
    }
    // Blanks around a value are read differently by Plymouth and by the initramfs hooks' sed.
    oneLineName = oneLineName.trimmed();
    // Concatenated rather than filled in with arg(): a name holding "%2" must stay as typed.
    const QString installedFolder = SystemPaths::installedThemeFolder(slug);
    return joinLines({
        QStringLiteral("[Plymouth Theme]"),
        QStringLiteral("Name=") + oneLineName,
        QStringLiteral("Description=Theme generated by Lumivane helper"),
        QStringLiteral("ModuleName=script"),
        QString(),
        QStringLiteral("[script]"),
        QStringLiteral("ImageDir=") + installedFolder,
        QStringLiteral("ScriptFile=") + installedFolder + QLatin1Char('/') + slug + QStringLiteral(".script"),
    });
}

QList<int> bootFrameDelays(const QList<int> &frameDelaysMs)
{
    QList<int> played;
    played.reserve(frameDelaysMs.size());
    // A frame of no delay at all stays one: the file means it to be drawn over at once (and a loop of such frames
    // only is not played by its own timing).
    for (const int delay : frameDelaysMs)
        played << (delay <= 0 ? 0 : qMax(delay, plymouthRefreshMs));
    return played;
}

QString composeScript(bool hasBackground, const QStringList &framePaths, const ThemeOptions &options,
                      const QList<int> &frameDelaysMs, const FrameLoading &loading)
{
    QStringList lines = colourBlock();
    lines << headScriptLines() << modeScriptLines();
    if (hasBackground)
        lines << backgroundBlock(options);
    if (!framePaths.isEmpty()) {
        lines << framesBlock(framePaths, loading);
        lines << (options.usePercentPlacement ? percentPlacementBlock(options) : anchorPlacementBlock(options));
        lines << spriteBlock();
        // A loop of no length would have the script divide by zero.
        const bool ownTiming = frameDelaysMs.size() == framePaths.size() &&
                               std::any_of(frameDelaysMs.cbegin(), frameDelaysMs.cend(), [](int ms) { return ms > 0; });
        lines << (ownTiming ? ownTimingBlock(frameDelaysMs) : frameRateBlock(options));
    } else {
        lines << noAnimationBlock(hasBackground);
    }
    // The dead progress lines stay as they were unless the working bar takes their place.
    lines << (options.showProgressBar ? progressBarScriptLines() : progressBlock());
    if (options.showPrompts)
        lines << promptScriptLines(!framePaths.isEmpty(), options.showProgressBar);
    lines << systemUpdateScriptLines(options.showProgressBar, options.showPrompts);
    return joinLines(lines);
}

QString composeManifest(bool hasBackground, const QStringList &framePaths, const QStringList &bootUiFiles)
{
    QStringList lines;
    if (hasBackground)
        lines << backgroundFileName;
    QSet<QString> listed;
    for (const QString &framePath : framePaths) {
        if (!listed.contains(framePath)) {
            listed.insert(framePath);
            lines << framePath;
        }
    }
    lines << bootUiFiles;
    return joinLines(lines);
}

QStringList themeFramePaths(const QString &framesFolder)
{
    QStringList paths;
    const QStringList frameFiles = listFrameFiles(framesFolder);
    paths.reserve(frameFiles.size());
    for (const QString &frameFile : frameFiles)
        paths << QStringLiteral("frames/") + QFileInfo(frameFile).fileName();
    return paths;
}

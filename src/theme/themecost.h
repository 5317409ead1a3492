// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// What a theme costs the machine it is installed on. The initramfs hook copies the theme folder whole into every
// initramfs, and plymouthd decodes the frame files at boot into four bytes a pixel: themes of earlier versions all
// of them before the splash moves, kept for the whole boot; themes of now each shortly before it shows, kept or let
// go after it as their script says (FrameLoading).
struct ThemeCost
{
    // Apparent sizes of every file below the theme folder, as the initramfs holds them; links count as nothing.
    qint64 diskBytes = 0;
    // The frame pictures held decoded at once at most: every frame file, each once however many frames show it, or
    // as many as the script keeps at a time.
    qint64 bootMemoryBytes = 0;
    int frameFiles = 0;
    // The script decodes each frame as it comes, so only the first is decoded before the splash shows; 0 in
    // picturesHeld means it keeps every one it has decoded, otherwise it holds that many at a time and decodes
    // them again every loop.
    bool loadsAsShown = false;
    int picturesHeld = 0;
    // How long one loop of the animation plays; 0 when unknown.
    double loopSeconds = 0;
    // The size of the first frame; all frames share it.
    QSize frameSize;
    // How long plymouthd decodes the frame pictures once on one core, estimated from each picture's size and layout:
    // before the splash moves in themes of earlier versions, over a loop in themes that load frames as they show.
    double bootDecodeSeconds = 0;
    // The background the script draws, decoded, and how long that takes; plymouthd decodes it with the frames,
    // before anything shows. Both 0 without a background.
    qint64 backgroundMemoryBytes = 0;
    double backgroundDecodeSeconds = 0;

    // Seconds of decoding on one core for each second of animation; 0 when the loop's length is unknown.
    double decodeSecondsPerSecond() const { return loopSeconds > 0 ? bootDecodeSeconds / loopSeconds : 0; }
};

// Decoded bytes a second that Plymouth's own loader (ply_image_load: libpng, every pixel premultiplied) reaches on
// one core for each layout of our frames, measured on a 2026 desktop core (animation frames of 800x600 to
// 1280x720): palette indices inflate and expand fastest, full colour unfilters three or four bytes a pixel.
constexpr double paletteDecodeBytesPerSecond = 1070.0 * 1024 * 1024;
constexpr double rgbDecodeBytesPerSecond = 290.0 * 1024 * 1024;
constexpr double rgbaDecodeBytesPerSecond = 240.0 * 1024 * 1024;
// A full-colour background is mostly a photo, whose data barely compresses and inflates at half a frame's rate:
// the same loader takes 0.3 s for a 3840x2880 one.
constexpr double photoDecodeBytesPerSecond = 150.0 * 1024 * 1024;

// The decoding a splash may take before it moves without the boot seeming to wait on it.
constexpr double bootDecodeWarningSeconds = 1.0;

// Beyond this the decoded frames take a noticeable share of a small machine's memory while it boots.
constexpr qint64 bootMemoryWarningBytes = 150 * 1024 * 1024;

// Reads only the PNG headers of the frames and the background.
ThemeCost measureTheme(const QString &themeFolder);

// The widest frames, in proportion to the present ones, whose decoded pictures together stay within the budget;
// 0 when not even one pixel wide would.
int largestFittingWidth(const ThemeCost &cost, qint64 budgetBytes = bootMemoryWarningBytes);

// The widest frames, in proportion to the present ones, that decode within the time at boot, and the most frames of
// the present size that do; 0 when not even one would.
int largestWidthDecodedWithin(const ThemeCost &cost, double seconds = bootDecodeWarningSeconds);
int mostFramesDecodedWithin(const ThemeCost &cost, double seconds = bootDecodeWarningSeconds);

// Whole megabytes as file managers count them (decimal) and whole mebibytes of memory, both rounded up, so that a
// figure never reads as less than it is.
qint64 roundedUpMegabytes(qint64 bytes);
qint64 roundedUpMebibytes(qint64 bytes);

// The lines the log ends a generation with: the size on disk, the boot memory and the decoding at boot of the
// animation and of the background, and above
// the memory's warning level a warning naming the largest animation width that fits, and the width and the frame
// count that decode within a second. For a theme that decodes its frames as they show, the decoding is counted for
// each second the animation plays, with a warning naming the width that keeps up when one core cannot.
QList<LogLine> themeCostLines(const ThemeCost &cost);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themecost.h"

#include "imaging/framelist.h"
#include "imaging/frameresampler.h"
#include "theme/themescript.h"
#include "theme/themescriptreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QSet>

#include <cmath>
#include <functional>

namespace {

// The number of whole units that hold the bytes, not a byte count: with a unit of 1,000,000,
// 1,000,001 bytes give 2, exactly 1,000,000 give 1 and 0 gives 0. It expects bytes that are not
// negative and a unit above zero.
qint64 roundedUp(qint64 bytes, qint64 unit)
{
    return (bytes + unit - 1) / unit;
}

// Every picture is reckoned at four bytes a pixel once decoded, whatever its file format, so a
// palette file saves time here but no memory.
qint64 decodedBytes(QSize frameSize, int frameFiles)
{
    // The first factor is widened before anything is multiplied: 300 frames of 1920 by 1080 come
    // to 2,488,320,000 bytes, more than a 32-bit int holds.
    return qint64(frameSize.width()) * frameSize.height() * 4 * frameFiles;
}

bool isPalette(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

// The rate is in decoded bytes, four to a pixel, so it has to be divided into a figure from
// decodedBytes and not into the size of the file.
double decodeBytesPerSecond(QImage::Format format)
{
    // Palettes are sorted out first because the question about alpha below knows only two answers
    // and would give them the rate of a full-colour picture.
    if (isPalette(format))
        return paletteDecodeBytesPerSecond;
    return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha ? rgbaDecodeBytesPerSecond
                                                                                 : rgbDecodeBytesPerSecond;
}

// The widest frames, in proportion to the present ones, for which `fits` holds, given that it holds for every
// narrower width once it holds for one.
int largestWidthWhere(const ThemeCost &cost, const std::function<bool(QSize)> &fits)
{
    // Without frames or a frame size there is nothing to scale, and 0 is the answer callers read
    // as "no width to advise".
    if (cost.frameFiles <= 0 || cost.frameSize.isEmpty())
        return 0;
    // Only the width is tried; the height follows from the present proportions, so the cost falls
    // with roughly the square of the width.
    const auto fitsWidth = [&](int width) { return fits(resizedFrameSize(width, 0, true, cost.frameSize)); };
    // The search below needs a lower end that fits. When not even one pixel does, there is too
    // much for any width to help, as with a great many frames.
    if (!fitsWidth(1))
        return 0;
    // From here on `low` fits, and once the present width has been ruled out `high` does not. With
    // frames 1000 wide and 600 the widest that fits, the search tries 500 (fits), 750 and 625 (do
    // not), 562 (fits), and closes in on 600.
    int low = 1;
    // The present width is the upper end, so the advice is never to enlarge the frames; if they
    // already fit, their own width comes back.
    int high = qMax(cost.frameSize.width(), 1);
    if (fitsWidth(high))
        return high;
    // The cost grows with the width, so the widest that fits lies where fitting stops.
    while (high - low > 1) {
        // With more than one pixel between the ends the middle lies strictly between them, so each
        // round narrows the gap and the loop ends.
        const int middle = low + (high - low) / 2;
        if (fitsWidth(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

// Seconds a frame picture of the size takes to decode, at the rate the present frames decode at.
double secondsPerPixel(const ThemeCost &cost)
{
    // Takes every frame to have the size of the first, as measureTheme records only that one. With
    // frames of mixed sizes the rate is an approximation.
    const double pixels = double(cost.frameSize.width()) * cost.frameSize.height() * cost.frameFiles;
    return pixels > 0 ? cost.bootDecodeSeconds / pixels : 0;
}

// Rounds up so that a cost is not understated: 1.01 s reads "1.1". The tiny amount taken off first
// keeps floating-point noise from adding a tenth, as 0.30000000000000004 would otherwise read
// "0.4".
QString roundedUpTenths(double seconds)
{
    return QString::number(std::ceil(seconds * 10.0 - 1e-9) / 10.0, 'f', 1);
}

} // namespace

// Adds up the files on disk first, then estimates memory and decoding time from the pictures'
// sizes and formats without decoding them. Whatever cannot be read is left out of the estimate
// rather than failing it, so the result is always a usable ThemeCost.
ThemeCost measureTheme(const QString &themeFolder)
{
    ThemeCost cost;
    // Hidden files count, as they take up room too; symbolic links do not, so what they point to
    // is not added to the theme's size.
    QDirIterator it(themeFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        cost.diskBytes += it.fileInfo().size();
    }
    // The pictures the script loads, each once; a folder without a script is counted by its frame files.
    QStringList frames;
    // A failure here is not reported. It only means that the frames are listed from the folder and
    // that nothing is known of the background, the loading or the loop's length.
    const Result<ThemePlayback> playback = readThemePlayback(themeFolder);
    if (playback.succeeded() && !playback.value().backgroundPath.isEmpty()) {
        QImageReader reader(playback.value().backgroundPath);
        // Asks for the size alone, which QImageReader gives without decoding the picture; an
        // unreadable file gives an invalid size and leaves the background's cost untouched.
        const QSize size = reader.size();
        if (size.isValid()) {
            cost.backgroundMemoryBytes = decodedBytes(size, 1);
            // The background has a rate of its own, for photographs, unless it is a palette
            // picture; alpha makes no difference here as it does for frames.
            cost.backgroundDecodeSeconds =
                double(cost.backgroundMemoryBytes) /
                (isPalette(reader.imageFormat()) ? paletteDecodeBytesPerSecond : photoDecodeBytesPerSecond);
        }
    }
    if (playback.succeeded() && !playback.value().framePaths.isEmpty()) {
        // The playback may name one picture several times, for a frame shown again later. It is
        // decoded and held once, so it counts once; the set compares paths, and the list keeps the
        // order of first showing.
        QSet<QString> seen;
        for (const QString &frame : std::as_const(playback.value().framePaths)) {
            if (!frame.isEmpty() && !seen.contains(frame)) {
                seen.insert(frame);
                frames << frame;
            }
        }
    } else {
        // Also taken when the script was read but names no frames.
        frames = listFrameFiles(QDir(themeFolder).filePath(QStringLiteral("frames")));
    }
    qint64 largestPicture = 0;
    for (const QString &frame : std::as_const(frames)) {
        QImageReader reader(frame);
        const QSize size = reader.size();
        // A picture that gives no size is skipped before anything is counted, so frameFiles is the
        // number of readable pictures and may be smaller than the number of files.
        if (!size.isValid())
            continue;
        cost.bootDecodeSeconds += double(decodedBytes(size, 1)) / decodeBytesPerSecond(reader.imageFormat());
        // Has to come before the count goes up: the first readable frame sets the size that all
        // the advice on widths is scaled from.
        if (cost.frameFiles == 0)
            cost.frameSize = size;
        ++cost.frameFiles;
        cost.bootMemoryBytes += decodedBytes(size, 1);
        largestPicture = qMax(largestPicture, decodedBytes(size, 1));
    }
    // Has to follow the loop over the frames, since it corrects the memory summed there and uses
    // the count and the largest picture found.
    if (playback.succeeded() && playback.value().loadsAsShown) {
        const ThemePlayback &played = playback.value();
        cost.loadsAsShown = true;
        // When only some pictures are kept, the memory is that many of the largest one: 4 held out
        // of 100 at 8 MiB make 32 MiB, not 800. The sum of all stays the upper bound, for frames
        // of uneven size. A picturesHeld above zero later tells this case from keeping all.
        if (!played.loading.keepAll) {
            cost.picturesHeld = played.loading.picturesHeld(cost.frameFiles);
            cost.bootMemoryBytes = qMin(cost.bootMemoryBytes, largestPicture * cost.picturesHeld);
        }
        // The end of the last frame is the length of the loop. Without such times the pace gives
        // it, and without either the loop's length stays unset, which decodedAsShownLines allows
        // for.
        if (!played.frameEndsMs.isEmpty())
            cost.loopSeconds = played.frameEndsMs.constLast() / 1000.0;
        else if (played.paceFrames > 0 && played.paceRefreshes > 0)
            cost.loopSeconds = double(played.framePaths.size()) * played.paceRefreshes /
                               (double(played.paceFrames) * plymouthRefreshesPerSecond);
    }
    return cost;
}

// Reckons with all frame pictures in memory at once. A caller whose theme holds fewer has to raise
// the budget in proportion, as decodedAsShownLines does.
int largestFittingWidth(const ThemeCost &cost, qint64 budgetBytes)
{
    return largestWidthWhere(cost, [&](QSize size) { return decodedBytes(size, cost.frameFiles) <= budgetBytes; });
}

// Assumes that decoding time grows with the pixels, at the rate the present frames were estimated
// at. When no decoding time is known the rate is 0, every width fits and the present one is
// returned.
int largestWidthDecodedWithin(const ThemeCost &cost, double seconds)
{
    const double perPixel = secondsPerPixel(cost);
    return largestWidthWhere(
        cost, [&](QSize size) { return perPixel * size.width() * size.height() * cost.frameFiles <= seconds; });
}

// 64 frames that take 4 s need 0.0625 s each, so 16 of them fit into one second. The result is 0
// when a single frame takes longer than the limit.
int mostFramesDecodedWithin(const ThemeCost &cost, double seconds)
{
    // Without a decoding time there is no cost per frame to divide by, and no reason to drop any
    // frame.
    if (cost.frameFiles <= 0 || cost.bootDecodeSeconds <= 0)
        return cost.frameFiles;
    const double perFrame = cost.bootDecodeSeconds / cost.frameFiles;
    // The smaller value is picked while both are still doubles, because a very cheap frame could
    // give a quotient too large for an int.
    return int(qMin<double>(std::floor(seconds / perFrame), cost.frameFiles));
}

// Disk space is told in decimal megabytes and memory, below, in binary mebibytes; the messages
// name the units MB and MiB to match, so the two must not be swapped.
qint64 roundedUpMegabytes(qint64 bytes)
{
    return roundedUp(bytes, 1000 * 1000);
}

qint64 roundedUpMebibytes(qint64 bytes)
{
    return roundedUp(bytes, 1024 * 1024);
}

namespace {

// The frame pictures an animation decodes at boot, as the cost lines name them in brackets.
QString framePictures(int frameFiles)
{
    // One picture has a text of its own because without a loaded translation Qt puts the number in
    // for %n but leaves the plural word as it is.
    return frameFiles == 1 ? QCoreApplication::translate("ThemeCost", "1 frame picture")
                           : QCoreApplication::translate("ThemeCost", "%n frame pictures", nullptr, frameFiles);
}

// The splash shows at once; what costs is the decoding while the animation plays, and past what one core does the
// animation plays slower than it should.
QList<LogLine> decodedAsShownLines(const ThemeCost &cost)
{
    // The number of files goes in for %n during translation and the number held for %1 afterwards.
    const QString memory =
        cost.picturesHeld > 0
            ? QCoreApplication::translate("ThemeCost", "%1 of its %n frame pictures decoded at a time", nullptr,
                                          cost.frameFiles)
                  .arg(cost.picturesHeld)
            : framePictures(cost.frameFiles);
    // Kept unrounded for the comparison with 1.0 further down; only the text shows it rounded up,
    // so 1.02 warns and reads "1.1".
    const double perSecond = cost.decodeSecondsPerSecond();
    // Three cases: without a loop length only the total can be told; with some pictures held,
    // decoding goes on in every loop; with all kept, it ends after the first.
    const QString decoding =
        (cost.loopSeconds <= 0
             ? QCoreApplication::translate("ThemeCost", "about %1 s of decoding on one core as it plays")
         : cost.picturesHeld > 0
             ? QCoreApplication::translate("ThemeCost", "about %1 s of decoding on one core for each second it plays")
             : QCoreApplication::translate(
                   "ThemeCost", "about %1 s of decoding on one core for each second of its first loop, none after"))
            .arg(roundedUpTenths(cost.loopSeconds > 0 ? perSecond : cost.bootDecodeSeconds));
    const QString size = QString::number(roundedUpMegabytes(cost.diskBytes));
    const QString animationMemory = QString::number(roundedUpMebibytes(cost.bootMemoryBytes));
    // The background is decoded with the first frame, before the splash shows.
    QList<LogLine> lines{cost.backgroundMemoryBytes > 0
                             ? QCoreApplication::translate(
                                   "ThemeCost", "Theme size: about %1 MB on disk; the animation needs about %2 MiB of "
                                                "memory at boot (%3) and %4; the background another %5 MiB and %6 s "
                                                "before the splash shows.")
                                   .arg(size, animationMemory, memory, decoding,
                                        QString::number(roundedUpMebibytes(cost.backgroundMemoryBytes)),
                                        roundedUpTenths(cost.backgroundDecodeSeconds))
                             : QCoreApplication::translate(
                                   "ThemeCost", "Theme size: about %1 MB on disk; the animation needs about %2 MiB of "
                                                "memory at boot (%3) and %4.")
                                   .arg(size, animationMemory, memory, decoding)};
    if (cost.bootMemoryBytes > bootMemoryWarningBytes) {
        // Raising the budget by the files per picture held lets largestFittingWidth, which counts
        // all files, answer for those held: with 4 of 100 held, 100 pictures within 25 budgets are
        // 4 within one. The lower bound of 1 keeps the division from failing.
        const int width =
            largestFittingWidth(cost, bootMemoryWarningBytes * cost.frameFiles /
                                          qMax(1, cost.picturesHeld > 0 ? cost.picturesHeld : cost.frameFiles));
        lines << LogLine(LogLevel::Warning,
                         width > 0
                             ? QCoreApplication::translate("ThemeCost", "The animation needs about %1 MiB of memory at "
                                                                        "boot; an animation width of at most %2 pixels "
                                                                        "would keep it under %3 MiB.")
                                   .arg(animationMemory)
                                   .arg(width)
                                   .arg(bootMemoryWarningBytes / (1024 * 1024))
                             : QCoreApplication::translate("ThemeCost", "The animation needs about %1 MiB of memory at "
                                                                        "boot; consider smaller frames.")
                                   .arg(animationMemory));
    }
    if (perSecond > 1.0) {
        // One loop decodes each picture once, so the animation keeps up when all of that fits into
        // the loop's length. At 3 s of decoding for a loop of 2 s the pixels must drop to two
        // thirds, which takes frames 1000 wide to about 816.
        const int width = largestWidthDecodedWithin(cost, cost.loopSeconds);
        const bool firstLoop = cost.picturesHeld <= 0;
        // The texts are only marked for translation here and looked up once one is chosen, so the
        // context "ThemeCost" has to be the same in both places.
        const char *const warning =
            width > 0
                ? (firstLoop
                       ? QT_TRANSLATE_NOOP("ThemeCost",
                                           "The animation needs more decoding than one core does while it "
                                           "plays (about %1 s for each second): at boot it plays slower "
                                           "than it should in its first loop; an animation width of at most "
                                           "%2 pixels, or a lower frame rate, would keep up.")
                       : QT_TRANSLATE_NOOP("ThemeCost", "The animation needs more decoding than one core does while it "
                                                        "plays (about %1 s for each second): at boot it plays slower "
                                                        "than it should; an animation width of at most %2 pixels, or a "
                                                        "lower frame rate, would keep up."))
                : (firstLoop
                       ? QT_TRANSLATE_NOOP("ThemeCost",
                                           "The animation needs more decoding than one core does while it "
                                           "plays (about %1 s for each second): at boot it plays slower "
                                           "than it should in its first loop; consider a lower frame rate.")
                       : QT_TRANSLATE_NOOP("ThemeCost", "The animation needs more decoding than one core does while it "
                                                        "plays (about %1 s for each second): at boot it plays slower "
                                                        "than it should; consider a lower frame rate."));
        QString line = QCoreApplication::translate("ThemeCost", warning).arg(roundedUpTenths(perSecond));
        // Only the texts that advise a width have a %2; filling in a number without a place for it
        // would make Qt log a warning.
        if (width > 0)
            line = line.arg(width);
        lines << LogLine(LogLevel::Warning, line);
    }
    return lines;
}

// What would keep an animation that Plymouth decodes whole before it shows under the memory warning, and what
// would start the splash within a second, as the end of the memory warning names them.
QString memoryWarning(const ThemeCost &cost)
{
    const QString memory = QString::number(roundedUpMebibytes(cost.bootMemoryBytes));
    // Runs on the default budget while the text names bootMemoryWarningBytes, so the two have to
    // stay the same figure for the advice to be true.
    const int width = largestFittingWidth(cost);
    const QString advice = width > 0
                               ? QCoreApplication::translate("ThemeCost", "an animation width of at most %1 pixels "
                                                                          "would keep it under %2 MiB")
                                     .arg(width)
                                     .arg(bootMemoryWarningBytes / (1024 * 1024))
                               : QCoreApplication::translate("ThemeCost", "consider fewer frames");
    // These also run on default limits, and the texts below say "within a second", so a change of
    // the defaults needs a change of the wording.
    const int quickWidth = largestWidthDecodedWithin(cost);
    const int quickFrames = mostFramesDecodedWithin(cost);
    // The advice on a quick start is left off when decoding is short enough already, or when
    // neither narrower nor fewer frames would bring it within the limit.
    if (cost.bootDecodeSeconds <= bootDecodeWarningSeconds || (quickWidth <= 0 && quickFrames <= 0))
        return QCoreApplication::translate("ThemeCost", "The animation needs about %1 MiB of memory at boot; %2.")
            .arg(memory, advice);
    if (quickWidth <= 0)
        return QCoreApplication::translate("ThemeCost",
                                           "The animation needs about %1 MiB of memory at boot; %2; within a "
                                           "second of decoding: %n frames at this width.",
                                           nullptr, quickFrames)
            .arg(memory, advice);
    // Reached when one frame at the present width already takes longer than the limit, so that
    // only a narrower width helps.
    if (quickFrames <= 0)
        return QCoreApplication::translate("ThemeCost",
                                           "The animation needs about %1 MiB of memory at boot; %2; within a "
                                           "second of decoding: a width of at most %3 pixels.")
            .arg(memory, advice, QString::number(quickWidth));
    // The width and the number of frames are alternatives: each is worked out with the other left
    // as it is, and either alone is enough.
    return QCoreApplication::translate("ThemeCost",
                                       "The animation needs about %1 MiB of memory at boot; %2; within a second "
                                       "of decoding: a width of at most %3 pixels, or %n frames at this width.",
                                       nullptr, quickFrames)
        .arg(memory, advice, QString::number(quickWidth));
}

} // namespace

// Picks the wording by how the theme loads. The first line gives the size and the needs, and
// warnings follow it, so a theme within the limits gets just one line.
QList<LogLine> themeCostLines(const ThemeCost &cost)
{
    const QString size = QString::number(roundedUpMegabytes(cost.diskBytes));
    const bool background = cost.backgroundMemoryBytes > 0;
    const QString backgroundMemory = QString::number(roundedUpMebibytes(cost.backgroundMemoryBytes));
    const QString backgroundDecoding = roundedUpTenths(cost.backgroundDecodeSeconds);
    // Has to be settled before the way of loading is looked at, as the lines for both ways speak
    // of an animation. A theme whose frames all failed to give a size also ends up here.
    if (cost.frameFiles == 0) {
        if (!background)
            return {
                QCoreApplication::translate("ThemeCost", "Theme size: about %1 MB on disk; no animation.").arg(size)};
        return {QCoreApplication::translate("ThemeCost",
                                            "Theme size: about %1 MB on disk; no animation; the background needs "
                                            "about %2 MiB of memory at boot and about %3 s of decoding on one "
                                            "core before the splash shows.")
                    .arg(size, backgroundMemory, backgroundDecoding)};
    }
    // Such a theme does not wait for all its frames, so the lines below, which give the decoding
    // as a delay before the splash moves, would be untrue for it.
    if (cost.loadsAsShown)
        return decodedAsShownLines(cost);
    const QString animationMemory = QString::number(roundedUpMebibytes(cost.bootMemoryBytes));
    const QString decoding = roundedUpTenths(cost.bootDecodeSeconds);
    QList<LogLine> lines{
        background
            ? QCoreApplication::translate("ThemeCost", "Theme size: about %1 MB on disk; the animation needs about %2 "
                                                       "MiB of memory at boot (%3) and about %4 s of decoding on one "
                                                       "core before the splash moves; the background another %5 MiB "
                                                       "and %6 s.")
                  .arg(size, animationMemory, framePictures(cost.frameFiles), decoding, backgroundMemory,
                       backgroundDecoding)
            : QCoreApplication::translate("ThemeCost", "Theme size: about %1 MB on disk; the animation needs about %2 "
                                                       "MiB of memory at boot (%3) and about %4 s of decoding on one "
                                                       "core before the splash moves.")
                  .arg(size, animationMemory, framePictures(cost.frameFiles), decoding)};
    // Plymouth decodes every frame before the first one shows: the warning names what would start the splash within
    // a second.
    if (cost.bootMemoryBytes > bootMemoryWarningBytes)
        lines << LogLine(LogLevel::Warning, memoryWarning(cost));
    return lines;
}

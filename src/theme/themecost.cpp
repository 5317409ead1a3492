// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themecost.h"

#include "imaging/framelist.h"
#include "imaging/frameresampler.h"
#include "theme/themescript.h"
#include "theme/themescriptreader.h"

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QSet>

#include <cmath>
#include <functional>

namespace {

qint64 roundedUp(qint64 bytes, qint64 unit)
{
    return (bytes + unit - 1) / unit;
}

qint64 decodedBytes(QSize frameSize, int frameFiles)
{
    return qint64(frameSize.width()) * frameSize.height() * 4 * frameFiles;
}

bool isPalette(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
}

double decodeBytesPerSecond(QImage::Format format)
{
    if (isPalette(format))
        return paletteDecodeBytesPerSecond;
    return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha ? rgbaDecodeBytesPerSecond
                                                                                 : rgbDecodeBytesPerSecond;
}

// The widest frames, in proportion to the present ones, for which `fits` holds, given that it holds for every
// narrower width once it holds for one.
int largestWidthWhere(const ThemeCost &cost, const std::function<bool(QSize)> &fits)
{
    if (cost.frameFiles <= 0 || cost.frameSize.isEmpty())
        return 0;
    const auto fitsWidth = [&](int width) { return fits(resizedFrameSize(width, 0, true, cost.frameSize)); };
    if (!fitsWidth(1))
        return 0;
    int low = 1;
    int high = qMax(cost.frameSize.width(), 1);
    if (fitsWidth(high))
        return high;
    // The cost grows with the width, so the widest that fits lies where fitting stops.
    while (high - low > 1) {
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
    const double pixels = double(cost.frameSize.width()) * cost.frameSize.height() * cost.frameFiles;
    return pixels > 0 ? cost.bootDecodeSeconds / pixels : 0;
}

QString roundedUpTenths(double seconds)
{
    return QString::number(std::ceil(seconds * 10.0 - 1e-9) / 10.0, 'f', 1);
}

} // namespace

ThemeCost measureTheme(const QString &themeFolder)
{
    ThemeCost cost;
    QDirIterator it(themeFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        cost.diskBytes += it.fileInfo().size();
    }
    // The pictures the script loads, each once; a folder without a script is counted by its frame files.
    QStringList frames;
    const Result<ThemePlayback> playback = readThemePlayback(themeFolder);
    if (playback.succeeded() && !playback.value().backgroundPath.isEmpty()) {
        QImageReader reader(playback.value().backgroundPath);
        const QSize size = reader.size();
        if (size.isValid()) {
            cost.backgroundMemoryBytes = decodedBytes(size, 1);
            cost.backgroundDecodeSeconds =
                double(cost.backgroundMemoryBytes) /
                (isPalette(reader.imageFormat()) ? paletteDecodeBytesPerSecond : photoDecodeBytesPerSecond);
        }
    }
    if (playback.succeeded() && !playback.value().framePaths.isEmpty()) {
        QSet<QString> seen;
        for (const QString &frame : std::as_const(playback.value().framePaths)) {
            if (!frame.isEmpty() && !seen.contains(frame)) {
                seen.insert(frame);
                frames << frame;
            }
        }
    } else {
        frames = listFrameFiles(QDir(themeFolder).filePath(QStringLiteral("frames")));
    }
    qint64 largestPicture = 0;
    for (const QString &frame : std::as_const(frames)) {
        QImageReader reader(frame);
        const QSize size = reader.size();
        if (!size.isValid())
            continue;
        cost.bootDecodeSeconds += double(decodedBytes(size, 1)) / decodeBytesPerSecond(reader.imageFormat());
        if (cost.frameFiles == 0)
            cost.frameSize = size;
        ++cost.frameFiles;
        cost.bootMemoryBytes += decodedBytes(size, 1);
        largestPicture = qMax(largestPicture, decodedBytes(size, 1));
    }
    if (playback.succeeded() && playback.value().loadsAsShown) {
        const ThemePlayback &played = playback.value();
        cost.loadsAsShown = true;
        if (!played.loading.keepAll) {
            cost.picturesHeld = played.loading.picturesHeld(cost.frameFiles);
            cost.bootMemoryBytes = qMin(cost.bootMemoryBytes, largestPicture * cost.picturesHeld);
        }
        if (!played.frameEndsMs.isEmpty())
            cost.loopSeconds = played.frameEndsMs.constLast() / 1000.0;
        else if (played.paceFrames > 0 && played.paceRefreshes > 0)
            cost.loopSeconds = double(played.framePaths.size()) * played.paceRefreshes /
                               (double(played.paceFrames) * plymouthRefreshesPerSecond);
    }
    return cost;
}

int largestFittingWidth(const ThemeCost &cost, qint64 budgetBytes)
{
    return largestWidthWhere(cost, [&](QSize size) { return decodedBytes(size, cost.frameFiles) <= budgetBytes; });
}

int largestWidthDecodedWithin(const ThemeCost &cost, double seconds)
{
    const double perPixel = secondsPerPixel(cost);
    return largestWidthWhere(
        cost, [&](QSize size) { return perPixel * size.width() * size.height() * cost.frameFiles <= seconds; });
}

int mostFramesDecodedWithin(const ThemeCost &cost, double seconds)
{
    if (cost.frameFiles <= 0 || cost.bootDecodeSeconds <= 0)
        return cost.frameFiles;
    const double perFrame = cost.bootDecodeSeconds / cost.frameFiles;
    return int(qMin<double>(std::floor(seconds / perFrame), cost.frameFiles));
}

qint64 roundedUpMegabytes(qint64 bytes)
{
    return roundedUp(bytes, 1000 * 1000);
}

qint64 roundedUpMebibytes(qint64 bytes)
{
    return roundedUp(bytes, 1024 * 1024);
}

namespace {

// The splash shows at once; what costs is the decoding while the animation plays, and past what one core does the
// animation plays slower than it should.
QList<LogLine> decodedAsShownLines(const QString &size, const ThemeCost &cost)
{
    const QString memory = cost.picturesHeld > 0 ? QStringLiteral("%1 of its %2 frame pictures decoded at a time")
                                                       .arg(cost.picturesHeld)
                                                       .arg(cost.frameFiles)
                           : cost.frameFiles == 1 ? QStringLiteral("1 frame picture")
                                                  : QStringLiteral("%1 frame pictures").arg(cost.frameFiles);
    const QString when = cost.picturesHeld > 0 ? QStringLiteral("for each second it plays")
                                               : QStringLiteral("for each second of its first loop, none after");
    const double perSecond = cost.decodeSecondsPerSecond();
    const QString decoding =
        cost.loopSeconds > 0
            ? QStringLiteral("about %1 s of decoding on one core %2").arg(roundedUpTenths(perSecond), when)
            : QStringLiteral("about %1 s of decoding on one core as it plays")
                  .arg(roundedUpTenths(cost.bootDecodeSeconds));
    // The background is decoded with the first frame, before the splash shows.
    const QString background = cost.backgroundMemoryBytes > 0
                                   ? QStringLiteral("; the background another %1 MiB and %2 s before the splash shows.")
                                         .arg(roundedUpMebibytes(cost.backgroundMemoryBytes))
                                         .arg(roundedUpTenths(cost.backgroundDecodeSeconds))
                                   : QStringLiteral(".");
    QList<LogLine> lines{size +
                         QStringLiteral("the animation needs about %1 MiB of memory at boot (%2) and %3")
                             .arg(roundedUpMebibytes(cost.bootMemoryBytes))
                             .arg(memory, decoding) +
                         background};
    if (cost.bootMemoryBytes > bootMemoryWarningBytes) {
        const int width =
            largestFittingWidth(cost, bootMemoryWarningBytes * cost.frameFiles /
                                          qMax(1, cost.picturesHeld > 0 ? cost.picturesHeld : cost.frameFiles));
        lines << LogLine(LogLevel::Warning,
                         QStringLiteral("The animation needs about %1 MiB of memory at boot; ")
                                 .arg(roundedUpMebibytes(cost.bootMemoryBytes)) +
                             (width > 0 ? QStringLiteral("an animation width of at most %1 pixels would keep it under "
                                                         "%2 MiB.")
                                              .arg(width)
                                              .arg(bootMemoryWarningBytes / (1024 * 1024))
                                        : QStringLiteral("consider smaller frames.")));
    }
    if (perSecond > 1.0) {
        const int width = largestWidthDecodedWithin(cost, cost.loopSeconds);
        lines << LogLine(LogLevel::Warning,
                         QStringLiteral("The animation needs more decoding than one core does while it plays (about "
                                        "%1 s for each second): at boot it plays slower than it should%2")
                                 .arg(roundedUpTenths(perSecond),
                                      cost.picturesHeld > 0 ? QString() : QStringLiteral(" in its first loop")) +
                             (width > 0 ? QStringLiteral("; an animation width of at most %1 pixels, or a lower frame "
                                                         "rate, would keep up.")
                                              .arg(width)
                                        : QStringLiteral("; consider a lower frame rate.")));
    }
    return lines;
}

} // namespace

QList<LogLine> themeCostLines(const ThemeCost &cost)
{
    const QString size = QStringLiteral("Theme size: about %1 MB on disk; ").arg(roundedUpMegabytes(cost.diskBytes));
    const bool background = cost.backgroundMemoryBytes > 0;
    const QString backgroundMemory = QString::number(roundedUpMebibytes(cost.backgroundMemoryBytes));
    const QString backgroundDecoding = roundedUpTenths(cost.backgroundDecodeSeconds);
    if (cost.frameFiles == 0) {
        if (!background)
            return {size + QStringLiteral("no animation.")};
        return {size + QStringLiteral("no animation; the background needs about %1 MiB of memory at boot and about "
                                      "%2 s of decoding on one core before the splash shows.")
                           .arg(backgroundMemory, backgroundDecoding)};
    }
    if (cost.loadsAsShown)
        return decodedAsShownLines(size, cost);
    QList<LogLine> lines{
        size +
        QStringLiteral("the animation needs about %1 MiB of memory at boot (%2) and about %3 s of decoding on one core "
                       "before the splash moves")
            .arg(roundedUpMebibytes(cost.bootMemoryBytes))
            .arg(cost.frameFiles == 1 ? QStringLiteral("1 frame picture")
                                      : QStringLiteral("%1 frame pictures").arg(cost.frameFiles))
            .arg(roundedUpTenths(cost.bootDecodeSeconds)) +
        (background
             ? QStringLiteral("; the background another %1 MiB and %2 s.").arg(backgroundMemory, backgroundDecoding)
             : QStringLiteral("."))};
    if (cost.bootMemoryBytes <= bootMemoryWarningBytes)
        return lines;
    const int width = largestFittingWidth(cost);
    QString advice = width > 0 ? QStringLiteral("an animation width of at most %1 pixels would keep it under %2 MiB")
                                     .arg(width)
                                     .arg(bootMemoryWarningBytes / (1024 * 1024))
                               : QStringLiteral("consider fewer frames");
    // Plymouth decodes every frame before the first one shows: name what would start the splash within a second.
    const int quickWidth = largestWidthDecodedWithin(cost);
    const int quickFrames = mostFramesDecodedWithin(cost);
    if (cost.bootDecodeSeconds > bootDecodeWarningSeconds && (quickWidth > 0 || quickFrames > 0)) {
        const QString frames = QStringLiteral("%1 frames at this width").arg(quickFrames);
        advice += QStringLiteral("; within a second of decoding: ") +
                  (quickWidth > 0 ? QStringLiteral("a width of at most %1 pixels").arg(quickWidth) +
                                        (quickFrames > 0 ? QStringLiteral(", or ") + frames : QString())
                                  : frames);
    }
    advice += QLatin1Char('.');
    lines << LogLine(LogLevel::Warning, QStringLiteral("The animation needs about %1 MiB of memory at boot; ")
                                                .arg(roundedUpMebibytes(cost.bootMemoryBytes)) +
                                            advice);
    return lines;
}

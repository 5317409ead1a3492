// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themecost.h"

#include "imaging/framelist.h"
#include "imaging/frameresampler.h"
#include "theme/themescriptreader.h"

#include <QDir>
#include <QDirIterator>
#include <QImageReader>
#include <QSet>

namespace {

qint64 roundedUp(qint64 bytes, qint64 unit)
{
    return (bytes + unit - 1) / unit;
}

qint64 decodedBytes(QSize frameSize, int frameFiles)
{
    return qint64(frameSize.width()) * frameSize.height() * 4 * frameFiles;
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
    ThemePlayback playback;
    if (readThemePlayback(themeFolder, &playback) && !playback.framePaths.isEmpty()) {
        QSet<QString> seen;
        for (const QString &frame : std::as_const(playback.framePaths)) {
            if (!frame.isEmpty() && !seen.contains(frame)) {
                seen.insert(frame);
                frames << frame;
            }
        }
    } else {
        frames = listFrameFiles(QDir(themeFolder).filePath(QStringLiteral("frames")));
    }
    for (const QString &frame : std::as_const(frames)) {
        const QSize size = QImageReader(frame).size();
        if (!size.isValid())
            continue;
        if (cost.frameFiles == 0)
            cost.frameSize = size;
        ++cost.frameFiles;
        cost.bootMemoryBytes += decodedBytes(size, 1);
    }
    return cost;
}

int largestFittingWidth(const ThemeCost &cost, qint64 budgetBytes)
{
    if (cost.frameFiles <= 0 || cost.frameSize.isEmpty())
        return 0;
    const auto fits = [&](int width) {
        return decodedBytes(resizedFrameSize(width, 0, true, cost.frameSize), cost.frameFiles) <= budgetBytes;
    };
    if (!fits(1))
        return 0;
    int low = 1;
    int high = qMax(cost.frameSize.width(), 1);
    if (fits(high))
        return high;
    // The memory grows with the width, so the widest that fits lies where fitting stops.
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle;
    }
    return low;
}

qint64 roundedUpMegabytes(qint64 bytes)
{
    return roundedUp(bytes, 1000 * 1000);
}

qint64 roundedUpMebibytes(qint64 bytes)
{
    return roundedUp(bytes, 1024 * 1024);
}

QList<LogLine> themeCostLines(const ThemeCost &cost)
{
    const QString size = QStringLiteral("Theme size: about %1 MB on disk; ").arg(roundedUpMegabytes(cost.diskBytes));
    if (cost.frameFiles == 0)
        return {size + QStringLiteral("no animation.")};
    QList<LogLine> lines{size +
                         QStringLiteral("the animation needs about %1 MiB of memory at boot (%2 frame pictures).")
                             .arg(roundedUpMebibytes(cost.bootMemoryBytes))
                             .arg(cost.frameFiles)};
    if (cost.bootMemoryBytes <= bootMemoryWarningBytes)
        return lines;
    const int width = largestFittingWidth(cost);
    const QString advice = width > 0
                               ? QStringLiteral("an animation width of at most %1 pixels would keep it under %2 MiB.")
                                     .arg(width)
                                     .arg(bootMemoryWarningBytes / (1024 * 1024))
                               : QStringLiteral("consider fewer frames.");
    lines << LogLine(LogLevel::Warning, QStringLiteral("The animation needs about %1 MiB of memory at boot; ")
                                                .arg(roundedUpMebibytes(cost.bootMemoryBytes)) +
                                            advice);
    return lines;
}

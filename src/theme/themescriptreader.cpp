// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themescriptreader.h"

#include "theme/themescript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace {

// Plymouth joins ImageDir and the name, so an absolute name never loads at boot, and must not here either.
QString resolveImage(const QString &themeFolder, const QString &name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    return QDir::cleanPath(QDir(themeFolder).absoluteFilePath(name));
}

// Over half an hour at 50 frames a second; a larger count comes from an edited script and is not played.
constexpr int maximumFrameCount = 100000;

// The writer's numbers are plain decimal; anything that does not fit an int is not one of its scripts.
int toCount(const QString &digits)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : -1;
}

// The frame ends of the animation's own timing as the script would play them: one for every index, never going
// back, the last at the loop's end. Anything else comes from a script edited by hand, and is not played.
QList<qint64> ownTimingEnds(const std::map<int, qint64> &frameEnds, int count, qint64 loopMs)
{
    QList<qint64> ends;
    ends.reserve(count);
    for (int index = 0; index < count; ++index) {
        const auto found = frameEnds.find(index);
        if (found == frameEnds.end() || (!ends.isEmpty() && found->second < ends.constLast()))
            return {};
        ends << found->second;
    }
    return !ends.isEmpty() && ends.constLast() == loopMs ? ends : QList<qint64>();
}

} // namespace

ThemePlayback parseThemeScript(const QString &scriptText, const QString &themeFolder)
{
    // The line of themes written before each screen got a layout of its own ends "bg=Sprite(bg_img);".
    static const QRegularExpression backgroundLine(QStringLiteral("^bg_img=Image\\(\"(.*)\"\\); b[gw]="));
    static const QRegularExpression frameLine(QStringLiteral("^frames\\[(\\d+)\\]=Image\\(\"(.*)\"\\);$"));
    static const QRegularExpression sharedFrameLine(QStringLiteral("^frames\\[(\\d+)\\]=frames\\[(\\d+)\\];$"));
    // Scripts that load each frame as it comes near name the files first.
    static const QRegularExpression frameFileLine(QStringLiteral("^frame_file\\[(\\d+)\\]=\"(.*)\";$"));
    static const QRegularExpression sameFrameLine(QStringLiteral("^frame_same\\[(\\d+)\\]=(\\d+);$"));
    static const QRegularExpression loadingLine(QStringLiteral("^frame_keep=([01]);"));
    static const QRegularExpression countLine(QStringLiteral("^count=(\\d+); idx=0;$"));
    static const QRegularExpression percentLine(QStringLiteral("^xPct=(\\d+); yPct=(\\d+); margin=\\d+;$"));
    static const QRegularExpression anchorLine(QStringLiteral("^margin=\\d+; anchor=\"(.*)\";$"));
    static const QRegularExpression fpsLine(QStringLiteral("^tick=0; fps=(\\d+);$"));
    // Themes written before the frame rate was exact advanced one frame every `step` refreshes; they still play.
    static const QRegularExpression stepLine(QStringLiteral("^tick=0; step=(\\d+);$"));
    static const QRegularExpression loopLine(QStringLiteral("^tick=0; loop_ms=(\\d+); frame_end=\\[\\];$"));
    static const QRegularExpression frameEndLine(QStringLiteral("^frame_end\\[(\\d+)\\]=(\\d+);$"));

    ThemePlayback playback;
    std::map<int, QString> frameNames;
    std::map<int, qint64> frameEnds;
    qint64 loopMs = -1;
    int count = 0;

    const QStringList lines = scriptText.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QRegularExpressionMatch match;
        if ((match = frameLine.match(line)).hasMatch() || (match = frameFileLine.match(line)).hasMatch()) {
            const int index = toCount(match.captured(1));
            if (index >= 0)
                frameNames[index] = match.captured(2);
        } else if ((match = sharedFrameLine.match(line)).hasMatch() || (match = sameFrameLine.match(line)).hasMatch()) {
            // The script runs in order: the frame takes what the earlier index holds at this point, if anything.
            const int index = toCount(match.captured(1));
            const auto earlier = frameNames.find(toCount(match.captured(2)));
            if (index >= 0) {
                if (earlier != frameNames.end())
                    frameNames[index] = earlier->second;
                else
                    frameNames.erase(index);
            }
        } else if ((match = loadingLine.match(line)).hasMatch()) {
            playback.loadsAsShown = true;
            playback.loading.keepAll = match.captured(1) == QLatin1String("1");
        } else if ((match = countLine.match(line)).hasMatch()) {
            count = qMax(0, toCount(match.captured(1)));
        } else if ((match = fpsLine.match(line)).hasMatch()) {
            playback.paceFrames = qMax(0, toCount(match.captured(1)));
            playback.paceRefreshes = plymouthRefreshesPerSecond;
        } else if ((match = stepLine.match(line)).hasMatch()) {
            playback.paceFrames = 1;
            playback.paceRefreshes = qMax(0, toCount(match.captured(1)));
        } else if ((match = frameEndLine.match(line)).hasMatch()) {
            const int index = toCount(match.captured(1));
            if (index >= 0)
                frameEnds[index] = match.captured(2).toLongLong();
        } else if ((match = loopLine.match(line)).hasMatch()) {
            loopMs = match.captured(1).toLongLong();
        } else if ((match = percentLine.match(line)).hasMatch()) {
            playback.placement.usePercentPlacement = true;
            playback.placement.xPercent = toCount(match.captured(1));
            playback.placement.yPercent = toCount(match.captured(2));
        } else if ((match = anchorLine.match(line)).hasMatch()) {
            playback.placement.usePercentPlacement = false;
            playback.placement.anchor = match.captured(1);
        } else if ((match = backgroundLine.match(line)).hasMatch()) {
            playback.backgroundPath = resolveImage(themeFolder, match.captured(1));
        } else if (line.trimmed().startsWith(QLatin1String("Plymouth.SetDisplayPasswordFunction("))) {
            playback.hasPasswordPrompt = true;
            playback.placement.showPrompts = true;
        } else if (line.trimmed().startsWith(QLatin1String("Plymouth.SetBootProgressFunction("))) {
            playback.placement.showProgressBar = true;
        }
        // Scaled to cover the screen: by the head now, by the one screen before.
        if (line.contains(QLatin1String("bs=Math.Max(")))
            playback.placement.scaleToScreen = true;
    }

    if (count > maximumFrameCount)
        count = 0;
    // The script cycles through `count` indices whatever it loaded under them.
    playback.framePaths.reserve(count);
    for (int index = 0; index < count; ++index) {
        const auto found = frameNames.find(index);
        playback.framePaths << (found == frameNames.end() ? QString() : resolveImage(themeFolder, found->second));
    }
    if (loopMs > 0)
        playback.frameEndsMs = ownTimingEnds(frameEnds, count, loopMs);
    if (!playback.isAnimated()) {
        playback.paceFrames = playback.paceRefreshes = 0;
        playback.frameEndsMs.clear();
    }
    return playback;
}

QString themeScriptPath(const QString &themeFolder)
{
    const QDir folder(themeFolder);
    const QFileInfoList scripts = folder.entryInfoList({QStringLiteral("*.script")}, QDir::Files, QDir::Name);
    if (scripts.size() == 1)
        return scripts.constFirst().absoluteFilePath();
    const QString named =
        folder.absoluteFilePath(QFileInfo(folder.absolutePath()).fileName() + QStringLiteral(".script"));
    return QFileInfo(named).isFile() ? named : QString();
}

Result<ThemePlayback> readThemePlayback(const QString &themeFolder)
{
    const QString scriptPath = themeScriptPath(themeFolder);
    if (scriptPath.isEmpty())
        return Result<ThemePlayback>::failure(
            QCoreApplication::translate("ThemeScriptReader", "No theme script in: %1").arg(themeFolder));
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly))
        return Result<ThemePlayback>::failure(
            QCoreApplication::translate("ThemeScriptReader", "Cannot read: %1").arg(scriptPath));
    return Result<ThemePlayback>::success(parseThemeScript(QString::fromUtf8(file.readAll()), themeFolder));
}

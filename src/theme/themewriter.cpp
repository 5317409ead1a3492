// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themewriter.h"

#include "base/textfile.h"
#include "imaging/backgroundconverter.h"
#include "imaging/framedelays.h"
#include "imaging/frameextractor.h"
#include "imaging/frameresizer.h"
#include "theme/bootuiimages.h"
#include "theme/slug.h"
#include "theme/themescript.h"

#include <QDir>
#include <QFileInfo>

#include <future>
#include <memory>
#include <mutex>

namespace {

// Holds log lines back until it is known whether they may be shown. The background is converted while the frames
// are extracted, but a failing background must still end the generation before any extraction line appears.
class HeldLog
{
public:
    explicit HeldLog(LogSink target) : target(std::move(target)) {}

    void log(const QString &line)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (state == State::Released)
            emitLog(target, line);
        else if (state == State::Holding)
            held.append(line);
    }

    void release()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        state = State::Released;
        for (const QString &line : std::as_const(held))
            emitLog(target, line);
        held.clear();
    }

    void drop()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        state = State::Dropped;
        held.clear();
    }

private:
    enum class State { Holding, Released, Dropped };

    const LogSink target;
    std::mutex mutex;
    State state = State::Holding;
    QStringList held;
};

QString sizeLabel(int pixels)
{
    return pixels > 0 ? QString::number(pixels) : QStringLiteral("auto");
}

} // namespace

QString generateTheme(const LogSink &log, const ThemeOptions &options, const QString &themeName,
                      const QString &backgroundPath, const QString &outputFolder, const QString &animationPath,
                      QString *error, const TaskControl &control)
{
    const auto fail = [&](const QString &message) {
        logError(error, log, message);
        return QString();
    };

    if (themeName.trimmed().isEmpty())
        return fail(QStringLiteral("Theme Name is required."));
    if (outputFolder.trimmed().isEmpty())
        return fail(QStringLiteral("Output folder is required."));

    const QString slug = slugifyThemeName(themeName);
    const QString themeFolder = QDir(outputFolder).filePath(slug);
    if (!QDir().mkpath(themeFolder))
        return fail(QStringLiteral("Could not create theme directory: ") + themeFolder);

    const QString descriptor = composeDescriptor(themeName, slug);

    const bool hasBackground = !backgroundPath.trimmed().isEmpty();
    const bool hasAnimation = !animationPath.trimmed().isEmpty();
    const QString framesFolder = QDir(themeFolder).filePath(QStringLiteral("frames"));

    // The background and the frames are separate ImageMagick runs on separate files, so they can overlap: the
    // background costs about as much as extracting a short animation. Only into a fresh frames folder, though, which
    // can be removed again whole when the background fails, leaving the folder as a failed generation must.
    const bool overlap = hasBackground && hasAnimation && !QFileInfo::exists(framesFolder);
    const auto convertThemeBackground = [backgroundPath, themeFolder, control] {
        QString reason;
        if (convertBackground(backgroundPath, QDir(themeFolder).filePath(QStringLiteral("background.png")), &reason,
                              control))
            return QString();
        return QStringLiteral("Background conversion failed: ") + reason;
    };

    if (hasBackground && !overlap) {
        const QString failure = convertThemeBackground();
        if (!failure.isNull())
            return fail(failure);
    }

    QStringList framePaths;
    QList<int> frameDelays;
    if (hasAnimation) {
        auto heldLog = std::make_shared<HeldLog>(log);
        std::future<QString> backgroundFailure;
        if (overlap) {
            backgroundFailure = std::async(std::launch::async, [convertThemeBackground, heldLog] {
                QString failure = convertThemeBackground();
                if (failure.isNull())
                    heldLog->release();
                else
                    heldLog->drop();
                return failure;
            });
        } else {
            heldLog->release();
        }

        QString reason;
        const bool extracted = extractGifFrames([heldLog](const QString &line) { heldLog->log(line); }, animationPath,
                                                framesFolder, &reason, nullptr, control);
        if (overlap) {
            const QString failure = backgroundFailure.get();
            if (!failure.isNull()) {
                QDir(framesFolder).removeRecursively();
                return fail(failure);
            }
        }
        if (!extracted)
            return fail(reason);

        if (options.targetWidth > 0 || options.targetHeight > 0) {
            QString resizeError;
            if (resizeFrames(log, framesFolder, options.targetWidth, options.targetHeight, options.keepAspect,
                             &resizeError, control)) {
                emitLog(log,
                        QStringLiteral("Resized frames to %1x%2 (%3)")
                            .arg(sizeLabel(options.targetWidth), sizeLabel(options.targetHeight),
                                 options.keepAspect ? QStringLiteral("keep aspect") : QStringLiteral("no aspect")));
            } else {
                // The frames are still usable at their own size, so the theme is written anyway.
                emitLog(log, QStringLiteral("WARNING: Frame resize failed: ") + resizeError);
            }
        }

        framePaths = themeFramePaths(framesFolder);
        if (options.useOwnTiming && framePaths.size() > 1) {
            frameDelays = extractedFrameDelays(animationPath, int(framePaths.size()));
            if (frameDelays.isEmpty())
                emitLog(log, QStringLiteral("WARNING: The animation's own frame delays could not be read; it plays "
                                            "at %1 fps instead.")
                                 .arg(options.boundedFps()));
        }
    }

    // Written before the text files, like the background and the frames, so that a failure leaves no script that
    // loads pictures which are not there.
    QStringList bootUiFiles;
    QString picturesError;
    if (!writeBootUiImages(themeFolder, options.showPrompts, options.showProgressBar, &bootUiFiles, &picturesError))
        return fail(QStringLiteral("Write boot pictures failed: ") + picturesError);

    const QString script = composeScript(hasBackground, framePaths, options, frameDelays);
    const QString manifest = composeManifest(hasBackground, framePaths, bootUiFiles);

    QString writeError;
    if (!writeTextFile(QDir(themeFolder).filePath(slug + QStringLiteral(".plymouth")), descriptor, &writeError))
        return fail(QStringLiteral("Write .plymouth failed: ") + writeError);
    if (!writeTextFile(QDir(themeFolder).filePath(slug + QStringLiteral(".script")), script, &writeError))
        return fail(QStringLiteral("Write .script failed: ") + writeError);
    // The manifest only helps people looking at the folder; the theme works without it.
    if (!manifest.isEmpty())
        writeTextFile(QDir(themeFolder).filePath(QStringLiteral("files.txt")), manifest);

    emitLog(log, QStringLiteral("Theme files generated at: ") + themeFolder);
    return themeFolder;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themewriter.h"

#include "imaging/backgroundconverter.h"
#include "imaging/frameextractor.h"
#include "imaging/frameresizer.h"
#include "theme/bootuiimages.h"
#include "theme/slug.h"
#include "theme/textfile.h"
#include "theme/themescript.h"

#include <QDir>

namespace {

QString sizeLabel(int pixels)
{
    return pixels > 0 ? QString::number(pixels) : QStringLiteral("auto");
}

} // namespace

QString generateTheme(const LogSink &log, const ThemeOptions &options, const QString &themeName,
                      const QString &backgroundPath, const QString &outputFolder, const QString &animationPath,
                      QString *error)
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
    if (hasBackground) {
        QString reason;
        if (!convertBackground(backgroundPath, QDir(themeFolder).filePath(QStringLiteral("background.png")), &reason))
            return fail(QStringLiteral("Background conversion failed: ") + reason);
    }

    QStringList framePaths;
    if (!animationPath.trimmed().isEmpty()) {
        const QString framesFolder = QDir(themeFolder).filePath(QStringLiteral("frames"));
        QString reason;
        if (!extractGifFrames(log, animationPath, framesFolder, &reason))
            return fail(reason);

        if (options.targetWidth > 0 || options.targetHeight > 0) {
            QString resizeError;
            if (resizeFrames(log, framesFolder, options.targetWidth, options.targetHeight, options.keepAspect,
                             &resizeError)) {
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
    }

    // Written before the text files, like the background and the frames, so that a failure leaves no script that
    // loads pictures which are not there.
    QStringList bootUiFiles;
    QString picturesError;
    if (!writeBootUiImages(themeFolder, options.showPrompts, options.showProgressBar, &bootUiFiles, &picturesError))
        return fail(QStringLiteral("Write boot pictures failed: ") + picturesError);

    const QString script = composeScript(hasBackground, framePaths, options);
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

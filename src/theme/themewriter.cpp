// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themewriter.h"

#include "base/diskspace.h"
#include "base/textfile.h"
#include "imaging/backgroundconverter.h"
#include "imaging/framedelays.h"
#include "imaging/frameextractor.h"
#include "imaging/imagemagick.h"
#include "imaging/magickpolicy.h"
#include "theme/bootuiimages.h"
#include "theme/slug.h"
#include "theme/themefolder.h"
#include "theme/themescript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <numeric>

namespace {

// Holds log lines back until it is known whether they may be shown. The background is converted while the frames
// are extracted, but a failing background must still end the generation before any extraction line appears.
class HeldLog
{
public:
    explicit HeldLog(LogSink target) : target(std::move(target)) {}

    void log(const LogLine &line)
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
        for (const LogLine &line : std::as_const(held))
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
    QList<LogLine> held;
};

QString sizeLabel(int pixels)
{
    return pixels > 0 ? QString::number(pixels) : QStringLiteral("auto");
}

// A full disk can leave a picture empty or cut short without the program that wrote it noticing, so every picture
// is read back whole. Empty when all of them decode, else the first that does not.
QString undecodablePicture(const QString &folder, const QStringList &pictures)
{
    const QDir dir(folder);
    for (const QString &picture : pictures) {
        const QString path = dir.filePath(picture);
        const QFileInfo file(path);
        if (!file.isFile() || file.isSymLink() || file.size() == 0)
            return path;
        QImageReader reader(path, "png");
        // The size check is Qt's guard against huge pictures; these were made to fit the screen.
        reader.setAllocationLimit(0);
        if (reader.read().isNull())
            return path;
    }
    return QString();
}

// A decoder's own words ("convert: improper image header …") get a first line in the user's words above them, and so
// does a frame that could not be written because of the disk; a message the extractor already worded is left as it
// is.
QString extractionFailure(const QString &animationPath, const QString &reason, const QStringList &writtenFolders)
{
    static const QRegularExpression toolMessage(QStringLiteral("^[A-Za-z0-9_.-]+: "));
    if (toolMessage.match(reason).hasMatch())
        return describePictureFailure(animationPath, reason, writtenFolders);
    return withDiskProblem(reason, writtenFolders);
}

QString animationProblem(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return QCoreApplication::translate("ThemeWriter", "Animation not found: %1").arg(path);
    if (!file.isFile())
        return QCoreApplication::translate("ThemeWriter", "Animation is not a file: %1").arg(path);
    if (file.size() == 0)
        return QCoreApplication::translate("ThemeWriter", "Animation file is empty: %1").arg(path);
    return QString();
}

// Said when frames shorter than one of Plymouth's refreshes play longer at boot than the file says, with the numbers:
// every frame is shown, at the cost of speed.
void warnOfSlowerPlay(const LogSink &log, const QList<int> &frameDelays)
{
    const QList<int> played = bootFrameDelays(frameDelays);
    const qint64 fileLength = std::accumulate(frameDelays.cbegin(), frameDelays.cend(), qint64(0));
    const qint64 bootLength = std::accumulate(played.cbegin(), played.cend(), qint64(0));
    if (bootLength <= fileLength || fileLength <= 0)
        return;
    const auto shortest = std::min_element(frameDelays.cbegin(), frameDelays.cend(), [](int a, int b) {
        return (a > 0 ? a : std::numeric_limits<int>::max()) < (b > 0 ? b : std::numeric_limits<int>::max());
    });
    const auto seconds = [](qint64 ms) { return QString::number(double(ms) / 1000.0, 'f', 2); };
    emitLog(log, LogLevel::Warning,
            QCoreApplication::translate("ThemeWriter",
                                        "The animation plays slower than its file: frames of %1 ms are shorter than "
                                        "Plymouth's %2 ms refresh, so each shows for %2 ms and a loop takes %3 s "
                                        "instead of %4 s.")
                .arg(*shortest)
                .arg(plymouthRefreshMs)
                .arg(seconds(bootLength), seconds(fileLength)));
}

} // namespace

Result<QString> generateTheme(const LogSink &log, const ThemeOptions &options, const QString &themeName,
                              const QString &backgroundPath, const QString &outputFolder, const QString &animationPath,
                              const TaskControl &control, ThemePreview *preview)
{
    const auto fail = [&](const QString &message) -> Result<QString> {
        return Result<QString>(control.stepFailure(log, message));
    };

    if (themeName.trimmed().isEmpty())
        return fail(QCoreApplication::translate("ThemeWriter", "Theme Name is required."));
    if (outputFolder.trimmed().isEmpty())
        return fail(QCoreApplication::translate("ThemeWriter", "Output folder is required."));
    const QString nameProblem = themeNameLengthProblem(themeName);
    if (!nameProblem.isEmpty())
        return fail(nameProblem);
    // The initramfs hooks grep the descriptor for "ImageDir *= *": a name such as "Retro ImageDir = 1999" would
    // read there as a second ImageDir, and the installer refuses such a descriptor.
    if (themeName.contains(QLatin1Char('=')))
        return fail(QCoreApplication::translate(
            "ThemeWriter", "The theme name cannot hold \"=\": the boot tools would misread the theme's "
                           "descriptor. Choose another name."));

    const bool hasBackground = !backgroundPath.trimmed().isEmpty();
    const bool hasAnimation = !animationPath.trimmed().isEmpty();
    // Said before anything is touched: ImageMagick's own words for these come after it has started.
    if (hasAnimation) {
        const QString problem = animationProblem(animationPath);
        if (!problem.isEmpty())
            return fail(problem);
    }

    const QString slug = slugifyThemeName(themeName);
    const QString descriptor = composeDescriptor(themeName, slug);

    MagickPolicy::removeLeftovers();
    ThemeFolderTransaction transaction;
    const Result<> begun = transaction.begin(outputFolder, slug);
    if (!begun.succeeded())
        return fail(begun.error());
    const QString staging = transaction.stagingFolder();
    // Lines and failures name the theme folder, where the files are once the theme is in place, never the staging
    // folder that is gone by the time anyone reads them.
    const QString finalFolder = transaction.themeFolder();
    const LogSink stagedLog = [log, staging, finalFolder](const LogLine &line) {
        emitLog(log, LogLine(line.level, QString(line.text).replace(staging, finalFolder)));
    };
    const auto failStaged = [&](const QString &message) {
        return fail(QString(message).replace(staging, finalFolder));
    };
    // Where this run writes; a write that fails says first what is wrong with them, if anything is. The output folder
    // comes first: removed while the theme is written, it takes the staging folder with it. Only the decoders write
    // into the temporary folder.
    const QStringList themeFolders = {outputFolder, staging};
    const QStringList decodingFolders = {outputFolder, staging, QDir::tempPath()};
    const auto failWrite = [&](const QString &message) { return failStaged(withDiskProblem(message, themeFolders)); };
    const QString framesFolder = QDir(staging).filePath(QStringLiteral("frames"));
    const QString backgroundFile = QDir(staging).filePath(QStringLiteral("background.png"));

    // The background and the frames are separate ImageMagick runs on separate files, so they overlap: the background
    // costs about as much as extracting a short animation.
    const bool overlap = hasBackground && hasAnimation;
    // Shown at its own size, the background keeps it; scaled to the screen, a larger one only costs memory at boot.
    // The picture as written stays at hand for the preview, which would otherwise decode the file again.
    QImage background;
    const auto convertThemeBackground = [stagedLog, backgroundPath, backgroundFile, control, &background,
                                         keepOwnSize = !options.scaleToScreen] {
        const Result<QImage> converted =
            convertBackground(backgroundPath, backgroundFile, control, stagedLog, keepOwnSize);
        background = converted.value();
        return converted.status().withError(
            QCoreApplication::translate("ThemeWriter", "Background conversion failed: %1").arg(converted.error()));
    };

    if (hasBackground && !overlap) {
        const Result<> converted = convertThemeBackground();
        if (!converted.succeeded())
            return failStaged(converted.error());
    }

    QStringList framePaths;
    QList<int> frameDelays;
    if (hasAnimation) {
        auto heldLog = std::make_shared<HeldLog>(stagedLog);
        std::future<Result<>> backgroundConversion;
        if (overlap) {
            backgroundConversion = std::async(std::launch::async, [convertThemeBackground, heldLog] {
                Result<> converted = convertThemeBackground();
                if (converted.succeeded())
                    heldLog->release();
                else
                    heldLog->drop();
                return converted;
            });
        } else {
            heldLog->release();
        }

        FrameExtraction extraction;
        extraction.targetWidth = options.targetWidth;
        extraction.targetHeight = options.targetHeight;
        extraction.keepAspect = options.keepAspect;
        const Result<ExtractedFrames> extracted = extractFrames([heldLog](const LogLine &line) { heldLog->log(line); },
                                                                animationPath, framesFolder, extraction, control);
        if (overlap) {
            const Result<> converted = backgroundConversion.get();
            if (!converted.succeeded())
                return failStaged(converted.error());
        }
        if (!extracted.succeeded())
            return failStaged(extractionFailure(animationPath, extracted.error(), decodingFolders));
        const ExtractedFrames &frames = extracted.value();
        if (extraction.resizes()) {
            emitLog(log, (options.keepAspect
                              ? QCoreApplication::translate("ThemeWriter", "Resized frames to %1x%2 (keep aspect)")
                              : QCoreApplication::translate("ThemeWriter", "Resized frames to %1x%2 (no aspect)"))
                             .arg(sizeLabel(options.targetWidth), sizeLabel(options.targetHeight)));
        }
        for (const QString &name : std::as_const(frames.frameFiles))
            framePaths << QStringLiteral("frames/") + name;
        if (options.useOwnTiming && framePaths.size() > 1) {
            frameDelays = extractedFrameDelays(animationPath, int(framePaths.size()));
            warnOfSlowerPlay(log, frameDelays);
            if (frameDelays.isEmpty())
                emitLog(log, LogLevel::Warning,
                        QCoreApplication::translate("ThemeWriter",
                                                    "The animation's own frame delays could not be read; it plays "
                                                    "at %1 fps instead.")
                            .arg(options.boundedFps()));
        }
    }

    const Result<QStringList> bootUi = writeBootUiImages(staging, options.showPrompts, options.showProgressBar);
    if (!bootUi.succeeded())
        return failWrite(
            QCoreApplication::translate("ThemeWriter", "Write boot pictures failed: %1").arg(bootUi.error()));
    const QStringList &bootUiFiles = bootUi.value();

    QStringList distinctFrames = framePaths;
    distinctFrames.removeDuplicates();
    const FrameLoading loading =
        distinctFrames.isEmpty()
            ? FrameLoading()
            : planFrameLoading(QImageReader(QDir(staging).filePath(distinctFrames.constFirst())).size(),
                               int(distinctFrames.size()));
    const QString script = composeScript(hasBackground, framePaths, options, frameDelays, loading);
    const QString manifest = composeManifest(hasBackground, framePaths, bootUiFiles);
    const QString descriptorName = slug + QStringLiteral(".plymouth");
    const QString scriptName = slug + QStringLiteral(".script");
    const QString manifestName = QStringLiteral("files.txt");

    Result<> written = writeTextFile(QDir(staging).filePath(descriptorName), descriptor);
    if (!written.succeeded())
        return failWrite(QCoreApplication::translate("ThemeWriter", "Write .plymouth failed: %1").arg(written.error()));
    written = writeTextFile(QDir(staging).filePath(scriptName), script);
    if (!written.succeeded())
        return failWrite(QCoreApplication::translate("ThemeWriter", "Write .script failed: %1").arg(written.error()));
    QStringList themeFiles{descriptorName, scriptName};
    if (!manifest.isEmpty()) {
        written = writeTextFile(QDir(staging).filePath(manifestName), manifest);
        if (!written.succeeded())
            return failWrite(
                QCoreApplication::translate("ThemeWriter", "Write files.txt failed: %1").arg(written.error()));
        themeFiles << manifestName;
    }

    // Every picture the script loads. The extractor has read every frame file back byte for byte as it wrote it, and
    // the background's converter its file, so only the others are decoded again here; each frame file is listed
    // once, however many frames show it.
    QStringList pictures = bootUiFiles;
    const QString broken = undecodablePicture(staging, pictures);
    if (!broken.isEmpty())
        return failWrite(
            QCoreApplication::translate("ThemeWriter", "Write failed: %1 is empty or damaged (is the disk full?)")
                .arg(broken));
    if (hasBackground)
        pictures.prepend(QStringLiteral("background.png"));
    themeFiles << pictures;
    QStringList frameFiles = framePaths;
    frameFiles.removeDuplicates();
    themeFiles << frameFiles;

    if (preview && preview->paint) {
        const QString previewName = QStringLiteral("preview.png");
        preview->drawn =
            preview->paint(staging, transaction.themeFolder(), hasBackground ? backgroundFile : QString(), background);
        if (preview->drawn.succeeded() && !undecodablePicture(staging, {previewName}).isEmpty()) {
            preview->drawn = Result<>::failure(
                QCoreApplication::translate("ThemeWriter", "Write failed: %1 is empty or damaged (is the disk full?)")
                    .arg(QDir(transaction.themeFolder()).filePath(previewName)));
        }
        if (preview->drawn.succeeded())
            themeFiles << previewName;
    }

    if (control.isCancelled())
        return fail(QCoreApplication::translate("ThemeWriter", "Cancelled."));
    transaction.pruneStaging(themeFiles);
    const Result<> committed = transaction.commit();
    if (!committed.succeeded())
        return failStaged(committed.error());

    const QString themeFolder = transaction.themeFolder();
    emitLog(log, QCoreApplication::translate("ThemeWriter", "Theme files generated at: %1").arg(themeFolder));
    return Result<QString>::success(themeFolder);
}

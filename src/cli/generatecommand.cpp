// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/generatecommand.h"

#include "cli/cliconsole.h"
#include "preview/previewrenderer.h"
#include "theme/themeoptions.h"
#include "theme/themewriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <optional>

namespace {

const QStringList anchorNames{
    QStringLiteral("center"),       QStringLiteral("bottom-center"), QStringLiteral("top-center"),
    QStringLiteral("left-center"),  QStringLiteral("right-center"),  QStringLiteral("bottom-left"),
    QStringLiteral("bottom-right"), QStringLiteral("top-left"),      QStringLiteral("top-right"),
};

struct GenerateRequest
{
    QString themeName;
    QString outputFolder;
    QString backgroundPath;
    QString animationPath;
    ThemeOptions options = ThemeOptions::formDefaults();
    bool preview = true;
};

// The same ranges as the window's spin boxes, so the command line cannot ask for a theme the form could not.
std::optional<int> parseWholeNumber(const QString &text, int minimum, int maximum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

} // namespace

int runGenerateCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a Plymouth theme folder from a background picture and an animation, and prints its path."));
    parser.addHelpOption();
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Theme name (required)."),
                                        QStringLiteral("NAME"));
    const QCommandLineOption outputOption(QStringLiteral("output"),
                                          QStringLiteral("Folder in which the theme folder is made (required)."),
                                          QStringLiteral("DIR"));
    const QCommandLineOption backgroundOption(QStringLiteral("background"), QStringLiteral("Background picture."),
                                              QStringLiteral("FILE"));
    const QCommandLineOption animationOption(QStringLiteral("animation"),
                                             QStringLiteral("Animation (GIF, WebP or APNG) or a still picture."),
                                             QStringLiteral("FILE"));
    const QCommandLineOption widthOption(QStringLiteral("width"),
                                         QStringLiteral("Animation width, 0 to 16384 (0 = auto, the default)."),
                                         QStringLiteral("PX"));
    const QCommandLineOption heightOption(QStringLiteral("height"),
                                          QStringLiteral("Animation height, 0 to 16384 (0 = auto, the default)."),
                                          QStringLiteral("PX"));
    const QCommandLineOption noKeepAspectOption(QStringLiteral("no-keep-aspect"),
                                                QStringLiteral("Resize to exactly width x height."));
    const QCommandLineOption placementOption(
        QStringLiteral("placement"),
        QStringLiteral("Anchor of the animation: %1 (default center).").arg(anchorNames.join(QStringLiteral(", "))),
        QStringLiteral("ANCHOR"));
    const QCommandLineOption percentOption(QStringLiteral("percent"),
                                           QStringLiteral("Place the animation at X,Y percent of the free space, "
                                                          "each 0 to 100."),
                                           QStringLiteral("X,Y"));
    const QCommandLineOption fpsOption(QStringLiteral("fps"), QStringLiteral("Frame rate, 1 to 60 (default 16)."),
                                       QStringLiteral("N"));
    const QCommandLineOption noScaleOption(QStringLiteral("no-scale-background"),
                                           QStringLiteral("Show the background at its own size instead of covering "
                                                          "the screen."));
    const QCommandLineOption noPreviewOption(QStringLiteral("no-preview"), QStringLiteral("Do not write preview.png."));
    parser.addOptions({nameOption, outputOption, backgroundOption, animationOption, widthOption, heightOption,
                       noKeepAspectOption, placementOption, percentOption, fpsOption, noScaleOption, noPreviewOption});

    const QString command = QStringLiteral("generate");
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), commandHelpText(parser, command));
    if (helpRequested(parser)) {
        printResult(commandHelpText(parser, command).trimmed());
        return CliSuccess;
    }
    const auto fail = [&](const QString &reason) { return usageError(reason, commandHelpText(parser, command)); };

    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().constFirst()));
    if (!parser.isSet(nameOption))
        return fail(QStringLiteral("Missing --name."));
    if (!parser.isSet(outputOption))
        return fail(QStringLiteral("Missing --output."));

    GenerateRequest request;
    request.themeName = parser.value(nameOption);
    request.outputFolder = parser.value(outputOption);
    request.backgroundPath = parser.value(backgroundOption);
    request.animationPath = parser.value(animationOption);
    request.preview = !parser.isSet(noPreviewOption);
    ThemeOptions &options = request.options;

    const auto readSize = [&](const QCommandLineOption &option, int &target) {
        if (!parser.isSet(option))
            return true;
        const std::optional<int> value = parseWholeNumber(parser.value(option), 0, 16384);
        if (value)
            target = *value;
        return value.has_value();
    };
    if (!readSize(widthOption, options.targetWidth))
        return fail(QStringLiteral("--width must be a whole number from 0 to 16384."));
    if (!readSize(heightOption, options.targetHeight))
        return fail(QStringLiteral("--height must be a whole number from 0 to 16384."));
    options.keepAspect = !parser.isSet(noKeepAspectOption);

    if (parser.isSet(placementOption) && parser.isSet(percentOption))
        return fail(QStringLiteral("--placement and --percent cannot be used together."));
    if (parser.isSet(placementOption)) {
        const QString anchor = parser.value(placementOption);
        if (!anchorNames.contains(anchor))
            return fail(QStringLiteral("Unknown placement: %1").arg(anchor));
        options.anchor = anchor;
    }
    if (parser.isSet(percentOption)) {
        const QStringList parts = parser.value(percentOption).split(QLatin1Char(','));
        const std::optional<int> x = parts.size() == 2 ? parseWholeNumber(parts.at(0), 0, 100) : std::nullopt;
        const std::optional<int> y = parts.size() == 2 ? parseWholeNumber(parts.at(1), 0, 100) : std::nullopt;
        if (!x || !y)
            return fail(QStringLiteral("--percent takes X,Y with two whole numbers from 0 to 100."));
        options.usePercentPlacement = true;
        options.xPercent = *x;
        options.yPercent = *y;
    }
    if (parser.isSet(fpsOption)) {
        const std::optional<int> fps = parseWholeNumber(parser.value(fpsOption), 1, 60);
        if (!fps)
            return fail(QStringLiteral("--fps must be a whole number from 1 to 60."));
        options.fps = *fps;
    }
    options.scaleToScreen = !parser.isSet(noScaleOption);

    // The same steps and log lines as the window's Generate Theme task.
    const LogSink log = standardErrorSink();
    emitLog(log, QStringLiteral("Starting…"));
    emitLog(log, QStringLiteral("Generating theme files…"));
    QString error;
    const QString themeFolder = generateTheme(log, options, request.themeName, request.backgroundPath,
                                              request.outputFolder, request.animationPath, &error);
    if (themeFolder.isEmpty()) {
        // The writer has already logged its own "ERROR: " line; only a failure without a reason is left to report.
        if (error.isEmpty())
            emitLog(log, QStringLiteral("ERROR: Generation failed."));
        return CliFailure;
    }

    if (request.preview) {
        QString previewError;
        if (renderPreview(options, themeFolder, request.backgroundPath, &previewError))
            emitLog(log, QStringLiteral("Preview image created."));
        else
            emitLog(log, QStringLiteral("WARN: Preview generation failed: ") + previewError);
    }
    emitLog(log, QStringLiteral("All done."));
    printResult(themeFolder);
    return CliSuccess;
}

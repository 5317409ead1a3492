// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/generatecommand.h"

#include "cli/cliconsole.h"
#include "cli/installconsent.h"
#include "cli/interruption.h"
#include "imaging/framedelays.h"
#include "tasks/themetask.h"
#include "theme/anchorpresets.h"
#include "theme/themeoptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Declares the options by the names readRequest() asks for as plain strings, so a renamed option
// has to change in both places. Except for the anchor list, the ranges and defaults in the
// descriptions are only text: the limits are enforced in readRequest(), and the defaults come from
// ThemeOptions::formDefaults().
void addGenerateOptions(QCommandLineParser &parser)
{
    // Giving an option a value name is what makes QCommandLineParser expect a value after it; the
    // flags below have none and are only set or not set.
    const auto valueOption = [](const char *name, const QString &description, const char *valueName) {
        return QCommandLineOption(QString::fromLatin1(name), description, QString::fromLatin1(valueName));
    };
    const auto flagOption = [](const char *name, const QString &description) {
        return QCommandLineOption(QString::fromLatin1(name), description);
    };
    parser.addOptions({
        valueOption("name", QCoreApplication::translate("CommandLine", "Theme name (required)."), "NAME"),
        valueOption("output",
                    QCoreApplication::translate("CommandLine", "Folder in which the theme folder is made (required)."),
                    "DIR"),
        valueOption("background", QCoreApplication::translate("CommandLine", "Background picture."), "FILE"),
        valueOption("animation",
                    QCoreApplication::translate("CommandLine", "Animation (GIF, WebP or APNG) or a still picture."),
                    "FILE"),
        valueOption("width",
                    QCoreApplication::translate("CommandLine", "Animation width, 0 to 16384 (0 = auto, the default)."),
                    "PX"),
        valueOption("height",
                    QCoreApplication::translate("CommandLine", "Animation height, 0 to 16384 (0 = auto, the default)."),
                    "PX"),
        flagOption("no-keep-aspect", QCoreApplication::translate("CommandLine", "Resize to exactly width x height.")),
        valueOption("placement",
                    QCoreApplication::translate("CommandLine", "Anchor of the animation: %1 (default center).")
                        .arg(anchorKeys().join(QStringLiteral(", "))),
                    "ANCHOR"),
        valueOption("percent",
                    QCoreApplication::translate("CommandLine",
                                                "Place the animation at X,Y percent of the free space, each 0 to 100."),
                    "X,Y"),
        valueOption("fps",
                    QCoreApplication::translate(
                        "CommandLine", "Frame rate, 1 to 50 (default 16). Without it, an animation whose frames carry "
                                       "delays of their own plays by them, as in the window."),
                    "N"),
        flagOption(
            "own-timing",
            QCoreApplication::translate(
                "CommandLine", "Play each frame for the animation's own delay (GIF, WebP, APNG) instead of --fps.")),
        flagOption("no-scale-background",
                   QCoreApplication::translate("CommandLine",
                                               "Show the background at its own size instead of covering the screen.")),
        flagOption("no-preview", QCoreApplication::translate("CommandLine", "Do not write preview.png.")),
        flagOption("prompts",
                   QCoreApplication::translate(
                       "CommandLine", "Draw the disk-unlock password prompt and boot messages (needed when the "
                                      "disk is encrypted).")),
        flagOption("progress-bar", QCoreApplication::translate("CommandLine", "Show a boot progress bar.")),
        installYesOption(),
        flagOption("install",
                   QCoreApplication::translate(
                       "CommandLine", "Then install the theme system-wide, as Install Theme does in the window "
                                      "(asks for the administrator password through pkexec).")),
    });
}

// The same ranges as the window's spin boxes, so the command line cannot ask for a theme the form could not.
std::optional<int> parseWholeNumber(const QString &text, int minimum, int maximum)
{
    // The flag is needed because toInt() returns 0 both for "0" and for text it cannot read. It is
    // also false for an empty text, for "12px" and for a number too large for an int, while " 12 "
    // passes thanks to the trimming.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

// Fills the request from the parsed command line. Returns the reason of a usage error, or an empty text.
QString readRequest(const QCommandLineParser &parser, ThemeTaskRequest &request)
{
    // Short forms for options named by plain literals; value() gives an empty text for an option
    // that was not set, which is how a missing background or animation reaches the request.
    const auto isSet = [&](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&](const char *name) { return parser.value(QString::fromLatin1(name)); };

    // The checks run in order and the first problem found is the one reported. By then the request
    // may be partly filled, so the caller must drop it when a reason comes back.
    if (!parser.positionalArguments().isEmpty())
        return QCoreApplication::translate("CommandLine", "Unexpected argument: %1")
            .arg(parser.positionalArguments().constFirst());
    if (!isSet("name"))
        return QCoreApplication::translate("CommandLine", "Missing --name.");
    if (!isSet("output"))
        return QCoreApplication::translate("CommandLine", "Missing --output.");
    request.themeName = value("name");
    // The name goes into the descriptor's "Name=" line as it stands; a line break there would add lines of its own
    // to the file Plymouth reads. The window's one-line field cannot hold one.
    if (std::any_of(request.themeName.cbegin(), request.themeName.cend(),
                    [](QChar c) { return c.category() == QChar::Other_Control; }))
        return QCoreApplication::translate("CommandLine",
                                           "--name must not contain line breaks or other control characters.");
    // Paths are taken over as typed; whether they can be used is not checked here.
    request.outputFolder = value("output");
    request.backgroundPath = value("background");
    request.animationPath = value("animation");
    request.renderPreview = !isSet("no-preview");
    request.install = isSet("install");
    // An installed theme carries its preview, as it does when installed from the window.
    if (request.install && !request.renderPreview)
        return QCoreApplication::translate("CommandLine", "--no-preview cannot be used with --install.");
    // The consent only has a meaning when there is an installation to confirm.
    if (isSet("yes") && !request.install)
        return QCoreApplication::translate("CommandLine", "--yes needs --install.");

    // A reference into the request, which the caller has already filled with the form's defaults:
    // options that are not given keep those values.
    ThemeOptions &options = request.options;
    // Each pair ties an option name to the field it fills, so both sizes share one check and one
    // message. With "--width 800" alone, targetWidth becomes 800 and targetHeight stays as it was.
    for (const auto &[name, target] : {std::pair{"width", &options.targetWidth}, {"height", &options.targetHeight}}) {
        if (!isSet(name))
            continue;
        // Zero is let through on purpose: it stands for "auto".
        const std::optional<int> size = parseWholeNumber(value(name), 0, 16384);
        if (!size)
            return QCoreApplication::translate("CommandLine", "--%1 must be a whole number from 0 to 16384.")
                .arg(QLatin1String(name));
        *target = *size;
    }
    options.keepAspect = !isSet("no-keep-aspect");

    // Both options decide where the animation goes, so neither is quietly preferred over the
    // other.
    if (isSet("placement") && isSet("percent"))
        return QCoreApplication::translate("CommandLine", "--placement and --percent cannot be used together.");
    if (isSet("placement")) {
        const QString anchor = value("placement");
        // The accepted keys come from the same list the help text prints, and the comparison is
        // exact, including upper and lower case.
        if (!anchorKeys().contains(anchor))
            return QCoreApplication::translate("CommandLine", "Unknown placement: %1").arg(anchor);
        options.anchor = anchor;
    }
    if (isSet("percent")) {
        const QStringList parts = value("percent").split(QLatin1Char(','));
        // Anything but two parts leaves both numbers empty and ends in the message below: "30,70"
        // gives x 30 and y 70, while "30" and "30,70,5" are refused. Spaces around a number are
        // trimmed, so a quoted "30, 70" works too.
        const std::optional<int> x = parts.size() == 2 ? parseWholeNumber(parts.at(0), 0, 100) : std::nullopt;
        const std::optional<int> y = parts.size() == 2 ? parseWholeNumber(parts.at(1), 0, 100) : std::nullopt;
        if (!x || !y)
            return QCoreApplication::translate("CommandLine",
                                               "--percent takes X,Y with two whole numbers from 0 to 100.");
        // Set only after both numbers have passed; this switch tells the theme to go by the
        // percentages instead of the anchor.
        options.usePercentPlacement = true;
        options.xPercent = *x;
        options.yPercent = *y;
    }
    // With this pair ruled out, a given --fps leaves own timing off in the assignment that
    // follows. The animation file is opened for its delays only when neither option is set and a
    // path was given.
    if (isSet("fps") && isSet("own-timing"))
        return QCoreApplication::translate("CommandLine", "--fps and --own-timing cannot be used together.");
    // As the window's box does: an animation made with timing of its own plays by it unless a rate is asked for.
    options.useOwnTiming = isSet("own-timing") || (!isSet("fps") && !request.animationPath.isEmpty() &&
                                                   carriesOwnTiming(readFrameDelays(request.animationPath)));
    if (isSet("fps")) {
        // The upper limit is left open at first so that two mistakes get two answers: "0" or "abc"
        // fails here with the plain range, whereas a real number above maximumFps, such as 1000,
        // reaches the next check and is told why it is too fast.
        const std::optional<int> fps = parseWholeNumber(value("fps"), 1, std::numeric_limits<int>::max());
        if (!fps)
            return QCoreApplication::translate("CommandLine", "--fps must be a whole number from 1 to %1.")
                .arg(maximumFps);
        if (*fps > maximumFps)
            return QCoreApplication::translate("CommandLine",
                                               "--fps %1 is more than a boot splash can show: Plymouth redraws the "
                                               "screen %2 times a second, so at most %2 fps plays every frame.")
                .arg(*fps)
                .arg(maximumFps);
        // Without --fps the default rate stays in place, also when the frames play by their own
        // delays.
        options.fps = *fps;
    }
    options.scaleToScreen = !isSet("no-scale-background");
    options.showPrompts = isSet("prompts");
    options.showProgressBar = isSet("progress-bar");
    // An empty text means that the request is complete.
    return QString();
}

} // namespace

// Runs in two halves: first the command line is turned into a request, where a mistake ends with
// the usage-error code before any work begins, then the task runs and its outcome becomes the exit
// code.
int runGenerateCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Writes a Plymouth theme folder from a background picture and an animation, and prints its path."));
    parser.addHelpOption();
    addGenerateOptions(parser);

    // Built after the options were added, because the help text lists what the parser knows at
    // this moment.
    const QString usage = commandHelpText(parser, QStringLiteral("generate"));
    if (!parser.parse(arguments))
        return usageError(parser.errorText(), usage);
    if (helpRequested(parser)) {
        printResult(usage.trimmed());
        return CliSuccess;
    }

    ThemeTaskRequest request;
    // Has to come before readRequest(), which overwrites only some of the fields when their
    // options are given.
    request.options = ThemeOptions::formDefaults();
    const QString reason = readRequest(parser, request);
    if (!reason.isEmpty())
        return usageError(reason, usage);

    // The window's Generate or Install task, run here on the main thread: there is no window to keep responsive.
    TaskHooks hooks;
    hooks.log = standardErrorSink();
    hooks.progress = terminalProgressSink();
    // The callback holds references to hooks, request and parser, which all live in this function;
    // it must not be called after the function returns.
    request.confirmInstall = [&](const QString &themeFolder) {
        // The progress line has to go before the user is asked, or the question would start in the
        // middle of it.
        clearProgressLine();
        return confirmInstall(hooks.log, request.themeName, themeFolder, parser.isSet(QStringLiteral("yes")),
                              request.cancellation);
    };
    // Made before the task starts and kept until the function ends: it shares the request's
    // cancellation, and it is asked after the run whether a signal came in.
    const Interruption interruption(request.cancellation);
    const ThemeTaskResult result = runThemeTask(request, hooks);
    // Needed on each way out below, as the last progress text ends without a line break and the
    // shell's prompt would follow it directly.
    clearProgressLine();
    // A signal takes precedence over the task's own result, so an interrupted run prints no path
    // and ends with the interruption's exit code.
    if (interruption.reportSignal())
        return interruption.exitCode();
    // The folder's path is the one line a script can capture. It is printed for a run with steps
    // still to do as well, since that counts as succeeded; only the exit code tells the two apart.
    if (result.succeeded())
        printResult(result.value());
    return runExitCode(result);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The time from `plymouth show-splash` to the first picture on screen, in the real plymouthd (x11 renderer) on one
// core, for a short and a long theme of the same frame size made side by side, and how the first seconds of the
// long one play: the longest a frame stays on screen against its delay, and plymouthd's memory at the end.
//   bench-first-picture [--rounds N] [--short FRAMES] [--long FRAMES] [--size WxH] [--fps N] [--core N]
// Needs root (or user namespaces), Xvfb, xdotool, xwd and ImageMagick, as the Plymouth tests do.
#include "support/frametheme.h"
#include "support/plymouthsession.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

// The colour in the middle of the X screen. An X event first, since the x11 renderer only redraws on one; this
// takes some 30 ms, which bounds how finely the times are seen.
QRgb middlePixel(const QString &display, QSize screen)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("xdotool mousemove %1 %2 >/dev/null 2>&1; xdotool mousemove %3 %4 >/dev/null 2>&1; "
                                "xwd -root -silent | convert xwd:- -crop 1x1+%5+%6 -depth 8 rgb:-")
                     .arg(screen.width() / 4)
                     .arg(screen.height() / 4)
                     .arg(screen.width() / 3)
                     .arg(screen.height() / 3)
                     .arg(screen.width() / 2)
                     .arg(screen.height() / 2)},
                QIODevice::ReadOnly);
    probe.waitForFinished(10000);
    const QByteArray rgb = probe.readAllStandardOutput();
    if (rgb.size() < 3)
        return 0;
    return qRgb(uchar(rgb.at(0)), uchar(rgb.at(1)), uchar(rgb.at(2)));
}

int frameOf(QRgb seen, int frames)
{
    for (int n = 0; n < frames; ++n) {
        if (frameThemeColour(n).rgb() == seen)
            return n;
    }
    return -1;
}

struct Run
{
    double answeredMs = -1;   // show-splash returned
    double firstPictureMs = -1;
    double longestHoldMs = 0; // the longest a frame was seen on screen in the first seconds
    qint64 memoryMiB = 0;
};

Run runOnce(const QString &folder, const QString &slug, const FrameTheme &theme, int core, double playSeconds)
{
    Run run;
    PlymouthSession session;
    PlymouthSession::Options options;
    options.screen = theme.frameSize;
    QString error;
    if (!session.start(folder, slug, options, &error)) {
        out << "cannot start plymouthd: " << error << Qt::endl;
        return run;
    }
    QProcess::execute(QStringLiteral("taskset"), {QStringLiteral("-a"), QStringLiteral("-p"), QStringLiteral("-c"),
                                                  QString::number(core), QString::number(session.daemonPid())});
    const QString display = session.display();
    QElapsedTimer clock;
    clock.start();
    if (!session.showSplash(&error)) {
        out << "show-splash failed: " << error << Qt::endl;
        return run;
    }
    run.answeredMs = clock.nsecsElapsed() / 1e6;
    while (clock.elapsed() < 30000) {
        if (frameOf(middlePixel(display, theme.frameSize), theme.frames) >= 0) {
            run.firstPictureMs = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    // A frame is on screen from the first probe that sees it to the first that sees another.
    int shown = -1;
    double since = 0;
    const double playUntil = clock.elapsed() + playSeconds * 1000;
    while (clock.elapsed() < playUntil) {
        const int frame = frameOf(middlePixel(display, theme.frameSize), theme.frames);
        const double now = clock.nsecsElapsed() / 1e6;
        if (frame != shown) {
            if (shown >= 0)
                run.longestHoldMs = std::max(run.longestHoldMs, now - since);
            shown = frame;
            since = now;
        }
    }
    run.memoryMiB = session.daemonMemoryBytes() / (1024 * 1024);
    session.stop(nullptr);
    return run;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption rounds(QStringLiteral("rounds"), QStringLiteral("Runs of each theme."),
                                    QStringLiteral("N"), QStringLiteral("3"));
    const QCommandLineOption shortFrames(QStringLiteral("short"), QStringLiteral("Frames of the short theme."),
                                         QStringLiteral("FRAMES"), QStringLiteral("10"));
    const QCommandLineOption longFrames(QStringLiteral("long"), QStringLiteral("Frames of the long theme."),
                                        QStringLiteral("FRAMES"), QStringLiteral("300"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Frame and screen size."),
                                  QStringLiteral("WxH"), QStringLiteral("1280x720"));
    const QCommandLineOption fps(QStringLiteral("fps"), QStringLiteral("Frame rate."), QStringLiteral("N"),
                                 QStringLiteral("10"));
    const QCommandLineOption core(QStringLiteral("core"), QStringLiteral("The core plymouthd runs on."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({rounds, shortFrames, longFrames, size, fps, core});
    parser.process(app);

    const QString unavailable = PlymouthSession::unavailableReason();
    if (!unavailable.isEmpty()) {
        out << "plymouthd cannot run here: " << unavailable << Qt::endl;
        return 77;
    }
    const QStringList dimensions = parser.value(size).split(QLatin1Char('x'));
    FrameTheme base;
    base.frameSize = QSize(dimensions.value(0).toInt(), dimensions.value(1).toInt());
    base.backgroundSize = base.frameSize;
    base.options.fps = parser.value(fps).toInt();
    const double delayMs = 1000.0 / base.options.boundedFps();

    QTemporaryDir themes;
    QList<FrameTheme> variants;
    QStringList folders;
    for (const QCommandLineOption &frames : {shortFrames, longFrames}) {
        FrameTheme theme = base;
        theme.frames = parser.value(frames).toInt();
        const QString slug = QStringLiteral("bench-%1").arg(theme.frames);
        QString error;
        if (!writeFrameTheme(themes.filePath(slug), slug, theme, &error)) {
            out << error << Qt::endl;
            return 1;
        }
        variants << theme;
        folders << themes.filePath(slug);
    }

    QList<QList<Run>> runs(variants.size());
    for (int round = 0; round < parser.value(rounds).toInt(); ++round) {
        for (int v = 0; v < variants.size(); ++v) {
            const QString slug = QStringLiteral("bench-%1").arg(variants.at(v).frames);
            runs[v] << runOnce(folders.at(v), slug, variants.at(v), parser.value(core).toInt(), 4.0);
        }
    }

    QList<double> firstPicture;
    for (int v = 0; v < variants.size(); ++v) {
        QList<double> answered, first, hold;
        qint64 memory = 0;
        for (const Run &run : std::as_const(runs.at(v))) {
            answered << run.answeredMs;
            first << run.firstPictureMs;
            hold << run.longestHoldMs;
            memory = std::max(memory, run.memoryMiB);
        }
        firstPicture << median(first);
        out << QStringLiteral("%1 frames of %2x%3 at %4 fps: show-splash answered in %5 ms, first picture at %6 ms, "
                              "longest frame held %7 ms (delay %8 ms), plymouthd %9 MiB after 4 s (medians of %10)")
                   .arg(variants.at(v).frames)
                   .arg(base.frameSize.width())
                   .arg(base.frameSize.height())
                   .arg(base.options.boundedFps())
                   .arg(median(answered), 0, 'f', 0)
                   .arg(median(first), 0, 'f', 0)
                   .arg(median(hold), 0, 'f', 0)
                   .arg(delayMs, 0, 'f', 0)
                   .arg(memory)
                   .arg(runs.at(v).size())
            << Qt::endl;
    }
    if (firstPicture.value(0) > 0)
        out << QStringLiteral("first picture, long / short: %1 (the probe sees the screen about every 30-60 ms)")
                   .arg(firstPicture.value(1) / firstPicture.value(0), 0, 'f', 2)
            << Qt::endl;
    return 0;
}

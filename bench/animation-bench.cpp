// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a theme in the real preview window and prints what the animation achieves: frames shown per second against
// the changes the script makes (fps, at most one per refresh), how long the frames take to decode, the longest time the
// GUI thread was away, and the memory the frames take, before and after Play is released.
//   bench-animation THEME_FOLDER [--fps 60,25,16] [--seconds 5]
#include "base/textfile.h"
#include "gui/previewwindow.h"
#include "gui/themeanimationview.h"
#include "theme/previewrenderer.h"
#include "theme/themescript.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cstdio>

#include <sys/resource.h>

namespace {

// CPU time of the whole process (every thread), in milliseconds.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

double mebibytes(qint64 bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// Resident and peak resident memory of this process, from the kernel's own account.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Counts the frame changes the view actually paints, and the longest gap between two turns of the event loop.
class Probe : public QObject
{
public:
    explicit Probe(ThemeAnimationView *view) : m_view(view)
    {
        view->installEventFilter(this);
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(2);
        connect(&m_tick, &QTimer::timeout, this, [this] { m_longestGap = qMax(m_longestGap, m_sinceTick.restart()); });
        m_sinceTick.start();
        m_tick.start();
    }

    void reset()
    {
        m_framesShown = 0;
        m_longestGap = 0;
        m_sinceTick.restart();
    }
    int framesShown() const { return m_framesShown; }
    qint64 longestGapMs() const { return m_longestGap; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::Paint && m_view->currentFrame() != m_lastPainted) {
            m_lastPainted = m_view->currentFrame();
            ++m_framesShown;
        }
        return false;
    }

private:
    ThemeAnimationView *m_view;
    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGap = 0;
    int m_framesShown = 0;
    int m_lastPainted = -1;
};

// Lets the event loop run for the time, asleep whenever nothing is due: a loop of processEvents would keep a core
// busy and show as the preview's own CPU time.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitForAllFrames(ThemeAnimationView *view, int timeoutMs)
{
    if (view->hasAllFrames())
        return true;
    QEventLoop loop;
    QObject::connect(view, &ThemeAnimationView::framesReady, &loop, [&loop, view] {
        if (view->hasAllFrames())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return view->hasAllFrames();
}

void printMemory(const char *when, const ThemeAnimationView *view)
{
    std::printf("  %-34s kept %7.1f MiB, resident %7.1f MiB, peak resident %7.1f MiB\n", when,
                mebibytes(view->keptBytes()), statusKiB("VmRSS") / 1024.0, statusKiB("VmHWM") / 1024.0);
}

bool benchOneRate(const QString &themeFolder, int fps, int seconds)
{
    ThemeOptions options = ThemeOptions::formDefaults();
    options.fps = fps;
    const QString slug = QDir(themeFolder).dirName();
    const QStringList frames = themeFramePaths(QDir(themeFolder).filePath(QStringLiteral("frames")));
    const Result<> written = writeTextFile(QDir(themeFolder).filePath(slug + QStringLiteral(".script")),
                                           composeScript(true, frames, options));
    if (!written.succeeded()) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error()));
        return false;
    }

    showPreviewPopup(
        nullptr, [](const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); },
        QDir(themeFolder).filePath(QStringLiteral("preview.png")));
    QDialog *popup = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible())
            popup = dialog;
    }
    if (!popup)
        return false;
    waitMs(300);
    auto *play = popup->findChild<QPushButton *>(QStringLiteral("btnPlay"));
    auto *view = popup->findChild<ThemeAnimationView *>();
    if (!play || !view || !play->isEnabled()) {
        std::fprintf(stderr, "the preview window offers no Play for %s\n", qPrintable(themeFolder));
        return false;
    }

    // Above 50 fps the script skips frames rather than refreshing more often, so it changes frames at most once a
    // refresh.
    const double target = qMin(view->animation().framesPerSecond(), double(ThemeAnimation::refreshesPerSecond));
    std::printf("fps %d: target %.2f frame changes per second, %d frames\n", fps, target,
                view->animation().frameCount());
    Probe probe(view);
    printMemory("before Play:", view);

    QElapsedTimer decoding;
    probe.reset();
    decoding.start();
    play->click();
    if (!waitForAllFrames(view, 120000))
        return false;
    const qint64 decodeMs = decoding.elapsed();
    const double fpsWhileDecoding = probe.framesShown() * 1000.0 / qMax<qint64>(1, decodeMs);
    std::printf("  all frames decoded at %dx%d in %lld ms; meanwhile %.2f frames per second shown, longest GUI "
                "gap %lld ms\n",
                view->composedFrame().width(), view->composedFrame().height(), decodeMs, fpsWhileDecoding,
                probe.longestGapMs());
    printMemory("playing:", view);

    probe.reset();
    QElapsedTimer playing;
    playing.start();
    const double cpuBefore = cpuMs();
    waitMs(seconds * 1000);
    const double achieved = probe.framesShown() * 1000.0 / playing.elapsed();
    std::printf("  over %d s: %.2f frames per second shown (target %.2f, %.1f %%), longest GUI gap %lld ms, CPU "
                "%.0f %% of a core\n",
                seconds, achieved, target, 100.0 * achieved / target, probe.longestGapMs(),
                100.0 * (cpuMs() - cpuBefore) / playing.elapsed());

    // A larger window: everything is decoded again at the new scale while the animation goes on.
    // The gap is measured from just after the window's own resize, which the windowing system takes its time over.
    QElapsedTimer rescaling;
    rescaling.start();
    popup->resize(1280, 960);
    waitMs(50);
    probe.reset();
    if (!waitForAllFrames(view, 120000))
        return false;
    std::printf("  resized to 1280x960: frames decoded again at %dx%d in %lld ms; meanwhile %.2f frames per second "
                "shown, longest GUI gap after the resize %lld ms\n",
                view->composedFrame().width(), view->composedFrame().height(), rescaling.elapsed(),
                probe.framesShown() * 1000.0 / (rescaling.elapsed() - 50), probe.longestGapMs());
    printMemory("playing, larger:", view);
    probe.reset();
    playing.restart();
    waitMs(seconds * 1000);
    const double achievedLarger = probe.framesShown() * 1000.0 / playing.elapsed();
    std::printf("  over %d s at 1280x960: %.2f frames per second shown (target %.2f, %.1f %%), longest GUI gap %lld "
                "ms\n",
                seconds, achievedLarger, target, 100.0 * achievedLarger / target, probe.longestGapMs());

    play->click();
    waitMs(300);
    printMemory("after Play released:", view);
    popup->close();
    waitMs(100);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("theme"),
                                 QStringLiteral("theme folder with background.png and frames"));
    parser.addOption({QStringLiteral("fps"), QStringLiteral("frame rates to try"), QStringLiteral("list"),
                      QStringLiteral("60,25,16")});
    parser.addOption(
        {QStringLiteral("seconds"), QStringLiteral("seconds to play each"), QStringLiteral("n"), QStringLiteral("5")});
    parser.addHelpOption();
    parser.process(app);
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);

    const QString themeFolder = QDir(parser.positionalArguments().constFirst()).absolutePath();
    const QString background = QDir(themeFolder).filePath(QStringLiteral("background.png"));
    const Result<> rendered = renderPreview(ThemeOptions::formDefaults(), themeFolder, background);
    if (!rendered.succeeded()) {
        std::fprintf(stderr, "%s\n", qPrintable(rendered.error()));
        return 1;
    }
    std::printf("platform: %s, cores: %d\n", qPrintable(QGuiApplication::platformName()), QThread::idealThreadCount());
    for (const QString &rate : parser.value(QStringLiteral("fps")).split(QLatin1Char(','))) {
        if (!benchOneRate(themeFolder, rate.toInt(), parser.value(QStringLiteral("seconds")).toInt()))
            return 1;
        std::fflush(stdout);
    }
    return 0;
}

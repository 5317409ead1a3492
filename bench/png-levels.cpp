// SPDX-License-Identifier: GPL-3.0-or-later
// The deflate levels side by side on real pictures: for every kind of picture (frames, stills) and layout
// (palette, RGB, RGBA), the bytes and the single-core time of every level against level 8, so that the level each
// one gets (LosslessPng::compressionLevel) is the fastest whose bytes stay within 1 % of level 8's.
//   bench-png-levels --frames DIR_OR_PNG... --stills DIR_OR_PNG...
#include "imaging/losslesspng.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QMap>

#include <cstdio>

namespace {

using LosslessPng::Alpha;
using LosslessPng::Layout;
using LosslessPng::Picture;

QStringList pngFiles(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    for (const QFileInfo &file : QDir(path).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        files << file.absoluteFilePath();
    return files;
}

const char *layoutName(Layout layout)
{
    switch (layout) {
    case Layout::Palette:
        return "palette";
    case Layout::Rgb:
        return "RGB";
    case Layout::Rgba:
        return "RGBA";
    }
    return "?";
}

struct Totals
{
    qint64 bytes = 0;
    qint64 nanoseconds = 0;
};

// Every picture of a kind, by the layout it gets, encoded at every level; the best of three runs of each.
void measure(const char *kind, const QStringList &files, Alpha alpha, Picture picture)
{
    constexpr int levels = 12;
    QMap<Layout, QList<QImage>> byLayout;
    for (const QString &file : files) {
        QImage image(file);
        if (image.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            continue;
        }
        image = image.convertToFormat(QImage::Format_RGBA8888);
        byLayout[LosslessPng::layoutFor(image, alpha)] << image;
    }
    for (auto group = byLayout.cbegin(); group != byLayout.cend(); ++group) {
        QList<Totals> totals(levels + 1);
        for (int level = 1; level <= levels; ++level) {
            for (const QImage &image : group.value()) {
                qint64 best = -1;
                for (int run = 0; run < 3; ++run) {
                    QElapsedTimer timer;
                    timer.start();
                    const QByteArray png = LosslessPng::encodeAtLevel(
                        image, alpha, [level](Layout) { return level; }, nullptr, picture);
                    const qint64 spent = timer.nsecsElapsed();
                    best = best < 0 ? spent : std::min(best, spent);
                    if (run == 0)
                        totals[level].bytes += png.size();
                }
                totals[level].nanoseconds += best;
            }
        }
        const int chosen = LosslessPng::compressionLevel(group.key(), picture);
        std::printf("%s, %s (%lld pictures):\n", kind, layoutName(group.key()), qlonglong(group.value().size()));
        const Totals &reference = totals[8];
        for (int level = 1; level <= levels; ++level) {
            std::printf("  level %2d: %6.2f %% of level 8's bytes, %5.2f x its time (%lld bytes, %.1f ms)%s\n", level,
                        100.0 * double(totals[level].bytes) / double(reference.bytes),
                        double(totals[level].nanoseconds) / double(reference.nanoseconds),
                        qlonglong(totals[level].bytes), double(totals[level].nanoseconds) / 1e6,
                        level == chosen ? "  <- chosen" : "");
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList frames;
    QStringList stills;
    QStringList *current = nullptr;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == QLatin1String("--frames"))
            current = &frames;
        else if (argument == QLatin1String("--stills"))
            current = &stills;
        else if (current)
            *current << pngFiles(argument);
    }
    if (frames.isEmpty() && stills.isEmpty()) {
        std::fprintf(stderr, "usage: bench-png-levels --frames DIR_OR_PNG... --stills DIR_OR_PNG...\n");
        return 2;
    }
    measure("frames", frames, Alpha::Keep, Picture::Frame);
    measure("stills", stills, Alpha::Drop, Picture::Still);
    return 0;
}

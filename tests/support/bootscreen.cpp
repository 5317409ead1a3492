// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/bootscreen.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"

#include <QDir>
#include <QPainter>
#include <QProcess>

namespace BootScreen {

// Makes the theme for the boot tests and reads screenshots of it by colour. generateTheme draws
// the two source pictures, runs the command-line tool on them and returns an empty string on
// failure; it writes to error even on success, so the pointer must not be null. The rest is
// stateless: bandEdge, centredRect and passwordBox work out places from the screen size, while
// share and light judge pixels. The checks on a whole screen build on those two, and promptShows
// uses both.
QString generateTheme(const QString &folder, QString *error)
{
    QImage background(backgroundSize, QImage::Format_RGB32);
    background.fill(baseColour);
    QPainter(&background).fillRect(QRect(0, 0, backgroundSize.width(), bandRows), bandColour);
    const QString backgroundFile = QDir(folder).filePath(QStringLiteral("background.png"));
    if (!background.save(backgroundFile)) {
        *error = QStringLiteral("Cannot write ") + backgroundFile;
        return QString();
    }
    const QString animation = QDir(folder).filePath(QStringLiteral("animation.gif"));
    QStringList convertArguments{QStringLiteral("-size"),
                                 QStringLiteral("%1x%2").arg(frameSize.width()).arg(frameSize.height())};
    for (const QColor &colour : frameColours)
        convertArguments << QStringLiteral("xc:") + colour.name();
    convertArguments << QStringLiteral("-set") << QStringLiteral("delay") << QStringLiteral("25") << animation;
    const Result<ProcessOutput> made = runProcess(findTool(QStringLiteral("convert")), convertArguments);
    *error = made.value().standardError;
    if (!made.succeeded())
        return QString();

    QProcess cli;
    cli.start(QStringLiteral(LUMIVANE_CLI_PATH),
              {QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("Boot Check"),
               QStringLiteral("--output"), folder, QStringLiteral("--background"), backgroundFile,
               QStringLiteral("--animation"), animation, QStringLiteral("--fps"), QStringLiteral("4"),
               QStringLiteral("--prompts"), QStringLiteral("--no-preview")});
    if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
        *error = QStringLiteral("lumivane-cli generate failed: ") + QString::fromUtf8(cli.readAllStandardError());
        return QString();
    }
    return QDir(folder).filePath(QStringLiteral("boot-check"));
}

int bandEdge(const QSize &screen)
{
    // On a 1200 × 800 screen the ratios are 4 and 3.2, so the scale is 4 and the picture is 1000
    // rows high. Its top then lies at -100, and the band's edge at -100 + 50 × 4 = 100.
    const double scale =
        qMax(double(screen.width()) / backgroundSize.width(), double(screen.height()) / backgroundSize.height());
    const double top = (screen.height() - backgroundSize.height() * scale) / 2;
    return qRound(top + bandRows * scale);
}

bool near(QRgb pixel, const QColor &colour, int tolerance)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

bool light(QRgb pixel, int threshold)
{
    // The darkest channel decides, so a bright but saturated colour such as the band's, with 40 in
    // blue, does not count as light.
    return qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) > threshold;
}

double share(const QImage &image, const QRect &area, const QColor &colour)
{
    // Clipping keeps the scan line reads inside the image, and an area wholly outside it gives 0
    // instead of a division by zero.
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return 0;
    qint64 matching = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        // Reads four bytes a pixel, so the image must be in a 32-bit RGB format.
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            matching += near(line[x], colour) ? 1 : 0;
    }
    return double(matching) / (qint64(inside.width()) * inside.height());
}

QRect centredRect(const QSize &screen, const QSize &size)
{
    return QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

QRect passwordBox(const QSize &screen, const QSize &box)
{
    // An 800 × 600 screen and a 200 × 40 box give left 400 - 100 = 300 and top 400 - 20 = 380.
    return QRect(screen.width() / 2 - box.width() / 2, screen.height() * 2 / 3 - box.height() / 2, box.width(),
                 box.height());
}

int bulletCount(const QImage &image, const QRect &box)
{
    const int y = box.center().y();
    int runs = 0;
    bool inRun = false;
    // Four pixels at either end are left out, so a light border there is not counted. The box must
    // lie inside the image, as pixel() is not clipped here.
    for (int x = box.left() + 4; x < box.right() - 4; ++x) {
        const bool on = light(image.pixel(x, y));
        // Only the step from dark to light counts, so a bullet many pixels wide adds one.
        if (on && !inRun)
            ++runs;
        inRun = on;
    }
    return runs;
}

QRect lightBounds(const QImage &image, const QRect &area, int threshold)
{
    // Uniting with a null rectangle gives the other one, so the first light pixel starts the
    // bounds; with none, the result stays null.
    QRect bounds;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (light(image.pixel(x, y), threshold))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int frameShown(const QImage &image, const QRect &frame)
{
    // The outer four pixels may be blended with the background by scaling, so they are left out.
    const QRect inner = frame.adjusted(4, 4, -4, -4);
    for (int index = 0; index < frameColours.size(); ++index) {
        if (share(image, inner, frameColours.at(index)) > 0.95)
            return index;
    }
    return -1;
}

bool splashShows(const QImage &image)
{
    // On a screen 1080 rows high this covers columns 4 to 83 and rows 1020 to 1069.
    const QRect strip(4, image.height() - 60, 80, 50);
    return !image.isNull() && share(image, strip, baseColour) > 0.98;
}

bool themeAnywhere(const QImage &image)
{
    return share(image, image.rect(), baseColour) > 0.01 || share(image, image.rect(), bandColour) > 0.01;
}

bool promptShows(const QImage &image, const QRect &box, int bullets)
{
    // splashShows comes first because it turns away a null image before bulletCount reads pixels.
    // Little background colour inside the box means that something is drawn over it.
    return splashShows(image) && share(image, box.adjusted(6, 6, -6, -6), baseColour) < 0.05 &&
           bulletCount(image, box) == bullets;
}

} // namespace BootScreen

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/animatedtheme.h"

#include "base/textfile.h"
#include "theme/previewrenderer.h"
#include "theme/themescript.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

// Builds a theme folder on disk step by step: the folders, a gradient background, numbered solid
// frames, then the script, and last the preview. The order matters because the script is composed
// from the frames folder and the preview is given the background's path, so both need those images
// saved first. The first step that fails ends the run with an empty string, and whatever was
// written by then stays on disk.
QString writeAnimatedTheme(const QString &parentFolder, const QString &slug, const ThemeOptions &options,
                           const QSize &backgroundSize, const QSize &frameSize, const QList<QColor> &colours)
{
    const QString themeFolder = QDir(parentFolder).filePath(slug);
    const QString framesFolder = QDir(themeFolder).filePath(QStringLiteral("frames"));
    if (!QDir().mkpath(framesFolder))
        return QString();

    QImage background(backgroundSize, QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the image is saved below.
        QPainter painter(&background);
        QLinearGradient gradient(0, 0, backgroundSize.width(), backgroundSize.height());
        gradient.setColorAt(0, QColor(0, 0, 90));
        gradient.setColorAt(1, QColor(0, 90, 40));
        painter.fillRect(background.rect(), gradient);
    }
    const QString backgroundPath = QDir(themeFolder).filePath(QStringLiteral("background.png"));
    if (!background.save(backgroundPath))
        return QString();

    for (int index = 0; index < colours.size(); ++index) {
        QImage frame(frameSize, QImage::Format_ARGB32);
        frame.fill(colours.at(index));
        if (!frame.save(
                QDir(framesFolder).filePath(QStringLiteral("frame_%1.png").arg(index, 4, 10, QLatin1Char('0')))))
            return QString();
    }

    const QString script = composeScript(true, themeFramePaths(framesFolder), options);
    if (!writeTextFile(QDir(themeFolder).filePath(slug + QStringLiteral(".script")), script).succeeded())
        return QString();
    if (!renderPreview(options, themeFolder, backgroundPath).succeeded())
        return QString();
    return themeFolder;
}

QList<QColor> frameColours(int count)
{
    QList<QColor> colours;
    // Hues are spread evenly from 10 degrees: a count of 4 gives 10, 100, 190 and 280.
    for (int index = 0; index < count; ++index)
        colours << QColor::fromHsv((index * 360 / qMax(1, count) + 10) % 360, 255, 255);
    return colours;
}

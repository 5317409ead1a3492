// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/frametheme.h"

#include "base/textfile.h"
#include "theme/bootuiimages.h"
#include "theme/frameloading.h"
#include "theme/themescript.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>

// Writes a theme folder whose frames can be told apart by a flat colour computed from the frame
// number. Frame 0 has hue 0 and brightness 200, frame 1 hue 137 and brightness 255, frame 3 hue
// 411 - 360 = 51. writeFrameTheme saves the pictures first and collects the frame paths, from
// which it then composes the script. It stops at the first failure and leaves what it has written
// so far in the folder.
QColor frameThemeColour(int frame)
{
    // Hues a golden angle apart never repeat next to each other; full saturation keeps them off the grey.
    return QColor::fromHsv((frame * 137) % 360, 255, 200 + (frame % 2) * 55).toRgb();
}

bool writeFrameTheme(const QString &folder, const QString &slug, const FrameTheme &theme, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QDir dir(folder);
    // Creates the theme folder too when it is missing, so the files saved beside frames/ have a
    // place.
    if (!QDir().mkpath(dir.filePath(QStringLiteral("frames"))))
        return fail(QStringLiteral("cannot create ") + folder);
    QImage background(theme.backgroundSize, QImage::Format_RGB32);
    background.fill(frameThemeBackground);
    if (!background.save(dir.filePath(QStringLiteral("background.png"))))
        return fail(QStringLiteral("cannot write background.png"));

    // The noise sits in the frame's top rows only, away from where a test reads the frame's colour.
    QRandomGenerator noise(theme.frames);
    // Relative to the theme folder and in playing order, as composeScript gets them.
    QStringList framePaths;
    for (int n = 0; n < theme.frames; ++n) {
        QImage frame(theme.frameSize, QImage::Format_ARGB32);
        frame.fill(frameThemeColour(n));
        // A frame of 720 rows gets 64 noisy ones and a frame of 100 rows gets 25, so at least the
        // lower three quarters keep the flat colour.
        const int noisyRows = qMin(frame.height() / 4, 64);
        for (int y = 0; y < noisyRows; ++y) {
            // The generator runs on from frame to frame, so the noise differs between them, while
            // its fixed seed gives the same pixels on every run.
            auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
            for (int x = 0; x < frame.width(); ++x)
                line[x] = 0xff000000 | (noise.generate() & 0xffffff);
        }
        const QString path = QStringLiteral("frames/frame_%1.png").arg(n, 4, 10, QLatin1Char('0'));
        if (!frame.save(dir.filePath(path)))
            return fail(QStringLiteral("cannot write ") + path);
        framePaths << path;
    }
    const Result<QStringList> bootUi =
        writeBootUiImages(folder, theme.options.showPrompts, theme.options.showProgressBar);
    if (!bootUi.succeeded())
        return fail(bootUi.error());

    // The descriptor names the installed place and not the folder written here, so Plymouth finds
    // the pictures only once the folder is there under this slug.
    const QString installed = QStringLiteral("/usr/share/plymouth/themes/") + slug;
    const QString descriptor = QStringLiteral("[Plymouth Theme]\nName=%1\nModuleName=script\n\n[script]\n"
                                              "ImageDir=%2\nScriptFile=%2/%1.script\n")
                                   .arg(slug, installed);
    // The empty list stands for the frames' own delays; without them the script plays at the frame
    // rate in the options.
    const QString script =
        composeScript(true, framePaths, theme.options, {}, planFrameLoading(theme.frameSize, theme.frames));
    const Result<> descriptorWritten = writeTextFile(dir.filePath(slug + QStringLiteral(".plymouth")), descriptor);
    const Result<> scriptWritten = writeTextFile(dir.filePath(slug + QStringLiteral(".script")), script);
    // Both writes have been tried by now; if both failed, the descriptor's error is the one
    // reported.
    if (!descriptorWritten.succeeded() || !scriptWritten.succeeded())
        return fail(descriptorWritten.succeeded() ? scriptWritten.error() : descriptorWritten.error());
    return true;
}

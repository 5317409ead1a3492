// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"
#include "theme/themeoptions.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// The largest preview.png where the screen it is shown on is not known (the command line): the screen most people
// look at it on.
constexpr QSize previewLargestSize(1920, 1080);

// What a preview is drawn from besides the theme's frames.
struct PreviewSource
{
    // The background's file, named in lines and failures; read when `background` is null.
    QString backgroundPath;
    // The background already decoded, as the file holds it, when the caller has it at hand.
    QImage background;
    // The largest the picture is made: the screen it is shown on, in device pixels.
    QSize largest = previewLargestSize;
    // Whether the theme has an animation; one without shows the background alone.
    bool animated = true;
};

// Draws "preview.png" into the theme folder: the background at its own size with the first frame placed on it,
// scaled down, proportions kept, to fit the source's largest size when larger. Either may be missing: a theme
// without an animation shows its background alone, one without a background its frame on a black screen of the
// largest size.
// Diagnostics go to the Qt message log as "[preview] …" lines; the application log is the caller's business. A theme
// drawn where it is being written names `shownFolder`, where it will be once in place, in its lines and its error.
// Fails with the reason in the user's words when the background or a frame cannot be read or the picture cannot be
// saved; an earlier preview.png is then left whole.
Result<> renderPreview(const ThemeOptions &options, const QString &themeFolder, const PreviewSource &source,
                       const QString &shownFolder = QString());
// The same from the background's file, at most previewLargestSize.
Result<> renderPreview(const ThemeOptions &options, const QString &themeFolder, const QString &backgroundPath,
                       const QString &shownFolder = QString());

// Pixels between two screens in a picture of several.
constexpr int previewScreenGap = 40;

// The splash on screens of the given sizes, side by side previewScreenGap apart, each laid out as the theme's
// script lays it out (SplashLayout): the background with its fit and the first frame at its place, both cut off
// at the screen's edge, on the black the script gives every screen. Without screens, one screen of the
// background's own size, transparent where the background is: preview.png.
QImage drawSplashPicture(const ThemeOptions &placement, const QImage &background, const QImage &frame,
                         const QList<QSize> &screens = {});

// What the screen of an offline update shows besides the splash: the title of `plymouth change-mode --updates`
// and a percentage, and with the theme's progress bar pictures (progress_box.png, progress_bar.png) the bar at it.
struct UpdateScreen
{
    int percent = 40;
    QImage progressBox;
    QImage progressBar;
};

// The splash on the screens as drawSplashPicture draws it, with the update's title, percentage and bar on each at
// the places the script gives them.
QImage drawUpdateScreenPicture(const ThemeOptions &placement, const QImage &background, const QImage &frame,
                               const QList<QSize> &screens, const UpdateScreen &update);

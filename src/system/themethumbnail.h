// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Small pictures of installed themes for the Installed Themes list. They live in the user's cache, not in the themes
// folder: every file there goes into each initramfs, and a preview the size of the screen is only ever shown small.
namespace ThemeThumbnail {

// Where the picture of the theme installed as `themeId` is kept: "lumivane/thumbnails/<id>.png" in the user's cache.
QString cachedPath(const QString &themeId);

// Keeps a picture of the theme in `themeFolder`, about to be installed as `themeId`: its preview.png, else its
// background.png, read scaled. False when it has neither or the cache cannot be written; nothing else depends on it.
bool store(const QString &themeId, const QString &themeFolder);

// Forgets the picture of a theme that is gone.
void forget(const QString &themeId);

// The picture to show for the installed theme in `folder`: the one kept when it was installed from here, else one of
// the folder's own (a preview, a background, or the first of its pictures, as the stock themes have); empty when it
// has none, as the text-only themes.
QString pictureFor(const QString &themeId, const QString &folder);

} // namespace ThemeThumbnail

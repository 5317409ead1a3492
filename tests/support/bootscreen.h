// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// The theme the boot tests make, and how to read its screen: solid colours far from each other and from the
// console's black and grey, so that each is told apart by its pixels alone.
namespace BootScreen {

inline const QColor bandColour(250, 200, 40);
inline const QColor baseColour(40, 160, 160);
inline const QList<QColor> frameColours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
inline const QSize frameSize(64, 48);
// The background is 300 × 250 with its top 50 rows in the band's colour: covering a screen it is scaled by the
// larger of the two ratios and centred, which puts the band's lower edge where bandEdge() says.
inline const QSize backgroundSize(300, 250);
inline const int bandRows = 50;

// Writes background.png and animation.gif (three frames, one per colour) into the folder, then has lumivane-cli
// generate the theme "Boot Check" there, with its password prompt, at 4 frames a second. Returns its folder.
QString generateTheme(const QString &folder, QString *error);

int bandEdge(const QSize &screen);
bool near(QRgb pixel, const QColor &colour, int tolerance = 8);
// White text and bullets, smoothed at their edges; the console's grey text only with a lower threshold.
bool light(QRgb pixel, int threshold = 200);
// The share of the pixels in the area that have the colour.
double share(const QImage &image, const QRect &area, const QColor &colour);
QRect centredRect(const QSize &screen, const QSize &size);
// Where the theme puts its password box: centred, at two thirds of the height (clear of a centred animation).
QRect passwordBox(const QSize &screen, const QSize &box);
// Runs of light pixels along the box's middle row: one per bullet.
int bulletCount(const QImage &image, const QRect &box);
// The smallest rectangle around the light pixels of the area.
QRect lightBounds(const QImage &image, const QRect &area, int threshold = 200);
// Which frame fills the frame's place, or -1.
int frameShown(const QImage &image, const QRect &frame);
// The strip at the bottom left holds nothing but the background.
bool splashShows(const QImage &image);
bool themeAnywhere(const QImage &image);
// The box is drawn, with this many bullets in it.
bool promptShows(const QImage &image, const QRect &box, int bullets);

} // namespace BootScreen

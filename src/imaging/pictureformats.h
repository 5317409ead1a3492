// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The picture formats a background may be in, as ImageMagick here reads them: what a picker offers, and what it
// cannot read for want of a program or a package, said in the user's words.
struct PictureFormats
{
    // Name patterns ("*.png", "*.svg", …) of the formats ImageMagick reads here.
    QStringList patterns;
    // One line per format it cannot read here, naming the package that adds it ("SVG: install librsvg2-bin").
    QStringList missing;
    // The same, by the patterns of the format, for a file of that kind.
    QString missingFor(const QString &fileName) const;

    // Without ImageMagick's answer: the formats every ImageMagick on Debian reads.
    static PictureFormats basic();
};

// The formats named readable ("r" first in the mode column) in the output of `convert -list format`.
QStringList readableMagickFormats(const QString &listOutput);
// PictureFormats from that list; `onPath` says whether a delegate program (rsvg-convert) can be found.
PictureFormats pictureFormatsFrom(const QStringList &readable, const std::function<bool(const QString &)> &onPath);
// Asks ImageMagick (runs it: call it off the GUI thread).
PictureFormats findPictureFormats();

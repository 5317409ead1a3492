// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

// Puts the program's own catalogue and Qt's (for the standard buttons' texts) in front of the application's texts,
// in place of any this function put there before, for the first of the locale's languages that has one. Where
// English comes first, the language the texts are written in, or no language of the locale has a catalogue, the
// texts stay English, with the English catalogue's plural forms ("1 frame", "2 frames"). Texts read once a window or
// a parser exists keep the language they were read in, so call it right after the application object is made. Looks
// for the catalogue where the installation puts it beside the programs, or in the build folder when the program runs
// from there. True when a translation of Lumivane's texts was found; English, whose catalogue holds only the plural
// forms, is none.
bool installTranslations(const QLocale &locale = QLocale::system());

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QSettings;
class QWidget;

// A form's inputs and options, kept in the settings under "form/<object name>": the texts of line edits, the spin
// boxes' values, the check boxes' states and a combo box's item data (a placement's key, not its caption, which may
// change). Restoring skips a missing key and a value the widget would not take as it is (a number out of range, an
// unknown placement), so a stale or hand-edited file leaves the form's defaults in place.
void saveFormState(const QList<QWidget *> &widgets, QSettings &settings);
void restoreFormState(const QList<QWidget *> &widgets, const QSettings &settings);

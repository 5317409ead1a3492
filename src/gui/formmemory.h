// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QSettings;
class QWidget;

// The form's last inputs and options, kept in the settings under "form/<object name>": the texts of the four fields,
// the spin boxes' values, the check boxes' states and the placement's key (not its caption, which may change).
// Restoring skips a missing widget, a missing key and a value the widget would not take as it is (a number out of
// range, an unknown placement), so a stale or hand-edited file leaves the form's defaults in place.
void saveFormState(const QWidget &window, QSettings &settings);
void restoreFormState(QWidget &window, const QSettings &settings);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;
class QFileDialog;

// Makes one of Qt's own (not native) file dialogs behave the same under every style and desktop setting: a single
// click selects, a double click opens a folder or accepts a file, Return and Enter in the lists do nothing and
// nothing is renamed in place. Call it once the dialog's options, file mode, filters and view mode are set.
// The finished dialog deletes itself at the next return to the event loop.
void setupFileDialogForDoubleClick(QFileDialog *dialog);

// The per-view part of that treatment; safe to repeat on the same view.
void applyDoubleClickOnly(QAbstractItemView *view);

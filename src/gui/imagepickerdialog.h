// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;
class QWidget;

// A new, not yet shown picker for one existing file: Qt's own dialog (never the native one) in detail view with the
// given name filters, double-click-only lists and a preview pane on its right that shows the highlighted picture or
// plays the highlighted animation with its facts. The caller runs it modally and schedules it for deletion.
// `unreadableHint`, where given, says for a highlighted file why it cannot be used here (a missing package).
QFileDialog *createFileDialogWithImagePreview(QWidget *parent, const QString &caption, const QString &directory,
                                              const QStringList &nameFilters,
                                              const std::function<QString(const QString &)> &unreadableHint = nullptr);

// Where a picker for a field opens: the folder of the field's current path where that folder exists, else the folder
// of the last file picked, else the home folder.
QString pickerStartDirectory(const QString &fieldText);

// Runs a picker modally and schedules it for deletion; returns the first selected file, empty when cancelled. The
// file the field names already is chosen when the picker opens, and the folder of an accepted pick is remembered
// for the next picker.
QString runFilePicker(QFileDialog *dialog, const QString &fieldText = QString());

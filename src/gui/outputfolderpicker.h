// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The remembered default output folder ("paths/defaultOutDir"), empty when unset.
QString readDefaultOutDir();

// The folder the form starts with: the remembered default, else "Boot Splashes" in the user's Pictures folder (home
// where there is none). The generation makes it when it is first used, so a first theme needs no folder picked.
QString suggestedOutputFolder();

// Why themes cannot be made in `folder`, in the user's words, or empty when nothing stands in the way as far as can
// be told before writing: the folder, or the nearest folder above it that exists, must be a folder the user may
// write to. A folder still to be made is made by the generation.
QString outputFolderProblem(const QString &folder);

// Where the output-folder picker opens: the field's trimmed text, else the remembered default, else home.
QString outputFolderStartDirectory(const QString &fieldText);

// Remembers `path` as the default output folder and writes it to storage at once; an empty path writes nothing.
void storeDefaultOutDir(const QString &path);

// Runs the output-folder picker (Qt's own folder dialog with a "Save as default location" box) modally from
// `startDirectory`. Returns the chosen folder, empty when cancelled; `saveAsDefault` receives the box's state.
QString chooseOutputFolder(QWidget *parent, const QString &startDirectory, bool *saveAsDefault);

// Runs the same folder dialog, titled "Open Theme Folder", for a theme folder to open. Empty when cancelled.
QString chooseThemeFolder(QWidget *parent, const QString &startDirectory);

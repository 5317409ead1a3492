// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a theme folder's .plymouth descriptor says about it, as far as the window shows it.
struct ThemeDescriptor
{
    // The descriptor file; empty when the folder has none.
    QString path;
    // The descriptor's base name: the name Plymouth knows the theme by once installed.
    QString themeId;
    // "Name=" of [Plymouth Theme]; the theme id when it has none.
    QString name;
    // "ModuleName=": "script", "two-step", …
    QString module;

    bool isValid() const { return !path.isEmpty(); }
};

// Reads the descriptor of a theme folder: "<folder name>.plymouth" as Plymouth looks it up, else the folder's only
// .plymouth file (a theme folder kept under another name). Invalid when there is none, or only a symbolic link.
ThemeDescriptor readThemeDescriptor(const QString &themeFolder);

// True when the file at `descriptorPath` is exactly the descriptor Lumivane writes for the theme `slug` installed at
// `installedFolder`: a regular file, no control characters, one Name, ModuleName=script, ImageDir the installed
// folder and ScriptFile its <slug>.script, each once in the whole file (a second ModuleName in any section is a
// descriptor that means two things). The root script makes the same check before it replaces or removes a theme.
bool isLumivaneDescriptor(const QString &descriptorPath, const QString &installedFolder, const QString &slug);

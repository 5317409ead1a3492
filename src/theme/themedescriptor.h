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

// Why the file at `descriptorPath` is not a descriptor Lumivane writes for the theme `slug` installed at
// `installedFolder`, in the one plain form that Plymouth and every initramfs hook read alike: a regular file without
// control characters; only the sections [Plymouth Theme] (Name, optional Description, ModuleName=script) and
// [script] (ImageDir the installed folder, ScriptFile its <slug>.script); every other line empty; KEY=VALUE with no
// blank around "=", no "=" in the value, each key once. Debian's hook greps the whole file for "ImageDir *= *",
// so a value or a comment holding that would be read as another ImageDir there. Empty when it is one; the words
// follow "its descriptor …" or name the file. The root script makes the same check, line by line, before it
// installs, replaces or removes a theme.
QString lumivaneDescriptorFault(const QString &descriptorPath, const QString &installedFolder, const QString &slug);

bool isLumivaneDescriptor(const QString &descriptorPath, const QString &installedFolder, const QString &slug);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>

#include <memory>

// The one per-user settings file, shared by the window and the command line whatever each program is called
// (~/.config/lumivane/lumivane.conf). The first time it is ever opened, a default output folder that older
// versions kept in "Unknown Organization/lumivane.conf" is carried over, unless one is set already.
std::unique_ptr<QSettings> openSettings();

// Names of the keys, so that no two places spell one differently.
namespace SettingsKeys {
inline constexpr char defaultOutputFolder[] = "paths/defaultOutDir";
// The folder of the last picture or animation picked, where the next picker opens when its field names none.
inline constexpr char lastPickedFolder[] = "paths/lastPickedFolder";
inline constexpr char previousTheme[] = "restore/previousTheme";
// The main window's size and place (QWidget::saveGeometry).
inline constexpr char windowGeometry[] = "window/geometry";
} // namespace SettingsKeys

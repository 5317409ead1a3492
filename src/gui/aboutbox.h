// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/runtimetools.h"

#include <QList>
#include <QString>

#include <optional>

class QMessageBox;
class QWidget;

// The text of Help → About: name and version, licence, home page and the runtime tools found on this machine with
// the versions they report.
QString aboutText();
// The same with the tools already found, or a line saying they are being looked for (nullopt).
QString aboutText(const std::optional<QList<RuntimeTool>> &runtimeTools);

// Opens the About box over the window without a nested event loop; it deletes itself when closed.
QMessageBox *openAboutBox(QWidget *parent);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// The text of Help → About: name and version, licence, home page and the runtime tools found on this machine with
// the versions they report.
QString aboutText();

// Opens the About box over the window without a nested event loop; it deletes itself when closed.
QMessageBox *openAboutBox(QWidget *parent);

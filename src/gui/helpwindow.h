// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;
class QWidget;

// The bundled help, "How Lumivane works, and when the splash does not show": what each button does, and what a
// boot needs before it shows a splash. Shipped with the program, so that it answers where no network is.
QString helpText();

// Opens the help beside `parent`, or raises it when it is open already; it deletes itself when closed.
QDialog *openHelpWindow(QWidget *parent);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialogButtonBox;
class QPushButton;

// Adds a button of the action role to the box. Adding one lays the box out anew, and Qt shows every button in it
// then, those hidden on purpose too (the Test in Plymouth button where Plymouth cannot draw in a window): they are
// hidden again, whatever is added after them.
QPushButton *addActionButton(QDialogButtonBox *buttons, const QString &text);

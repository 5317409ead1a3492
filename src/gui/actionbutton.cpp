// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/actionbutton.h"

#include <QDialogButtonBox>
#include <QPushButton>

// Adds the button between two passes over the box: the first remembers the hidden buttons, the
// second hides them again.
QPushButton *addActionButton(QDialogButtonBox *buttons, const QString &text)
{
    QList<QAbstractButton *> hidden;
    for (QAbstractButton *other : buttons->buttons()) {
        // isHidden() rather than !isVisible(): in a box not yet shown, no button is visible.
        if (other->isHidden())
            hidden << other;
    }
    QPushButton *button = buttons->addButton(text, QDialogButtonBox::ActionRole);
    for (QAbstractButton *other : hidden)
        other->hide();
    return button;
}

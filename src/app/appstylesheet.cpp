// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/appstylesheet.h"

// Supplies the dark look as one constant style sheet: light text, check boxes that show their
// state by fill colour alone, and dark framed panels. It only returns the text; the caller has to
// apply it.
QString appStyleSheet()
{
    // Rule order matters, since of equally specific rules the later one wins: a checked box keeps
    // #0000ff while pressed, but turns #2A2A2A when disabled.
    return QStringLiteral(R"(
/* Base text color for dark UI */
QWidget { color: #EAEAEA; }

/* =======================
 *   CHECKBOX INDICATORS
 *   ======================= */
QCheckBox::indicator {
    width: 12px; height: 12px;
    border: 1px solid #9AA0A6;      /* subtle frame */
    background: #2A2A2A;            /* dark fill to match dark UI */
    margin-right: 6px;
}

QCheckBox::indicator:hover { border-color: #C3C7CF;  width: 14px; height: 14px;}
QCheckBox::indicator:pressed { background: #232323; }

QCheckBox::indicator:unchecked { image: none; }
QCheckBox::indicator:checked {
    /* Bright, high-contrast check */
    background: #0000ff;
    image: none;
}

/* Disabled look */
QCheckBox::indicator:disabled {
    border-color: #555;
    background: #2A2A2A;
}
QCheckBox:disabled { color: #8A8A8A; }

/* Optional: give group boxes / menus a slightly clearer edge on dark */
QGroupBox, QMenu, QMenuBar, QToolBar {
    background-color: #1E1E1E;
    border: 1px solid #2E2E2E;
}
)");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appstylesheet.h"

#include "gui/deferrediconstyle.h"

#include <QApplication>
#include <QStyleFactory>

// Gives the application one dark look in three layers: a style that draws the widgets, a palette
// it takes its colours from, and a style sheet over both. applyAppLook() sets them in that order.
// The normal and the disabled text colour stand in the sheet as well as in the palette (#EAEAEA
// and #8A8A8A), so a change in one place has to be made in the other too.
QString appStyleSheet()
{
    // An indicator's width leaves out its border, so a check box is 12 + 2 × 1 = 14 pixels wide on
    // screen. A box both ticked and disabled matches the rules for each state and the one for
    // both; the last names more states, so it is the more specific and wins.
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

QCheckBox::indicator:hover { border-color: #C3C7CF; }
QCheckBox::indicator:pressed { background: #232323; }

/* Icon files rather than PNGs: Qt reads a PNG only after asking every image plugin (resources/icons/draw-checkmarks.sh). */
QCheckBox::indicator:unchecked { image: none; }
QCheckBox::indicator:checked {
    /* Bright, high-contrast check */
    background: #0000ff;
    image: url(:/icons/check.ico);
}

/* Disabled look */
QCheckBox::indicator:disabled {
    border-color: #555;
    background: #2A2A2A;
}
QCheckBox::indicator:checked:disabled {
    background: #2A3470;
    image: url(:/icons/check-disabled.ico);
}
QWidget:disabled { color: #8A8A8A; }

/* Optional: give group boxes / menus a slightly clearer edge on dark */
QGroupBox, QMenu, QMenuBar, QToolBar {
    background-color: #1E1E1E;
    border: 1px solid #2E2E2E;
}
)");
}

QPalette appPalette()
{
    const QColor text(0xEA, 0xEA, 0xEA);
    const QColor disabledText(0x8A, 0x8A, 0x8A);
    const QColor window(0x2B, 0x2B, 0x2B);
    const QColor base(0x16, 0x16, 0x16);
    const QColor button(0x35, 0x35, 0x35);

    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, QColor(0x22, 0x22, 0x22));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, disabledText);
    palette.setColor(QPalette::Button, button);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(0x2F, 0x5F, 0xC8));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x5C, 0x9D, 0xFF));
    palette.setColor(QPalette::Light, QColor(0x4A, 0x4A, 0x4A));
    palette.setColor(QPalette::Midlight, QColor(0x3C, 0x3C, 0x3C));
    palette.setColor(QPalette::Mid, QColor(0x24, 0x24, 0x24));
    palette.setColor(QPalette::Dark, QColor(0x1A, 0x1A, 0x1A));
    palette.setColor(QPalette::Shadow, Qt::black);
    // setColor() without a group writes the active, inactive and disabled colours alike, so the
    // disabled ones must be set after the calls above, which would otherwise overwrite them.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0x2E, 0x2E, 0x2E));
    return palette;
}

void applyAppLook()
{
    // The proxy takes ownership of Fusion and the application takes ownership of the proxy, so
    // nothing here has to delete either.
    QApplication::setStyle(new DeferredIconStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QApplication::setPalette(appPalette());
    qApp->setStyleSheet(appStyleSheet());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/doubleclickproxystyle.h"

// Wraps a style made from the given key and overrides a single style hint.
DoubleClickProxyStyle::DoubleClickProxyStyle(const QString &baseStyleKey) : QProxyStyle(baseStyleKey) {}

int DoubleClickProxyStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                     QStyleHintReturn *returnData) const
{
    // 0 means that a single click does not activate; other hints go to the base style.
    if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

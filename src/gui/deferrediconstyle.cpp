// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/deferrediconstyle.h"

#include "gui/deferrediconengine.h"

#include <QPointer>
#include <QWidget>

DeferredIconStyle::DeferredIconStyle(QStyle *style) : QProxyStyle(style) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    // An option lives only for the call; the widget (its layout direction) is asked when the icon is made, or left
    // out when it is gone by then.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const QPointer<QStyle> base(baseStyle());
    // QPointer watches non-const objects only; the widget is read, never changed.
    const QPointer<QWidget> asker(const_cast<QWidget *>(widget));
    return QIcon(new DeferredIconEngine([base, asker, standardIcon] {
        return base ? base->standardIcon(standardIcon, nullptr, asker.data()) : QIcon();
    }));
}

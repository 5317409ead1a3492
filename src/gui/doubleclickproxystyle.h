// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// Makes item views activate entries only on a double click, whatever the wrapped style or the desktop says.
// It builds its own base style from a style key: a proxy takes ownership of the style it wraps and becomes that
// style's proxy, so wrapping the application's style would tie the application's style to this one's lifetime.
class DoubleClickProxyStyle : public QProxyStyle
{
public:
    explicit DoubleClickProxyStyle(const QString &baseStyleKey);

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application's style with its standard icons made when first drawn (DeferredIconEngine): building the main
// window asks for the menu bar's extension icon, and loading it would load every image-format plugin before the
// window's first paint, though the button shows only when the menu bar is too narrow.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of the style, as QProxyStyle does.
    explicit DeferredIconStyle(QStyle *style);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

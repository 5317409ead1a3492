// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/filedialogdoubleclick.h"
#include "app/dialogviewwatcher.h"
#include "app/doubleclickproxystyle.h"
#include "app/forcedoubleclickonlyfilter.h"
#include "app/resizeupdatefilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>

namespace {

const QString doubleClickFilterName = QStringLiteral("forceDoubleClickOnlyFilter");

// The factory key of the style behind `style`, looking through proxies; empty when it was not made by key (a style
// sheet's style, or a proxy built in code on a style without key).
QString styleKeyOf(const QStyle *style)
{
    while (style) {
        if (!style->name().isEmpty())
            return style->name();
        const auto *proxy = qobject_cast<const QProxyStyle *>(style);
        style = proxy ? proxy->baseStyle() : nullptr;
    }
    return QString();
}

void applyDoubleClickOnlyToViews(QFileDialog *dialog)
{
    const QList<QAbstractItemView *> views = dialog->findChildren<QAbstractItemView *>();
    for (QAbstractItemView *view : views)
        applyDoubleClickOnly(view);
}

} // namespace

void applyDoubleClickOnly(QAbstractItemView *view)
{
    if (!view->findChild<QObject *>(doubleClickFilterName, Qt::FindDirectChildrenOnly)) {
        auto *filter = new ForceDoubleClickOnlyFilter(view);
        filter->setObjectName(doubleClickFilterName);
        view->installEventFilter(filter);
    }
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);

    // A style set on a widget reaches its children only while a style sheet is in force, so without one the lists
    // would still ask the application's style whether a single click activates. Give such a view its window's
    // style when that one waits for the double click.
    const QStyle::StyleHint hint = QStyle::SH_ItemView_ActivateItemOnSingleClick;
    QWidget *window = view->window();
    if (window != view && view->style()->styleHint(hint, nullptr, view) &&
        !window->style()->styleHint(hint, nullptr, window))
        view->setStyle(window->style());
}

void setupFileDialogForDoubleClick(QFileDialog *dialog)
{
    dialog->installEventFilter(new DialogViewWatcher(dialog));

    QString styleKey = styleKeyOf(dialog->style());
    if (styleKey.isEmpty())
        styleKey = styleKeyOf(QApplication::style());
    if (styleKey.isEmpty())
        styleKey = QStringLiteral("Fusion");
    auto *style = new DoubleClickProxyStyle(styleKey);
    style->setObjectName(QStringLiteral("doubleClickProxyStyle"));
    // The dialog's widgets still reach their style while the dialog is torn down, so the style goes only once the
    // teardown is over; parented to the application, it cannot outlive the program if no event loop runs again.
    style->setParent(qApp);
    QObject::connect(dialog, &QObject::destroyed, style, &QObject::deleteLater);
    dialog->setStyle(style);

    applyDoubleClickOnlyToViews(dialog);

    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);

    // The dialog may create or replace its views later, for example when the user switches between list and
    // detail view; every resize of the dialog treats whatever views exist by then.
    dialog->installEventFilter(new ResizeUpdateFilter(dialog, [dialog] { applyDoubleClickOnlyToViews(dialog); }));
}

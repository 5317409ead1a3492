// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/filedialogdoubleclick.h"
#include "gui/dialogviewwatcher.h"
#include "gui/doubleclickproxystyle.h"
#include "gui/forcedoubleclickonlyfilter.h"
#include "gui/resizeupdatefilter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>

namespace {

const QString doubleClickFilterName = QStringLiteral("forceDoubleClickOnlyFilter");

// The factory key of the style that draws behind `style`, empty when there is none. A proxy names the style it
// wraps; a style sheet's style owns the style it draws on as its child.
QString styleKeyOf(const QStyle *style)
{
    while (style) {
        if (!style->name().isEmpty())
            return style->name();
        if (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
            style = proxy->baseStyle();
        else
            style = style->findChild<const QStyle *>(QString(), Qt::FindDirectChildrenOnly);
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
    // Made before the views are treated: without a style sheet they take this style over from the dialog.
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

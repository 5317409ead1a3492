// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/aboutbox.h"

#include "gui/offguithread.h"
#include "system/runtimetools.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

// Builds the HTML of the About box and opens the box before the slow part is done. openAboutBox()
// first shows a waiting line in place of the tools, hands findRuntimeTools to askOffGuiThread()
// and replaces the whole text when the list arrives. This overload searches in the caller's own
// thread and returns only when the search is over.
QString aboutText()
{
    return aboutText(findRuntimeTools());
}

QString aboutText(const std::optional<QList<RuntimeTool>> &runtimeTools)
{
    QString tools;
    // No value means the search has not ended; an empty list means it ended with no entries, and
    // the list stays blank.
    if (!runtimeTools)
        tools = QStringLiteral("<li>%1</li>")
                    .arg(QCoreApplication::translate("MainWindow", "Looking for them…").toHtmlEscaped());
    for (const RuntimeTool &tool : runtimeTools.value_or(QList<RuntimeTool>())) {
        QString state;
        if (tool.path.isEmpty())
            state = QCoreApplication::translate("MainWindow", "not found");
        else if (tool.version.isEmpty())
            state = QDir::toNativeSeparators(tool.path);
        else
            state = QStringLiteral("%1 (%2)").arg(tool.version, QDir::toNativeSeparators(tool.path));
        // Escaped because the box reads the text as HTML: an ampersand in a path would otherwise
        // be taken for markup.
        tools += QStringLiteral("<li>%1: %2</li>").arg(tool.name.toHtmlEscaped(), state.toHtmlEscaped());
    }
    const QString homePage = QStringLiteral(LUMIVANE_HOMEPAGE_URL).toHtmlEscaped();
    // One arg() call fills in everything, so a percent sign and digit inside a path are not taken
    // for another placeholder.
    return QStringLiteral("<h3>Lumivane %1</h3><p>%2</p><p>%3</p><p><a href=\"%4\">%4</a></p><p>%5</p><ul>%6</ul>")
        .arg(QStringLiteral(LUMIVANE_VERSION),
             QCoreApplication::translate("MainWindow", "Boot splash creator for Plymouth."),
             QCoreApplication::translate("MainWindow",
                                         "Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later)."),
             homePage, QCoreApplication::translate("MainWindow", "Programs found on this machine:"), tools);
}

QMessageBox *openAboutBox(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Information, QCoreApplication::translate("MainWindow", "About Lumivane"),
                                aboutText(std::nullopt), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::RichText);
    box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    // Each version is a program run (dpkg-query for Plymouth), slow on a cold cache: the box shows at once.
    askOffGuiThread(box, &findRuntimeTools, [box](const QList<RuntimeTool> &tools) { box->setText(aboutText(tools)); });
    return box;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/aboutbox.h"

#include "system/runtimetools.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>

namespace {

// Builds the rich text of the About box and shows it in a message box that does not block. The
// texts are translated in the "MainWindow" context, because these are free functions without a
// class context of their own.
QString tr(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

} // namespace

QString aboutText()
{
    QString tools;
    for (const RuntimeTool &tool : findRuntimeTools()) {
        QString state;
        // A tool with version 1.2 at /usr/bin/x reads "1.2 (/usr/bin/x)"; without a version only
        // its path is shown.
        if (tool.path.isEmpty())
            state = tr("not found");
        else if (tool.version.isEmpty())
            state = QDir::toNativeSeparators(tool.path);
        else
            state = QStringLiteral("%1 (%2)").arg(tool.version, QDir::toNativeSeparators(tool.path));
        // Escaped because names, paths and versions go into HTML. Passing both values in one arg()
        // call keeps a "%1" inside the first from being replaced by the second.
        tools += QStringLiteral("<li>%1: %2</li>").arg(tool.name.toHtmlEscaped(), state.toHtmlEscaped());
    }
    const QString homePage = QStringLiteral(LUMIVANE_HOMEPAGE_URL).toHtmlEscaped();
    return QStringLiteral("<h3>Lumivane %1</h3><p>%2</p><p>%3</p><p><a href=\"%4\">%4</a></p><p>%5</p><ul>%6</ul>")
        .arg(QStringLiteral(LUMIVANE_VERSION), tr("Boot splash creator for Plymouth."),
             tr("Licence: GNU General Public License, version 3 or later (GPL-3.0-or-later)."), homePage,
             tr("Programs found on this machine:"), tools);
}

QMessageBox *openAboutBox(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Information, tr("About Lumivane"), aboutText(), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::RichText);
    box->setTextInteractionFlags(Qt::TextBrowserInteraction);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once. The box is deleted on closing, so a caller that keeps the pointer needs a
    // QPointer.
    box->open();
    return box;
}

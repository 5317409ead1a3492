// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/helpwindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

// Holds the program's help as one piece of HTML and shows it in a window of its own. helpText()
// builds the text from translated paragraphs, and openHelpWindow() puts it into a read-only
// browser. One static pointer remembers the open window, so asking again brings that one to the
// front instead of making a second.
QString helpText()
{
    // Turns a heading and its paragraphs into HTML: the section with three paragraphs becomes one
    // heading element followed by three paragraph elements. The heading is plain text and gets
    // escaped. The paragraphs are not, because they carry their own bold and italic tags; a
    // literal ampersand or angle bracket in one, or in its translation, must therefore be written
    // as an HTML entity.
    const auto section = [](const QString &heading, const QStringList &paragraphs) {
        QString html = QStringLiteral("<h3>%1</h3>").arg(heading.toHtmlEscaped());
        for (const QString &paragraph : paragraphs)
            html += QStringLiteral("<p>%1</p>").arg(paragraph);
        return html;
    };
    // The translations are looked up on each call, so the text has the language in force at that
    // moment; a window already open keeps the text it was given.
    return section(QCoreApplication::translate("HelpWindow", "How it works"),
                   {QCoreApplication::translate(
                        "HelpWindow",
                        "Give the theme a name, and pick a background picture and an animation (GIF, WebP or APNG). "
                        "Both are optional: without a background the screen is black, without an animation the "
                        "picture stands still."),
                    QCoreApplication::translate(
                        "HelpWindow",
                        "<b>Generate Theme</b> makes a Plymouth theme folder in the output folder and shows how it "
                        "will look. There, <b>Play</b> shows the animation, <b>Test in Plymouth</b> shows the theme "
                        "in Plymouth itself, in a window, and <b>Test Boot</b> boots this computer's kernel in a "
                        "window with the theme as its splash. None of them changes the computer."),
                    QCoreApplication::translate(
                        "HelpWindow",
                        "<b>Install Theme</b> makes the theme this computer's boot splash: it asks for the "
                        "administrator password, copies the theme to /usr/share/plymouth/themes, selects it and "
                        "rebuilds the initial RAM disk the computer starts from. The new splash shows from the next "
                        "start. <b>Theme → Restore Previous Boot Splash</b> goes back to the one before; "
                        "<b>Theme → Installed Themes</b> selects or removes another.")}) +
           section(QCoreApplication::translate("HelpWindow", "When the splash does not show"),
                   {QCoreApplication::translate(
                        "HelpWindow",
                        "<b>The kernel is not asked for a splash.</b> The kernel command line needs the word "
                        "<i>splash</i>. With GRUB, Install adds it to GRUB_CMDLINE_LINUX_DEFAULT in /etc/default/grub "
                        "and updates GRUB; with another boot loader the log's \"Still to do\" lines say what to add "
                        "where."),
                    QCoreApplication::translate(
                        "HelpWindow",
                        "<b>Another kernel was started.</b> Install rebuilds the initial RAM disk of the newest "
                        "installed kernel. A computer started with an older one from the boot menu shows that "
                        "kernel's splash."),
                    QCoreApplication::translate(
                        "HelpWindow",
                        "<b>The disk is encrypted and the screen stays dark.</b> Tick <i>Show password prompts and "
                        "messages</i> and install again: a theme without the prompt leaves the passphrase to be "
                        "typed blind."),
                    QCoreApplication::translate(
                        "HelpWindow",
                        "<b>A serial console is set.</b> With <i>console=ttyS0</i> on the kernel command line the "
                        "keys and the messages go to the serial line, not to the splash."),
                    QCoreApplication::translate(
                        "HelpWindow",
                        "<b>The splash flashes by.</b> A fast computer reaches the desktop before the animation "
                        "moves. Test Boot shows the splash for as long as you like."),
                    QCoreApplication::translate(
                        "HelpWindow",
                        "<b>The theme draws only text.</b> Plymouth's text, details and tribar themes draw on the "
                        "text console; Test in Plymouth cannot show them in a window, and they show at boot as "
                        "text.")});
}

QDialog *openHelpWindow(QWidget *parent)
{
    // A QPointer turns null by itself when the dialog is destroyed, whether by being closed or
    // along with its parent. A plain pointer would be left dangling, and the next call would use
    // it.
    static QPointer<QDialog> open;
    // While a window is open the parent passed in is not looked at: the window stays with the
    // parent it was first given.
    if (open) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *window = new QDialog(parent);
    window->setObjectName(QStringLiteral("helpWindow"));
    // Closing has to destroy the dialog, not just hide it: a hidden one would keep the static
    // pointer set, and later calls would raise a window that is not shown.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QCoreApplication::translate("HelpWindow", "How Lumivane Works"));
    window->resize(560, 520);
    auto *layout = new QVBoxLayout(window);
    auto *text = new QTextBrowser(window);
    text->setObjectName(QStringLiteral("helpText"));
    // A click on a link must not make the browser load another page in place of the help, since
    // the window has no button to go back.
    text->setOpenLinks(false);
    text->setHtml(helpText());
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    // The Close button has the reject role, so its click arrives as rejected(); close() then sets
    // off the deletion asked for above.
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
    layout->addWidget(buttons);
    open = window;
    // show() returns at once and the dialog is not modal, so the help can stay open while the user
    // works in the main window.
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

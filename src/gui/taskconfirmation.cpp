// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/taskconfirmation.h"

#include "gui/messageboxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Builds the boxes that stand between a request and the task it starts. Each confirm method picks
// its wording from its arguments and hands it, with the callback, to ask(), which shows the box
// and returns at once; the callback then runs from the button's signal. Cases with nothing to
// decide skip ask(): they open a plain message and drop the callback, or run it directly. A box
// made here deletes itself on closing, so a returned pointer must not be kept past that.
QMessageBox *newBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(icon, title, text, QMessageBox::NoButton, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

// A yes that must be chosen: the escape and default button is Cancel.
QMessageBox *ask(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text, const QString &yes,
                 std::function<void()> proceed)
{
    // The box starts without buttons, so the two added here are the only answers.
    QMessageBox *box = newBox(parent, icon, title, text);
    QPushButton *go = box->addButton(yes, QMessageBox::AcceptRole);
    QPushButton *cancel = box->addButton(QMessageBox::Cancel);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // Only a click on the yes button goes on; Cancel and Escape end here without a call. The box
    // is the connection's context, so the stored callback goes when the box does.
    QObject::connect(box, &QMessageBox::buttonClicked, box, [go, proceed = std::move(proceed)](QAbstractButton *b) {
        if (b == go && proceed)
            proceed();
    });
    showFocused(box);
    return box;
}

} // namespace

QMessageBox *TaskConfirmation::confirmInstall(QWidget *parent, const QString &refusal, const QStringList &warnings,
                                              std::function<void()> proceed)
{
    // A refusal outranks warnings: they are not shown beside it, and proceed is never called.
    if (!refusal.isEmpty())
        return openMessage(parent, QMessageBox::Critical, tr("Cannot Install"),
                           tr("The theme cannot be installed:\n\n%1").arg(refusal));
    // With nothing to ask, proceed runs before this method returns, and the null result means that
    // no box was opened.
    if (warnings.isEmpty()) {
        if (proceed)
            proceed();
        return nullptr;
    }
    return ask(parent, QMessageBox::Warning, tr("Install Anyway?"),
               tr("The checks before installing found this:%1\n\nInstall the theme anyway? It asks for the "
                  "administrator password next.")
                   .arg(bulleted(warnings)),
               tr("&Install anyway"), std::move(proceed));
}

QMessageBox *TaskConfirmation::confirmReplace(QWidget *parent, const QString &themeFolder, const QStringList &kept,
                                              std::function<void()> proceed)
{
    // A long list would push the buttons off the screen; the first few say what kind of files stay.
    constexpr qsizetype listed = 8;
    const QString folder = QDir::toNativeSeparators(themeFolder);
    QString text;
    if (kept.isEmpty()) {
        text = tr("A theme folder of this name is already there:\n%1\n\nReplace it with the new theme? The theme's "
                  "files in it are replaced.")
                   .arg(folder);
    } else {
        QStringList names;
        // first() must not be asked for more than the list holds, hence qMin. With 11 kept
        // entries, 8 are named and the line "and 3 more" follows; with exactly 8, no such line is
        // added.
        for (const QString &entry : kept.first(qMin(listed, kept.size())))
            names << QDir::toNativeSeparators(entry);
        if (kept.size() > listed)
            names << tr("and %n more", nullptr, int(kept.size() - listed));
        // Both values go into one arg() call, so a "%2" inside the folder's path is not taken for
        // a placeholder.
        text = tr("A theme folder of this name is already there:\n%1\n\nReplace it with the new theme? The theme's "
                  "files in it are replaced; your own files in it are kept:%2")
                   .arg(folder, bulleted(names));
    }
    return ask(parent, QMessageBox::Question, tr("Replace Theme?"), text, tr("&Replace"), std::move(proceed));
}

QMessageBox *TaskConfirmation::confirmRestore(QWidget *parent, const QString &previous, const QString &current,
                                              std::function<void()> proceed)
{
    // Two empty names do not count as the same splash.
    if (!previous.isEmpty() && previous == current)
        return openMessage(
            parent, QMessageBox::Information, tr("Restore Previous Boot Splash"),
            tr("%1 already is the boot splash; there is nothing to restore, and nothing was changed.").arg(previous));
    // An empty current name leaves out the sentence about what is replaced.
    const QString text =
        current.isEmpty()
            ? tr("Make %1 the boot splash again?\n\nThis asks for the administrator password and rebuilds the "
                 "initramfs, which takes a while.")
                  .arg(previous)
            : tr("Make %1 the boot splash again? It replaces %2, the boot splash now.\n\nThis asks for the "
                 "administrator password and rebuilds the initramfs, which takes a while.")
                  .arg(previous, current);
    return ask(parent, QMessageBox::Question, tr("Restore Previous Boot Splash"), text, tr("&Restore"),
               std::move(proceed));
}

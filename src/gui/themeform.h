// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tasks/themetask.h"
#include "theme/themeoptions.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QLineEdit;
class QSettings;
class QWidget;

namespace Ui {
class MainWindow;
}

// The main window's form, read and filled through the form object: what a Generate or Install task is asked to
// do, the fields the pickers and drops fill, and the inputs remembered from one session to the next.
class ThemeForm
{
public:
    // `crypttab` decides whether the prompts box starts ticked: a machine that asks for a disk passphrase at boot
    // needs a theme that draws the prompt, or the user types blind.
    ThemeForm(Ui::MainWindow &ui, QString crypttab);

    // The option values, taken on the GUI thread when a task is queued; the task never reads a widget.
    ThemeOptions options() const;
    // The four texts as typed and the options; a generation only, since the window installs as a step of its own.
    ThemeTaskRequest request() const;

    QString backgroundPath() const;
    QString animationPath() const;
    QString outputFolder() const;
    void setBackground(const QString &path);
    // An animation made with timing of its own looks as meant only when played by it: the box follows the file.
    void setAnimation(const QString &path);
    void setOutputFolder(const QString &folder);

    // The required fields left empty: their captions as the form shows them, and the first of them.
    struct MissingFields
    {
        QStringList captions;
        QPointer<QLineEdit> first;
    };
    MissingFields missingRequiredFields() const;

    // The last inputs and options, from the settings and back ("form/<object name>").
    void restore(const QSettings &settings);
    void remember(QSettings &settings) const;

    // What the field beside the name says: the folder the theme gets, and why when it is named by a hash.
    static QString themeFolderCaption(const QString &themeName);

private:
    QList<QWidget *> rememberedWidgets() const;

    Ui::MainWindow &ui;
    const QString crypttab;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "system/installedthemes.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// Theme → Installed Themes…: the boot splashes in the themes folder with their name and preview picture (each read
// off the GUI thread, shown as it arrives), the current default marked. Make Default, Test in Plymouth and Remove act
// on the selected one; the two that change the system are handed to the main window, which runs them as tasks and calls
// refresh() when they end. Remove is offered only for a theme Lumivane installed that is not the default.
class InstalledThemesDialog : public QDialog
{
    Q_OBJECT

public:
    using DefaultThemeReader = std::function<QString()>;

    // `readDefault` tells the current default theme (readCurrentDefaultTheme by default); tests give a folder and a
    // reader of their own.
    explicit InstalledThemesDialog(const LogSink &log, QWidget *parent = nullptr,
                                   const QString &themesFolder = SystemPaths::plymouthThemesFolder(),
                                   DefaultThemeReader readDefault = DefaultThemeReader());

    // Lists the folder again, keeping the selection where the theme is still there.
    void refresh();
    // While the window runs a task, nothing else may change the system.
    void setActionsEnabled(bool enabled);
    // The step of the change it asked for while that runs; empty once it has ended.
    void showTaskStep(const QString &step);
    const QList<InstalledTheme> &themes() const { return listed; }

Q_SIGNALS:
    void makeDefaultRequested(const InstalledTheme &theme);
    // Emitted once the user has confirmed.
    void removeRequested(const InstalledTheme &theme);

private:
    const InstalledTheme *selectedTheme() const;
    void updateButtons();
    void confirmRemoval();
    // Shows the theme's preview in its row once it has been read, a placeholder until then.
    void readPicture(const QString &id, const QString &path, qreal pixelRatio);

    const QString themesFolder;
    const DefaultThemeReader readDefault;
    QList<InstalledTheme> listed;
    // Counts the listings, so that a picture read for an earlier one is dropped.
    quint64 listing = 0;
    QListWidget *list = nullptr;
    QPushButton *makeDefaultButton = nullptr;
    QPushButton *removeButton = nullptr;
    QPushButton *testButton = nullptr;
    bool actionsEnabled = true;
    QLabel *taskStep = nullptr;
    QProgressBar *taskBusy = nullptr;
};

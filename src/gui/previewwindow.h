// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "tasks/testboottask.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class ThemeAnimationView;

// Installs a theme folder as it is, without generating it again; the window runs it as one of its tasks.
using InstallThemeFolder = std::function<void(const QString &themeFolder)>;
// Starts Test Boot as one of the window's tasks, through the one runner that also runs every installation, so that
// two password prompts never ask at once; the request's token stops it, and `ended` is called once it has ended.
// False, and nothing started, while another task runs.
using TestBootThemeFolder = std::function<bool(const TestBootRequest &request, const std::function<void()> &ended)>;

// The preview window of one theme folder: its preview.png, or the splash drawn on other screens; Play, Open Folder,
// Test in Plymouth, what the theme costs at boot, Test Boot when `testBoot` is given and this machine can boot it,
// and, when `install` is given and the theme can be installed as it is, Install. It deletes itself when closed.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    PreviewWindow(QWidget *parent, const LogSink &log, const QString &themeFolder,
                  const InstallThemeFolder &install = InstallThemeFolder(),
                  const TestBootThemeFolder &testBoot = TestBootThemeFolder());

    // Absolute.
    QString themeFolder() const { return folder; }

private:
    static QString playText();
    QList<QSize> chosenScreens() const;
    // Decodes the file again on every fit, so a preview rewritten by a later generation is what the window shows.
    void fit();
    // Offers Play when the theme's script has an animation to play; true when it has.
    bool offerPlay();
    void setPlaying(bool playing);

    const QString folder;
    const QString previewPath;
    QComboBox *screenChoice = nullptr;
    QScrollArea *scrollArea = nullptr;
    QLabel *picture = nullptr;
    ThemeAnimationView *animation = nullptr;
    QPushButton *play = nullptr;
};

// Opens the preview window for a freshly written theme's preview.png; logs and opens nothing when the file is
// missing. The window is not modal: the main window stays usable beside it. A window already open for the same
// theme folder is closed first, so a regenerated theme is never shown twice. It opens beside the parent's window
// where the screen has room for it, and never over `keepVisible` (the main window's log) otherwise.
QDialog *showPreviewPopup(QWidget *parent, const LogSink &log, const QString &previewPath,
                          const InstallThemeFolder &install = InstallThemeFolder(),
                          const QWidget *keepVisible = nullptr,
                          const TestBootThemeFolder &testBoot = TestBootThemeFolder());

// Opens the same window for any theme folder (File → Open Theme…): its preview.png where it has one, Play, Test in
// Plymouth and, when `install` is given and the theme can be installed as it is, Install.
QDialog *showThemePreview(QWidget *parent, const LogSink &log, const QString &themeFolder,
                          const InstallThemeFolder &install = InstallThemeFolder(),
                          const QWidget *keepVisible = nullptr,
                          const TestBootThemeFolder &testBoot = TestBootThemeFolder());

// The title of the preview window of a theme folder: "Theme Preview — " and the theme's name from its descriptor,
// or the folder's name when it has none.
QString previewWindowTitle(const QString &themeFolder);

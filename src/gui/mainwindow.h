// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/logsink.h"
#include "base/progress.h"
#include "system/bootsplashscript.h"
#include "tasks/taskrunner.h"
#include "tasks/themetask.h"
#include "theme/themeoptions.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <functional>
#include <memory>

namespace Ui {
class MainWindow;
}

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFileDialog;
class InstalledThemesDialog;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

// Opens a message box without a nested event loop and gives it the keyboard.
void showFocused(QMessageBox *box);
// Opens a box with an OK button that way; it deletes itself when closed.
QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);

// The remembered default output folder ("paths/defaultOutDir"), empty when unset.
QString readDefaultOutDir();

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Appends "HH:mm:ss  text" to the log. Callable from any thread; always posted, never blocks.
    void appendLog(const QString &text);
    // A sink for worker code that forwards to appendLog while this window exists.
    LogSink logSink();

    // Busy disables the whole form and both task buttons, so nothing can change while a task runs.
    void setBusy(bool busy);

    // The crypttab whose entries make the prompts check box start checked; tests point it into a folder of their own.
    // Read when a window is built.
    static void setCrypttabPath(const QString &path);

    // The option values of the form, taken on the GUI thread when a task is queued. Widgets are found by object
    // name; a missing one gives the fallback of a default ThemeOptions.
    ThemeOptions themeOptions() const;

    // A new picker for one existing file with a preview pane, parented to this window and not yet shown.
    QFileDialog *createFileDialogWithImagePreview(const QString &caption, const QString &directory,
                                                  const QStringList &nameFilters);
    // Puts a picked or dropped file into its field, logs the pick and probes both fields.
    void useBackground(const QString &path);
    void useAnimation(const QString &path);
    // Several files dropped at once, each into the field its content belongs in, then one probe.
    void useDroppedFiles(const QStringList &files);
    // Probes the background and animation fields and logs what was found.
    void probeSelections();
    void storeDefaultOutDir(const QString &path);

protected:
    // While a task runs, offers to cancel it and closes once its thread has ended: a running thread must not be
    // destroyed. A restore, which must not stop halfway, is waited for.
    void closeEvent(QCloseEvent *event) override;
    // A picture or an animation dropped anywhere on the window goes into the field its content belongs in.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private Q_SLOTS:
    void on_btnGenerate_clicked();
    void on_btnInstall_clicked();
    void on_btnSelectAnim_clicked();
    void on_btnSelectOutDir_clicked();
    void on_btnSelectImage_clicked();
    void onTaskProgress(const TaskProgress &progress);
    // Stops the running theme task: its child processes are killed and it ends as cancelled.
    void cancelTask();

private:
    void setupLogPlaceholder();
    // Fill a field and log the pick, without probing: a drop of two files is one pick with one probe.
    void takeBackground(const QString &path);
    void takeAnimation(const QString &path);
    // Drops on the path fields, and a key on each that opens its picker.
    void setupPathFields();
    void setupKeys();
    // The window's size and the form's last inputs and options, from the settings and back.
    void restoreLastSession();
    void rememberSession() const;
    // Names every empty required field in one box; true when none is empty.
    bool checkRequiredFields();
    void queueThemeTask(bool doInstall);
    void onThemeTaskFinished(const ThemeTaskResult &result, bool install, bool stoppedByCancel);
    bool taskRunning() const;

    // Every task of the window runs through this one runner; `ended` is called on the GUI thread with the result.
    void setupTasks();
    void startTask(TaskRunner::Work work, std::function<void(const Result<QString> &result)> ended,
                   const CancellationToken &cancellation = CancellationToken());
    TaskRunner *tasks = nullptr;
    std::function<void(const Result<QString> &result)> taskEnded;
    // A Generate or Install Theme task runs, which the Cancel button and closing the window may stop.
    bool themeTaskRunning = false;

    std::unique_ptr<Ui::MainWindow> ui;
    // The log widget, guarded: appendLog may run after it is gone, from any thread.
    QPointer<QPlainTextEdit> logView;

    // Theme menu: going back to the boot splash that was in use before an installation.
    void setupThemeMenu();
    // Enabled exactly when a previous theme is recorded and no task runs.
    void refreshRestoreAction();
    void restorePreviousBootSplash();

    // Theme → Installed Themes…: one dialog, raised again when it is open.
    void showInstalledThemes();
    QPointer<InstalledThemesDialog> installedThemes;

    // File → Open Theme…: any theme folder in the preview window, without generating it.
    void openTheme();
    // Installs a theme folder as it is (the preview window's Install), as a task of the window.
    void installThemeFolder(const QString &themeFolder);
    // Runs work that changes the system (through pkexec) on a thread of its own while the form is busy, then calls
    // `finished` with the outcome on the GUI thread.
    void runSystemTask(const QString &queuedLine, TaskRunner::Work work,
                       std::function<void(const Result<QString> &result)> finished);
    // The result box of an installation that got past the password prompt or was cancelled there.
    void showInstallOutcome(const Result<> &result, const QString &themeFolder);
    bool busyWithTask = false;

    // The status bar's progress of the running theme task, hidden while none runs.
    void setupTaskProgress();
    void showTaskProgress(bool shown);
    QLabel *taskStep = nullptr;
    QProgressBar *taskProgress = nullptr;
    QPushButton *cancelButton = nullptr;
    bool closeWhenTaskEnds = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/progress.h"
#include "base/result.h"
#include "gui/taskreport.h"
#include "imaging/pictureformats.h"
#include "tasks/taskrunner.h"
#include "tasks/testboottask.h"
#include "theme/themeoptions.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class MainWindow;
}

class CloseGuard;
class InstalledThemesDialog;
class LogView;
class PreviewWindow;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QFileDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class ThemeForm;

// The main window: the form (ThemeForm), the log (LogView) and the menus. What a button asks for runs as a task
// through the one TaskRunner; when it ends, TaskReport says in the log and in a box how it went.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Appends "HH:mm:ss  text" to the log. Callable from any thread; always posted, never blocks.
    void appendLog(const QString &text);
    // A sink for worker code that forwards to the log while it exists.
    LogSink logSink();

    // Busy disables the whole form and both task buttons, so nothing can change while a task runs.
    void setBusy(bool busy);

    // The crypttab whose entries make the prompts check box start checked; tests point it into a folder of their own.
    // Read when a window is built.
    static void setCrypttabPath(const QString &path);

    // The option values of the form.
    ThemeOptions themeOptions() const;

    // A new picker for one existing file with a preview pane, parented to this window and not yet shown.
    QFileDialog *createFileDialogWithImagePreview(const QString &caption, const QString &directory,
                                                  const QStringList &nameFilters);
    // Puts a picked or dropped file into its field, logs the pick and probes that file.
    void useBackground(const QString &path);
    void useAnimation(const QString &path);
    // Several files dropped at once, each into the field its content belongs in, then one probe.
    void useDroppedFiles(const QStringList &files);
    // The files named on the command line (`lumivane FILE…`, a file manager's Open With), relative to the current
    // folder, sorted into their fields as a drop is.
    void openFiles(const QStringList &paths);
    // Says what the files just picked, typed or dropped are; an empty one is left out.
    void probeSelections(const QString &background, const QString &animation);
    void storeDefaultOutDir(const QString &path);
    // Says at once, when the folder is picked or typed, that themes cannot be made there, before a generation fails.
    void warnOfOutputFolderProblem();

protected:
    // While a task runs, offers to cancel it and closes once it has ended: a running thread must not be destroyed.
    // A change of the boot splash without a theme task, which must not stop halfway, is waited for.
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
    // Stops the running theme task or Test Boot: its child processes are killed and it ends as cancelled.
    void cancelTask();

private:
    // Sorts the files into their fields, logs each that is neither picture nor animation in the words of
    // `setAside` (its %1 the file), then probes once.
    void useFiles(const QStringList &files, const QString &setAside);
    // Fill a field and log the pick, without probing: a drop of two files is one pick with one probe.
    void takeBackground(const QString &path);
    void takeAnimation(const QString &path);
    // Drops on the path fields, and a key on each that opens its picker.
    void setupPathFields();
    // The picture of the picks beside their fields follows the fields and the options as they change.
    void setupPickPreview();
    void setupKeys();
    void setupThemeMenu();
    void setupTasks();
    // The window's size and the form's last inputs and options, from the settings and back.
    void restoreLastSession();
    void rememberSession() const;
    // Names every empty required field in one box; true when none is empty.
    bool checkRequiredFields();

    void queueThemeTask(bool doInstall);
    // Asks before a generation replaces a theme folder of the same name, then queues it.
    void confirmThenQueue(bool doInstall);
    // The checks before an installation, in a box that asks when they warn and refuses when they fail; then the
    // installation itself.
    void reviewAndInstall(const QString &themeFolder);
    void startInstall(const QString &themeId, const QString &themeFolder);
    // Starts a task through the runner while the form is busy, unless one runs already; `subject` names what it acts
    // on for its report.
    void startTask(TaskReport::Task task, const QString &queuedLine, TaskRunner::Work work,
                   const QString &subject = QString(), const CancellationToken &cancellation = CancellationToken());
    void onTaskFinished(const Result<QString> &result);
    // A theme task or Test Boot: what Cancel and closing the window may stop.
    bool stoppableTaskRunning() const;
    // The window of ours the user is working in now: this one, a preview or Installed Themes.
    QWidget *askingWindow();

    // Theme menu: going back to the boot splash that was in use before an installation. Enabled exactly when a
    // previous theme is recorded and no task runs.
    void refreshRestoreAction();
    void restorePreviousBootSplash();
    void startRestore();
    // Theme → Installed Themes…: one dialog, raised again when it is open.
    void showInstalledThemes();
    // File → Open Theme…: any theme folder in the preview window, without generating it.
    void openTheme();
    void openPreview(QDialog *preview);
    // Installs a theme folder as it is (the preview window's Install), as a task of the window.
    void installThemeFolder(const QString &themeFolder);
    // The preview window's Test Boot, as a task of the window.
    bool testBootThemeFolder(const TestBootRequest &request, const std::function<void()> &ended);

    // The status bar's progress of the running theme task, hidden while none runs.
    void setupTaskProgress();
    void showTaskProgress(bool shown);

    std::unique_ptr<Ui::MainWindow> ui;
    std::unique_ptr<ThemeForm> form;
    // Guarded: the log widget, and the view with it, may go before the window.
    QPointer<LogView> log;
    TaskRunner *tasks = nullptr;
    // What runs now, for its report when it ends.
    std::optional<TaskReport::Task> runningTask;
    QString runningSubject;
    // Called once the running Test Boot has ended: its preview window's button is ready again.
    std::function<void()> testBootEnded;
    // What closing does while a task runs.
    CloseGuard *closeGuard = nullptr;
    // The dialog that asked for the running change, which shows its step.
    QPointer<InstalledThemesDialog> taskOrigin;
    // The window the running task was asked for from, over which its result box opens.
    QPointer<QWidget> taskAsker;
    // See setBusy.
    bool busy = false;
    // The background formats ImageMagick reads here, asked once off the GUI thread; empty until it has answered.
    std::optional<PictureFormats> backgroundFormats;
    // The checks before an installation are running, off the GUI thread.
    bool reviewing = false;

    QPointer<InstalledThemesDialog> installedThemes;
    // The preview windows opened from here, which a result box keeps clear of.
    QList<QPointer<PreviewWindow>> previews;

    QLabel *taskStep = nullptr;
    QProgressBar *taskProgress = nullptr;
    QPushButton *cancelButton = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow.h"

#include "base/settingsstore.h"
#include "gui/aboutbox.h"
#include "gui/afterfirstpaint.h"
#include "gui/closeguard.h"
#include "gui/droppedfiles.h"
#include "gui/helpwindow.h"
#include "gui/imagepickerdialog.h"
#include "gui/installedthemesdialog.h"
#include "gui/logview.h"
#include "gui/messageboxes.h"
#include "gui/offguithread.h"
#include "gui/outputfolderpicker.h"
#include "gui/pathlineedit.h"
#include "gui/pickpreview.h"
#include "gui/previewwindow.h"
#include "gui/screenfittedminimum.h"
#include "gui/selectionprobe.h"
#include "gui/taskconfirmation.h"
#include "gui/themeform.h"
#include "imaging/pictureformats.h"
#include "system/installreview.h"
#include "system/previoustheme.h"
#include "system/systemlocations.h"
#include "tasks/bootsplashtasks.h"
#include "theme/slug.h"
#include "theme/themedescriptor.h"
#include "theme/themefolder.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QUrl>

namespace {

QString &crypttabPath()
{
    static QString path = SystemLocations().crypttab;
    return path;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    log = new LogView(ui->textLog);
    form = std::make_unique<ThemeForm>(*ui, crypttabPath());
    restoreLastSession();
    // 800 × 700 as the form asks, on any screen whose available area holds it; a smaller one scrolls the form.
    new ScreenFittedMinimum(this, minimumSize());

    setupThemeMenu();
    setupKeys();
    setupTasks();
    setupPathFields();
    setupPickPreview();
    // Asked as soon as the window is on the screen, so the background picker lists them by the time it opens (until
    // then it offers the basic ones): starting ImageMagick beside the first paint delays it. The answer does not
    // change in a session.
    AfterFirstPaint::run(this, [this] {
        askOffGuiThread(this, &findPictureFormats,
                        [this](const PictureFormats &formats) { backgroundFormats = formats; });
    });
    setupTaskProgress();
    setAcceptDrops(true);
}

MainWindow::~MainWindow()
{
    // Normally a close is refused while a task runs; should the window go away regardless (the application quits),
    // the task must end while the log it writes to still exists.
    tasks->wait();
    // A field that has the keyboard loses it as the window goes, once the form is gone: its editingFinished must not
    // reach the form then.
    for (QLineEdit *field : {static_cast<QLineEdit *>(ui->lineImagePath), static_cast<QLineEdit *>(ui->lineAnimPath),
                             static_cast<QLineEdit *>(ui->lineOutDir)})
        disconnect(field, nullptr, this, nullptr);
}

void MainWindow::setCrypttabPath(const QString &path)
{
    crypttabPath() = path;
}

void MainWindow::appendLog(const QString &text)
{
    if (log)
        log->append(text);
}

LogSink MainWindow::logSink()
{
    // The log goes with its widget; lines for a log that is gone are dropped.
    if (!log)
        return [](const LogLine &) {};
    return log->sink();
}

void MainWindow::setBusy(bool isBusy)
{
    // Disabling the central widget disables every control in it, so the options cannot change under a task.
    ui->centralwidget->setEnabled(!isBusy);
    ui->btnGenerate->setEnabled(!isBusy);
    ui->btnInstall->setEnabled(!isBusy);
    busy = isBusy;
    refreshRestoreAction();
    if (installedThemes)
        installedThemes->setActionsEnabled(!isBusy);
}

ThemeOptions MainWindow::themeOptions() const
{
    return form->options();
}

bool MainWindow::checkRequiredFields()
{
    const ThemeForm::MissingFields missing = form->missingRequiredFields();
    if (missing.captions.isEmpty())
        return true;
    QMessageBox *box = openMessage(this, QMessageBox::Warning, tr("Missing Information"),
                                   tr("Please fill in: %1.").arg(missing.captions.join(QStringLiteral(", "))));
    // The first empty field takes the keyboard once the box is gone, so typing can start at once.
    connect(box, &QMessageBox::finished, this, [this, first = missing.first] {
        activateWindow();
        if (first)
            first->setFocus(Qt::OtherFocusReason);
    });
    return false;
}

void MainWindow::on_btnGenerate_clicked()
{
    if (!checkRequiredFields())
        return;
    confirmThenQueue(false);
}

void MainWindow::on_btnInstall_clicked()
{
    if (!checkRequiredFields())
        return;
    confirmThenQueue(true);
}

void MainWindow::confirmThenQueue(bool doInstall)
{
    // A theme folder of that name is replaced whole: asked first, as a file manager asks before overwriting.
    const QString themeFolder = QDir(form->outputFolder()).filePath(slugifyThemeName(ui->lineThemeName->text()));
    const QDir existing(themeFolder);
    if (!existing.exists() || existing.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        queueThemeTask(doInstall);
        return;
    }
    const QStringList kept = examineThemeFolder(themeFolder, slugifyThemeName(ui->lineThemeName->text())).userEntries;
    TaskConfirmation::confirmReplace(this, themeFolder, kept, [this, doInstall] {
        if (!busy)
            queueThemeTask(doInstall);
    });
}

void MainWindow::on_btnSelectAnim_clicked()
{
    // An APNG is often named ".png": the animation filter lists those whose content is animated.
    const QString current = form->animationPath();
    const QString path =
        runFilePicker(createFileDialogWithImagePreview(
                          tr("Select Animation"), pickerStartDirectory(current),
                          {tr("Animated (%1)").arg(QStringLiteral("*.gif *.webp *.apng *.png")),
                           tr("Images (%1)").arg(QStringLiteral("*.png *.jpg *.jpeg *.bmp *.webp *.gif")),
                           tr("All files (%1)").arg(QStringLiteral("*.*"))}),
                      current);
    if (!path.isEmpty())
        useAnimation(path);
}

void MainWindow::takeAnimation(const QString &path)
{
    form->setAnimation(path);
    appendLog(tr("Animation selected: %1").arg(path));
}

void MainWindow::takeBackground(const QString &path)
{
    form->setBackground(path);
    appendLog(tr("Background image selected: %1").arg(path));
}

void MainWindow::useAnimation(const QString &path)
{
    takeAnimation(path);
    probeSelections(QString(), form->animationPath());
}

void MainWindow::useBackground(const QString &path)
{
    takeBackground(path);
    probeSelections(form->backgroundPath(), QString());
}

void MainWindow::useDroppedFiles(const QStringList &files)
{
    useFiles(files, tr("Dropped file is not a picture or an animation: %1"));
}

void MainWindow::openFiles(const QStringList &paths)
{
    QStringList files;
    for (const QString &path : paths) {
        // A desktop that hands over URLs despite %F still means local files.
        const QUrl url(path);
        files << QFileInfo(url.isLocalFile() ? url.toLocalFile() : path).absoluteFilePath();
    }
    useFiles(files, tr("File given to open is not a picture or an animation: %1"));
}

void MainWindow::useFiles(const QStringList &files, const QString &setAside)
{
    // Two files at once fill both fields; of two of one kind, the first one counts. One pick, one probe.
    const DroppedSelection selection = sortDroppedFiles(files);
    for (const QString &path : selection.notPictures)
        appendLog(setAside.arg(path));
    if (!selection.background.isEmpty())
        takeBackground(selection.background);
    if (!selection.animation.isEmpty())
        takeAnimation(selection.animation);
    probeSelections(selection.background, selection.animation);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!busy && !droppedLocalPaths(event->mimeData(), DroppedKind::Files).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedLocalPaths(event->mimeData(), DroppedKind::Files);
    if (busy || files.isEmpty())
        return;
    event->acceptProposedAction();
    useDroppedFiles(files);
}

void MainWindow::on_btnSelectOutDir_clicked()
{
    bool saveAsDefault = false;
    const QString folder = chooseOutputFolder(this, outputFolderStartDirectory(form->outputFolder()), &saveAsDefault);
    if (folder.isEmpty())
        return;
    form->setOutputFolder(folder);
    if (saveAsDefault)
        storeDefaultOutDir(folder);
    warnOfOutputFolderProblem();
}

void MainWindow::on_btnSelectImage_clicked()
{
    const QString current = form->backgroundPath();
    // What ImageMagick reads here, once it has said; until then the formats every ImageMagick reads.
    const PictureFormats formats = backgroundFormats.value_or(PictureFormats::basic());
    const QString images = tr("Images (%1)").arg(formats.patterns.join(QLatin1Char(' ')));
    const QString path = runFilePicker(
        ::createFileDialogWithImagePreview(this, tr("Select Background Image"), pickerStartDirectory(current),
                                           {images, tr("All files (%1)").arg(QStringLiteral("*.*"))},
                                           [formats](const QString &file) { return formats.missingFor(file); }),
        current);
    if (!path.isEmpty())
        useBackground(path);
}

QFileDialog *MainWindow::createFileDialogWithImagePreview(const QString &caption, const QString &directory,
                                                          const QStringList &nameFilters)
{
    return ::createFileDialogWithImagePreview(this, caption, directory, nameFilters);
}

void MainWindow::probeSelections(const QString &background, const QString &animation)
{
    ::probeSelections(logSink(), background, animation);
}

void MainWindow::warnOfOutputFolderProblem()
{
    const QString problem = outputFolderProblem(form->outputFolder());
    if (!problem.isEmpty())
        appendLog(LogLine(LogLevel::Warning, problem).toString());
}

void MainWindow::storeDefaultOutDir(const QString &path)
{
    ::storeDefaultOutDir(path);
}

void MainWindow::queueThemeTask(bool doInstall)
{
    // Taken here on the GUI thread: the task never reads a widget.
    // The window installs as a step of its own once the generation has ended, so that the checks before it can ask.
    ThemeTaskRequest request = form->request();
    request.installFollows = doInstall;
    // The preview opens over this window: made for its screen's pixels, it is as sharp as that screen shows it and
    // no larger.
    if (const QScreen *shownOn = screen())
        request.previewSize = (QSizeF(shownOn->size()) * shownOn->devicePixelRatio()).toSize();
    // Kept at once: a crash or a killed session during the task must not lose what was typed.
    rememberSession();
    startTask(
        doInstall ? TaskReport::Task::GenerateAndInstall : TaskReport::Task::Generate,
        doInstall ? tr("Queued: generate + install…") : tr("Queued: generate…"),
        [request](const TaskHooks &hooks) { return runThemeTask(request, hooks); }, QString(), request.cancellation);
}

void MainWindow::setupTasks()
{
    tasks = new TaskRunner(logSink(), this);
    connect(tasks, &TaskRunner::progressed, this, &MainWindow::onTaskProgress);
    connect(tasks, &TaskRunner::previewReady, this, [this](const QString &previewPath) {
        openPreview(showPreviewPopup(
            this, logSink(), previewPath, [this](const QString &themeFolder) { installThemeFolder(themeFolder); },
            ui->groupLog,
            [this](const TestBootRequest &request, const std::function<void()> &ended) {
                return testBootThemeFolder(request, ended);
            }));
    });
    connect(tasks, &TaskRunner::finished, this, &MainWindow::onTaskFinished);
    // Only a theme task and Test Boot may be stopped; an installation under way, a restore and the Installed Themes
    // changes are waited for.
    closeGuard = new CloseGuard(this, {[this] { return tasks->isRunning(); },
                                       [this] { return stoppableTaskRunning() && tasks->canCancel(); },
                                       [this] { cancelTask(); }});
}

void MainWindow::startTask(TaskReport::Task task, const QString &queuedLine, TaskRunner::Work work,
                           const QString &subject, const CancellationToken &cancellation)
{
    if (tasks->isRunning())
        return;
    runningTask = task;
    runningSubject = subject;
    setBusy(true);
    // A root task waits for the password and rebuilds the initramfs for half a minute or more: the status bar, and
    // the dialog that asked for a change, say that it runs and what it does.
    showTaskProgress(true);
    taskOrigin = task == TaskReport::Task::MakeDefault || task == TaskReport::Task::Remove ? installedThemes : nullptr;
    taskAsker = taskOrigin ? static_cast<QWidget *>(taskOrigin.data()) : askingWindow();
    appendLog(queuedLine);
    // pkexec waits for the password and an initramfs takes a while to rebuild: off the GUI thread, like a theme.
    tasks->start(std::move(work), cancellation);
}

void MainWindow::onTaskFinished(const Result<QString> &result)
{
    if (!runningTask)
        return;
    const TaskReport::Task task = *std::exchange(runningTask, std::nullopt);
    if (const std::function<void()> ended = std::exchange(testBootEnded, nullptr);
        ended && task == TaskReport::Task::TestBoot)
        ended();
    const bool stoppedByCancel = tasks->cancelRequested();
    const TaskReport report(task, std::exchange(runningSubject, QString()));
    showTaskProgress(false);
    if (taskOrigin)
        taskOrigin->showTaskStep(QString());
    taskOrigin = nullptr;
    for (const QString &line : report.logLines(result))
        appendLog(line);
    setBusy(false);
    if (installedThemes && (task == TaskReport::Task::MakeDefault || task == TaskReport::Task::Remove))
        installedThemes->refresh();

    // Generated to be installed: the installation is the next step, after the checks before it have had their say.
    if (task == TaskReport::Task::GenerateAndInstall && result.succeeded()) {
        closeGuard->taskEnded();
        reviewAndInstall(result.value());
        return;
    }
    // Closing was asked for and the task stopped or did its work: the window goes now, without a box; the log has
    // said how it ended. A failure keeps the window open for its box.
    const bool closeQuietly =
        closeGuard->closesWhenTaskEnds() && (result.succeeded() || (result.cancelled() && stoppedByCancel));
    if (closeGuard->closesWhenTaskEnds() && !closeQuietly)
        closeGuard->keepOpen();
    if (const std::optional<TaskReport::Message> message = report.message(result); message && !closeQuietly) {
        QList<QWidget *> keepClearOf;
        for (const QPointer<PreviewWindow> &preview : std::as_const(previews)) {
            if (preview)
                keepClearOf << preview;
        }
        // A splash that may not show is what the help's second half is about.
        const auto offerHelp = [this](QMessageBox *box) {
            QPushButton *help = box->addButton(QMessageBox::Help);
            connect(help, &QPushButton::clicked, this, [this] { openHelpWindow(this); });
        };
        // Over the window the task was asked for from (a preview's Install, Installed Themes), where it still is.
        QWidget *asker = taskAsker && taskAsker->isVisible() ? taskAsker.data() : this;
        keepClearOf.removeAll(asker);
        postMessage(asker, message->icon, message->title, message->text, keepClearOf,
                    message->offersHelp ? std::function<void(QMessageBox *)>(offerHelp) : nullptr);
    }
    // A close that waited for the task goes ahead once nothing runs under the window any more.
    closeGuard->taskEnded();
}

QWidget *MainWindow::askingWindow()
{
    // A box asking just now (the confirmation before an installation) stands for the window it asked over.
    QWidget *window = QApplication::activeWindow();
    while (qobject_cast<QMessageBox *>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    for (QWidget *ancestor = window; ancestor; ancestor = ancestor->parentWidget()) {
        if (ancestor == this)
            return window;
    }
    return this;
}

bool MainWindow::stoppableTaskRunning() const
{
    return runningTask == TaskReport::Task::Generate || runningTask == TaskReport::Task::GenerateAndInstall ||
           runningTask == TaskReport::Task::TestBoot;
}

void MainWindow::restoreLastSession()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    restoreGeometry(settings->value(QString::fromLatin1(SettingsKeys::windowGeometry)).toByteArray());
    form->restore(*settings);
}

void MainWindow::rememberSession() const
{
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(QString::fromLatin1(SettingsKeys::windowGeometry), saveGeometry());
    form->remember(*settings);
    settings->sync();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (closeGuard->holdBack(event))
        return;
    rememberSession();
    QMainWindow::closeEvent(event);
}

void MainWindow::setupTaskProgress()
{
    taskStep = new QLabel(this);
    taskStep->setObjectName(QStringLiteral("labelTaskStep"));
    taskProgress = new QProgressBar(this);
    taskProgress->setObjectName(QStringLiteral("progressTask"));
    taskProgress->setMinimumWidth(240);
    cancelButton = new QPushButton(tr("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    cancelButton->setToolTip(tr("Stop the running task; the programs it started are ended."));
    connect(cancelButton, &QPushButton::clicked, this, &MainWindow::cancelTask);
    // Outside the central widget, which the busy state disables.
    statusBar()->addWidget(taskStep, 1);
    statusBar()->addPermanentWidget(taskProgress);
    statusBar()->addPermanentWidget(cancelButton);
    showTaskProgress(false);
}

void MainWindow::showTaskProgress(bool shown)
{
    taskStep->setVisible(shown);
    taskProgress->setVisible(shown);
    cancelButton->setVisible(shown);
    cancelButton->setEnabled(shown);
    taskStep->clear();
    // Busy until the first step says how far it has come.
    taskProgress->setRange(0, 0);
}

void MainWindow::onTaskProgress(const TaskProgress &progress)
{
    if (taskOrigin)
        taskOrigin->showTaskStep(progress.step);
    // Hidden once the task has ended; a window not yet on the screen still follows its task.
    if (taskProgress->isHidden())
        return;
    taskStep->setText(progress.total > 0 ? tr("%1: %2 of %3").arg(progress.step).arg(progress.done).arg(progress.total)
                                         : progress.step + QStringLiteral("…"));
    if (progress.total > 0) {
        taskProgress->setRange(0, progress.total);
        taskProgress->setValue(progress.done);
    } else {
        taskProgress->setRange(0, 0);
    }
    // Once the installation runs it goes to its end; stopping it halfway could leave the machine without a splash.
    cancelButton->setEnabled(tasks->canCancel());
    cancelButton->setToolTip(progress.canCancel ? tr("Stop the running task; the programs it started are ended.")
                                                : tr("An installation that has started is finished; it cannot be "
                                                     "stopped halfway without risk to the next boot."));
}

void MainWindow::cancelTask()
{
    if (!stoppableTaskRunning() || !tasks->cancel())
        return;
    cancelButton->setEnabled(false);
    appendLog(tr("Cancelling the task…"));
}

void MainWindow::setupKeys()
{
    // Ctrl+Return generates from anywhere in the window, also from a field where Return alone means nothing.
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto *shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (ui->btnGenerate->isEnabled() && ui->btnGenerate->isVisible())
                ui->btnGenerate->click();
        });
    }
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionOpenTheme, &QAction::triggered, this, &MainWindow::openTheme);
    connect(ui->actionAbout, &QAction::triggered, this, [this] { openAboutBox(this); });
    // The help ships with the program: it answers where there is no network, and it cannot go stale elsewhere.
    connect(ui->actionHowItWorks, &QAction::triggered, this, [this] { openHelpWindow(this); });
    connect(ui->label, &QLabel::linkActivated, this, [this] { openHelpWindow(this); });
}

void MainWindow::setupPathFields()
{
    ui->lineOutDir->setDroppedKind(DroppedKind::Folders);
    connect(ui->lineImagePath, &PathLineEdit::pathDropped, this, &MainWindow::useBackground);
    connect(ui->lineAnimPath, &PathLineEdit::pathDropped, this, &MainWindow::useAnimation);
    connect(ui->lineImagePath, &PathLineEdit::pathsDropped, this, &MainWindow::useDroppedFiles);
    connect(ui->lineAnimPath, &PathLineEdit::pathsDropped, this, &MainWindow::useDroppedFiles);

    // A typed or pasted path counts like a picked one once the field is left or Return is pressed; a field left
    // unchanged is not probed again.
    connect(ui->lineImagePath, &QLineEdit::editingFinished, this, [this] {
        if (!ui->lineImagePath->isModified())
            return;
        ui->lineImagePath->setModified(false);
        probeSelections(form->backgroundPath(), QString());
    });
    connect(ui->lineAnimPath, &QLineEdit::editingFinished, this, [this] {
        if (!ui->lineAnimPath->isModified())
            return;
        ui->lineAnimPath->setModified(false);
        form->setAnimation(form->animationPath());
        probeSelections(QString(), form->animationPath());
    });

    connect(ui->lineOutDir, &QLineEdit::editingFinished, this, [this] {
        if (!ui->lineOutDir->isModified())
            return;
        ui->lineOutDir->setModified(false);
        warnOfOutputFolderProblem();
    });

    // Three buttons called Browse cannot share one Alt key: each field opens its own picker with the keys that open
    // a list's popup, and the field's label takes the focus there.
    const std::pair<PathLineEdit *, QPushButton *> pickers[] = {{ui->lineImagePath, ui->btnSelectImage},
                                                                {ui->lineAnimPath, ui->btnSelectAnim},
                                                                {ui->lineOutDir, ui->btnSelectOutDir}};
    for (const auto &[field, browse] : pickers) {
        for (const QKeySequence &keys : {QKeySequence(Qt::ALT | Qt::Key_Down), QKeySequence(Qt::Key_F4)}) {
            auto *shortcut = new QShortcut(keys, field, nullptr, nullptr, Qt::WidgetShortcut);
            connect(shortcut, &QShortcut::activated, browse, &QPushButton::click);
        }
    }
}

void MainWindow::setupPickPreview()
{
    PickPreview *preview = ui->pickPreview;
    // Typed and pasted paths as well as picked and dropped ones: every change of a field's text.
    connect(ui->lineImagePath, &QLineEdit::textChanged, preview, &PickPreview::setBackground);
    connect(ui->lineAnimPath, &QLineEdit::textChanged, preview, &PickPreview::setAnimation);
    const auto followOptions = [this] { ui->pickPreview->setOptions(form->options()); };
    for (QSpinBox *spin : {ui->spinAnimW, ui->spinAnimH, ui->xPercentSpin, ui->yPercentSpin, ui->fpsSpin})
        connect(spin, &QSpinBox::valueChanged, preview, followOptions);
    for (QCheckBox *check : {ui->chkKeepAspect, ui->chkScaleToScreen, ui->usePercentPlacement, ui->chkOwnTiming})
        connect(check, &QCheckBox::toggled, preview, followOptions);
    connect(ui->comboAnimPlacement, &QComboBox::currentIndexChanged, preview, followOptions);
    preview->setOptions(form->options());
    preview->setBackground(form->backgroundPath());
    preview->setAnimation(form->animationPath());
}

void MainWindow::setupThemeMenu()
{
    // The record may change behind the window's back (an installation, lumivane-cli), so look again each time.
    connect(ui->menuTheme, &QMenu::aboutToShow, this, &MainWindow::refreshRestoreAction);
    connect(ui->actionRestorePreviousSplash, &QAction::triggered, this, &MainWindow::restorePreviousBootSplash);
    connect(ui->actionInstalledThemes, &QAction::triggered, this, &MainWindow::showInstalledThemes);
    refreshRestoreAction();
}

void MainWindow::refreshRestoreAction()
{
    ui->actionRestorePreviousSplash->setEnabled(!busy && !recordedPreviousTheme().isEmpty());
}

void MainWindow::restorePreviousBootSplash()
{
    if (busy)
        return;
    const QString previous = recordedPreviousTheme();
    const QString current = readCurrentDefaultTheme();
    if (!previous.isEmpty() && previous == current)
        appendLog(tr("%1 already is the boot splash; nothing to restore.").arg(previous));
    TaskConfirmation::confirmRestore(this, previous, current, [this] {
        if (!busy)
            startRestore();
    });
}

void MainWindow::startRestore()
{
    startTask(TaskReport::Task::Restore, tr("Queued: restore previous boot splash…"),
              [](const TaskHooks &hooks) { return Result<QString>(runRestoreTask(hooks)); });
}

void MainWindow::openTheme()
{
    const QString folder = chooseThemeFolder(this, outputFolderStartDirectory(form->outputFolder()));
    if (folder.isEmpty())
        return;
    if (!readThemeDescriptor(folder).isValid()) {
        openMessage(this, QMessageBox::Warning, tr("Not a Theme Folder"),
                    tr("%1 is not a Plymouth theme folder: it holds no .plymouth descriptor.")
                        .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    appendLog(tr("Opened theme: %1").arg(folder));
    openPreview(showThemePreview(
        this, logSink(), folder, [this](const QString &themeFolder) { installThemeFolder(themeFolder); }, ui->groupLog,
        [this](const TestBootRequest &request, const std::function<void()> &ended) {
            return testBootThemeFolder(request, ended);
        }));
}

void MainWindow::openPreview(QDialog *preview)
{
    previews.removeAll(nullptr);
    if (auto *window = qobject_cast<PreviewWindow *>(preview))
        previews << window;
}

void MainWindow::installThemeFolder(const QString &themeFolder)
{
    if (busy) {
        openMessage(askingWindow(), QMessageBox::Information, tr("Task Running"),
                    tr("A task is still running. Install the theme once it has finished."));
        return;
    }
    reviewAndInstall(themeFolder);
}

bool MainWindow::testBootThemeFolder(const TestBootRequest &request, const std::function<void()> &ended)
{
    if (busy) {
        openMessage(this, QMessageBox::Information, tr("Task Running"),
                    tr("A task is still running. Start Test Boot once it has finished."));
        return false;
    }
    testBootEnded = ended;
    startTask(
        TaskReport::Task::TestBoot, tr("Queued: Test Boot…"),
        [request](const TaskHooks &hooks) { return Result<QString>(runTestBoot(request, hooks.log)); },
        request.themeFolder, request.cancellation);
    return true;
}

void MainWindow::reviewAndInstall(const QString &themeFolder)
{
    // One review at a time: a second click while the checks run would ask twice.
    if (reviewing)
        return;
    const QString themeId = readThemeDescriptor(themeFolder).themeId;
    const QPointer<QWidget> asker = askingWindow();
    reviewing = true;
    // The form stays as it is until the installation has been asked about: it is what would be installed.
    setBusy(true);
    // Asked before pkexec: once the password is given, the installation goes to its end. The checks read the
    // initramfs configuration and run programs, so the window keeps answering while they do.
    askOffGuiThread(
        this, [themeId, themeFolder] { return reviewInstallation(themeId, themeFolder); },
        [this, asker, themeId, themeFolder](const InstallReview &review) {
            reviewing = false;
            setBusy(false);
            if (!review.refusal.isEmpty())
                appendLog(LogLine(LogLevel::Error, review.refusal).toString());
            TaskConfirmation::confirmInstall(asker ? asker.data() : this, review.refusal, review.warnings,
                                             [this, themeId, themeFolder] {
                                                 if (!busy)
                                                     startInstall(themeId, themeFolder);
                                             });
        });
}

void MainWindow::startInstall(const QString &themeId, const QString &themeFolder)
{
    startTask(
        TaskReport::Task::InstallFolder, tr("Queued: install %1…").arg(themeFolder),
        [themeId, themeFolder](const TaskHooks &hooks) { return runInstallTask(hooks, themeId, themeFolder); },
        themeFolder);
}

void MainWindow::showInstalledThemes()
{
    if (!installedThemes) {
        installedThemes = new InstalledThemesDialog(logSink(), this);
        installedThemes->setAttribute(Qt::WA_DeleteOnClose);
        connect(installedThemes, &InstalledThemesDialog::makeDefaultRequested, this,
                [this](const InstalledTheme &theme) {
                    if (busy)
                        return;
                    // Named as the user typed it; a stock theme without Name= by its folder.
                    const QString name = theme.name.isEmpty() ? theme.id : theme.name;
                    startTask(
                        TaskReport::Task::MakeDefault, tr("Queued: make %1 the default boot splash…").arg(name),
                        [theme, name](const TaskHooks &hooks) {
                            return Result<QString>(runMakeDefaultTask(hooks, theme.id, name));
                        },
                        name);
                });
        connect(installedThemes, &InstalledThemesDialog::removeRequested, this, [this](const InstalledTheme &theme) {
            if (busy)
                return;
            startTask(
                TaskReport::Task::Remove, tr("Queued: remove the boot splash %1…").arg(theme.name),
                [theme](const TaskHooks &hooks) { return Result<QString>(runRemoveTask(hooks, theme)); }, theme.name);
        });
    }
    installedThemes->setActionsEnabled(!busy);
    installedThemes->show();
    installedThemes->raise();
    installedThemes->activateWindow();
}

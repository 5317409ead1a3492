// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow.h"
#include "base/settingsstore.h"
#include "gui/aboutbox.h"
#include "gui/appicon.h"
#include "gui/droppedfiles.h"
#include "gui/formmemory.h"
#include "gui/imagepickerdialog.h"
#include "gui/installedthemesdialog.h"
#include "gui/outputfolderpicker.h"
#include "gui/pathlineedit.h"
#include "gui/resizeupdatefilter.h"
#include "gui/screenfittedminimum.h"
#include "gui/selectionprobe.h"
#include "gui/smoothscalinglabel.h"
#include "gui/windowplacement.h"
#include "imaging/framedelays.h"
#include "system/installedthemes.h"
#include "system/preinstallchecks.h"
#include "system/previoustheme.h"
#include "theme/anchorpresets.h"
#include "theme/slug.h"
#include "theme/themedescriptor.h"
#include "ui_mainwindow.h"

#include "gui/previewwindow.h"
#include "tasks/bootsplashtasks.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

const QString placeholderName = QStringLiteral("logPlaceholder");

QString &crypttabPath()
{
    static QString path = SystemLocations().crypttab;
    return path;
}

// The log shows the application icon while it is still empty; the first line hides it for good.
void showPlaceholderWhileEmpty(QPlainTextEdit *log)
{
    auto *placeholder = log->viewport()->findChild<QLabel *>(placeholderName);
    if (!placeholder)
        return;
    const QTextDocument *document = log->document();
    placeholder->setVisible(!document || document->isEmpty());
}

} // namespace

QMessageBox *openMessage(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    showFocused(box);
    return box;
}

void showFocused(QMessageBox *box)
{
    // Opened without a nested event loop; raised and activated so that Return, Space and Escape reach it even when
    // another window (the preview) came up a moment before.
    box->open();
    box->raise();
    box->activateWindow();
    if (QPushButton *button = box->defaultButton())
        button->setFocus(Qt::ActiveWindowFocusReason);
}

QString readDefaultOutDir()
{
    return openSettings()->value(QString::fromLatin1(SettingsKeys::defaultOutputFolder)).toString();
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    // The home page lives in one place, the build; the caption only carries a slot for it.
    ui->label->setText(ui->label->text().arg(QStringLiteral(LUMIVANE_HOMEPAGE_URL).toHtmlEscaped()));
    logView = ui->textLog;
    // A longer name would give a folder name the file system cannot hold; the writer refuses it the same way.
    ui->lineThemeName->setMaxLength(maxThemeNameLength);

    // Only the application style sheet may style check boxes, so their look is the same everywhere.
    const auto checkBoxes = findChildren<QCheckBox *>();
    for (QCheckBox *checkBox : checkBoxes) {
        if (!checkBox->styleSheet().isEmpty())
            checkBox->setStyleSheet(QString());
    }

    // The form lists the presets in the table's order; their stable keys ride along as item data, so the captions
    // are free to change.
    const QList<AnchorPreset> &presets = anchorPresets();
    for (int index = 0; index < ui->comboAnimPlacement->count() && index < presets.size(); ++index)
        ui->comboAnimPlacement->setItemData(index, presets.at(index).key);

    // The animation's own timing takes the frame rate's place.
    connect(ui->chkOwnTiming, &QCheckBox::toggled, ui->fpsSpin,
            [spin = ui->fpsSpin](bool ownTiming) { spin->setEnabled(!ownTiming); });

    // A machine that asks for a disk passphrase at boot needs a theme that draws the prompt, or the user types blind.
    ui->chkPrompts->setChecked(machineUnlocksDisksAtBoot(crypttabPath()));

    const QString defaultOutDir = readDefaultOutDir();
    if (!defaultOutDir.isEmpty() && ui->lineOutDir->text().trimmed().isEmpty())
        ui->lineOutDir->setText(defaultOutDir);
    restoreLastSession();
    // 800 × 700 as the form asks, on any screen whose available area holds it; a smaller one scrolls the form.
    new ScreenFittedMinimum(this, minimumSize());

    setupLogPlaceholder();
    setupThemeMenu();
    setupKeys();
    setupTasks();
    setupPathFields();
    setupTaskProgress();
    setAcceptDrops(true);
}

MainWindow::~MainWindow()
{
    // Normally a close is refused while a task runs; should the window go away regardless (the application quits),
    // the task must end while the log it writes to still exists.
    tasks->wait();
}

void MainWindow::setCrypttabPath(const QString &path)
{
    crypttabPath() = path;
}

void MainWindow::appendLog(const QString &text)
{
    // A guarded copy, not the form's raw pointer: a line logged after the log widget is gone is simply dropped.
    QPointer<QPlainTextEdit> log = logView;
    if (!ui || !log)
        return;
    // Stamped now, on the caller's thread, so the time says when it happened rather than when it was shown.
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + text;
    // Always posted, even from the GUI thread: a worker thread must never touch a widget or wait for the GUI.
    QMetaObject::invokeMethod(
        this,
        [log, line] {
            if (!log)
                return;
            log->appendPlainText(line);
            QScrollBar *bar = log->verticalScrollBar();
            if (bar->value() != bar->maximum())
                bar->setValue(bar->maximum());
        },
        Qt::QueuedConnection);
}

LogSink MainWindow::logSink()
{
    QPointer<MainWindow> window(this);
    return [window](const LogLine &line) {
        if (window)
            window->appendLog(line.toString());
    };
}

void MainWindow::setBusy(bool busy)
{
    // Disabling the central widget disables every control in it, so the options cannot change under a task.
    if (auto *central = findChild<QWidget *>(QStringLiteral("centralwidget")))
        central->setEnabled(!busy);
    for (const QString &name : {QStringLiteral("btnGenerate"), QStringLiteral("btnInstall")}) {
        if (auto *button = findChild<QPushButton *>(name))
            button->setEnabled(!busy);
    }
    busyWithTask = busy;
    refreshRestoreAction();
    if (installedThemes)
        installedThemes->setActionsEnabled(!busy);
}

ThemeOptions MainWindow::themeOptions() const
{
    // A widget missing from the form keeps the fallback that a default ThemeOptions holds.
    ThemeOptions options;
    const auto readSpin = [this](const QString &name, int &value) {
        if (const auto *spin = findChild<QSpinBox *>(name))
            value = spin->value();
    };
    const auto readCheck = [this](const QString &name, bool &value) {
        if (const auto *check = findChild<QCheckBox *>(name))
            value = check->isChecked();
    };
    readSpin(QStringLiteral("fpsSpin"), options.fps);
    readCheck(QStringLiteral("chkOwnTiming"), options.useOwnTiming);
    readCheck(QStringLiteral("usePercentPlacement"), options.usePercentPlacement);
    readSpin(QStringLiteral("xPercentSpin"), options.xPercent);
    readSpin(QStringLiteral("yPercentSpin"), options.yPercent);
    if (const auto *combo = findChild<QComboBox *>(QStringLiteral("comboAnimPlacement"))) {
        const QString key = combo->currentData().toString();
        options.anchor = key.isEmpty() ? combo->currentText() : key;
    }
    readSpin(QStringLiteral("spinAnimW"), options.targetWidth);
    readSpin(QStringLiteral("spinAnimH"), options.targetHeight);
    readCheck(QStringLiteral("chkKeepAspect"), options.keepAspect);
    readCheck(QStringLiteral("chkScaleToScreen"), options.scaleToScreen);
    readCheck(QStringLiteral("chkPrompts"), options.showPrompts);
    readCheck(QStringLiteral("chkProgressBar"), options.showProgressBar);
    return options;
}

bool MainWindow::checkRequiredFields()
{
    // The background and the animation may be left empty (a theme of plain colour, or one without animation);
    // a theme needs a name and a place to go.
    QStringList missing;
    QPointer<QLineEdit> firstEmpty;
    for (QLabel *caption : {ui->labelTheme, ui->labelOut}) {
        auto *field = qobject_cast<QLineEdit *>(caption->buddy());
        if (!field || !field->text().trimmed().isEmpty())
            continue;
        missing << caption->text().remove(QLatin1Char('&')).remove(QLatin1Char(':'));
        if (!firstEmpty)
            firstEmpty = field;
    }
    if (missing.isEmpty())
        return true;
    QMessageBox *box = openMessage(this, QMessageBox::Warning, tr("Missing Information"),
                                   tr("Please fill in: %1.").arg(missing.join(QStringLiteral(", "))));
    // The first empty field takes the keyboard once the box is gone, so typing can start at once.
    connect(box, &QMessageBox::finished, this, [this, firstEmpty] {
        activateWindow();
        if (firstEmpty)
            firstEmpty->setFocus(Qt::OtherFocusReason);
    });
    return false;
}

void MainWindow::on_btnGenerate_clicked()
{
    if (!checkRequiredFields())
        return;
    queueThemeTask(false);
}

void MainWindow::on_btnInstall_clicked()
{
    if (!checkRequiredFields())
        return;
    queueThemeTask(true);
}

void MainWindow::on_btnSelectAnim_clicked()
{
    // An APNG is often named ".png": the animation filter lists those whose content is animated.
    const QString current = ui->lineAnimPath->text();
    const QString path = runFilePicker(
        createFileDialogWithImagePreview(tr("Select Animation"), pickerStartDirectory(current),
                                         {QStringLiteral("Animated (*.gif *.webp *.apng *.png)"),
                                          QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)"),
                                          QStringLiteral("All files (*.*)")}),
        current);
    if (!path.isEmpty())
        useAnimation(path);
}

void MainWindow::takeAnimation(const QString &path)
{
    ui->lineAnimPath->setText(path);
    // An animation made with timing of its own looks as meant only when played by it.
    ui->chkOwnTiming->setChecked(carriesOwnTiming(readFrameDelays(path)));
    appendLog(QStringLiteral("Animation selected: ") + path);
}

void MainWindow::takeBackground(const QString &path)
{
    ui->lineImagePath->setText(path);
    appendLog(QStringLiteral("Background image selected: ") + path);
}

void MainWindow::useAnimation(const QString &path)
{
    takeAnimation(path);
    probeSelections();
}

void MainWindow::useBackground(const QString &path)
{
    takeBackground(path);
    probeSelections();
}

void MainWindow::useDroppedFiles(const QStringList &files)
{
    // Two files at once fill both fields; of two of one kind, the first one counts. One pick, one probe.
    const DroppedSelection selection = sortDroppedFiles(files);
    for (const QString &path : selection.notPictures)
        appendLog(QStringLiteral("Dropped file is not a picture or an animation: ") + path);
    if (!selection.background.isEmpty())
        takeBackground(selection.background);
    if (!selection.animation.isEmpty())
        takeAnimation(selection.animation);
    if (!selection.animation.isEmpty() || !selection.background.isEmpty())
        probeSelections();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!busyWithTask && !droppedLocalPaths(event->mimeData(), DroppedKind::Files).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QStringList files = droppedLocalPaths(event->mimeData(), DroppedKind::Files);
    if (busyWithTask || files.isEmpty())
        return;
    event->acceptProposedAction();
    useDroppedFiles(files);
}

void MainWindow::on_btnSelectOutDir_clicked()
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("lineOutDir"));
    bool saveAsDefault = false;
    const QString folder =
        chooseOutputFolder(this, outputFolderStartDirectory(field ? field->text() : QString()), &saveAsDefault);
    if (folder.isEmpty())
        return;
    if (field)
        field->setText(folder);
    if (saveAsDefault)
        storeDefaultOutDir(folder);
}

void MainWindow::on_btnSelectImage_clicked()
{
    const QString current = ui->lineImagePath->text();
    const QString path = runFilePicker(
        createFileDialogWithImagePreview(
            tr("Select Background Image"), pickerStartDirectory(current),
            {QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)"), QStringLiteral("All files (*.*)")}),
        current);
    if (!path.isEmpty())
        useBackground(path);
}

QFileDialog *MainWindow::createFileDialogWithImagePreview(const QString &caption, const QString &directory,
                                                          const QStringList &nameFilters)
{
    return ::createFileDialogWithImagePreview(this, caption, directory, nameFilters);
}

void MainWindow::probeSelections()
{
    const auto *background = findChild<QLineEdit *>(QStringLiteral("lineImagePath"));
    const auto *animation = findChild<QLineEdit *>(QStringLiteral("lineAnimPath"));
    ::probeSelections(logSink(), background ? background->text() : QString(),
                      animation ? animation->text() : QString());
}

void MainWindow::storeDefaultOutDir(const QString &path)
{
    ::storeDefaultOutDir(path);
}

namespace {

// The preview window opens while the task still runs; the result box that follows must not hide the animation.
void keepClearOfPreviews(QWidget *window, QWidget *box)
{
    const QScreen *screen = box->screen();
    if (!screen)
        return;
    for (const QDialog *preview : window->findChildren<QDialog *>(QStringLiteral("themePreview"))) {
        if (!preview->isVisible())
            continue;
        box->move(placeClearOf(preview->frameGeometry(), box->frameGeometry().size(), screen->availableGeometry(),
                               box->frameGeometry().topLeft()));
    }
}

// Posted, so the box opens after the lines just logged have reached the log. Opened without a nested event loop:
// the window stays alive for queued work while the box is up.
void postTaskMessage(MainWindow *window, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMetaObject::invokeMethod(
        window, [window, icon, title, text] { keepClearOfPreviews(window, openMessage(window, icon, title, text)); },
        Qt::QueuedConnection);
}

} // namespace

void MainWindow::onThemeTaskFinished(const ThemeTaskResult &result, bool install, bool stoppedByCancel)
{
    showTaskProgress(false);
    if (result.cancelled()) {
        appendLog(QStringLiteral("Task cancelled."));
        setBusy(false);
        // Closing was asked for; the window goes now that the task has ended (see closeEvent), without a box.
        if (stoppedByCancel && closeWhenTaskEnds)
            return;
        if (stoppedByCancel)
            postTaskMessage(this, QMessageBox::Information, tr("Cancelled"), tr("The task was cancelled."));
        else
            showInstallOutcome(Result<>::cancellation(), result.value);
        return;
    }
    appendLog(result.succeeded() ? QStringLiteral("Task finished.") : QStringLiteral("Task failed."));
    if (result.succeeded() && !result.value.isEmpty())
        appendLog(QStringLiteral("Result: ") + result.value);
    setBusy(false);

    if (result.succeeded() && install) {
        showInstallOutcome(Result<>::success(result.stillToDo), result.value);
    } else if (result.succeeded()) {
        const QString title = tr("Success");
        const QString text = tr("Files generated successfully!");
        const QString details = result.value.trimmed();
        postTaskMessage(this, QMessageBox::Information, title,
                        details.isEmpty() ? text : text + QStringLiteral("\n\n") + details);
    } else {
        const QString message = result.error.trimmed().isEmpty() ? tr("The task failed.") : result.error.trimmed();
        postTaskMessage(this, QMessageBox::Critical, tr("Failure"), message);
    }
}

void MainWindow::showInstallOutcome(const Result<> &result, const QString &themeFolder)
{
    const QString details = themeFolder.trimmed().isEmpty() ? QString() : QStringLiteral("\n\n") + themeFolder;
    switch (result.outcome) {
    case Outcome::Cancelled:
        // Dismissing the password dialog is the user's choice, not a failure.
        postTaskMessage(this, QMessageBox::Information, tr("Installation Cancelled"),
                        tr("The installation was cancelled; the boot splash was not changed."));
        return;
    case Outcome::Failed:
        postTaskMessage(this, QMessageBox::Critical, tr("Failure"),
                        result.error.trimmed().isEmpty() ? tr("The theme could not be installed; the log says why.")
                                                         : result.error.trimmed());
        return;
    case Outcome::Succeeded:
        break;
    }
    if (result.stillToDo.isEmpty()) {
        postTaskMessage(this, QMessageBox::Information, tr("Success"),
                        tr("Installation complete! The new boot splash shows from the next start of the computer.") +
                            details);
        return;
    }
    QString steps;
    for (const QString &step : result.stillToDo)
        steps += QStringLiteral("\n\u2022 ") + step;
    postTaskMessage(this, QMessageBox::Warning, tr("Installation Not Finished"),
                    tr("The theme is installed, but the splash may not show at the next boot until this is done:") +
                        steps + details);
}

void MainWindow::queueThemeTask(bool doInstall)
{
    const auto fieldText = [this](const char *name) {
        const auto *field = findChild<QLineEdit *>(QLatin1String(name));
        return field ? field->text() : QString();
    };

    ThemeTaskRequest request;
    request.themeName = fieldText("lineThemeName");
    request.backgroundPath = fieldText("lineImagePath");
    request.outputFolder = fieldText("lineOutDir");
    request.animationPath = fieldText("lineAnimPath");
    request.install = doInstall;
    // Taken here on the GUI thread: the worker never reads a widget.
    request.options = themeOptions();
    // Kept at once: a crash or a killed session during the task must not lose what was typed.
    rememberSession();

    setBusy(true);
    showTaskProgress(true);
    appendLog(doInstall ? QStringLiteral("Queued: generate + install…") : QStringLiteral("Queued: generate…"));
    themeTaskRunning = true;
    startTask([request](const TaskHooks &hooks) { return runThemeTask(request, hooks); },
              [this, doInstall](const Result<QString> &result) {
                  themeTaskRunning = false;
                  onThemeTaskFinished(result, doInstall, tasks->cancelRequested());
              },
              request.cancellation);
}

void MainWindow::setupTasks()
{
    tasks = new TaskRunner(logSink(), this);
    connect(tasks, &TaskRunner::progressed, this, &MainWindow::onTaskProgress);
    connect(tasks, &TaskRunner::previewReady, this, [this](const QString &previewPath) {
        showPreviewPopup(
            this, logSink(), previewPath, [this](const QString &themeFolder) { installThemeFolder(themeFolder); },
            ui->groupLog);
    });
    connect(tasks, &TaskRunner::finished, this, [this](const Result<QString> &result) {
        const auto ended = std::exchange(taskEnded, nullptr);
        if (ended)
            ended(result);
        // A close that waited for the task goes ahead once nothing runs under the window any more.
        if (closeWhenTaskEnds)
            close();
    });
}

void MainWindow::startTask(TaskRunner::Work work, std::function<void(const Result<QString> &result)> ended,
                           const CancellationToken &cancellation)
{
    taskEnded = std::move(ended);
    tasks->start(std::move(work), cancellation);
}

bool MainWindow::taskRunning() const
{
    return tasks->isRunning();
}

void MainWindow::restoreLastSession()
{
    const std::unique_ptr<QSettings> settings = openSettings();
    restoreGeometry(settings->value(QString::fromLatin1(SettingsKeys::windowGeometry)).toByteArray());
    restoreFormState(*this, *settings);
    // An empty remembered folder must not hide the default one.
    if (ui->lineOutDir->text().trimmed().isEmpty())
        ui->lineOutDir->setText(readDefaultOutDir());
    // Whatever was chosen last time: a machine that asks for a disk passphrase at boot gets a theme that shows the
    // prompt unless the user unticks it again now.
    if (machineUnlocksDisksAtBoot(crypttabPath()))
        ui->chkPrompts->setChecked(true);
}

void MainWindow::rememberSession() const
{
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(QString::fromLatin1(SettingsKeys::windowGeometry), saveGeometry());
    saveFormState(*this, *settings);
    settings->sync();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!taskRunning()) {
        rememberSession();
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (closeWhenTaskEnds)
        return;
    if (!themeTaskRunning) {
        // A restore: pkexec may be waiting for the password, and the initramfs must not be left half rebuilt.
        openMessage(this, QMessageBox::Information, tr("Task Running"),
                    tr("A task is still running. The window can be closed once it has finished."));
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Question, tr("Task Running"),
                                tr("A task is still running. Cancel it and close the window?\n\nAn installation "
                                   "that has already started is finished first."),
                                QMessageBox::NoButton, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *stop = box->addButton(tr("Cancel Task and &Close"), QMessageBox::AcceptRole);
    QPushButton *keep = box->addButton(tr("&Keep Running"), QMessageBox::RejectRole);
    box->setDefaultButton(keep);
    box->setEscapeButton(keep);
    connect(box, &QMessageBox::buttonClicked, this, [this, stop](QAbstractButton *clicked) {
        if (clicked != stop || !taskRunning())
            return;
        closeWhenTaskEnds = true;
        cancelTask();
    });
    showFocused(box);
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
    if (!taskProgress->isVisible())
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
    if (!themeTaskRunning || !tasks->cancel())
        return;
    cancelButton->setEnabled(false);
    appendLog(QStringLiteral("Cancelling the task…"));
}

void MainWindow::setupLogPlaceholder()
{
    QPlainTextEdit *log = ui->textLog;
    if (!log)
        return;
    QWidget *viewport = log->viewport();

    auto *placeholder = qobject_cast<SmoothScalingLabel *>(viewport->findChild<QLabel *>(placeholderName));
    if (!placeholder) {
        placeholder = new SmoothScalingLabel(viewport);
        placeholder->setObjectName(placeholderName);
        placeholder->setAlignment(Qt::AlignCenter);
        // Clicks and wheel events belong to the log underneath.
        placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeholder->setStyleSheet(QStringLiteral("QLabel { color: #888; font-size: 13px; }"));
        // The label scales once per resize from the full-size source; scaling on every paint would blur and cost.
        placeholder->setScaledContents(false);
        placeholder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

        const QPixmap icon = appIconPixmap();
        if (icon.isNull())
            placeholder->setText(tr("Log output will appear here"));
        else
            placeholder->setSourcePixmap(icon);
    }
    placeholder->setGeometry(viewport->rect());

    // The viewport is not in a layout the label could join, so the label follows it by hand.
    const QPointer<QPlainTextEdit> guardedLog(log);
    const QPointer<SmoothScalingLabel> guardedPlaceholder(placeholder);
    auto *follower = new ResizeUpdateFilter(viewport, [guardedLog, guardedPlaceholder] {
        if (guardedLog && guardedPlaceholder)
            guardedPlaceholder->setGeometry(guardedLog->viewport()->rect());
    });
    viewport->installEventFilter(follower);

    connect(log->document(), &QTextDocument::contentsChanged, this, [guardedLog] {
        if (guardedLog)
            showPlaceholderWhileEmpty(guardedLog);
    });
    showPlaceholderWhileEmpty(log);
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
}

void MainWindow::setupPathFields()
{
    ui->lineOutDir->setDroppedKind(DroppedKind::Folders);
    connect(ui->lineImagePath, &PathLineEdit::pathDropped, this, &MainWindow::useBackground);
    connect(ui->lineAnimPath, &PathLineEdit::pathDropped, this, &MainWindow::useAnimation);
    connect(ui->lineImagePath, &PathLineEdit::pathsDropped, this, &MainWindow::useDroppedFiles);
    connect(ui->lineAnimPath, &PathLineEdit::pathsDropped, this, &MainWindow::useDroppedFiles);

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
    ui->actionRestorePreviousSplash->setEnabled(!busyWithTask && !recordedPreviousTheme().isEmpty());
}

void MainWindow::restorePreviousBootSplash()
{
    runSystemTask(
        QStringLiteral("Queued: restore previous boot splash…"),
        [](const TaskHooks &hooks) { return Result<QString>(runRestoreTask(hooks)); },
        [this](const Result<QString> &result) {
            // A failure has already been logged as an ERROR line, a cancelled restore as "Restore cancelled.", and
            // what is still to do on the script's last lines.
            if (result.complete())
                appendLog(QStringLiteral("Previous boot splash restored."));
            else if (result.succeeded())
                appendLog(QStringLiteral("Previous boot splash selected again; see \"Still to do\" above."));
            else if (result.failed())
                appendLog(QStringLiteral("Restore failed."));
        });
}

void MainWindow::runSystemTask(const QString &queuedLine, TaskRunner::Work work,
                               std::function<void(const Result<QString> &result)> finished)
{
    if (busyWithTask)
        return;
    setBusy(true);
    appendLog(queuedLine);
    // pkexec waits for the password, and the initramfs takes a while to rebuild: off the GUI thread, like a theme task.
    startTask(std::move(work), [this, finished = std::move(finished)](const Result<QString> &result) {
        finished(result);
        setBusy(false);
    });
}

void MainWindow::openTheme()
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("lineOutDir"));
    const QString folder = chooseThemeFolder(this, outputFolderStartDirectory(field ? field->text() : QString()));
    if (folder.isEmpty())
        return;
    if (!readThemeDescriptor(folder).isValid()) {
        openMessage(this, QMessageBox::Warning, tr("Open Theme"),
                    tr("%1 is not a Plymouth theme folder: it holds no .plymouth descriptor.")
                        .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    appendLog(QStringLiteral("Opened theme: ") + folder);
    showThemePreview(
        this, logSink(), folder, [this](const QString &themeFolder) { installThemeFolder(themeFolder); }, ui->groupLog);
}

void MainWindow::installThemeFolder(const QString &themeFolder)
{
    if (busyWithTask) {
        openMessage(this, QMessageBox::Information, tr("Task Running"),
                    tr("A task is still running. Install the theme once it has finished."));
        return;
    }
    const QString themeId = readThemeDescriptor(themeFolder).themeId;
    runSystemTask(
        QStringLiteral("Queued: install %1…").arg(themeFolder),
        [themeId, themeFolder](const TaskHooks &hooks) { return runInstallTask(hooks, themeId, themeFolder); },
        [this, themeFolder](const Result<QString> &result) {
            if (result.cancelled())
                appendLog(QStringLiteral("Task cancelled."));
            else
                appendLog(result.succeeded() ? QStringLiteral("Task finished.") : QStringLiteral("Task failed."));
            // The installer's own message would only repeat the log's last line here.
            showInstallOutcome(result.succeeded() ? result.status() : Result<>{result.outcome, QString(), {}},
                               themeFolder);
        });
}

void MainWindow::showInstalledThemes()
{
    if (!installedThemes) {
        installedThemes = new InstalledThemesDialog(logSink(), this);
        installedThemes->setAttribute(Qt::WA_DeleteOnClose);
        // The outcome of a change is what the list shows next; the box says it in words.
        const auto changed = [this](const Result<> &result, const QString &success) {
            if (result.cancelled()) {
                appendLog(QStringLiteral("Task cancelled."));
                postTaskMessage(this, QMessageBox::Information, tr("Cancelled"),
                                tr("The boot splashes were not changed."));
            } else if (result.succeeded()) {
                appendLog(QStringLiteral("Task finished."));
                if (result.stillToDo.isEmpty())
                    postTaskMessage(this, QMessageBox::Information, tr("Success"), success);
                else
                    postTaskMessage(this, QMessageBox::Warning, tr("Not Finished"),
                                    tr("The change is made, but it may not show at the next boot until this is "
                                       "done:") +
                                        QStringLiteral("\n\u2022 ") +
                                        result.stillToDo.join(QStringLiteral("\n\u2022 ")));
            } else {
                appendLog(QStringLiteral("Task failed."));
                postTaskMessage(this, QMessageBox::Critical, tr("Failure"),
                                tr("The boot splashes were not changed as asked; the log says why."));
            }
            if (installedThemes)
                installedThemes->refresh();
        };
        connect(
            installedThemes, &InstalledThemesDialog::makeDefaultRequested, this,
            [this, changed](const QString &themeId) {
                runSystemTask(
                    QStringLiteral("Queued: make %1 the default boot splash…").arg(themeId),
                    [themeId](const TaskHooks &hooks) { return Result<QString>(runMakeDefaultTask(hooks, themeId)); },
                    [changed, themeId](const Result<QString> &result) {
                        changed(result, tr("%1 is now the boot splash. It shows from the next start of the computer.")
                                            .arg(themeId));
                    });
            });
        connect(installedThemes, &InstalledThemesDialog::removeRequested, this,
                [this, changed](const InstalledTheme &theme) {
                    runSystemTask(
                        QStringLiteral("Queued: remove the boot splash %1…").arg(theme.id),
                        [theme](const TaskHooks &hooks) { return Result<QString>(runRemoveTask(hooks, theme)); },
                        [changed, theme](const Result<QString> &result) {
                            changed(result, tr("The boot splash %1 was removed.").arg(theme.name));
                        });
                });
    }
    installedThemes->setActionsEnabled(!busyWithTask);
    installedThemes->show();
    installedThemes->raise();
    installedThemes->activateWindow();
}

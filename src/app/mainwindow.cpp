// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "preview/previewwindow.h"
#include "theme/themetaskworker.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>
#include <QThread>

#include <algorithm>

// Runs theme tasks off the GUI thread and reports them in the log and in message boxes. A button
// slot calls queueThemeTask(), which copies the form into a task and starts a worker on a thread
// of its own; the worker's signals come back queued to the onWorker slots. The "lastTask"
// property, set by the button slot and read at the end, picks the closing text. Task threads are
// direct children of the window, which is how closing and destruction find them.
QString readDefaultOutDir()
{
    // Default-constructed settings find their store by the organization and application names, so
    // those must be set first; a missing key gives an empty string.
    return QSettings().value(QStringLiteral("paths/defaultOutDir")).toString();
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    // Also connects slots named on_<object>_<signal> to the widgets of that name, so renaming
    // either side breaks the link without a compile error.
    ui->setupUi(this);
}

MainWindow::~MainWindow()
{
    // Normally a close is refused while a task runs; should the window go away regardless (the application quits),
    // its task thread has to end before it is destroyed as our child.
    const QList<QThread *> threads = findChildren<QThread *>(Qt::FindDirectChildrenOnly);
    for (QThread *thread : threads) {
        // quit() takes effect only once the thread is back in its event loop, so a slot still
        // running there finishes first and wait() blocks for that long.
        thread->quit();
        thread->wait();
    }
}

void MainWindow::appendLog(const QString &text)
{
    if (!ui || !ui->textLog)
        return;
    // Stamped before posting, so the time is that of the call and not of the moment the GUI thread
    // shows the line.
    const QString line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss  ")) + text;
    QPointer<QPlainTextEdit> log(ui->textLog);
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
    // The sink may be kept longer than the window lives; the guarded pointer then turns it into a
    // no-op. LogLine converts to QString with its prefix, so a warning "x" arrives as "WARNING:
    // x".
    QPointer<MainWindow> window(this);
    return [window](const QString &line) {
        if (window)
            window->appendLog(line);
    };
}

void MainWindow::setBusy(bool busy)
{
    Q_UNUSED(busy);
}

ThemeOptions MainWindow::themeOptions() const
{
    return ThemeOptions::formDefaults();
}

void MainWindow::on_btnGenerate_clicked()
{
    queueThemeTask(false);
    // Still in time after the task has started: onWorkerFinished() is called through the event
    // loop, which cannot happen before this slot returns.
    setProperty("lastTask", QStringLiteral("generate"));
}

void MainWindow::on_btnInstall_clicked()
{
    queueThemeTask(true);
    setProperty("lastTask", QStringLiteral("install"));
}
void MainWindow::on_btnSelectAnim_clicked() {}
void MainWindow::on_btnSelectOutDir_clicked() {}
void MainWindow::on_btnSelectImage_clicked() {}
void MainWindow::onWorkerProgress(const QString &line)
{
    appendLog(line);
}

void MainWindow::onWorkerError(const QString &line)
{
    appendLog(QStringLiteral("ERROR: ") + line);
}

namespace {

// Posted, so the box opens after the lines just logged have reached the log. Opened without a nested event loop:
// the window stays alive for queued work while the box is up.
void postTaskMessage(MainWindow *window, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMetaObject::invokeMethod(
        window,
        [window, icon, title, text] {
            auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, window);
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->open();
        },
        Qt::QueuedConnection);
}

} // namespace

void MainWindow::onWorkerFinished(bool ok, const QString &info)
{
    appendLog(ok ? QStringLiteral("Task finished.") : QStringLiteral("Task failed."));
    // Tests the untrimmed text, so an info of blanks alone still logs a "Result: " line, while the
    // box below leaves it out.
    if (ok && !info.isEmpty())
        appendLog(QStringLiteral("Result: ") + info);
    setBusy(false);

    const QString lastTask = property("lastTask").toString();
    if (ok) {
        QString title = tr("Success");
        QString text;
        if (lastTask == QLatin1String("install")) {
            text = tr("Installation complete!");
        } else if (lastTask == QLatin1String("generate")) {
            text = tr("Files generated successfully!");
        } else {
            title = tr("Done");
            text = tr("Task completed.");
        }
        const QString details = info.trimmed();
        postTaskMessage(this, QMessageBox::Information, title,
                        details.isEmpty() ? text : text + QStringLiteral("\n\n") + details);
    } else {
        const QString message = info.trimmed().isEmpty() ? tr("The task failed.") : info.trimmed();
        postTaskMessage(this, QMessageBox::Critical, tr("Failure"), message);
    }
    // Cleared so that a later finish without a label of its own falls back to "Done" instead of
    // repeating this one.
    setProperty("lastTask", QString());
}

void MainWindow::queueThemeTask(bool doInstall)
{
    const auto fieldText = [this](const char *name) {
        const auto *field = findChild<QLineEdit *>(QLatin1String(name));
        // A field missing from the form counts as empty, just as a missing check box counts as
        // unchecked.
        return field ? field->text() : QString();
    };
    const auto *scaleToScreen = findChild<QCheckBox *>(QStringLiteral("chkScaleToScreen"));

    ThemeTaskWorker::Task task;
    task.themeName = fieldText("lineThemeName");
    task.imagePath = fieldText("lineImagePath");
    task.outDir = fieldText("lineOutDir");
    task.animPath = fieldText("lineAnimPath");
    task.scaleToScreen = scaleToScreen && scaleToScreen->isChecked();
    task.doInstall = doInstall;
    // Taken here on the GUI thread: the worker never reads a widget.
    task.options = themeOptions();

    setBusy(true);
    appendLog(doInstall ? QStringLiteral("Queued: generate + install…") : QStringLiteral("Queued: generate…"));

    // The window must be the direct parent: taskRunning() and the destructor look for threads only
    // among its direct children.
    auto *thread = new QThread(this);
    QPointer<MainWindow> window(this);
    auto *worker = new ThemeTaskWorker(task, logSink(), this, [window](const QString &previewPath) {
        if (window)
            showPreviewPopup(window, window->logSink(), previewPath);
    });
    // Must precede start(): run() executes in the thread the worker belongs to, which would
    // otherwise be the GUI thread.
    worker->moveToThread(thread);

    connect(thread, &QThread::started, worker, &ThemeTaskWorker::run);
    connect(worker, &ThemeTaskWorker::progress, this, &MainWindow::onWorkerProgress, Qt::QueuedConnection);
    connect(worker, &ThemeTaskWorker::error, this, &MainWindow::onWorkerError, Qt::QueuedConnection);
    connect(worker, &ThemeTaskWorker::finished, this, &MainWindow::onWorkerFinished, Qt::QueuedConnection);
    connect(worker, &ThemeTaskWorker::finished, thread, &QThread::quit);
    // Qt still carries out deferred deletions as a thread finishes, so the worker goes although
    // its event loop has ended. The thread object belongs to the GUI thread and is deleted there.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    thread->start();
}

bool MainWindow::taskRunning() const
{
    const QList<QThread *> threads = findChildren<QThread *>(Qt::FindDirectChildrenOnly);
    // A finished thread may still await deletion among the children, so its presence alone does
    // not count as a running task.
    return std::any_of(threads.cbegin(), threads.cend(), [](const QThread *thread) { return thread->isRunning(); });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!taskRunning()) {
        QMainWindow::closeEvent(event);
        return;
    }
    // The refused close is not repeated later; the user has to close the window again after the
    // task.
    event->ignore();
    auto *box = new QMessageBox(QMessageBox::Information, tr("Task Running"),
                                tr("A task is still running. The window can be closed once it has finished."),
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void MainWindow::setupLogPlaceholder() {}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "app/imagepickerdialog.h"
#include "app/outputfolderpicker.h"
#include "app/selectionprobe.h"
#include "ui_mainwindow.h"

#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSettings>

QString readDefaultOutDir()
{
    return QSettings().value(QStringLiteral("paths/defaultOutDir")).toString();
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::appendLog(const QString &text)
{
    if (!ui || !ui->textLog)
        return;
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

void MainWindow::on_btnGenerate_clicked() {}
void MainWindow::on_btnInstall_clicked() {}
void MainWindow::on_btnSelectAnim_clicked()
{
    const QString path = runFilePicker(createFileDialogWithImagePreview(
        tr("Select Animation"), QString(),
        {QStringLiteral("Animated (*.gif *.webp *.apng)"),
         QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)"), QStringLiteral("All files (*.*)")}));
    if (path.isEmpty())
        return;
    if (auto *field = findChild<QLineEdit *>(QStringLiteral("lineAnimPath")))
        field->setText(path);
    appendLog(QStringLiteral("Animation selected: ") + path);
    probeSelections();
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
    const QString path = runFilePicker(createFileDialogWithImagePreview(
        tr("Select Background Image"), QString(),
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.gif)"), QStringLiteral("All files (*.*)")}));
    if (path.isEmpty())
        return;
    if (auto *field = findChild<QLineEdit *>(QStringLiteral("lineImagePath")))
        field->setText(path);
    appendLog(QStringLiteral("Background image selected: ") + path);
    probeSelections();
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

bool MainWindow::probeImageFile(const QString &path, const QString &tag)
{
    return ::probeImageFile(logSink(), path, tag);
}

void MainWindow::storeDefaultOutDir(const QString &path)
{
    ::storeDefaultOutDir(path);
}
void MainWindow::onWorkerProgress(const QString &line) { appendLog(line); }
void MainWindow::onWorkerError(const QString &line) { appendLog(QStringLiteral("ERROR: ") + line); }
void MainWindow::onWorkerFinished(bool ok, const QString &info)
{
    Q_UNUSED(ok);
    Q_UNUSED(info);
}

void MainWindow::setupLogPlaceholder() {}

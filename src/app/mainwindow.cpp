// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include <QDateTime>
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
void MainWindow::on_btnSelectAnim_clicked() {}
void MainWindow::on_btnSelectOutDir_clicked() {}
void MainWindow::on_btnSelectImage_clicked() {}
void MainWindow::onWorkerProgress(const QString &line) { appendLog(line); }
void MainWindow::onWorkerError(const QString &line) { appendLog(QStringLiteral("ERROR: ") + line); }
void MainWindow::onWorkerFinished(bool ok, const QString &info)
{
    Q_UNUSED(ok);
    Q_UNUSED(info);
}

void MainWindow::setupLogPlaceholder() {}

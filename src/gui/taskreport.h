// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <optional>

// What the window tells the user when one of its tasks has ended: the log's closing lines and the result box. The
// one place where a result becomes words; the log has already told every failure, so a box repeats the reason only
// where the log line alone would be easy to miss.
class TaskReport
{
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    enum class Task {
        Generate,
        // Generate + Install Theme.
        GenerateAndInstall,
        // The preview window's Install…: a theme folder as it is.
        InstallFolder,
        Restore,
        MakeDefault,
        Remove,
        // The preview window's Test Boot.
        TestBoot,
    };

    struct Message
    {
        QMessageBox::Icon icon = QMessageBox::Information;
        QString title;
        QString text;
        // The box offers the help on a splash that does not show.
        bool offersHelp = false;
    };

    // `subject` names what the task acted on, for the words of its success: the theme folder of an installation,
    // the theme's name of Make Default and Remove.
    TaskReport(Task task, QString subject = QString());

    QStringList logLines(const Result<QString> &result) const;
    // Empty where the log says it all (Restore Previous Boot Splash).
    std::optional<Message> message(const Result<QString> &result) const;

private:
    Message installation(const Result<> &result, const QString &themeFolder) const;
    Message change(const Result<> &result) const;
    Message restoration(const Result<> &result) const;

    const Task task;
    const QString subject;
};

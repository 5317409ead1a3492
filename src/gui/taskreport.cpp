// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/taskreport.h"

#include "gui/messageboxes.h"
#include "theme/themecost.h"

TaskReport::TaskReport(Task task, QString subject) : task(task), subject(std::move(subject)) {}

QStringList TaskReport::logLines(const Result<QString> &result) const
{
    if (task == Task::Restore) {
        // A failure has already been logged as an error line, a cancelled restore as "Restore cancelled.", and what
        // is still to do on the script's last lines.
        if (result.complete())
            return {tr("Previous boot splash restored.")};
        if (result.succeeded())
            return {tr("Previous boot splash selected again; see \"Still to do\" above.")};
        if (result.failed())
            return {tr("Restore failed.")};
        return {};
    }
    if (result.cancelled())
        return {tr("Task cancelled.")};
    QStringList lines{result.succeeded() ? tr("Task finished.") : tr("Task failed.")};
    const bool themeTask = task == Task::Generate || task == Task::GenerateAndInstall;
    if (themeTask && result.succeeded() && !result.value().isEmpty())
        lines << tr("Result: %1").arg(result.value());
    return lines;
}

std::optional<TaskReport::Message> TaskReport::message(const Result<QString> &result) const
{
    // The user stopped it, with Cancel or at the password prompt: the log says so, and no box needs an answer.
    if (result.cancelled())
        return std::nullopt;
    switch (task) {
    case Task::Restore:
        return restoration(result);
    case Task::MakeDefault:
    case Task::Remove:
        return change(result);
    case Task::InstallFolder:
        return installation(result.status(), subject);
    case Task::TestBoot:
        // Ended by closing QEMU's window: the user saw how it went.
        if (result.succeeded())
            return std::nullopt;
        break;
    case Task::Generate:
    case Task::GenerateAndInstall:
        break;
    }
    if (result.succeeded() && task == Task::GenerateAndInstall)
        return installation(Result<>::success(result.stillToDo()), result.value());
    if (result.succeeded()) {
        const QString details = result.value().trimmed();
        // What the log warned of at the end of the generation, said in the box too.
        QStringList warnings;
        if (!details.isEmpty()) {
            for (const LogLine &line : themeCostLines(measureTheme(result.value()))) {
                if (line.level == LogLevel::Warning)
                    warnings << line.text;
            }
        }
        QString text = tr("Files generated successfully!");
        if (!warnings.isEmpty())
            text += QStringLiteral("\n\n") + tr("Warning: %1").arg(warnings.join(QLatin1Char('\n')));
        if (!details.isEmpty())
            text += QStringLiteral("\n\n") + details;
        if (warnings.isEmpty())
            return Message{QMessageBox::Information, tr("Success"), text};
        // A warning icon under "Success" would say two things at once: the title names the warning too.
        return Message{QMessageBox::Warning, tr("Generated with Warnings"), text};
    }
    return Message{QMessageBox::Critical, tr("Failure"),
                   result.error().trimmed().isEmpty() ? tr("The task failed.") : result.error().trimmed()};
}

TaskReport::Message TaskReport::installation(const Result<> &result, const QString &themeFolder) const
{
    const QString details = themeFolder.trimmed().isEmpty() ? QString() : QStringLiteral("\n\n") + themeFolder;
    switch (result.outcome()) {
    case Outcome::Cancelled:
        // Dismissing the password dialog is the user's choice, not a failure.
        return Message{QMessageBox::Information, tr("Installation Cancelled"),
                       tr("The installation was cancelled; the boot splash was not changed.")};
    case Outcome::Failed:
        return Message{QMessageBox::Critical, tr("Failure"),
                       result.error().trimmed().isEmpty() ? tr("The theme could not be installed; the log says why.")
                                                          : result.error().trimmed()};
    case Outcome::Succeeded:
        break;
    }
    if (result.stillToDo().isEmpty())
        return Message{QMessageBox::Information, tr("Success"),
                       tr("Installation complete! The new boot splash shows from the next start of the computer.") +
                           details};
    return Message{QMessageBox::Warning, tr("Installation Not Finished"),
                   tr("The theme is installed, but the splash may not show at the next boot until this is done:") +
                       bulleted(result.stillToDo()) + details,
                   true};
}

TaskReport::Message TaskReport::restoration(const Result<> &result) const
{
    // Ended as an installation ends: the box says it worked, what is still to do, or why not.
    if (result.failed())
        return Message{QMessageBox::Critical, tr("Failure"),
                       result.error().trimmed().isEmpty()
                           ? tr("The previous boot splash could not be restored; the log says why.")
                           : result.error().trimmed()};
    if (!result.stillToDo().isEmpty())
        return Message{QMessageBox::Warning, tr("Restore Not Finished"),
                       tr("The previous boot splash is selected again, but it may not show at the next boot until "
                          "this is done:") +
                           bulleted(result.stillToDo())};
    return Message{QMessageBox::Information, tr("Success"),
                   tr("The previous boot splash is the boot splash again. It shows from the next start of the "
                      "computer.")};
}

TaskReport::Message TaskReport::change(const Result<> &result) const
{
    // The outcome of a change is what the list of installed themes shows next; the box says it in words.
    if (result.cancelled())
        return Message{QMessageBox::Information, tr("Cancelled"), tr("The boot splashes were not changed.")};
    if (result.failed())
        return Message{QMessageBox::Critical, tr("Failure"),
                       tr("The boot splashes were not changed as asked; the log says why.")};
    if (!result.stillToDo().isEmpty())
        return Message{QMessageBox::Warning, tr("Not Finished"),
                       tr("The change is made, but it may not show at the next boot until this is done:") +
                           bulleted(result.stillToDo())};
    const QString success =
        task == Task::MakeDefault
            ? tr("%1 is now the boot splash. It shows from the next start of the computer.").arg(subject)
            : tr("The boot splash %1 was removed.").arg(subject);
    return Message{QMessageBox::Information, tr("Success"), success};
}

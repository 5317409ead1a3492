// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/outputfolderpicker.h"
#include "base/settingsstore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

// Suggests, checks and remembers the folder themes are made in, and runs the modal folder pickers.
// The remembered default lives under one settings key: storeDefaultOutDir writes it, and both the
// suggested folder and the picker's start directory fall back on it through readDefaultOutDir. The
// two choose functions share one dialog setup and one modal run, during which the dialog may be
// destroyed along with its parent, so they hold it through a QPointer. Picking a folder stores
// nothing by itself: the caller learns the state of the check box and decides.
QString readDefaultOutDir()
{
    return openSettings()->value(QString::fromLatin1(SettingsKeys::defaultOutputFolder)).toString();
}

QString suggestedOutputFolder()
{
    const QString remembered = readDefaultOutDir();
    if (!remembered.isEmpty())
        return remembered;
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath();
    // The folder name is translated, so the suggestion depends on the interface language. Nothing
    // is created here.
    return QDir(pictures).filePath(QCoreApplication::translate("MainWindow", "Boot Splashes"));
}

QString outputFolderProblem(const QString &folder)
{
    const QString trimmed = folder.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Climbs to the nearest path that exists: for /data/a/b with only /data present it tries
    // /data/a/b, then /data/a, and stops at /data. The comparison with the parent path ends the
    // loop where climbing no longer changes anything.
    QFileInfo nearest(QDir::cleanPath(QDir(trimmed).absolutePath()));
    while (!nearest.exists() && !nearest.isRoot() && nearest.absoluteFilePath() != nearest.absolutePath())
        nearest.setFile(nearest.absolutePath());
    if (!nearest.exists())
        return QString();
    const QString shown = QDir::toNativeSeparators(nearest.absoluteFilePath());
    // Also catches a file in the middle of the path: /data/a.txt/x stops at a.txt. Both paths go
    // into one arg() call, so a "%2" inside the first is not replaced by the second.
    if (!nearest.isDir())
        return QCoreApplication::translate("MainWindow", "%1 is a file, not a folder: themes cannot be made in %2.")
            .arg(shown, QDir::toNativeSeparators(trimmed));
    if (!nearest.isWritable())
        return QCoreApplication::translate("MainWindow",
                                           "You may not write to %1: pick a folder of your own for the themes.")
            .arg(shown);
    return QString();
}

QString outputFolderStartDirectory(const QString &fieldText)
{
    const QString field = fieldText.trimmed();
    if (!field.isEmpty())
        return field;
    const QString remembered = readDefaultOutDir();
    if (!remembered.isEmpty())
        return remembered;
    return QDir::homePath();
}

void storeDefaultOutDir(const QString &path)
{
    if (path.isEmpty())
        return;
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(QString::fromLatin1(SettingsKeys::defaultOutputFolder), path);
    // Written at once, so that a crash right after the pick does not lose it.
    settings->sync();
}

namespace {

// On the heap and guarded: a dialog on the stack would be deleted twice if its parent went away during the modal run.
QPointer<QFileDialog> makeFolderDialog(QWidget *parent, const QString &caption, const QString &startDirectory)
{
    QPointer<QFileDialog> dialog = new QFileDialog(parent, caption, startDirectory, QString());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    // Qt's own dialog has a widget layout, which chooseOutputFolder needs to add its check box.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

// Runs the dialog modally; the chosen folder, empty when cancelled or when the dialog went away meanwhile.
QString runFolderDialog(const QPointer<QFileDialog> &dialog)
{
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // exec() runs an event loop in which the parent can delete the dialog, so the guard is tested
    // before the dialog is touched again.
    if (!dialog || !accepted)
        return QString();
    const QStringList folders = dialog->selectedFiles();
    return folders.isEmpty() ? QString() : folders.first();
}

} // namespace

QString chooseOutputFolder(QWidget *parent, const QString &startDirectory, bool *saveAsDefault)
{
    // Cleared first, so that a cancelled run or a vanished dialog leaves it false.
    if (saveAsDefault)
        *saveAsDefault = false;

    QPointer<QFileDialog> dialog =
        makeFolderDialog(parent, QCoreApplication::translate("MainWindow", "Select Output Folder"), startDirectory);
    auto *saveBox = new QCheckBox(QCoreApplication::translate("MainWindow", "Save as default location"), dialog);
    saveBox->setChecked(false);
    if (auto *grid = dialog->findChild<QGridLayout *>())
        grid->addWidget(saveBox, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog->layout())
        dialog->layout()->addWidget(saveBox);

    const QString folder = runFolderDialog(dialog);
    if (!dialog)
        return QString();
    // The box is a child of the dialog: its state must be read after the guard and before the
    // delete.
    const bool checked = saveBox->isChecked();
    delete dialog;
    if (!folder.isEmpty() && saveAsDefault)
        *saveAsDefault = checked;
    return folder;
}

QString chooseThemeFolder(QWidget *parent, const QString &startDirectory)
{
    QPointer<QFileDialog> dialog =
        makeFolderDialog(parent, QCoreApplication::translate("MainWindow", "Open Theme Folder"), startDirectory);
    const QString folder = runFolderDialog(dialog);
    delete dialog;
    return folder;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/imagepickerdialog.h"
#include "base/settingsstore.h"
#include "gui/animatedfilefilter.h"
#include "gui/filedialogdoubleclick.h"
#include "gui/imagepreviewpane.h"
#include "gui/resizeupdatefilter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

QFileDialog *createFileDialogWithImagePreview(QWidget *parent, const QString &caption, const QString &directory,
                                              const QStringList &nameFilters,
                                              const std::function<QString(const QString &)> &unreadableHint)
{
    auto *dialog = new QFileDialog(parent, caption, directory, QString());
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(nameFilters);
    // A proxy model replaces the views' models, so it goes in before anything is set up on the views.
    for (const QString &filter : nameFilters) {
        if (filter.contains(QLatin1String("*.apng")))
            new AnimatedFileFilter(dialog, filter);
    }
    dialog->setViewMode(QFileDialog::Detail);

    setupFileDialogForDoubleClick(dialog);
    // The file dialog sizes its columns once for short texts: a size such as "86.4 KiB" or a long type name came out
    // cut ("86....KiB"), and so did names, so that two animations of one prefix read the same ("web_....gif"). Every
    // column follows its contents, and a list wider than the view scrolls.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        for (int column = 0; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        details->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    auto *previewPane = new QWidget(dialog);
    previewPane->setObjectName(QStringLiteral("previewPane"));
    auto *paneLayout = new QVBoxLayout(previewPane);
    paneLayout->setContentsMargins(8, 8, 8, 8);
    paneLayout->setSpacing(8);

    auto *previewLabel = new QLabel(previewPane);
    previewLabel->setObjectName(QStringLiteral("previewLabel"));
    previewLabel->setAlignment(Qt::AlignCenter);
    previewLabel->setMinimumSize(260, 180);
    previewLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    previewLabel->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #555; background: #111; }"));
    previewLabel->setScaledContents(false);
    paneLayout->addWidget(previewLabel, 1);

    auto *infoLabel = new QLabel(previewPane);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setWordWrap(true);
    infoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    infoLabel->setStyleSheet(QStringLiteral("QLabel { color: #bbb; }"));
    paneLayout->addWidget(infoLabel, 0);

    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout())) {
        const int column = grid->columnCount();
        grid->addWidget(previewPane, 0, column, grid->rowCount(), 1);
        grid->setColumnStretch(column, 1);
    } else if (dialog->layout()) {
        dialog->layout()->addWidget(previewPane);
    }

    // The dialog took its size before the pane was there, and the pane takes its width from the list and the "Look
    // in" box, which then cut off the folder's name and the columns; it gets the width of both, as far as the screen
    // has room.
    if (const QScreen *screen = parent ? parent->screen() : dialog->screen())
        dialog->resize(dialog->sizeHint().expandedTo(dialog->size()).boundedTo(screen->availableGeometry().size()));

    auto pane = std::make_shared<ImagePreviewPane>(dialog, previewLabel, infoLabel);
    pane->setUnreadableHint(unreadableHint);
    QObject::connect(dialog, &QFileDialog::currentChanged, dialog,
                     [pane](const QString &path) { pane->onCurrentChanged(path); });
    previewPane->installEventFilter(new ResizeUpdateFilter(previewPane, [pane] { pane->onResized(); }));
    previewLabel->installEventFilter(new ResizeUpdateFilter(previewLabel, [pane] { pane->onResized(); }));
    QObject::connect(
        dialog, &QObject::destroyed, dialog, [pane] { pane->releaseMovie(); }, Qt::DirectConnection);
    return dialog;
}

namespace {

QString rememberedPickFolder()
{
    // The settings object lives only until the end of this statement, by which time the value has
    // been copied out. A missing key gives an empty string.
    return openSettings()->value(QString::fromLatin1(SettingsKeys::lastPickedFolder)).toString();
}

} // namespace

QString pickerStartDirectory(const QString &fieldText)
{
    const QString path = fieldText.trimmed();
    if (!path.isEmpty()) {
        const QFileInfo current(path);
        // Only the folder has to exist: /pics/a.png gives /pics even after a.png was deleted,
        // because absolutePath works on the path's text.
        const QString folder = current.isDir() ? current.absoluteFilePath() : current.absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    const QString remembered = rememberedPickFolder();
    // The folder may have been removed since the last pick, so it is tested again before use.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return QDir::homePath();
}

QString runFilePicker(QFileDialog *dialog, const QString &fieldText)
{
    const QString current = fieldText.trimmed();
    if (!current.isEmpty() && QFileInfo(current).isFile()) {
        const QString file = QFileInfo(current).absoluteFilePath();
        dialog->selectFile(file);
        // Selecting a file does not report it as current: the pane would stay blank beside the file it names.
        Q_EMIT dialog->currentChanged(file);
    }
    // The dialog may go away during its own modal loop, for example with its parent window.
    QPointer<QFileDialog> guard(dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!guard)
        return QString();
    const QStringList files = accepted ? dialog->selectedFiles() : QStringList();
    dialog->deleteLater();
    if (files.isEmpty())
        return QString();
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(QString::fromLatin1(SettingsKeys::lastPickedFolder), QFileInfo(files.first()).absolutePath());
    return files.first();
}

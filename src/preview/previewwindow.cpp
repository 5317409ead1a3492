// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/previewwindow.h"

#include "preview/livetestbutton.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Decodes the file again on every fit, so a preview rewritten by a later generation is what the window shows.
void fitPreviewImage(QLabel *label, QScrollArea *scrollArea, const QString &previewPath)
{
    QImageReader reader(previewPath);
    reader.setAutoDetectImageFormat(true);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        label->setText(QCoreApplication::translate("QObject", "Failed to load preview image."));
        return;
    }
    const QSize available = scrollArea->viewport()->size();
    label->setPixmap(QPixmap::fromImage(image.scaled(available, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace

void showPreviewPopup(QWidget *parent, const LogSink &log, const QString &previewPath)
{
    if (previewPath.isEmpty() || !QFileInfo::exists(previewPath)) {
        emitLog(log, QStringLiteral("Preview popup aborted: file missing: ") + previewPath);
        return;
    }

    auto *popup = new QDialog(parent);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setWindowTitle(
        QCoreApplication::translate("MainWindow", "Theme Preview — %1").arg(QFileInfo(previewPath).fileName()));
    popup->resize(860, 600);

    auto *layout = new QVBoxLayout(popup);
    auto *scrollArea = new QScrollArea(popup);
    scrollArea->setWidgetResizable(true);
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    scrollArea->setWidget(label);
    layout->addWidget(scrollArea);

    const auto fit = [label, scrollArea, previewPath] { fitPreviewImage(label, scrollArea, previewPath); };
    // Zero delay: by then the popup has been shown and laid out, so the viewport has its real size.
    QTimer::singleShot(0, popup, fit);
    // A range change means the visible area changed size (a scroll bar came or went); refit to the new area.
    QObject::connect(scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, popup, fit);
    QObject::connect(scrollArea->horizontalScrollBar(), &QScrollBar::rangeChanged, popup, fit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, popup);
    QPushButton *openFolder =
        buttons->addButton(QCoreApplication::translate("MainWindow", "Open Folder"), QDialogButtonBox::ActionRole);
    QObject::connect(buttons, &QDialogButtonBox::rejected, popup, &QDialog::close);
    QObject::connect(openFolder, &QPushButton::clicked, popup, [previewPath] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(previewPath).absolutePath()));
    });
    addLiveTestButton(popup, buttons, log, QFileInfo(previewPath).absolutePath());
    layout->addWidget(buttons);

    popup->setModal(true);
    popup->show();
}

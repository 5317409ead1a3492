// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/previewwindow.h"

#include "gui/livetestbutton.h"
#include "gui/themeanimationview.h"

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
    // The animation takes the picture's place while Play is down; the theme's own script says what it plays, so
    // any theme folder plays as it will at boot, whatever the form holds now.
    auto *animation = new ThemeAnimationView(popup);
    animation->hide();
    layout->addWidget(animation);
    QPushButton *play =
        buttons->addButton(QCoreApplication::translate("MainWindow", "Play"), QDialogButtonBox::ActionRole);
    play->setCheckable(true);
    const QString themeFolder = QFileInfo(previewPath).absolutePath();
    const auto offerPlay = [play, animation, themeFolder] {
        animation->setThemeFolder(themeFolder);
        play->setEnabled(animation->canPlay());
        play->setToolTip(animation->canPlay()
                             ? QString()
                             : QCoreApplication::translate("MainWindow", "This theme has no animation to play."));
        return animation->canPlay();
    };
    offerPlay();
    QObject::connect(play, &QPushButton::toggled, popup, [play, animation, scrollArea, fit, offerPlay](bool playing) {
        if (playing) {
            // Read again, like the picture: a later generation into the same folder may have changed the theme.
            if (!offerPlay()) {
                play->setChecked(false);
                return;
            }
            scrollArea->hide();
            // Shown first, so that the layout has given the view its size before the frames are decoded for it.
            animation->show();
            animation->play();
        } else {
            animation->stop();
            animation->hide();
            scrollArea->show();
            // The window may have changed size while the animation played.
            fit();
        }
    });
    addLiveTestButton(popup, buttons, log, themeFolder);
    layout->addWidget(buttons);

    popup->setModal(true);
    popup->show();
}

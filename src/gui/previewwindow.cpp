// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/previewwindow.h"

#include "gui/actionbutton.h"
#include "gui/livetestbutton.h"
#include "gui/messageboxes.h"
#include "gui/testbootbutton.h"
#include "gui/themeanimationview.h"
#include "gui/windowplacement.h"
#include "theme/previewrenderer.h"
#include "theme/slug.h"
#include "theme/themecost.h"
#include "theme/themedescriptor.h"
#include "theme/themescriptreader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Screens people boot on, to see the splash on besides the background's own size: each is laid out as the theme's
// script lays it out there.
struct PreviewScreens
{
    const char *caption;
    QList<QSize> sizes;
    // The screen of an offline update (`plymouth change-mode --updates`) rather than the boot's.
    bool updating = false;
};

const QList<PreviewScreens> &previewScreenChoices()
{
    static const QList<PreviewScreens> choices{
        {QT_TRANSLATE_NOOP("MainWindow", "The background's own size"), {}},
        {QT_TRANSLATE_NOOP("MainWindow", "1920 × 1080"), {QSize(1920, 1080)}},
        {QT_TRANSLATE_NOOP("MainWindow", "1366 × 768"), {QSize(1366, 768)}},
        {QT_TRANSLATE_NOOP("MainWindow", "2560 × 1440"), {QSize(2560, 1440)}},
        {QT_TRANSLATE_NOOP("MainWindow", "1280 × 1024"), {QSize(1280, 1024)}},
        {QT_TRANSLATE_NOOP("MainWindow", "3840 × 2160"), {QSize(3840, 2160)}},
        {QT_TRANSLATE_NOOP("MainWindow", "Two screens: 1920 × 1080 and 1280 × 1024"),
         {QSize(1920, 1080), QSize(1280, 1024)}},
        {QT_TRANSLATE_NOOP("MainWindow", "Two screens: 1920 × 1080 and 1080 × 1920 upright"),
         {QSize(1920, 1080), QSize(1080, 1920)}},
        {QT_TRANSLATE_NOOP("MainWindow", "Installing updates: 1920 × 1080"), {QSize(1920, 1080)}, true},
    };
    return choices;
}

// The splash on the chosen screens, drawn from the theme's own files by the code that draws preview.png: what its
// script says of the placement, background.png and the first frame, and for an update its title, a percentage and
// the theme's own bar. Null when the theme has nothing to show.
QImage splashOnScreens(const QString &themeFolder, const PreviewScreens &screens)
{
    const Result<ThemePlayback> read = readThemePlayback(themeFolder);
    if (!read.succeeded())
        return QImage();
    const ThemePlayback &playback = read.value();
    const QImage background = playback.backgroundPath.isEmpty() ? QImage() : QImage(playback.backgroundPath);
    const QString firstFrame = playback.framePaths.value(0);
    const QImage frame = firstFrame.isEmpty() ? QImage() : QImage(firstFrame);
    if (background.isNull() && frame.isNull())
        return QImage();
    if (!screens.updating)
        return drawSplashPicture(playback.placement, background, frame, screens.sizes);
    UpdateScreen update;
    if (playback.placement.showProgressBar) {
        const QDir folder(themeFolder);
        update.progressBox = QImage(folder.filePath(QStringLiteral("progress_box.png")));
        update.progressBar = QImage(folder.filePath(QStringLiteral("progress_bar.png")));
    }
    return drawUpdateScreenPicture(playback.placement, background, frame, screens.sizes, update);
}

// Decodes the file again on every fit, so a preview rewritten by a later generation is what the window shows; a
// picture of other screens is drawn again on every fit for the same reason.
void fitPreviewImage(QLabel *label, QScrollArea *scrollArea, const QString &previewPath, const PreviewScreens &screens)
{
    QImage image;
    if (screens.sizes.isEmpty()) {
        QImageReader reader(previewPath);
        reader.setAutoDetectImageFormat(true);
        reader.setAutoTransform(true);
        image = reader.read();
    } else {
        image = splashOnScreens(QFileInfo(previewPath).absolutePath(), screens);
    }
    if (image.isNull()) {
        label->setText(QFileInfo::exists(previewPath)
                           ? QCoreApplication::translate("QObject", "Failed to load preview image.")
                           : QCoreApplication::translate("MainWindow", "This theme has no preview picture."));
        return;
    }
    const QSize available = scrollArea->viewport()->size();
    label->setPixmap(QPixmap::fromImage(image.scaled(available, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Install takes the folder as it is. The install script copies it under its descriptor's name and checks for
// "<name>.plymouth" there, so only a theme whose descriptor is named with a valid theme id can go as it is.
void addInstallButton(QDialogButtonBox *buttons, const QString &themeFolder, const InstallThemeFolder &install)
{
    if (!install)
        return;
    QPushButton *button = addActionButton(buttons, QCoreApplication::translate("MainWindow", "&Install…"));
    button->setObjectName(QStringLiteral("btnInstallTheme"));
    const ThemeDescriptor descriptor = readThemeDescriptor(themeFolder);
    const bool installable = descriptor.isValid() && descriptor.module == QLatin1String("script") &&
                             slugifyThemeName(descriptor.themeId) == descriptor.themeId;
    button->setEnabled(installable);
    button->setToolTip(
        installable
            ? QCoreApplication::translate("MainWindow", "Installs this theme as it is, for the whole system, and makes "
                                                        "it the boot splash. Asks for the administrator password; the "
                                                        "new splash shows at the next boot.")
            : QCoreApplication::translate("MainWindow", "This folder cannot be installed as it is: it needs a script "
                                                        "theme whose descriptor is named in lower-case letters, digits "
                                                        "and dashes. Generate it again to install it."));
    QObject::connect(button, &QPushButton::clicked, buttons, [install, themeFolder] { install(themeFolder); });
}

// What the theme costs the machine it is installed on, as the generation's log and the checks before an
// installation count it: every byte goes into each initramfs, every frame picture is held decoded at boot.
QString themeCostStatement(const QString &themeFolder)
{
    const ThemeCost cost = measureTheme(themeFolder);
    const QString disk =
        QCoreApplication::translate("MainWindow", "Size on disk: about %1 MB.").arg(roundedUpMegabytes(cost.diskBytes));
    if (cost.frameFiles == 0)
        return disk;
    // A long animation holds only the frames about to show.
    QString statement =
        disk + QLatin1Char(' ') +
        (cost.picturesHeld > 0
             ? QCoreApplication::translate("MainWindow", "Memory at boot: about %1 MiB for %2 of its %3 frame pictures "
                                                         "at a time.")
                   .arg(roundedUpMebibytes(cost.bootMemoryBytes))
                   .arg(cost.picturesHeld)
                   .arg(cost.frameFiles)
         // English has a sentence of its own for one picture; %n gives other languages their plural forms.
         : cost.frameFiles == 1
             ? QCoreApplication::translate("MainWindow", "Memory at boot: about %1 MiB for 1 frame picture.")
                   .arg(roundedUpMebibytes(cost.bootMemoryBytes))
             : QCoreApplication::translate("MainWindow", "Memory at boot: about %1 MiB for %n frame pictures.", nullptr,
                                           int(cost.frameFiles))
                   .arg(roundedUpMebibytes(cost.bootMemoryBytes)));
    if (cost.bootMemoryBytes > bootMemoryWarningBytes) {
        const int width = largestFittingWidth(cost);
        statement +=
            QLatin1Char('\n') +
            (width > 0 ? QCoreApplication::translate(
                             "MainWindow", "More than %1 MiB: at most %2 pixels wide, the animation would fit.")
                             .arg(bootMemoryWarningBytes / (1024 * 1024))
                             .arg(width)
                       : QCoreApplication::translate("MainWindow", "More than %1 MiB: consider fewer frames.")
                             .arg(bootMemoryWarningBytes / (1024 * 1024)));
    }
    return statement;
}

} // namespace

QString previewWindowTitle(const QString &themeFolder)
{
    const ThemeDescriptor descriptor = readThemeDescriptor(themeFolder);
    const QString name = descriptor.isValid() ? descriptor.name : QFileInfo(themeFolder).fileName();
    return QCoreApplication::translate("MainWindow", "Theme Preview — %1").arg(name);
}

PreviewWindow::PreviewWindow(QWidget *parent, const LogSink &log, const QString &themeFolder,
                             const InstallThemeFolder &install, const TestBootThemeFolder &testBoot)
    : QDialog(parent), folder(QFileInfo(themeFolder).absoluteFilePath()),
      previewPath(QDir(folder).filePath(QStringLiteral("preview.png")))
{
    setObjectName(QStringLiteral("themePreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(previewWindowTitle(folder));
    resize(860, 600);
    auto *layout = new QVBoxLayout(this);
    // Which screens the picture and Play show the splash on.
    auto *screenRow = new QHBoxLayout;
    auto *screenLabel = new QLabel(QCoreApplication::translate("MainWindow", "Sc&reen:"), this);
    screenChoice = new QComboBox(this);
    screenChoice->setObjectName(QStringLiteral("comboPreviewScreen"));
    for (const PreviewScreens &choice : previewScreenChoices())
        screenChoice->addItem(QCoreApplication::translate("MainWindow", choice.caption));
    screenLabel->setBuddy(screenChoice);
    screenRow->addWidget(screenLabel);
    screenRow->addWidget(screenChoice, 1);
    layout->addLayout(screenRow);
    scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    scrollArea->setWidget(picture);
    layout->addWidget(scrollArea);

    // Zero delay: by then the window has been shown and laid out, so the viewport has its real size.
    QTimer::singleShot(0, this, &PreviewWindow::fit);
    // A range change means the visible area changed size (a scroll bar came or went); refit to the new area.
    connect(scrollArea->verticalScrollBar(), &QScrollBar::rangeChanged, this, &PreviewWindow::fit);
    connect(scrollArea->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &PreviewWindow::fit);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *openFolder = addActionButton(buttons, QCoreApplication::translate("MainWindow", "Open &Folder"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(openFolder, &QPushButton::clicked, this, [this, folder = folder] {
        if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
            return;
        // Without a file manager the user still needs to know where the theme is.
        QMessageBox *box = openMessage(
            this, QMessageBox::Information, QCoreApplication::translate("MainWindow", "Open Folder"),
            QCoreApplication::translate("MainWindow", "No file manager could be opened. The theme is in:\n%1")
                .arg(QDir::toNativeSeparators(folder)));
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    });
    // The animation takes the picture's place while Play is down; the theme's own script says what it plays, so
    // any theme folder plays as it will at boot, whatever the form holds now.
    animation = new ThemeAnimationView(this);
    animation->hide();
    layout->addWidget(animation);
    connect(screenChoice, &QComboBox::currentIndexChanged, this, [this] {
        animation->setScreens(chosenScreens());
        fit();
    });
    play = addActionButton(buttons, playText());
    play->setObjectName(QStringLiteral("btnPlay"));
    play->setCheckable(true);
    offerPlay();
    connect(play, &QPushButton::toggled, this, &PreviewWindow::setPlaying);
    auto *cost = new QLabel(themeCostStatement(folder), this);
    cost->setObjectName(QStringLiteral("labelThemeCost"));
    cost->setWordWrap(true);
    layout->addWidget(cost);
    addLiveTestButton(this, buttons, log, folder);
    addTestBootButton(this, buttons, folder, testBoot);
    addInstallButton(buttons, folder, install);
    layout->addWidget(buttons);
}

QString PreviewWindow::playText()
{
    return QCoreApplication::translate("MainWindow", "&Play");
}

QList<QSize> PreviewWindow::chosenScreens() const
{
    return previewScreenChoices().value(screenChoice->currentIndex()).sizes;
}

void PreviewWindow::fit()
{
    fitPreviewImage(picture, scrollArea, previewPath, previewScreenChoices().value(screenChoice->currentIndex()));
}

bool PreviewWindow::offerPlay()
{
    const Result<> read = animation->setThemeFolder(folder);
    play->setEnabled(animation->canPlay());
    // A theme that cannot be read says why; one that reads has no animation.
    if (animation->canPlay())
        play->setToolTip(QString());
    else if (!read.succeeded())
        play->setToolTip(read.error());
    else
        play->setToolTip(QCoreApplication::translate("MainWindow", "This theme has no animation to play."));
    return animation->canPlay();
}

void PreviewWindow::setPlaying(bool playing)
{
    play->setText(playing ? QCoreApplication::translate("MainWindow", "Pau&se") : playText());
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
}

QDialog *showPreviewPopup(QWidget *parent, const LogSink &log, const QString &previewPath,
                          const InstallThemeFolder &install, const QWidget *keepVisible,
                          const TestBootThemeFolder &testBoot)
{
    if (previewPath.isEmpty() || !QFileInfo::exists(previewPath)) {
        emitLog(log,
                QCoreApplication::translate("MainWindow", "Preview popup aborted: file missing: %1").arg(previewPath));
        return nullptr;
    }
    return showThemePreview(parent, log, QFileInfo(previewPath).absolutePath(), install, keepVisible, testBoot);
}

QDialog *showThemePreview(QWidget *parent, const LogSink &log, const QString &themeFolder,
                          const InstallThemeFolder &install, const QWidget *keepVisible,
                          const TestBootThemeFolder &testBoot)
{
    const QString folder = QFileInfo(themeFolder).absoluteFilePath();
    if (parent) {
        for (PreviewWindow *open : parent->findChildren<PreviewWindow *>(Qt::FindDirectChildrenOnly)) {
            if (open->themeFolder() == folder)
                open->close();
        }
    }
    auto *window = new PreviewWindow(parent, log, folder, install, testBoot);
    // Not modal: the user goes on typing in the main window while the preview plays beside it, with its log, its
    // status bar and the result box that follows in sight.
    placeBesideWindow(window, parent, keepVisible);
    window->show();
    return window;
}

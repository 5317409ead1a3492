// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/installedthemesdialog.h"

#include "gui/livetestbutton.h"
#include "gui/offguithread.h"
#include "imaging/scaledpictures.h"
#include "system/previoustheme.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Lists the themes of a folder and turns button clicks into signals; the changes themselves are
// carried out by whoever receives these. refresh reads the folder into listed and rebuilds the
// rows, each carrying its theme's id. selectedTheme maps the current row back to an entry of
// listed through that id, and updateButtons sets the buttons from the result. The pointer it
// returns points into listed, so it must not be kept across a refresh.
constexpr int idRole = Qt::UserRole;
const QSize pictureSize(128, 72);

// The tile in device pixels, so that the picture is sharp at any screen scale.
QSize tilePixels(qreal pixelRatio)
{
    return (QSizeF(pictureSize) * pixelRatio).toSize();
}

QImage emptyTile(qreal pixelRatio)
{
    QImage tile(tilePixels(pixelRatio), QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(0x16, 0x16, 0x16));
    return tile;
}

QIcon iconOf(QImage tile, qreal pixelRatio)
{
    tile.setDevicePixelRatio(pixelRatio);
    return QIcon(QPixmap::fromImage(tile));
}

// What a theme's row shows while its preview is still being read: the tile alone, without the words of a theme
// that has none.
QIcon waitingPicture(qreal pixelRatio)
{
    return iconOf(emptyTile(pixelRatio), pixelRatio);
}

// The preview, read at the tile's size, in the middle of the tile; a plain tile that says so where there is none.
QIcon themePicture(const QImage &preview, qreal pixelRatio)
{
    QImage tile = emptyTile(pixelRatio);
    const QSize pixels = tile.size();
    QPainter painter(&tile);
    if (!preview.isNull()) {
        const QImage scaled = preview.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((pixels.width() - scaled.width()) / 2, (pixels.height() - scaled.height()) / 2, scaled);
    } else {
        // Drawn in logical units on a device-pixel tile, so the frame and the words keep their size at any scale.
        painter.scale(pixelRatio, pixelRatio);
        painter.setPen(QColor(0x55, 0x55, 0x55));
        painter.drawRect(QRectF(0.5, 0.5, pictureSize.width() - 1, pictureSize.height() - 1));
        painter.setPen(QColor(0x8A, 0x8A, 0x8A));
        painter.drawText(QRectF(QPointF(0, 0), QSizeF(pictureSize)), Qt::AlignCenter,
                         QCoreApplication::translate("InstalledThemesDialog", "No preview"));
    }
    painter.end();
    return iconOf(tile, pixelRatio);
}

} // namespace

InstalledThemesDialog::InstalledThemesDialog(const LogSink &log, QWidget *parent, const QString &themesFolder,
                                             DefaultThemeReader readDefault)
    : QDialog(parent), themesFolder(themesFolder),
      readDefault(readDefault ? std::move(readDefault) : DefaultThemeReader([] { return readCurrentDefaultTheme(); }))
{
    setObjectName(QStringLiteral("installedThemes"));
    setWindowTitle(tr("Installed Boot Splashes"));
    resize(640, 520);

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(
        tr("The boot splashes in %1. The default one shows at every start of the computer.").arg(themesFolder), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("listThemes"));
    list->setIconSize(pictureSize);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    layout->addWidget(list, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    makeDefaultButton = buttons->addButton(tr("Make &Default"), QDialogButtonBox::ActionRole);
    makeDefaultButton->setObjectName(QStringLiteral("btnMakeDefault"));
    makeDefaultButton->setToolTip(tr("Makes the selected theme the boot splash and rebuilds the initramfs. Asks for "
                                     "the administrator password; it shows from the next start of the computer."));
    removeButton = buttons->addButton(tr("&Remove…"), QDialogButtonBox::ActionRole);
    removeButton->setObjectName(QStringLiteral("btnRemoveTheme"));
    testButton = addLiveTestButton(this, buttons, log, [this] {
        const InstalledTheme *theme = selectedTheme();
        return theme ? theme->folder : QString();
    });
    // A change runs for a while (the initramfs is rebuilt): where it was asked for, the dialog says that it runs.
    auto *stepRow = new QHBoxLayout;
    taskStep = new QLabel(this);
    taskStep->setObjectName(QStringLiteral("labelThemesTaskStep"));
    taskBusy = new QProgressBar(this);
    taskBusy->setObjectName(QStringLiteral("progressThemesTask"));
    taskBusy->setRange(0, 0);
    taskBusy->setMaximumWidth(160);
    stepRow->addWidget(taskStep, 1);
    stepRow->addWidget(taskBusy);
    layout->addLayout(stepRow);
    showTaskStep(QString());
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(list, &QListWidget::currentRowChanged, this, &InstalledThemesDialog::updateButtons);
    connect(makeDefaultButton, &QPushButton::clicked, this, [this] {
        if (const InstalledTheme *theme = selectedTheme())
            Q_EMIT makeDefaultRequested(*theme);
    });
    connect(removeButton, &QPushButton::clicked, this, &InstalledThemesDialog::confirmRemoval);
    refresh();
}

void InstalledThemesDialog::refresh()
{
    const InstalledTheme *before = selectedTheme();
    const QString selectedId = before ? before->id : QString();
    listed = listInstalledThemes(readDefault(), themesFolder);
    // Pictures still being read for the rows this replaces are not shown in the new ones.
    ++listing;
    const qreal pixelRatio = devicePixelRatioF();

    list->clear();
    int selectRow = -1;
    for (const InstalledTheme &theme : std::as_const(listed)) {
        QString text = theme.name;
        if (theme.name != theme.id)
            text += QStringLiteral(" (%1)").arg(theme.id);
        if (theme.isDefault)
            text += QLatin1Char('\n') + tr("Default boot splash");
        else if (theme.installedByUs)
            text += QLatin1Char('\n') + tr("Installed by Lumivane");
        auto *item = new QListWidgetItem(
            theme.previewPath.isEmpty() ? themePicture(QImage(), pixelRatio) : waitingPicture(pixelRatio), text, list);
        item->setData(idRole, theme.id);
        if (!theme.previewPath.isEmpty())
            readPicture(theme.id, theme.previewPath, pixelRatio);
        if (theme.isDefault) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        if (theme.id == selectedId || (selectedId.isEmpty() && theme.isDefault))
            selectRow = list->count() - 1;
    }
    list->setCurrentRow(selectRow >= 0 ? selectRow : (listed.isEmpty() ? -1 : 0));
    updateButtons();
}

void InstalledThemesDialog::readPicture(const QString &id, const QString &path, qreal pixelRatio)
{
    const QSize pixels = tilePixels(pixelRatio);
    // Decoded at the tile's size, turned upright, off the GUI thread: a theme's own preview may be as large as a 4K
    // screen, a background larger still, and the dialog keeps painting and answering meanwhile. A picture that comes
    // once the dialog has gone is dropped; one read for an earlier listing, whose rows have gone, too.
    askOffGuiThread(
        this, [path, pixels] { return readScaledPicture(path, pixels).value(); },
        [this, id, pixelRatio, forListing = listing](const QImage &preview) {
            if (forListing != listing)
                return;
            for (int row = 0; row < list->count(); ++row) {
                QListWidgetItem *item = list->item(row);
                if (item->data(idRole).toString() == id)
                    item->setIcon(themePicture(preview, pixelRatio));
            }
        });
}

void InstalledThemesDialog::showTaskStep(const QString &step)
{
    taskStep->setText(step.isEmpty() ? QString() : step + QStringLiteral("…"));
    taskStep->setVisible(!step.isEmpty());
    taskBusy->setVisible(!step.isEmpty());
}

void InstalledThemesDialog::setActionsEnabled(bool enabled)
{
    // Kept in a member so that selecting another theme during a task does not switch the buttons
    // back on.
    actionsEnabled = enabled;
    updateButtons();
}

const InstalledTheme *InstalledThemesDialog::selectedTheme() const
{
    const QListWidgetItem *item = list ? list->currentItem() : nullptr;
    if (!item)
        return nullptr;
    const QString id = item->data(idRole).toString();
    for (const InstalledTheme &theme : listed) {
        if (theme.id == id)
            return &theme;
    }
    return nullptr;
}

void InstalledThemesDialog::updateButtons()
{
    const InstalledTheme *theme = selectedTheme();
    makeDefaultButton->setEnabled(actionsEnabled && theme && !theme->isDefault && isSafeThemeName(theme->id));
    // An empty refusal means the theme may be removed; otherwise its text becomes the tooltip and
    // tells why the button is disabled. Without a selection it is empty too, hence the separate
    // test of theme.
    const QString refusal = theme ? removalRefusal(*theme) : QString();
    removeButton->setEnabled(actionsEnabled && theme && refusal.isEmpty());
    removeButton->setToolTip(refusal.isEmpty() ? tr("Deletes the selected theme's folder from %1.").arg(themesFolder)
                                               : refusal);
    // actionsEnabled is left out here because it holds back only the two actions that change the
    // system.
    testButton->setEnabled(theme != nullptr);
}

void InstalledThemesDialog::confirmRemoval()
{
    const InstalledTheme *theme = selectedTheme();
    if (!theme || !removalRefusal(*theme).isEmpty())
        return;
    const InstalledTheme chosen = *theme;
    auto *box = new QMessageBox(QMessageBox::Question, tr("Remove Boot Splash"),
                                tr("Remove the boot splash %1? Its folder %2 is deleted; this cannot be undone.")
                                    .arg(chosen.name, chosen.folder),
                                QMessageBox::NoButton, this);
    // The buttons say what they do; Cancel is the default, so Return alone removes nothing.
    QPushButton *remove = box->addButton(tr("&Remove"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("btnConfirmRemove"));
    box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::buttonClicked, this, [this, remove, chosen](QAbstractButton *clicked) {
        if (clicked == remove)
            Q_EMIT removeRequested(chosen);
    });
    box->open();
}

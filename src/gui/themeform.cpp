// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/themeform.h"

#include "gui/formmemory.h"
#include "gui/outputfolderpicker.h"
#include "imaging/framedelays.h"
#include "system/preinstallchecks.h"
#include "theme/anchorpresets.h"
#include "theme/slug.h"
#include "ui_mainwindow.h"

#include <QCoreApplication>

#include <algorithm>

ThemeForm::ThemeForm(Ui::MainWindow &ui, QString crypttab) : ui(ui), crypttab(std::move(crypttab))
{
    // A longer name would give a folder name the file system cannot hold; the writer refuses it the same way.
    ui.lineThemeName->setMaxLength(maxThemeNameLength);

    // Only the application style sheet may style check boxes, so their look is the same everywhere.
    for (QCheckBox *checkBox : {ui.chkKeepAspect, ui.chkScaleToScreen, ui.chkPrompts, ui.chkProgressBar,
                                ui.usePercentPlacement, ui.chkOwnTiming}) {
        if (!checkBox->styleSheet().isEmpty())
            checkBox->setStyleSheet(QString());
    }

    // The form lists the presets in the table's order; their stable keys ride along as item data, so the captions
    // are free to change.
    const QList<AnchorPreset> &presets = anchorPresets();
    for (int index = 0; index < ui.comboAnimPlacement->count() && index < presets.size(); ++index)
        ui.comboAnimPlacement->setItemData(index, presets.at(index).key);

    // The animation's own timing takes the frame rate's place.
    QObject::connect(ui.chkOwnTiming, &QCheckBox::toggled, ui.fpsSpin,
                     [spin = ui.fpsSpin](bool ownTiming) { spin->setEnabled(!ownTiming); });

    // The folder the theme will get, beside the name it comes from: the name is free, the folder's is not.
    QObject::connect(ui.lineThemeName, &QLineEdit::textChanged, ui.labelThemeFolder,
                     [label = ui.labelThemeFolder](const QString &name) { label->setText(themeFolderCaption(name)); });

    ui.chkPrompts->setChecked(machineUnlocksDisksAtBoot(this->crypttab));
    if (ui.lineOutDir->text().trimmed().isEmpty())
        ui.lineOutDir->setText(suggestedOutputFolder());
}

QString ThemeForm::themeFolderCaption(const QString &themeName)
{
    if (themeName.trimmed().isEmpty())
        return QString();
    const QString folder = slugifyThemeName(themeName);
    // Only plain letters and digits make a folder name; a name without any is named by a hash of itself.
    const QString decomposed = themeName.normalized(QString::NormalizationForm_KD);
    const bool hasPlainCharacter = std::any_of(decomposed.cbegin(), decomposed.cend(),
                                               [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
    if (!hasPlainCharacter)
        return QCoreApplication::translate("MainWindow", "Folder: %1 (the name has no a–z or 0–9)").arg(folder);
    return QCoreApplication::translate("MainWindow", "Folder: %1").arg(folder);
}

ThemeOptions ThemeForm::options() const
{
    ThemeOptions options;
    options.fps = ui.fpsSpin->value();
    options.useOwnTiming = ui.chkOwnTiming->isChecked();
    options.usePercentPlacement = ui.usePercentPlacement->isChecked();
    options.xPercent = ui.xPercentSpin->value();
    options.yPercent = ui.yPercentSpin->value();
    const QString key = ui.comboAnimPlacement->currentData().toString();
    options.anchor = key.isEmpty() ? ui.comboAnimPlacement->currentText() : key;
    options.targetWidth = ui.spinAnimW->value();
    options.targetHeight = ui.spinAnimH->value();
    options.keepAspect = ui.chkKeepAspect->isChecked();
    options.scaleToScreen = ui.chkScaleToScreen->isChecked();
    options.showPrompts = ui.chkPrompts->isChecked();
    options.showProgressBar = ui.chkProgressBar->isChecked();
    return options;
}

ThemeTaskRequest ThemeForm::request() const
{
    ThemeTaskRequest request;
    request.themeName = ui.lineThemeName->text();
    request.backgroundPath = backgroundPath();
    request.outputFolder = outputFolder();
    request.animationPath = animationPath();
    request.options = options();
    return request;
}

QString ThemeForm::backgroundPath() const
{
    return ui.lineImagePath->text();
}

QString ThemeForm::animationPath() const
{
    return ui.lineAnimPath->text();
}

QString ThemeForm::outputFolder() const
{
    return ui.lineOutDir->text();
}

void ThemeForm::setBackground(const QString &path)
{
    ui.lineImagePath->setText(path);
}

void ThemeForm::setAnimation(const QString &path)
{
    ui.lineAnimPath->setText(path);
    const QString file = path.trimmed();
    ui.chkOwnTiming->setChecked(!file.isEmpty() && carriesOwnTiming(readFrameDelays(file)));
}

void ThemeForm::setOutputFolder(const QString &folder)
{
    ui.lineOutDir->setText(folder);
}

ThemeForm::MissingFields ThemeForm::missingRequiredFields() const
{
    // The background and the animation may be left empty (a theme of plain colour, or one without animation);
    // a theme needs a name and a place to go.
    MissingFields missing;
    for (QLabel *caption : {ui.labelTheme, ui.labelOut}) {
        auto *field = qobject_cast<QLineEdit *>(caption->buddy());
        if (!field || !field->text().trimmed().isEmpty())
            continue;
        missing.captions << caption->text().remove(QLatin1Char('&')).remove(QLatin1Char(':'));
        if (!missing.first)
            missing.first = field;
    }
    return missing;
}

QList<QWidget *> ThemeForm::rememberedWidgets() const
{
    // In form order: what a user sets up once and expects to find again next time.
    return {ui.lineThemeName,      ui.lineImagePath,       ui.lineAnimPath,     ui.lineOutDir,   ui.spinAnimW,
            ui.spinAnimH,          ui.chkKeepAspect,       ui.chkScaleToScreen, ui.chkPrompts,   ui.chkProgressBar,
            ui.comboAnimPlacement, ui.usePercentPlacement, ui.xPercentSpin,     ui.yPercentSpin, ui.fpsSpin,
            ui.chkOwnTiming};
}

void ThemeForm::restore(const QSettings &settings)
{
    restoreFormState(rememberedWidgets(), settings);
    // An empty remembered folder must not hide the default one.
    if (ui.lineOutDir->text().trimmed().isEmpty())
        ui.lineOutDir->setText(suggestedOutputFolder());
    // Whatever was chosen last time: a machine that asks for a disk passphrase at boot gets a theme that shows the
    // prompt unless the user unticks it again now.
    if (machineUnlocksDisksAtBoot(crypttab))
        ui.chkPrompts->setChecked(true);
}

void ThemeForm::remember(QSettings &settings) const
{
    saveFormState(rememberedWidgets(), settings);
}

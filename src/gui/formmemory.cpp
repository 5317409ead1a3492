// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/formmemory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

namespace {

// By name, in form order: what a user sets up once and expects to find again next time.
const char *const rememberedWidgets[] = {
    "lineThemeName", "lineImagePath",    "lineAnimPath", "lineOutDir",     "spinAnimW",          "spinAnimH",
    "chkKeepAspect", "chkScaleToScreen", "chkPrompts",   "chkProgressBar", "comboAnimPlacement", "usePercentPlacement",
    "xPercentSpin",  "yPercentSpin",     "fpsSpin",      "chkOwnTiming",
};

QString keyOf(const char *name)
{
    return QStringLiteral("form/") + QLatin1String(name);
}

} // namespace

void saveFormState(const QWidget &window, QSettings &settings)
{
    for (const char *name : rememberedWidgets) {
        const QWidget *widget = window.findChild<QWidget *>(QLatin1String(name));
        if (const auto *field = qobject_cast<const QLineEdit *>(widget))
            settings.setValue(keyOf(name), field->text());
        else if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
            settings.setValue(keyOf(name), spin->value());
        else if (const auto *check = qobject_cast<const QCheckBox *>(widget))
            settings.setValue(keyOf(name), check->isChecked());
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            settings.setValue(keyOf(name), combo->currentData());
    }
}

void restoreFormState(QWidget &window, const QSettings &settings)
{
    for (const char *name : rememberedWidgets) {
        const QVariant value = settings.value(keyOf(name));
        QWidget *widget = window.findChild<QWidget *>(QLatin1String(name));
        if (!value.isValid() || !widget)
            continue;
        bool isNumber = false;
        const int number = value.toInt(&isNumber);
        if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            field->setText(value.toString());
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            if (isNumber && number >= spin->minimum() && number <= spin->maximum())
                spin->setValue(number);
        } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
            const QString text = value.toString();
            if (text == QLatin1String("true") || text == QLatin1String("false"))
                check->setChecked(text == QLatin1String("true"));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            const int index = combo->findData(value.toString());
            if (index >= 0)
                combo->setCurrentIndex(index);
        }
    }
}

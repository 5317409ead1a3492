// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/formmemory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

namespace {

// Writes a form's widget values to the settings and reads them back, with one key per widget built
// from its object name, so the names must be distinct and stay the same between runs. Saving and
// restoring test the same four widget types.
QString keyOf(const QWidget *widget)
{
    return QStringLiteral("form/") + widget->objectName();
}

} // namespace

void saveFormState(const QList<QWidget *> &widgets, QSettings &settings)
{
    for (const QWidget *widget : widgets) {
        if (const auto *field = qobject_cast<const QLineEdit *>(widget))
            settings.setValue(keyOf(widget), field->text());
        else if (const auto *spin = qobject_cast<const QSpinBox *>(widget))
            settings.setValue(keyOf(widget), spin->value());
        else if (const auto *check = qobject_cast<const QCheckBox *>(widget))
            settings.setValue(keyOf(widget), check->isChecked());
        else if (const auto *combo = qobject_cast<const QComboBox *>(widget))
            settings.setValue(keyOf(widget), combo->currentData());
    }
}

void restoreFormState(const QList<QWidget *> &widgets, const QSettings &settings)
{
    for (QWidget *widget : widgets) {
        const QVariant value = settings.value(keyOf(widget));
        if (!value.isValid())
            continue;
        // toInt also parses text, so a number that comes back from the settings file as a string
        // still counts.
        bool isNumber = false;
        const int number = value.toInt(&isNumber);
        if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            field->setText(value.toString());
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
            // setValue would clamp instead of refusing: with a range of 1 to 10, a stored 50 would
            // become 10.
            if (isNumber && number >= spin->minimum() && number <= spin->maximum())
                spin->setValue(number);
        } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
            // Compared as text because toBool would turn any other word, such as "maybe", into
            // true.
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

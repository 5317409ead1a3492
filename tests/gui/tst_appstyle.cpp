// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appstylesheet.h"
#include "gui/contrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

// The program's look on real widgets, as main() sets it up; false where Qt has no Fusion style.
bool applyFusionLook()
{
    if (!QStyleFactory::keys().contains(QStringLiteral("Fusion"), Qt::CaseInsensitive))
        return false;
    applyAppLook();
    return true;
}

// The colour that stands out most from `background` inside `area`: a widget's text or mark.
QColor mostContrasting(const QImage &image, const QRect &area, const QColor &background)
{
    QColor found = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrast(pixel, background) > contrast(found, background))
                found = pixel;
        }
    }
    return found;
}

QStyleOptionButton checkBoxOption(const QCheckBox &box, QStyle::State extra)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.text = box.text();
    option.state &= ~QStyle::State_MouseOver;
    option.state |= (box.isChecked() ? QStyle::State_On : QStyle::State_Off) | extra;
    return option;
}

} // namespace

class AppStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styleSheetTextIsReadable_data();
    void styleSheetTextIsReadable();
    void fieldTextIsDrawnReadably();
    void tickedBoxShowsACheckMark_data();
    void tickedBoxShowsACheckMark();
    void hoverKeepsTheBoxSize();
    void disabledWidgetsAreDimmed_data();
    void disabledWidgetsAreDimmed();
    void cleanup() { qApp->setStyleSheet(QString()); }
};

void AppStyleTest::styleSheetTextIsReadable_data()
{
    // The style sheet paints every text #EAEAEA (#8A8A8A for disabled check boxes) but most backgrounds come from
    // the palette; each background must carry that text.
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<double>("minimum");

    const QColor text(0xEA, 0xEA, 0xEA);
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
                            QPalette::ToolTipBase, QPalette::Highlight}) {
        QTest::addRow("active role %d", int(role)) << int(QPalette::Active) << int(role) << text << 4.5;
        QTest::addRow("disabled role %d", int(role)) << int(QPalette::Disabled) << int(role) << text << 4.5;
    }
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        QTest::addRow("disabled text on role %d", int(role))
            << int(QPalette::Disabled) << int(role) << QColor(0x8A, 0x8A, 0x8A) << 3.0;
}

void AppStyleTest::styleSheetTextIsReadable()
{
    QFETCH(int, group);
    QFETCH(int, background);
    QFETCH(QColor, text);
    QFETCH(double, minimum);

    const QColor color =
        appPalette().color(static_cast<QPalette::ColorGroup>(group), static_cast<QPalette::ColorRole>(background));
    const double ratio = contrast(text, color);
    QVERIFY2(ratio >= minimum, qPrintable(QStringLiteral("contrast %1 on %2").arg(ratio).arg(color.name())));
}

void AppStyleTest::fieldTextIsDrawnReadably()
{
    // The look as the program sets it up, on a real line edit: its text must stand out from its own background.
    if (!applyFusionLook())
        QSKIP("the Fusion style is not available");

    QLineEdit field;
    field.setText(QStringLiteral("MMMMMMMMMMMM"));
    field.resize(200, 30);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    const QImage image = field.grab().toImage();
    // Inside the frame only: the frame line itself contrasts with anything.
    const QColor background = image.pixelColor(image.width() - 12, image.height() / 2);
    QColor brightest = background;
    for (int y = 6; y < image.height() - 6; ++y) {
        for (int x = 6; x < image.width() / 2; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (contrast(pixel, background) > contrast(brightest, background))
                brightest = pixel;
        }
    }
    QVERIFY2(contrast(brightest, background) >= 4.5,
             qPrintable(QStringLiteral("text %1 on %2").arg(brightest.name(), background.name())));
    qApp->setStyleSheet(QString());
}

void AppStyleTest::tickedBoxShowsACheckMark_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("ticked") << true << true;
    QTest::addRow("unticked") << false << true;
    // A form disabled during a task must still show which options are on.
    QTest::addRow("ticked, disabled") << true << false;
    QTest::addRow("unticked, disabled") << false << false;
}

void AppStyleTest::tickedBoxShowsACheckMark()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    if (!applyFusionLook())
        QSKIP("the Fusion style is not available");

    const auto drawIndicator = [](bool ticked, bool on) {
        QCheckBox box(QStringLiteral("Keep aspect ratio"));
        box.setChecked(ticked);
        box.setEnabled(on);
        box.show();
        if (!QTest::qWaitForWindowExposed(&box))
            return QImage();
        const QStyleOptionButton option = checkBoxOption(box, {});
        // Inside the frame, which is bright in every state; the square only, without the margin to the label.
        QRect inner = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box).adjusted(2, 2, -2, -2);
        inner.setWidth(inner.height());
        return box.grab().toImage().copy(inner);
    };
    const QImage indicator = drawIndicator(checked, enabled);
    QVERIFY(!indicator.isNull());
    int markPixels = 0;
    for (int y = 0; y < indicator.height(); ++y) {
        for (int x = 0; x < indicator.width(); ++x) {
            const QColor pixel = indicator.pixelColor(x, y);
            if (qMin(pixel.red(), qMin(pixel.green(), pixel.blue())) > 120)
                ++markPixels;
        }
    }
    if (checked) {
        QVERIFY2(markPixels >= 6, qPrintable(QStringLiteral("%1 mark pixels").arg(markPixels)));
        // Ticked and unticked differ in their fill too, not only by the thin mark.
        const QImage unticked = drawIndicator(false, enabled);
        const QPoint corner(0, indicator.height() - 1);
        QVERIFY(contrast(indicator.pixelColor(corner), unticked.pixelColor(corner)) > 1.2);
    } else {
        QCOMPARE(markPixels, 0);
    }
}

void AppStyleTest::hoverKeepsTheBoxSize()
{
    if (!applyFusionLook())
        QSKIP("the Fusion style is not available");
    QCheckBox box(QStringLiteral("Keep aspect ratio"));
    box.setChecked(true);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The box and, right of it, the label: a box that grows under the mouse pushes the label along.
    const QStyleOptionButton resting = checkBoxOption(box, {});
    const QStyleOptionButton hovered = checkBoxOption(box, QStyle::State_MouseOver);
    for (const auto element : {QStyle::SE_CheckBoxIndicator, QStyle::SE_CheckBoxContents})
        QCOMPARE(box.style()->subElementRect(element, &hovered, &box),
                 box.style()->subElementRect(element, &resting, &box));
}

void AppStyleTest::disabledWidgetsAreDimmed_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"push button", "spin box", "label", "line edit", "check box"})
        QTest::addRow("%s", kind) << QString::fromLatin1(kind);
}

void AppStyleTest::disabledWidgetsAreDimmed()
{
    QFETCH(QString, kind);
    if (!applyFusionLook())
        QSKIP("the Fusion style is not available");

    const auto textContrast = [&kind](bool enabled) {
        std::unique_ptr<QWidget> widget;
        const QString text = QStringLiteral("MMMMMMMM");
        if (kind == QLatin1String("push button"))
            widget = std::make_unique<QPushButton>(text);
        else if (kind == QLatin1String("spin box"))
            widget = std::make_unique<QSpinBox>();
        else if (kind == QLatin1String("label"))
            widget = std::make_unique<QLabel>(text);
        else if (kind == QLatin1String("line edit"))
            widget = std::make_unique<QLineEdit>(text);
        else
            widget = std::make_unique<QCheckBox>(text);
        if (auto *spin = qobject_cast<QSpinBox *>(widget.get())) {
            spin->setRange(0, 99999999);
            spin->setValue(88888888);
        }
        widget->resize(200, 34);
        widget->setEnabled(enabled);
        widget->show();
        if (!QTest::qWaitForWindowExposed(widget.get()))
            return 0.0;
        const QImage image = widget->grab().toImage();
        // The background from the right-hand end, which no text reaches; the text in the left half.
        const QColor background = image.pixelColor(image.width() - 40, image.height() / 2);
        const QRect textArea(6, 6, image.width() / 2 - 6, image.height() - 12);
        return contrast(mostContrasting(image, textArea, background), background);
    };
    const double enabled = textContrast(true);
    const double disabled = textContrast(false);
    QVERIFY2(enabled >= 4.5, qPrintable(QStringLiteral("enabled contrast %1").arg(enabled)));
    // Visibly dimmed, yet still readable.
    QVERIFY2(disabled <= enabled * 0.6 && disabled >= 2.5,
             qPrintable(QStringLiteral("disabled contrast %1 against enabled %2").arg(disabled).arg(enabled)));
}

QTEST_MAIN(AppStyleTest)
#include "tst_appstyle.moc"

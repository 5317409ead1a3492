// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appstylesheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>

#include <cmath>

namespace {

// WCAG relative luminance and contrast ratio: 4.5 is the usual floor for body text, 3 for disabled text.
double luminance(const QColor &color)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

} // namespace

class AppStyleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void styleSheetTextIsReadable_data();
    void styleSheetTextIsReadable();
    void fieldTextIsDrawnReadably();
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
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    if (!fusion)
        QSKIP("the Fusion style is not available");
    QApplication::setStyle(fusion);
    QApplication::setPalette(appPalette());
    qApp->setStyleSheet(appStyleSheet());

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

QTEST_MAIN(AppStyleTest)
#include "tst_appstyle.moc"

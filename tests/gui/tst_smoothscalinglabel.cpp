// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/smoothscalinglabel.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Left half black, right half white: smooth scaling leaves greys at the seam, fast scaling does not.
QPixmap halves(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Integer division gives the odd column to the white half: a width of 3 yields one black and
    // two white columns.
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::black);
    painter.end();
    return QPixmap::fromImage(image);
}

// Looks for one pixel strictly between 20 and 235, so pure black (0) and white (255) do not count,
// nor do shades close to them. An empty image gives false.
bool hasGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int value = qGray(image.pixel(x, y));
            if (value > 20 && value < 235)
                return true;
        }
    }
    return false;
}

} // namespace

// Each test shows the label and waits for its window to be exposed before it sets a picture, so
// the size and pixel ratio it works with are those of a real window.
class SmoothScalingLabelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fitsLabelKeepingAspect_data();
    void fitsLabelKeepingAspect();
    void rescalesFromSourceNotFromLastResult();
    void scalesSmoothly();
    void withoutPictureNothingIsSet();
    void emptyAreaKeepsLastPicture();
};

void SmoothScalingLabelTest::fitsLabelKeepingAspect_data()
{
    // Expected pixmap sizes at a device pixel ratio of 1 and of 1.5 (the test runs under both, see CMakeLists.txt);
    // the device size is the label size times the ratio, halves rounded up, then the source is fitted inside.
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QSize>("atRatio1");
    QTest::addColumn<QSize>("atRatio15");

    // At 1.5 the label is 600x300 device pixels; its height limits the square source to 300x300.
    QTest::addRow("square into wide") << QSize(501, 501) << QSize(400, 200) << QSize(200, 200) << QSize(300, 300);
    QTest::addRow("square into tall") << QSize(501, 501) << QSize(120, 300) << QSize(120, 120) << QSize(180, 180);
    QTest::addRow("wide into square") << QSize(400, 100) << QSize(200, 200) << QSize(200, 50) << QSize(300, 75);
    // The source is smaller than the label and must grow: 10x20 doubles its width to 150 for a
    // height of 300, a factor of 15.
    QTest::addRow("enlarged") << QSize(10, 20) << QSize(300, 300) << QSize(150, 300) << QSize(225, 450);
    // 101 x 1.5 = 151.5 and 51 x 1.5 = 76.5: both halves round away from zero, to 152 and 77.
    QTest::addRow("halves round up") << QSize(1000, 1000) << QSize(101, 51) << QSize(51, 51) << QSize(77, 77);
    QTest::addRow("exact fit") << QSize(64, 32) << QSize(64, 32) << QSize(64, 32) << QSize(96, 48);
}

void SmoothScalingLabelTest::fitsLabelKeepingAspect()
{
    QFETCH(QSize, source);
    QFETCH(QSize, label);
    QFETCH(QSize, atRatio1);
    QFETCH(QSize, atRatio15);

    SmoothScalingLabel widget;
    widget.resize(label);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Read only once the window is exposed, since the ratio depends on the screen it is on.
    const qreal ratio = widget.devicePixelRatioF();
    if (!qFuzzyCompare(ratio, 1.0) && !qFuzzyCompare(ratio, 1.5))
        QSKIP("this test knows the sizes for device pixel ratios 1 and 1.5 only");

    widget.setSourcePixmap(halves(source));
    const QPixmap shown = widget.pixmap();
    // The pixmap's size is in device pixels, hence a separate expectation for each ratio.
    QCOMPARE(shown.size(), qFuzzyCompare(ratio, 1.0) ? atRatio1 : atRatio15);
    // Without the matching ratio on the pixmap, 300 device pixels would be drawn 300 units wide
    // instead of 200.
    QCOMPARE(shown.devicePixelRatio(), ratio);
}

void SmoothScalingLabelTest::rescalesFromSourceNotFromLastResult()
{
    const QPixmap source = halves(QSize(400, 400));
    SmoothScalingLabel widget;
    widget.resize(400, 400);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setSourcePixmap(source);
    // The reference picture, taken before the label has ever been small.
    const QImage large = widget.pixmap().toImage();

    // Shrinking to a few pixels and growing back must give the same picture as before, not a blown-up thumbnail.
    widget.resize(3, 3);
    // The resize may take effect later, so the check is retried. The limit of 5 covers both
    // ratios: 3 x 1.5 = 4.5, rounded up.
    QTRY_VERIFY(widget.pixmap().width() <= 5);
    widget.resize(400, 400);
    QTRY_COMPARE(widget.pixmap().size(), large.size());
    // The size alone would also match for an enlarged thumbnail; only the pixels tell the two
    // apart.
    QCOMPARE(widget.pixmap().toImage(), large);
}

void SmoothScalingLabelTest::scalesSmoothly()
{
    SmoothScalingLabel widget;
    widget.resize(300, 100);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // One black and two white pixels enlarged a hundredfold at ratio 1 make the blended seam many
    // pixels wide, so hasGrey cannot miss it.
    widget.setSourcePixmap(halves(QSize(3, 1)));
    QVERIFY(hasGrey(widget.pixmap().toImage()));
}

void SmoothScalingLabelTest::withoutPictureNothingIsSet()
{
    SmoothScalingLabel widget;
    widget.setText(u"fallback text"_s);
    widget.resize(200, 200);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // Both an update with no source and an explicitly null source must leave the label alone.
    widget.updateScaledPixmap();
    widget.setSourcePixmap(QPixmap());
    QVERIFY(widget.pixmap().isNull());
    // Setting a pixmap on a QLabel replaces its text, so surviving text shows that none was set.
    QCOMPARE(widget.text(), u"fallback text"_s);
}

void SmoothScalingLabelTest::emptyAreaKeepsLastPicture()
{
    SmoothScalingLabel widget;
    widget.resize(100, 50);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.setSourcePixmap(halves(QSize(40, 40)));
    const QSize before = widget.pixmap().size();
    // Keeps the last comparison from passing merely because both sizes are empty.
    QVERIFY(!before.isEmpty());

    widget.resize(0, 50);
    // The width must really be 0 before the update below, or it would rescale for the old area and
    // prove nothing.
    QTRY_COMPARE(widget.width(), 0);
    widget.updateScaledPixmap();
    QCOMPARE(widget.pixmap().size(), before);
}

// Widgets and pixmaps need a full GUI application, which this macro creates.
QTEST_MAIN(SmoothScalingLabelTest)
#include "tst_smoothscalinglabel.moc"

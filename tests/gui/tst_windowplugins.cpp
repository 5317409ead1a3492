// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appicon.h"
#include "gui/appstylesheet.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmapCache>
#include <QStyle>
#include <QTest>

namespace {

// The image-format plugins this process has loaded, from the kernel's list of its mappings.
QStringList loadedImagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const int at = line.indexOf("/imageformats/");
        if (at >= 0 && !plugins.contains(QString::fromUtf8(line.mid(at))))
            plugins << QString::fromUtf8(line.mid(at));
    }
    return plugins;
}

} // namespace

// Start-up: reading any picture by its file name loads every image-format plugin Qt finds, with the libraries behind
// them (WebP, TIFF, JPEG, …), and the style's icons are such pictures, asked for by every menu bar whether or not
// they ever show.
class WindowPluginsTest : public QObject
{
    Q_OBJECT

private slots:
    // The first, so that no picture read before it hides what it loads.
    void checkMarkLoadsOnlyTheIconReader();
    void menuBarLoadsNoImagePlugin();
    void iconDecodedAheadLoadsNoImagePlugin();
};

void WindowPluginsTest::menuBarLoadsNoImagePlugin()
{
    const QStringList before = loadedImagePlugins();
    applyAppLook();
    // A window with the main window's menu bar, shown and painted. (The main window's check boxes show the style
    // sheet's check mark, a picture of its own, read when they are first laid out.)
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Text"), &window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grab();
    QCOMPARE(loadedImagePlugins(), before);

    // The icons still come when drawn: the menu bar's extension button, shown on a narrow window, has its own.
    const QIcon extension =
        window.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, window.menuBar());
    QVERIFY(!extension.pixmap(16, 16).isNull());
}

// The style sheet's check mark is the main window's one picture before its first paint: an icon file, which Qt reads
// through its ICO plugin alone (a PNG it reads only after asking every plugin). The mark must still be drawn.
void WindowPluginsTest::checkMarkLoadsOnlyTheIconReader()
{
    QVERIFY(loadedImagePlugins().isEmpty());
    applyAppLook();
    QWidget window;
    auto *ticked = new QCheckBox(QStringLiteral("Ticked"), &window);
    ticked->setChecked(true);
    auto *unticked = new QCheckBox(QStringLiteral("Ticked"), &window);
    unticked->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage tickedBox = ticked->grab().toImage();
    const QImage untickedBox = unticked->grab().toImage();
    QCOMPARE(loadedImagePlugins(), QStringList({QStringLiteral("/imageformats/libqico.so")}));

    // The mark is white on the ticked box's blue; an unticked box has no white in its indicator.
    const auto whiteInIndicator = [](const QImage &box) {
        int white = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < qMin(box.width(), box.height() + 8); ++x)
                white += box.pixelColor(x, y) == QColor(Qt::white);
        }
        return white;
    };
    QVERIFY(whiteInIndicator(tickedBox) >= 6);
    QCOMPARE(whiteInIndicator(untickedBox), 0);
}

// The icon decoded on a thread of its own while the window is built: the same picture, read as the PNG it is.
void WindowPluginsTest::iconDecodedAheadLoadsNoImagePlugin()
{
    const QStringList before = loadedImagePlugins();
    prepareAppIcon();
    prepareAppIcon();
    const QPixmap icon = appIconPixmap();
    QCOMPARE(icon.size(), QSize(501, 501));
    QCOMPARE(appIconPixmap().toImage(), icon.toImage());
    // Decoded again when the cache has let it go, the decoding started ahead being taken already.
    QPixmapCache::clear();
    QCOMPARE(appIconPixmap().toImage(), icon.toImage());
    QCOMPARE(loadedImagePlugins(), before);
}

QTEST_MAIN(WindowPluginsTest)
#include "tst_windowplugins.moc"

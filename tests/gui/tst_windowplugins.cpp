// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appstylesheet.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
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
    void menuBarLoadsNoImagePlugin();
};

void WindowPluginsTest::menuBarLoadsNoImagePlugin()
{
    QVERIFY(loadedImagePlugins().isEmpty());
    applyAppLook();
    // A window with the main window's menu bar, shown and painted. (The main window's check boxes show the style
    // sheet's check mark, a picture of its own, read when they are first laid out.)
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"));
    window.setCentralWidget(new QLabel(QStringLiteral("Text"), &window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.grab();
    QCOMPARE(loadedImagePlugins(), QStringList());

    // The icons still come when drawn: the menu bar's extension button, shown on a narrow window, has its own.
    const QIcon extension =
        window.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, window.menuBar());
    QVERIFY(!extension.pixmap(16, 16).isNull());
}

QTEST_MAIN(WindowPluginsTest)
#include "tst_windowplugins.moc"

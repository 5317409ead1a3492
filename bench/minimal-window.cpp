// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up time: the least a Qt Widgets program does to show a main window with a menu bar and
// text in it (a window without text would spare the font set-up that any real window pays for).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal Qt Window"));
    window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    window.setCentralWidget(new QLabel(QStringLiteral("A main window with a line of text."), &window));
    window.resize(800, 700);
    window.show();
    return app.exec();
}

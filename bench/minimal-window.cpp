// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up time: the least a Qt Widgets program does to show a main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal Qt Window"));
    window.resize(800, 700);
    window.show();
    return app.exec();
}

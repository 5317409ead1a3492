// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/appicon.h"
#include "gui/appstylesheet.h"
#include "gui/mainwindow.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Named before anything reads a setting; the command line shares the store (base/settingsstore.h).
    QCoreApplication::setOrganizationName(QStringLiteral("lumivane"));
    QCoreApplication::setApplicationName(QStringLiteral("lumivane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVANE_VERSION));
    app.setWindowIcon(QIcon(appIconPixmap()));
    // Lets Wayland compositors match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lumivane.Lumivane"));
    applyAppLook();

    MainWindow window;
    window.show();
    return app.exec();
}

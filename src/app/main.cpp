// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/translationloader.h"
#include "gui/afterfirstpaint.h"
#include "gui/appicon.h"
#include "gui/appstylesheet.h"
#include "gui/mainwindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

// The same as lumivane-cli's: a bad call is told apart from a run that failed.
constexpr int usageErrorExitCode = 2;

void nameApplication()
{
    // Named before anything reads a setting; the command line shares the store (base/settingsstore.h).
    QCoreApplication::setOrganizationName(QStringLiteral("lumivane"));
    QCoreApplication::setApplicationName(QStringLiteral("lumivane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LUMIVANE_VERSION));
}

struct WindowOptions
{
    QCommandLineOption help =
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                           QCoreApplication::translate("WindowCommandLine", "Show this summary and exit."));
    QCommandLineOption version =
        QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                           QCoreApplication::translate("WindowCommandLine", "Show the version and exit."));
};

void describe(QCommandLineParser &parser, const WindowOptions &options)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "WindowCommandLine",
        "Lumivane - Boot Splash Creator: opens the window. Each FILE goes into the field its content "
        "belongs in: a still picture is the background, an animation the animation."));
    parser.addOption(options.help);
    parser.addOption(options.version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QCoreApplication::translate("WindowCommandLine", "A picture or an animation to open."),
                                 QStringLiteral("[FILE…]"));
}

// --help and --version answer without a window, so they also work where there is no display to open one on.
bool answersWithoutWindow(int argc, char *argv[])
{
    for (int index = 1; index < argc; ++index) {
        const char *argument = argv[index];
        if (std::strcmp(argument, "--") == 0)
            return false;
        for (const char *option : {"-h", "--help", "-v", "--version"}) {
            if (std::strcmp(argument, option) == 0)
                return true;
        }
    }
    return false;
}

int answer(int argc, char *argv[])
{
    const QCoreApplication app(argc, argv);
    nameApplication();
    installTranslations();
    QCommandLineParser parser;
    const WindowOptions options;
    describe(parser, options);
    // Toolkit options such as -platform are not ours and are left to the window; they make no error here.
    parser.parse(QCoreApplication::arguments());
    const QString text = parser.isSet(options.help)
                             ? parser.helpText()
                             : QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                             QCoreApplication::applicationVersion());
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (answersWithoutWindow(argc, argv))
        return answer(argc, argv);

    QApplication app(argc, argv);
    nameApplication();
    installTranslations();
    // What is left once the toolkit took its own options out.
    QCommandLineParser parser;
    const WindowOptions options;
    describe(parser, options);
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(parser.errorText()), qPrintable(parser.helpText()));
        return usageErrorExitCode;
    }
    // Decoded while the window is built, which wants it for the log's placeholder.
    prepareAppIcon();
    // Lets Wayland compositors match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lumivane.Lumivane"));
    applyAppLook();

    MainWindow window;
    window.show();
    // The window manager's icon is a large picture sent to the X server, which the window's first paint does not
    // need.
    AfterFirstPaint::run(&window, [] { QApplication::setWindowIcon(QIcon(appIconPixmap())); });
    if (!parser.positionalArguments().isEmpty())
        window.openFiles(parser.positionalArguments());
    return app.exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/installconsent.h"

#include "cli/cliconsole.h"
#include "system/installreview.h"

#include <QCoreApplication>

#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

QString bulleted(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += QStringLiteral("\n  - ") + line;
    return text;
}

// One line from the terminal, or an empty one at its end or once the token is cancelled: the signal handlers
// restart an interrupted read, so the wait looks at the token between short polls.
QString readAnswer(const CancellationToken &cancellation)
{
    pollfd input = {STDIN_FILENO, POLLIN, 0};
    while (!cancellation.isCancelled()) {
        if (::poll(&input, 1, 100) <= 0)
            continue;
        char line[256] = {};
        if (!std::fgets(line, sizeof line, stdin))
            return QString();
        return QString::fromLocal8Bit(line).trimmed();
    }
    return QString();
}

} // namespace

QCommandLineOption installYesOption()
{
    return QCommandLineOption(
        QStringLiteral("yes"),
        QCoreApplication::translate("CommandLine",
                                    "Install even when the checks before installing warn, without asking."));
}

Result<> confirmInstall(const LogSink &log, const QString &themeName, const QString &themeFolder, bool assumeYes,
                        const CancellationToken &cancellation)
{
    const InstallReview review = reviewInstallation(themeName, themeFolder);
    if (assumeYes || !review.refusal.isEmpty() || review.warnings.isEmpty())
        return Result<>::success();
    const QString found = QCoreApplication::translate("CommandLine", "The checks before installing found this:") +
                          bulleted(review.warnings);
    // Standard input decides: it is where the answer would come from, and a script's pipe cannot give one.
    if (!::isatty(STDIN_FILENO))
        return Result<>::failure(log, found + QLatin1Char('\n') +
                                          QCoreApplication::translate("CommandLine",
                                                                      "There is no terminal to ask whether to install "
                                                                      "anyway; give --yes to install without asking."));
    printMessage(found);
    std::fputs(QCoreApplication::translate("CommandLine",
                                           "Install the theme anyway? It asks for the administrator password next. "
                                           "[y/N] ")
                   .toUtf8()
                   .constData(),
               stderr);
    std::fflush(stderr);
    const QString answer = readAnswer(cancellation).toLower();
    // The English answers are always understood, so that a script's "yes" works in every language.
    const QStringList yes{QStringLiteral("y"), QStringLiteral("yes"),
                          QCoreApplication::translate("CommandLine", "y", "the short yes answer to [y/N]").toLower(),
                          QCoreApplication::translate("CommandLine", "yes", "the long yes answer to [y/N]").toLower()};
    // The question's line ends here whatever ended the answer, so that what follows starts a line of its own.
    if (cancellation.isCancelled())
        std::fputc('\n', stderr);
    if (yes.contains(answer))
        return Result<>::success();
    if (cancellation.isCancelled())
        return Result<>::cancellation(QCoreApplication::translate("CommandLine", "Nothing was installed."));
    printMessage(QCoreApplication::translate("CommandLine", "Nothing was installed."));
    return Result<>::cancellation(QCoreApplication::translate("CommandLine", "Nothing was installed."));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/bootsplashscript.h"

#include "system/bootsplashwording.h"

#include <QFile>

namespace BootSplashScript {

// Reads the embedded boot splash script, builds the argument list for each of its four commands,
// and runs it. A caller picks a builder and passes its list to runBootSplashScript, which hands
// the helper's name, the script's text, the tag and the message wording to PrivilegedRunner. The
// first argument is the command; the values follow it as separate list entries, so a space in a
// folder path needs no quoting here.
QString text()
{
    QFile script(QStringLiteral(":/system/boot-splash.sh"));
    // A resource that cannot be opened gives an empty text and no error of its own.
    return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
}

// The slug comes before the folder, the order the script's own usage message names: install takes
// SLUG SOURCE.
QStringList installArguments(const QString &slug, const QString &themeFolder)
{
    return {QStringLiteral("install"), slug, themeFolder};
}

QStringList restoreArguments(const QString &themeName)
{
    return {QStringLiteral("restore"), themeName};
}

QStringList makeDefaultArguments(const QString &themeName)
{
    return {QStringLiteral("default"), themeName};
}

QStringList removeArguments(const QString &slug)
{
    return {QStringLiteral("remove"), slug};
}

} // namespace BootSplashScript

// The runner lives only for this one call, so no state passes from one run to the next, and its
// Result goes back to the caller unchanged.
Result<> runBootSplashScript(const LogSink &log, const QStringList &arguments, const CancellationToken &cancellation)
{
    return PrivilegedRunner(log, BootSplashScript::tag(), cancellation)
        .runReporting(BootSplashWording::wording(), BootSplashScript::helperName(), BootSplashScript::text(),
                      arguments);
}

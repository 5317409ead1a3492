// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/previoustheme.h"

#include "base/keyfile.h"
#include "base/processrunner.h"
#include "base/settingsstore.h"
#include "base/systempaths.h"
#include "base/toolfinder.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <memory>

namespace {

// QtWarningMsg is the lowest level shown by default, so the debug lines of this category appear
// only when logging rules turn them on.
Q_LOGGING_CATEGORY(lcPreviousTheme, "lumivane.previoustheme", QtWarningMsg)

const QString previousThemeKey = QString::fromLatin1(SettingsKeys::previousTheme);

// Gives an empty string alike for no tool name, a tool that is not found and a failed run, so that
// readCurrentDefaultTheme can fall back to the configuration file in each case.
QString themeFromTool(const QString &tool)
{
    const QString program = tool.isEmpty() ? QString() : findTool(tool);
    if (program.isEmpty())
        return QString();
    const Result<ProcessOutput> theme = runProcess(program, {}, ProcessLimits{10000, 30000});
    if (!theme.succeeded()) {
        qCDebug(lcPreviousTheme) << program << "failed:" << theme.value().standardError;
        return QString();
    }
    return theme.value().standardOutput.trimmed();
}

// The last "Theme=" of the [Daemon] section, as Plymouth's own key-file reader would take it.
QString themeFromConfiguration(const QString &path)
{
    return readKeyFileSection(path, QStringLiteral("Daemon")).value(QStringLiteral("Theme"));
}

} // namespace

bool isSafeThemeName(const QString &name)
{
    // \A and \z hold the pattern to the whole name. Unlike "$", \z does not match before a line
    // feed at the end, so "spinner\n" fails. "my.theme-2" passes; "-x", "../x" and the empty name
    // fail on their first character.
    static const QRegularExpression safe(QStringLiteral("\\A[A-Za-z0-9][A-Za-z0-9._+-]*\\z"));
    return safe.match(name).hasMatch();
}

QString readCurrentDefaultTheme(const SystemLocations &locations)
{
    const QString fromTool = themeFromTool(locations.defaultThemeTool);
    return fromTool.isEmpty() ? themeFromConfiguration(locations.plymouthdConf) : fromTool;
}

QString recordedPreviousTheme()
{
    // The machine's record first: root keeps it for every user. An installation made by an earlier version is
    // recorded in the user's settings only. Either way, only a safe name may reach the restore script.
    QFile machine(SystemPaths::previousThemeRecord());
    // The size is looked at before anything is read, so an oversized record is never loaded. A
    // missing file has size 0 and fails at open(), which leads on to the settings.
    if (machine.size() <= 256 && machine.open(QIODevice::ReadOnly)) {
        const QString recorded = QString::fromUtf8(machine.readAll()).trimmed();
        // An empty or unsafe machine record does not end the search; the user's settings are tried
        // next.
        if (isSafeThemeName(recorded))
            return recorded;
    }
    const QString recorded = openSettings()->value(previousThemeKey).toString();
    return isSafeThemeName(recorded) ? recorded : QString();
}

bool storePreviousTheme(const QString &themeName)
{
    if (!isSafeThemeName(themeName))
        return false;
    const std::unique_ptr<QSettings> store = openSettings();
    store->setValue(previousThemeKey, themeName);
    // Writes at once, so that status() tells of this write. QSettings would otherwise put it off,
    // and a failure would come after the answer.
    store->sync();
    return store->status() == QSettings::NoError;
}

QString previousThemeToRecord(const LogSink &log, const QString &installingSlug, const SystemLocations &locations)
{
    const QString current = readCurrentDefaultTheme(locations);
    // Must come before the check for a safe name, which an empty string fails too: the user would
    // then be warned of an unsafe name that does not exist.
    if (current.isEmpty()) {
        emitLog(log, QCoreApplication::translate(
                         "PreviousTheme", "Cannot tell which boot splash is in use now; nothing recorded to restore."));
        return QString();
    }
    if (!isSafeThemeName(current)) {
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate("PreviousTheme",
                                            "The boot splash in use now has a name that is not safe to pass on, so "
                                            "it is not recorded to restore: \"%1\"")
                    .arg(current));
        return QString();
    }
    // Recording the slug here would overwrite the theme that was in use before the first
    // installation, and restoring would then lead back to the same theme.
    if (current == installingSlug) {
        emitLog(log, QCoreApplication::translate(
                         "PreviousTheme", "The boot splash in use now is %1 itself; the recorded previous one stays.")
                         .arg(current));
        return QString();
    }
    return current;
}

void recordPreviousTheme(const LogSink &log, const QString &themeName)
{
    // A failure is only logged: the theme is already in place by now, and installTheme still
    // returns its success.
    if (!storePreviousTheme(themeName)) {
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate("PreviousTheme",
                                            "Cannot record the boot splash that was in use (%1): the settings cannot "
                                            "be written.")
                    .arg(themeName));
        return;
    }
    emitLog(log, QCoreApplication::translate("PreviousTheme",
                                             "Recorded the boot splash that was in use, to restore it later: %1")
                     .arg(themeName));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/runtimetools.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"
#include "imaging/imagemagick.h"

namespace {

// Asking for a version is quick; a hung program must not hold up the About box.
const ProcessLimits versionLimits{5000, 5000};

QString firstLineOf(const QString &program, const QStringList &arguments)
{
    const Result<ProcessOutput> version = runProcess(program, arguments, versionLimits);
    const QString &output = version.value().standardOutput;
    if (!version.succeeded() && output.isEmpty())
        return QString();
    return output.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Plymouth's programs have no version option; the package database knows where there is one.
QString packageVersion(const QString &package)
{
    const QString query = findTool(QStringLiteral("dpkg-query"));
    if (query.isEmpty())
        return QString();
    return firstLineOf(query, {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), package});
}

RuntimeTool tool(const QString &name, const QString &path, const std::function<QString(const QString &)> &version)
{
    return RuntimeTool{name, path, path.isEmpty() ? QString() : version(path)};
}

} // namespace

QList<RuntimeTool> findRuntimeTools()
{
    return {
        // "Version: ImageMagick 6.9.11-60 Q16 x86_64 2021-01-25 https://imagemagick.org"
        tool(QStringLiteral("ImageMagick"), findImageMagick(),
             [](const QString &path) {
                 QString line = firstLineOf(path, {QStringLiteral("-version")});
                 line.remove(QStringLiteral("Version: "));
                 return line.section(QStringLiteral(" https://"), 0, 0);
             }),
        // "ffmpeg version 5.1.9-0+deb12u1 Copyright (c) …"
        tool(QStringLiteral("ffmpeg"), findTool(QStringLiteral("ffmpeg")),
             [](const QString &path) {
                 return firstLineOf(path, {QStringLiteral("-version")}).section(QStringLiteral(" Copyright"), 0, 0);
             }),
        tool(QStringLiteral("pkexec"), findTool(QStringLiteral("pkexec")),
             [](const QString &path) { return firstLineOf(path, {QStringLiteral("--version")}); }),
        tool(QStringLiteral("Plymouth"), findTool(QStringLiteral("plymouthd")),
             [](const QString &) { return packageVersion(QStringLiteral("plymouth")); }),
    };
}

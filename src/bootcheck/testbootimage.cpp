// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootcheck/testbootimage.h"

#include "bootcheck/testbootwording.h"
#include "system/privilegedrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Outside any namespace, as Q_INIT_RESOURCE requires: the script lives in a static library, whose resources are only
// registered when something asks for them.
static void registerTestBootScript()
{
    Q_INIT_RESOURCE(testbootscript);
}

namespace TestBootScript {

// Handed to PrivilegedRunner together with the log sink and the cancellation token.
QString tag()
{
    return QStringLiteral("[test boot]");
}

QString text()
{
    // Registration must come before the open: without it the ":/bootcheck" path need not exist in
    // the running program, and the script text would come back empty.
    registerTestBootScript();
    QFile script(QStringLiteral(":/bootcheck/test-boot.sh"));
    return script.open(QIODevice::ReadOnly) ? QString::fromUtf8(script.readAll()) : QString();
}

} // namespace TestBootScript

// Checks the theme folder before any privilege is asked for, runs the script, then checks that the
// promised file exists.
Result<QString> buildTestBootImage(const LogSink &log, const QString &themeFolder, const BootKernel &kernel,
                                   const QString &outputFolder, const QString &diskUuid,
                                   const CancellationToken &cancellation)
{
    const QFileInfo folder(themeFolder);
    // The folder's own name doubles as the slug: "/tmp/out/my-boot" has to hold
    // "my-boot.plymouth".
    const QString slug = folder.fileName();
    if (!folder.isDir() ||
        !QFileInfo::exists(QDir(folder.absoluteFilePath()).filePath(slug + QStringLiteral(".plymouth"))))
        return Result<QString>::failure(
            log, QCoreApplication::translate("TestBootImage", "Not a generated theme folder: %1").arg(themeFolder));
    // The script reads these by position, so an absent disk is sent as the word "none" instead of
    // an empty argument. Both folders go as absolute paths, independent of the working directory.
    const QStringList arguments{QStringLiteral("build"),
                                folder.absoluteFilePath(),
                                slug,
                                kernel.version,
                                QDir(outputFolder).absolutePath(),
                                diskUuid.isEmpty() ? QStringLiteral("none") : diskUuid};
    const Result<> run = PrivilegedRunner(log, TestBootScript::tag(), cancellation)
                             .runReporting(TestBootWording::wording(), QStringLiteral("lumivane-test-boot"),
                                           TestBootScript::text(), arguments);
    // A run that reports success without leaving a plain file here is turned into a failure.
    const QString image = QDir(outputFolder).filePath(QStringLiteral("initrd.img"));
    if (run.succeeded() && !QFileInfo(image).isFile())
        return Result<QString>::failure(
            log, QCoreApplication::translate("TestBootImage", "The initramfs for Test Boot was not written."));
    // The outcome is the run's own, so a cancelled run stays cancelled; the path is filled in only
    // on success.
    return Result<QString>(run, run.succeeded() ? image : QString());
}

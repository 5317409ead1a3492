// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/themepackage.h"

#include "base/processrunner.h"
#include "base/systempaths.h"
#include "base/textfile.h"
#include "base/toolfinder.h"
#include "system/preinstallchecks.h"
#include "theme/themedescriptor.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>
#include <QTemporaryDir>

namespace {

// Shown by the window only; Plymouth and the initramfs hook never read them.
const QStringList windowOnlyFiles{QStringLiteral("preview.png"), QStringLiteral("files.txt")};

QString resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/system/theme-package/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QDateTime themeTime(const QString &themeFolder)
{
    QDateTime newest;
    QDirIterator it(themeFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (windowOnlyFiles.contains(it.fileName()) && it.fileInfo().dir() == QDir(themeFolder))
            continue;
        const QDateTime modified = it.fileInfo().lastModified().toUTC();
        if (!newest.isValid() || modified > newest)
            newest = modified;
    }
    return newest.isValid() ? newest : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

QString defaultMaintainer()
{
    const auto first = [](const char *one, const char *other) {
        const QString value = qEnvironmentVariable(one);
        return value.isEmpty() ? qEnvironmentVariable(other) : value;
    };
    QString address = first("DEBEMAIL", "EMAIL");
    // DEBEMAIL may carry the name too, as "Name <address>".
    if (address.contains(QLatin1Char('<')))
        return address.trimmed();
    if (address.isEmpty())
        address = qEnvironmentVariable("USER", QStringLiteral("root")) + QLatin1Char('@') + QSysInfo::machineHostName();
    QString name = first("DEBFULLNAME", "NAME");
    if (name.isEmpty())
        name = QStringLiteral("Lumivane theme packager");
    return QStringLiteral("%1 <%2>").arg(name.trimmed(), address.trimmed());
}

// A control field holds one line; a name longer than a synopsis should be is cut.
QString synopsisName(const QString &name)
{
    const QString simplified = name.simplified();
    return simplified.size() <= 40 ? simplified : simplified.left(39) + QStringLiteral("…");
}

Result<> copyTheme(const QString &themeFolder, const QString &target, qint64 *bytes)
{
    const QDir source(themeFolder);
    QDirIterator it(themeFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    if (!QDir().mkpath(target))
        return Result<>::failure(QStringLiteral("Cannot make ") + target);
    while (it.hasNext()) {
        it.next();
        const QString relative = source.relativeFilePath(it.filePath());
        if (windowOnlyFiles.contains(relative))
            continue;
        const QString copy = QDir(target).filePath(relative);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(copy))
                return Result<>::failure(QStringLiteral("Cannot make ") + copy);
            continue;
        }
        if (!QFile::copy(it.filePath(), copy))
            return Result<>::failure(QStringLiteral("Cannot copy %1 into the package").arg(it.filePath()));
        // What root's themes folder holds: readable by everyone, changed by root only.
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
        *bytes += it.fileInfo().size();
    }
    return Result<>::success();
}

// Every entry of the staged tree gets the theme's time, so that the same theme gives the same package bytes.
void setTimes(const QString &root, const QDateTime &time)
{
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(it.fileInfo().isDir() ? QIODevice::ReadOnly : QIODevice::ReadWrite))
            file.setFileTime(time, QFileDevice::FileModificationTime);
    }
}

QString md5Sums(const QString &root)
{
    QStringList lines;
    QDirIterator it(root + QStringLiteral("/usr"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QCryptographicHash hash(QCryptographicHash::Md5);
        if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
            lines << QString::fromLatin1(hash.result().toHex()) + QStringLiteral("  ") +
                         QDir(root).relativeFilePath(it.filePath());
    }
    lines.sort();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

QString themePackageName(const QString &slug)
{
    return QStringLiteral("lumivane-theme-") + slug;
}

QString themePackageVersion(const QString &themeFolder)
{
    return QStringLiteral(LUMIVANE_VERSION "+") + themeTime(themeFolder).toString(QStringLiteral("yyyyMMddHHmmss"));
}

Result<QString> writeThemeDebianPackage(const LogSink &log, const ThemePackageRequest &request)
{
    const QString folder = QFileInfo(request.themeFolder).absoluteFilePath();
    const ThemeDescriptor descriptor = readThemeDescriptor(folder);
    if (!descriptor.isValid())
        return Result<QString>::failure(log, QStringLiteral("Not a generated theme folder: ") + folder);
    const QString slug = descriptor.themeId;
    const QString installed = SystemPaths::installedThemeFolder(slug);
    if (!isLumivaneDescriptor(descriptor.path, installed, slug))
        return Result<QString>::failure(
            log, QStringLiteral("%1 is not a descriptor that Lumivane writes for %2; generate the theme again.")
                     .arg(descriptor.path, installed));
    // The theme's own bounds, checked against an empty themes folder: on the machines the package goes to, dpkg
    // itself refuses to replace another package's files.
    QTemporaryDir work;
    if (!work.isValid())
        return Result<QString>::failure(log, QStringLiteral("Cannot make a private folder in ") + QDir::tempPath());
    const QString emptyThemes = work.filePath(QStringLiteral("themes"));
    QDir().mkpath(emptyThemes);
    const QString refusal = installRefusal(folder, slug, emptyThemes);
    if (!refusal.isEmpty())
        return Result<QString>::failure(log, refusal);
    const QString dpkgDeb = findTool(QStringLiteral("dpkg-deb"));
    if (dpkgDeb.isEmpty())
        return Result<QString>::failure(log, QStringLiteral("dpkg-deb is not installed (package dpkg)."));
    const QString gzip = findTool(QStringLiteral("gzip"));
    if (gzip.isEmpty())
        return Result<QString>::failure(log, QStringLiteral("gzip is not installed (package gzip)."));

    const QString package = themePackageName(slug);
    const QString version = themePackageVersion(folder);
    const QDateTime time = themeTime(folder);
    const QString root = work.filePath(QStringLiteral("root"));
    qint64 bytes = 0;
    if (const Result<> copied = copyTheme(folder, root + installed, &bytes); !copied.succeeded())
        return Result<QString>::failure(log, copied.error);

    const QString maintainer = request.maintainer.isEmpty() ? defaultMaintainer() : request.maintainer;
    const auto fill = [&](QString text) {
        return text.replace(QLatin1String("@PACKAGE@"), package)
            .replace(QLatin1String("@VERSION@"), version)
            .replace(QLatin1String("@SLUG@"), slug)
            .replace(QLatin1String("@NAME@"), synopsisName(descriptor.name))
            .replace(QLatin1String("@MAINTAINER@"), maintainer)
            .replace(QLatin1String("@LUMIVANE_VERSION@"), QStringLiteral(LUMIVANE_VERSION))
            .replace(QLatin1String("@YEAR@"), QString::number(time.date().year()))
            .replace(QLatin1String("@DATE@"), QLocale::c().toString(time, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) +
                                                  QStringLiteral(" +0000"));
    };
    const QString docs = root + QStringLiteral("/usr/share/doc/") + package;
    const QString control = root + QStringLiteral("/DEBIAN");
    QDir().mkpath(docs);
    QDir().mkpath(control);
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const auto &[file, target] : {std::pair{QStringLiteral("copyright"), docs + QStringLiteral("/copyright")},
                                       std::pair{QStringLiteral("changelog"), docs + QStringLiteral("/changelog")},
                                       std::pair{QStringLiteral("postinst"), control + QStringLiteral("/postinst")},
                                       std::pair{QStringLiteral("postrm"), control + QStringLiteral("/postrm")},
                                       std::pair{QStringLiteral("triggers"), control + QStringLiteral("/triggers")}}) {
        if (const Result<> written = writeTextFile(target, fill(resourceText(file))); !written.succeeded())
            return Result<QString>::failure(log, written.error);
        if (file.startsWith(QLatin1String("post")))
            QFile::setPermissions(target, executable);
    }
    const Result<ProcessOutput> compressed =
        runProcess(gzip, {QStringLiteral("-9"), QStringLiteral("-n"), docs + QStringLiteral("/changelog")});
    if (!compressed.succeeded())
        return Result<QString>::failure(log,
                                        QStringLiteral("gzip could not compress the changelog: ") + compressed.error);
    bytes += QFileInfo(docs + QStringLiteral("/copyright")).size() +
             QFileInfo(docs + QStringLiteral("/changelog.gz")).size();
    QString controlText = fill(resourceText(QStringLiteral("control")));
    controlText.replace(QLatin1String("@INSTALLED_SIZE@"), QString::number((bytes + 1023) / 1024));
    if (const Result<> written = writeTextFile(control + QStringLiteral("/control"), controlText); !written.succeeded())
        return Result<QString>::failure(log, written.error);
    if (const Result<> written = writeTextFile(control + QStringLiteral("/md5sums"), md5Sums(root));
        !written.succeeded())
        return Result<QString>::failure(log, written.error);
    setTimes(root, time);

    const QString output =
        QDir(request.outputFolder).absoluteFilePath(QStringLiteral("%1_%2_all.deb").arg(package, version));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::number(time.toSecsSinceEpoch()));
    const Result<ProcessOutput> built = runProcess(
        dpkgDeb,
        {QStringLiteral("--root-owner-group"), QStringLiteral("-Zxz"), QStringLiteral("--build"), root, output},
        ProcessLimits(), environment);
    if (!built.succeeded())
        return Result<QString>::failure(log, QStringLiteral("dpkg-deb could not build the package: ") + built.error);
    emitLog(log, QStringLiteral("Package written: %1 (%2 %3)").arg(output, package, version));
    return Result<QString>::success(output);
}

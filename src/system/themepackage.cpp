// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/themepackage.h"

#include "base/processrunner.h"
#include "base/systempaths.h"
#include "base/textfile.h"
#include "base/toolfinder.h"
#include "system/preinstallchecks.h"
#include "theme/themedescriptor.h"

#include <QCoreApplication>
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

// Reads a template compiled into the program. A name that is not among the resources gives an
// empty text and no error, so the names passed here must match the resource list exactly.
QString resourceText(const QString &name)
{
    QFile file(QStringLiteral(":/system/theme-package/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The newest modification time among the theme's files, in UTC. It becomes the package's version,
// its changelog date and the time of the staged files, so it must depend on nothing but what is
// packaged.
QDateTime themeTime(const QString &themeFolder)
{
    QDateTime newest;
    QDirIterator it(themeFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // The window's own files are skipped at the top level only, as copyTheme does: a new
        // preview.png must not make a newer version of an otherwise unchanged package.
        if (windowOnlyFiles.contains(it.fileName()) && it.fileInfo().dir() == QDir(themeFolder))
            continue;
        const QDateTime modified = it.fileInfo().lastModified().toUTC();
        if (!newest.isValid() || modified > newest)
            newest = modified;
    }
    // A folder without files still gets a valid time, so the version can be formatted: it ends in
    // 19700101000000.
    return newest.isValid() ? newest : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

QString defaultMaintainer()
{
    // A variable that is set but empty counts as unset here, so the second one is tried in both
    // cases.
    const auto first = [](const char *one, const char *other) {
        const QString value = qEnvironmentVariable(one);
        return value.isEmpty() ? qEnvironmentVariable(other) : value;
    };
    QString address = first("DEBEMAIL", "EMAIL");
    // DEBEMAIL may carry the name too, as "Name <address>".
    if (address.contains(QLatin1Char('<')))
        return address.trimmed();
    // The fallback to root applies only when USER is not set at all.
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
    // Collapses every run of whitespace, line breaks included, to one blank, so that a name cannot
    // start a new line in the control file.
    const QString simplified = name.simplified();
    // A name of 40 characters stays whole; one of 41 keeps 39 and gets the ellipsis, which makes
    // 40 again.
    return simplified.size() <= 40 ? simplified : simplified.left(39) + QStringLiteral("…");
}

// Copies the theme without the window's files and adds each copied file's size to `bytes`, which
// the caller must have initialised. It stops at the first failure, leaves what was copied so far,
// and logs nothing: the caller does that.
Result<> copyTheme(const QString &themeFolder, const QString &target, qint64 *bytes)
{
    const QDir source(themeFolder);
    QDirIterator it(themeFolder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    if (!QDir().mkpath(target))
        return Result<>::failure(QCoreApplication::translate("ThemePackage", "Cannot make %1").arg(target));
    while (it.hasNext()) {
        it.next();
        // The path relative to the theme folder decides both where the copy goes and whether it is
        // left out: preview.png is skipped, but sub/preview.png is copied.
        const QString relative = source.relativeFilePath(it.filePath());
        if (windowOnlyFiles.contains(relative))
            continue;
        const QString copy = QDir(target).filePath(relative);
        // QFile::copy makes no folders, so each one is made when the iterator meets it; this also
        // keeps empty folders in the package.
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(copy))
                return Result<>::failure(QCoreApplication::translate("ThemePackage", "Cannot make %1").arg(copy));
            continue;
        }
        // QFile::copy never overwrites, so the target has to be a fresh tree; a file already there
        // would end the packaging with this error.
        if (!QFile::copy(it.filePath(), copy))
            return Result<>::failure(
                QCoreApplication::translate("ThemePackage", "Cannot copy %1 into the package").arg(it.filePath()));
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
    // Call this after the last write below `root`, since a file written later would carry the
    // current time again. The iterator visits what is below `root`, not `root` itself.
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
    // Only /usr is walked, because the files in DEBIAN are control data and are not listed in
    // md5sums.
    QDirIterator it(root + QStringLiteral("/usr"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QCryptographicHash hash(QCryptographicHash::Md5);
        if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
            lines << QString::fromLatin1(hash.result().toHex()) + QStringLiteral("  ") +
                         QDir(root).relativeFilePath(it.filePath());
    }
    // The iterator's order depends on the file system; sorting makes the same tree give the same
    // text.
    lines.sort();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

QString themePackageName(const QString &slug)
{
    return QStringLiteral("lumivane-theme-") + slug;
}

namespace {

// What both kinds of package are made of: the checked theme, staged as it is installed, and the words that fill the
// templates.
struct StagedTheme
{
    // The staged tree, as it is installed.
    QString root;
    // Taken from the descriptor's theme id, not from the name of the folder on disk.
    QString slug;
    // The path on the machine that installs the package; `root` goes in front of it to get the
    // staged copy.
    QString installed;
    QString package;
    QString name;
    QString maintainer;
    // In UTC, which the fixed "+0000" in fill relies on.
    QDateTime time;
    // The sum of the staged file sizes, from which the Debian package's installed size is worked
    // out. Whoever adds a file under /usr adds its size here.
    qint64 bytes = 0;

    // Works on its own copy of the text, as replace changes a string in place. @INSTALLED_SIZE@
    // and @STAGE@ are left as they are for the callers, who fill them afterwards.
    QString fill(QString text) const
    {
        // @VERSION@ does not match inside @LUMIVANE_VERSION@, where an underscore and not an @
        // stands before the word. With the time at the epoch, @RELEASE@ gives 19700101000000 and
        // @VERSION@ gives Lumivane's version, "+" and the same digits. The C locale keeps day and
        // month names English whatever the user's language.
        return text.replace(QLatin1String("@PACKAGE@"), package)
            .replace(QLatin1String("@SLUG@"), slug)
            .replace(QLatin1String("@NAME@"), name)
            .replace(QLatin1String("@MAINTAINER@"), maintainer)
            .replace(QLatin1String("@LUMIVANE_VERSION@"), QStringLiteral(LUMIVANE_VERSION))
            .replace(QLatin1String("@RELEASE@"), time.toString(QStringLiteral("yyyyMMddHHmmss")))
            .replace(QLatin1String("@VERSION@"),
                     QStringLiteral(LUMIVANE_VERSION "+") + time.toString(QStringLiteral("yyyyMMddHHmmss")))
            .replace(QLatin1String("@YEAR@"), QString::number(time.date().year()))
            .replace(QLatin1String("@DATE@"), QLocale::c().toString(time, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) +
                                                  QStringLiteral(" +0000"));
    }
};

// Checks the folder as the root helper checks one it installs and copies the theme into `work` as it is installed.
Result<StagedTheme> stageTheme(const LogSink &log, const ThemePackageRequest &request, const QTemporaryDir &work)
{
    // The caller owns `work` and must keep it until the package is built: the returned root lies
    // inside it, and QTemporaryDir deletes the folder when it is destroyed.
    if (!work.isValid())
        return Result<StagedTheme>::failure(
            log,
            QCoreApplication::translate("ThemePackage", "Cannot make a private folder in %1").arg(QDir::tempPath()));
    // A subfolder rather than `work` itself, so that helper files can lie beside the tree without
    // becoming part of the package.
    const QString root = work.filePath(QStringLiteral("root"));
    const QString folder = QFileInfo(request.themeFolder).absoluteFilePath();
    const ThemeDescriptor descriptor = readThemeDescriptor(folder);
    if (!descriptor.isValid())
        return Result<StagedTheme>::failure(
            log, QCoreApplication::translate("ThemePackage", "Not a generated theme folder: %1").arg(folder));
    StagedTheme staged;
    staged.root = root;
    staged.slug = descriptor.themeId;
    staged.installed = SystemPaths::installedThemeFolder(staged.slug);
    // The descriptor is compared with the path the theme will have once installed, not with the
    // folder it is read from here.
    if (!isLumivaneDescriptor(descriptor.path, staged.installed, staged.slug))
        return Result<StagedTheme>::failure(
            log, QCoreApplication::translate(
                     "ThemePackage", "%1 is not a descriptor that Lumivane writes for %2; generate the theme again.")
                     .arg(descriptor.path, staged.installed));
    // The theme's own bounds, checked against an empty themes folder: on the machines the package goes to, the
    // package manager itself refuses to replace another package's files.
    const QString emptyThemes = root + QStringLiteral(".themes");
    QDir().mkpath(emptyThemes);
    // An empty text means that the folder is accepted; otherwise it is the message for the user.
    const QString refusal = installRefusal(folder, staged.slug, emptyThemes);
    if (!refusal.isEmpty())
        return Result<StagedTheme>::failure(log, refusal);
    staged.package = themePackageName(staged.slug);
    staged.name = synopsisName(descriptor.name);
    staged.maintainer = request.maintainer.isEmpty() ? defaultMaintainer() : request.maintainer;
    staged.time = themeTime(folder);
    if (const Result<> copied = copyTheme(folder, root + staged.installed, &staged.bytes); !copied.succeeded())
        return Result<StagedTheme>::failure(log, copied.error());
    const QString docs = root + QStringLiteral("/usr/share/doc/") + staged.package;
    QDir().mkpath(docs);
    const QString copyright = docs + QStringLiteral("/copyright");
    if (const Result<> written = writeTextFile(copyright, staged.fill(resourceText(QStringLiteral("copyright"))));
        !written.succeeded())
        return Result<StagedTheme>::failure(log, written.error());
    staged.bytes += QFileInfo(copyright).size();
    return Result<StagedTheme>::success(staged);
}

// Looks up a tool and records only the first one missing. Callers can therefore ask for several in
// a row and test `missing` once: without dpkg-deb and gzip, the message names dpkg-deb.
QString requiredTool(const QString &name, const QString &package, QString *missing)
{
    const QString path = findTool(name);
    if (path.isEmpty() && missing->isEmpty())
        *missing = QCoreApplication::translate("ThemePackage", "%1 is not installed (package %2).").arg(name, package);
    return path;
}

// Turns the packaging tool's run into the result of both writers. `output` is reported as given,
// so it must be the very path that the tool was told to write.
Result<QString> built(const LogSink &log, const Result<ProcessOutput> &run, const QString &tool, const QString &output,
                      const StagedTheme &staged)
{
    if (!run.succeeded())
        return Result<QString>::failure(
            log,
            QCoreApplication::translate("ThemePackage", "%1 could not build the package: %2").arg(tool, run.error()));
    emitLog(log, QCoreApplication::translate("ThemePackage", "Package written: %1 (%2)").arg(output, staged.package));
    return Result<QString>::success(output);
}

// The user's environment plus SOURCE_DATE_EPOCH, which dpkg-deb and rpmbuild take instead of the
// current time, so that the hour of packaging does not show in the package.
QProcessEnvironment sourceDateEnvironment(const StagedTheme &staged)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::number(staged.time.toSecsSinceEpoch()));
    return environment;
}

} // namespace

// The order of the steps matters: the changelog is compressed before sizes and checksums are
// taken, the control files follow, then the times are set, and dpkg-deb packs the tree last.
Result<QString> writeThemeDebianPackage(const LogSink &log, const ThemePackageRequest &request)
{
    QString missing;
    const QString dpkgDeb = requiredTool(QStringLiteral("dpkg-deb"), QStringLiteral("dpkg"), &missing);
    const QString gzip = requiredTool(QStringLiteral("gzip"), QStringLiteral("gzip"), &missing);
    if (!missing.isEmpty())
        return Result<QString>::failure(log, missing);
    // Lives until this function returns, so the staged tree is still there while dpkg-deb reads it
    // and is removed on every way out.
    const QTemporaryDir work;
    Result<StagedTheme> staging = stageTheme(log, request, work);
    if (!staging.succeeded())
        return Result<QString>(staging.status());
    // Moved out of the result into a variable that can change, because the compressed changelog
    // still adds to `bytes`.
    StagedTheme staged = std::move(staging).value();
    const QString &root = staged.root;

    const QString docs = root + QStringLiteral("/usr/share/doc/") + staged.package;
    // dpkg-deb takes this folder as the package's control information and does not install it as
    // files.
    const QString control = root + QStringLiteral("/DEBIAN");
    QDir().mkpath(control);
    // Mode 0755: dpkg-deb refuses maintainer scripts that are not executable.
    const QFileDevice::Permissions executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::ExeOther;
    for (const auto &[file, target] : {std::pair{QStringLiteral("changelog"), docs + QStringLiteral("/changelog")},
                                       std::pair{QStringLiteral("postinst"), control + QStringLiteral("/postinst")},
                                       std::pair{QStringLiteral("postrm"), control + QStringLiteral("/postrm")},
                                       std::pair{QStringLiteral("triggers"), control + QStringLiteral("/triggers")}}) {
        if (const Result<> written = writeTextFile(target, staged.fill(resourceText(file))); !written.succeeded())
            return Result<QString>::failure(log, written.error());
        // Matches postinst and postrm; the changelog and the triggers file stay without execute
        // permission.
        if (file.startsWith(QLatin1String("post")))
            QFile::setPermissions(target, executable);
    }
    // -n leaves the file's name and time out of the gzip header, which would otherwise differ from
    // one run to the next. gzip replaces changelog with changelog.gz.
    const Result<ProcessOutput> compressed =
        runProcess(gzip, {QStringLiteral("-9"), QStringLiteral("-n"), docs + QStringLiteral("/changelog")});
    if (!compressed.succeeded())
        return Result<QString>::failure(
            log, QCoreApplication::translate("ThemePackage", "gzip could not compress the changelog: %1")
                     .arg(compressed.error()));
    // Only the compressed file counts, as the plain one is gone by now.
    staged.bytes += QFileInfo(docs + QStringLiteral("/changelog.gz")).size();
    QString controlText = staged.fill(resourceText(QStringLiteral("control")));
    // Installed-Size is in units of 1024 bytes, rounded up: 2048 bytes give 3071 / 1024 = 2, and
    // 2049 give 3072 / 1024 = 3.
    controlText.replace(QLatin1String("@INSTALLED_SIZE@"), QString::number((staged.bytes + 1023) / 1024));
    if (const Result<> written = writeTextFile(control + QStringLiteral("/control"), controlText); !written.succeeded())
        return Result<QString>::failure(log, written.error());
    // Comes after gzip, so that the list names changelog.gz and not a file the package lacks.
    if (const Result<> written = writeTextFile(control + QStringLiteral("/md5sums"), md5Sums(root));
        !written.succeeded())
        return Result<QString>::failure(log, written.error());
    setTimes(root, staged.time);

    const QString output =
        QDir(request.outputFolder)
            .absoluteFilePath(
                QStringLiteral("%1_%2_all.deb").arg(staged.package, staged.fill(QStringLiteral("@VERSION@"))));
    // --root-owner-group makes root the owner of the packaged files although an ordinary user
    // builds them, and -Zxz fixes the compression instead of leaving it to dpkg-deb's default.
    return built(log,
                 runProcess(dpkgDeb,
                            {QStringLiteral("--root-owner-group"), QStringLiteral("-Zxz"), QStringLiteral("--build"),
                             root, output},
                            ProcessLimits(), sourceDateEnvironment(staged)),
                 QStringLiteral("dpkg-deb"), output, staged);
}

bool canWriteThemeRpmPackage()
{
    return !findTool(QStringLiteral("rpmbuild")).isEmpty();
}

// Uses the same staging as the Debian writer but makes no control files: the recipe's template
// describes the package, and rpmbuild takes the theme from the staged tree.
Result<QString> writeThemeRpmPackage(const LogSink &log, const ThemePackageRequest &request)
{
    QString missing;
    const QString rpmbuild = requiredTool(QStringLiteral("rpmbuild"), QStringLiteral("rpm"), &missing);
    if (!missing.isEmpty())
        return Result<QString>::failure(log, missing);
    const QTemporaryDir work;
    const Result<StagedTheme> staging = stageTheme(log, request, work);
    if (!staging.succeeded())
        return Result<QString>(staging.status());
    // A reference into `staging`, which has to outlive it; nothing is added to the staged theme
    // here, so no copy is needed.
    const StagedTheme &staged = staging.value();
    const QString &root = staged.root;
    // The times can be set this early because nothing is written below `root` afterwards; the
    // recipe lies beside it in `work`.
    setTimes(root, staged.time);
    // rpmbuild's recipe for the package, from its template.
    const QString recipe = work.filePath(QStringLiteral("lumivane-theme.rpm-recipe"));
    QString recipeText = staged.fill(resourceText(QStringLiteral("theme-rpm.in")));
    // Done after fill, which does not know the token: the recipe needs the absolute path of the
    // staged tree.
    recipeText.replace(QLatin1String("@STAGE@"), root);
    if (const Result<> written = writeTextFile(recipe, recipeText); !written.succeeded())
        return Result<QString>::failure(log, written.error());

    // Made absolute so that the folder means the same to rpmbuild, whatever directory it works in.
    const QString outputFolder = QDir(request.outputFolder).absolutePath();
    // Version and release are separate fields in RPM, so this uses @LUMIVANE_VERSION@ and
    // @RELEASE@ with a hyphen between them, not the joined @VERSION@.
    const QString fileName = staged.fill(QStringLiteral("@PACKAGE@-@LUMIVANE_VERSION@-@RELEASE@.noarch.rpm"));
    // rpmbuild expects the macro's name and value as a single argument after --define, with a
    // blank between them.
    const auto define = [](const QString &name, const QString &value) {
        return QStringList{QStringLiteral("--define"), name + QLatin1Char(' ') + value};
    };
    // Its own top folder, so that nothing lands in the user's ~/rpmbuild; the time of the theme as the build time and
    // the files' times, so that the same theme gives the same package.
    const QStringList arguments = QStringList{QStringLiteral("-bb"), QStringLiteral("--quiet")} +
                                  define(QStringLiteral("_topdir"), work.filePath(QStringLiteral("rpm"))) +
                                  define(QStringLiteral("_rpmdir"), outputFolder) +
                                  define(QStringLiteral("_build_name_fmt"), fileName) +
                                  define(QStringLiteral("use_source_date_epoch_as_buildtime"), QStringLiteral("1")) +
                                  define(QStringLiteral("clamp_mtime_to_source_date_epoch"), QStringLiteral("1")) +
                                  define(QStringLiteral("_buildhost"), QStringLiteral("lumivane")) + QStringList{recipe};
    // This path holds because _rpmdir and _build_name_fmt are both set above; rpmbuild's usual
    // name format would put the file into a subfolder for the architecture.
    const QString output = QDir(outputFolder).filePath(fileName);
    return built(log, runProcess(rpmbuild, arguments, ProcessLimits(), sourceDateEnvironment(staged)),
                 QStringLiteral("rpmbuild"), output, staged);
}

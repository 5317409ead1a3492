// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themefolder.h"

#include "base/diskspace.h"
#include "base/disksync.h"
#include "base/result.h"
#include "base/runmark.h"
#include "imaging/framelist.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QDir::Filters everyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
// A descriptor of ours is a few hundred bytes; a large file of that name is someone else's.
constexpr qint64 descriptorSizeLimit = 64 * 1024;

// The names a theme of ours has ever held at its top level, whatever options the run that wrote it had.
bool isOwnFileName(const QString &name, const QString &slug)
{
    static const QSet<QString> pictures = {
        QStringLiteral("background.png"),   QStringLiteral("files.txt"),  QStringLiteral("preview.png"),
        QStringLiteral("entry.png"),        QStringLiteral("bullet.png"), QStringLiteral("progress_box.png"),
        QStringLiteral("progress_bar.png"),
    };
    return pictures.contains(name) || name == slug + QStringLiteral(".plymouth") ||
           name == slug + QStringLiteral(".script");
}

bool isRegularFile(const QFileInfo &entry)
{
    return !entry.isSymLink() && entry.isFile();
}

bool isRealFolder(const QFileInfo &entry)
{
    return !entry.isSymLink() && entry.isDir();
}

// Frames, and what the resizing and renumbering of earlier versions left among them when they were interrupted, are
// ours; anything else there is the user's. False, with the entry, when something not a file of ours has a frame's
// name.
bool examineFrames(const QDir &theme, const QString &framesFolder, QStringList &userEntries, QFileInfo &conflict)
{
    static const QRegularExpression renumbering(QStringLiteral("^renumbering_\\d+\\.tmp$"));
    for (const QFileInfo &entry : QDir(framesFolder).entryInfoList(everyEntry)) {
        const QString name = entry.fileName();
        if (frameIndexOf(name) >= 0 || renumbering.match(name).hasMatch()) {
            if (!isRegularFile(entry)) {
                conflict = entry;
                return false;
            }
            continue;
        }
        if (name == QLatin1String(".tmp_resized") && isRealFolder(entry)) {
            if (!examineFrames(theme, entry.filePath(), userEntries, conflict))
                return false;
            continue;
        }
        userEntries << theme.relativeFilePath(entry.absoluteFilePath());
    }
    return true;
}

bool isOwnDescriptor(const QFileInfo &descriptor, const QString &slug)
{
    if (!isRegularFile(descriptor) || descriptor.size() > descriptorSizeLimit)
        return false;
    QFile file(descriptor.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const bool scriptModule = lines.contains(QStringLiteral("ModuleName=script"));
    const bool ownScript = std::any_of(lines.cbegin(), lines.cend(), [&slug](const QString &line) {
        return line.startsWith(QLatin1String("ScriptFile=")) &&
               line.endsWith(QLatin1Char('/') + slug + QStringLiteral(".script"));
    });
    return scriptModule && ownScript;
}

// Swaps two folders in one step, so that at no moment is there no theme folder. False with errno set when the file
// system cannot (renameat2 with RENAME_EXCHANGE needs Linux 3.15 and a file system that supports it).
bool exchangeFolders(const QString &first, const QString &second)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                       RENAME_EXCHANGE) == 0;
}

bool renameFolder(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(strerror(error));
}

// The names of the folders a run makes beside the theme folder; the name is the mark (RunMark).
QString stagingStem(const QString &slug)
{
    return QStringLiteral(".%1.staging").arg(slug);
}

QString setAsideStem(const QString &slug)
{
    return QStringLiteral(".%1.old").arg(slug);
}

// The folder a missing one would be made in, for saying why it cannot be.
QString nearestExisting(const QString &folder)
{
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!QFileInfo::exists(path) && path != QDir::rootPath())
        path = QFileInfo(path).path();
    return path;
}

// Puts the user's entry into the new theme under the same name: a file by a second link to it, so that it is in one
// folder or the other at every moment and nothing is copied; a copy where the file system allows no link; a folder
// made anew around its entries, with the same permissions.
Result<> carryEntry(const QString &source, const QString &destination)
{
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(destination);
    const auto failure = [&source](int error) {
        return Result<>::failure(
            QCoreApplication::translate("ThemeFolder", "Could not keep your file %1 in the new theme: %2")
                .arg(source, systemReason(error)));
    };
    struct stat status = {};
    if (::lstat(from.constData(), &status) != 0)
        return failure(errno);
    if (S_ISDIR(status.st_mode)) {
        if (::mkdir(to.constData(), 0700) != 0)
            return failure(errno);
        for (const QString &name : QDir(source).entryList(everyEntry)) {
            const Result<> carried = carryEntry(QDir(source).filePath(name), QDir(destination).filePath(name));
            if (!carried.succeeded())
                return carried;
        }
        if (::chmod(to.constData(), status.st_mode & 07777) != 0)
            return failure(errno);
        return Result<>::success();
    }
    // Without AT_SYMLINK_FOLLOW a link names the link itself, never what it points to.
    if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 0) == 0)
        return Result<>::success();
    const int linkError = errno;
    if (linkError == EEXIST || linkError == ENOENT || linkError == ENOSPC || linkError == EROFS)
        return failure(linkError);
    if (S_ISLNK(status.st_mode)) {
        QByteArray rawTarget(PATH_MAX, '\0');
        const ssize_t length = ::readlink(from.constData(), rawTarget.data(), size_t(rawTarget.size()));
        if (length < 0)
            return failure(errno);
        rawTarget.truncate(length);
        if (::symlink(rawTarget.constData(), to.constData()) != 0)
            return failure(errno);
        return Result<>::success();
    }
    if (S_ISREG(status.st_mode)) {
        QFile file(source);
        if (!file.copy(destination))
            return Result<>::failure(
                QCoreApplication::translate("ThemeFolder", "Could not keep your file %1 in the new theme: %2")
                    .arg(source, file.errorString()));
        return Result<>::success();
    }
    return failure(linkError);
}

} // namespace

ThemeFolderContent examineThemeFolder(const QString &themeFolder, const QString &slug)
{
    const auto refuse = [](const QString &refusal) { return ThemeFolderContent{refusal, {}}; };
    const QFileInfo folder(themeFolder);
    if (folder.isSymLink())
        return refuse(QCoreApplication::translate(
                          "ThemeFolder",
                          "%1 is a symbolic link, not a theme folder; it is left as it is. Choose another "
                          "theme name or output folder.")
                          .arg(themeFolder));
    if (!folder.exists())
        return {};
    if (!folder.isDir())
        return refuse(
            QCoreApplication::translate("ThemeFolder", "Could not create theme directory: %1").arg(themeFolder));

    // A folder we cannot list would look empty.
    if (!folder.isReadable() || !folder.isExecutable())
        return refuse(QCoreApplication::translate(
                          "ThemeFolder",
                          "The folder %1 cannot be read, so Lumivane cannot tell whether it holds a theme "
                          "of its own; it is left as it is.")
                          .arg(themeFolder));
    const QFileInfoList entries = QDir(themeFolder).entryInfoList(everyEntry);
    if (entries.isEmpty())
        return {};
    if (!isOwnDescriptor(QFileInfo(QDir(themeFolder), slug + QStringLiteral(".plymouth")), slug))
        return refuse(QCoreApplication::translate(
                          "ThemeFolder",
                          "The folder %1 is not a theme written by Lumivane (it has no descriptor "
                          "%2.plymouth of ours); it is left as it is. Choose another theme name or output "
                          "folder.")
                          .arg(themeFolder, slug));

    // Something other than a file of ours under a name the theme uses would be lost with the earlier theme.
    const auto inTheWay = [&](const QFileInfo &entry) {
        return refuse(QCoreApplication::translate(
                          "ThemeFolder", "The folder %1 holds %2, which Lumivane did not write, under a name the theme "
                                         "needs; the folder is left as it is. Move that away, or choose another theme "
                                         "name or output folder.")
                          .arg(themeFolder, entry.filePath()));
    };
    ThemeFolderContent content;
    const QDir theme(themeFolder);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (isOwnFileName(name, slug)) {
            if (!isRegularFile(entry))
                return inTheWay(entry);
            continue;
        }
        // The name is kept for the mark of a run of an earlier version killed as it put a new theme in this
        // folder's place.
        if (name == RunMark::fileName()) {
            if (RunMark::markedBy(themeFolder) == 0)
                return inTheWay(entry);
            continue;
        }
        if (name == QLatin1String("frames")) {
            if (!isRealFolder(entry))
                return inTheWay(entry);
            QFileInfo conflict;
            if (!examineFrames(theme, entry.filePath(), content.userEntries, conflict))
                return inTheWay(conflict);
            continue;
        }
        content.userEntries << name;
    }
    return content;
}

ThemeFolderTransaction::~ThemeFolderTransaction()
{
    if (!m_stagingFolder.isEmpty() && !m_committed)
        QDir(m_stagingFolder).removeRecursively();
}

Result<> ThemeFolderTransaction::begin(const QString &outputFolder, const QString &slug)
{
    const auto fail = [](const QString &message) { return Result<>::failure(message); };

    m_outputFolder = outputFolder;
    m_slug = slug;
    m_themeFolder = QDir(outputFolder).filePath(slug);
    if (!QDir().mkpath(outputFolder))
        return fail(withDiskProblem(
            QCoreApplication::translate("ThemeFolder", "Could not create theme directory: %1").arg(m_themeFolder),
            {nearestExisting(outputFolder)}));

    const QString lockPath = QDir(outputFolder).filePath(QLatin1Char('.') + slug + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(lockPath);
    // A run may take minutes; only a lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const QLockFile::LockError reason = m_lock->error();
        m_lock.reset();
        if (reason == QLockFile::LockFailedError)
            return fail(QCoreApplication::translate(
                            "ThemeFolder",
                            "Another run is writing the theme folder %1; wait until it has finished, then "
                            "try again.")
                            .arg(m_themeFolder));
        return fail(
            withDiskProblem(QCoreApplication::translate(
                                "ThemeFolder", "Could not create theme directory: %1 (cannot create the lock file %2)")
                                .arg(m_themeFolder, lockPath),
                            {outputFolder}));
    }

    // A staging or set-aside folder of this slug is a killed run's only when its name is our mark (or, as earlier
    // versions left it, it carries our mark file) from a process that is gone; anything else of that name is the
    // user's and stays. One set aside while the theme folder is missing is the earlier theme itself, caught between
    // the two renames, and goes back.
    const QRegularExpression earlierVersions(
        QStringLiteral("^\\.%1\\.(staging|old)-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(slug)));
    for (const QFileInfo &entry : QDir(outputFolder).entryInfoList(everyEntry)) {
        const QString path = entry.filePath();
        const bool staging = RunMark::isNamedLeftover(path, stagingStem(slug));
        const bool setAside = RunMark::isNamedLeftover(path, setAsideStem(slug));
        const QRegularExpressionMatch earlier = earlierVersions.match(entry.fileName());
        const bool earlierLeftover = earlier.hasMatch() && RunMark::isLeftover(path);
        if (!staging && !setAside && !earlierLeftover)
            continue;
        const QFileInfo theme(m_themeFolder);
        const bool wasSetAside = setAside || (earlierLeftover && earlier.captured(1) == QLatin1String("old"));
        if (wasSetAside && !theme.exists() && !theme.isSymLink()) {
            if (!renameFolder(path, m_themeFolder))
                return fail(QCoreApplication::translate(
                                "ThemeFolder", "The earlier theme %1 was set aside as %2 by a run that did not finish, "
                                               "and cannot be put back: %3")
                                .arg(m_themeFolder, path, systemReason(errno)));
            if (earlierLeftover)
                QFile::remove(QDir(m_themeFolder).filePath(RunMark::fileName()));
            continue;
        }
        QDir(path).removeRecursively();
    }
    const QString refusal = examineThemeFolder(m_themeFolder, slug).refusal;
    if (!refusal.isEmpty())
        return fail(refusal);
    // A run of an earlier version killed as it set the earlier theme aside left its mark file in the theme folder.
    // Under the lock no other run can be doing so now, whatever process the mark names.
    if (RunMark::markedBy(m_themeFolder) != 0)
        QFile::remove(QDir(m_themeFolder).filePath(RunMark::fileName()));

    QString reason = QCoreApplication::translate("ThemeFolder", "every name tried is taken");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString staging = QDir(outputFolder).filePath(RunMark::markedName(stagingStem(slug)));
        if (::mkdir(QFile::encodeName(staging).constData(), 0777) == 0) {
            m_stagingFolder = staging;
            return Result<>::success();
        }
        const int mkdirError = errno;
        if (mkdirError != EEXIST) {
            reason = systemReason(mkdirError);
            break;
        }
    }
    return fail(withDiskProblem(
        QCoreApplication::translate("ThemeFolder", "Could not create theme directory: %1 (cannot make a staging folder "
                                                   "in %2: %3)")
            .arg(m_themeFolder, outputFolder, reason),
        {outputFolder}));
}

void ThemeFolderTransaction::pruneStaging(const QStringList &themeFiles) const
{
    const QSet<QString> keep(themeFiles.cbegin(), themeFiles.cend());
    const QDir staging(m_stagingFolder);
    QStringList folders;
    QDirIterator entries(m_stagingFolder, everyEntry, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        // An absolute name: QDir hands a relative one back unchanged, so a theme folder given relative to the
        // working folder would match none of the theme's files and lose them all.
        const QString relative = staging.relativeFilePath(entry.absoluteFilePath());
        if (isRealFolder(entry)) {
            folders.prepend(entry.filePath());
            continue;
        }
        if (!keep.contains(relative))
            QFile::remove(entry.filePath());
    }
    // Deepest first; a folder that still holds a theme file is not empty and stays.
    for (const QString &folder : std::as_const(folders))
        QDir().rmdir(folder);
}

Result<> ThemeFolderTransaction::carryUserEntries() const
{
    // Looked at again under the lock: the user may have added or removed files while the theme was written.
    const ThemeFolderContent content = examineThemeFolder(m_themeFolder, m_slug);
    if (!content.refusal.isEmpty())
        return Result<>::failure(content.refusal);
    for (const QString &entry : content.userEntries) {
        const QString destination = QDir(m_stagingFolder).filePath(entry);
        QDir().mkpath(QFileInfo(destination).path());
        const Result<> carried = carryEntry(QDir(m_themeFolder).filePath(entry), destination);
        if (!carried.succeeded())
            return carried;
    }
    return Result<>::success();
}

Result<> ThemeFolderTransaction::commit()
{
    const auto fail = [this](const QString &message) {
        return Result<>::failure(withDiskProblem(message, {m_outputFolder}));
    };
    const QString cannot = QCoreApplication::translate("ThemeFolder", "Could not put the new theme in place of %1: %2");

    const Result<> carried = carryUserEntries();
    if (!carried.succeeded())
        return fail(carried.error());
    // On the disk before it takes the earlier theme's place: after a power cut the theme folder holds one whole
    // theme, the earlier or the new one, never a new one of empty files.
    const Result<> synced = syncTreeToDisk(m_stagingFolder);
    if (!synced.succeeded())
        return fail(cannot.arg(m_themeFolder, synced.error()));

    const QFileInfo theme(m_themeFolder);
    if (!theme.exists() && !theme.isSymLink()) {
        if (!renameFolder(m_stagingFolder, m_themeFolder))
            return fail(cannot.arg(m_themeFolder, systemReason(errno)));
        m_committed = true;
        // The theme is in place either way; a folder entry that did not reach the disk now does with the next sync.
        [[maybe_unused]] const Result<> entrySynced = syncToDisk(m_outputFolder);
        return Result<>::success();
    }

    // The earlier theme ends up under the staging folder's name (or set aside under a name of the same kind), which
    // marks it as a run's own until it is gone.
    QString earlier = m_stagingFolder;
    if (!exchangeFolders(m_stagingFolder, m_themeFolder)) {
        const int exchangeError = errno;
        if (exchangeError != EINVAL && exchangeError != ENOSYS && exchangeError != ENOTSUP)
            return fail(cannot.arg(m_themeFolder, systemReason(exchangeError)));
        earlier = QDir(m_outputFolder).filePath(RunMark::markedName(setAsideStem(m_slug)));
        if (!renameFolder(m_themeFolder, earlier))
            return fail(cannot.arg(m_themeFolder, systemReason(errno)));
        if (!renameFolder(m_stagingFolder, m_themeFolder)) {
            const int reason = errno;
            renameFolder(earlier, m_themeFolder);
            return fail(cannot.arg(m_themeFolder, systemReason(reason)));
        }
    }
    m_committed = true;
    // The earlier theme goes only once the swap is on the disk; until then a power cut could bring back a folder
    // entry that points to it. Left where it is, it is a leftover the next run removes.
    if (!syncToDisk(m_outputFolder).succeeded())
        return Result<>::success();
    // Checked to be ours by begin(), under the lock held since; removeRecursively never follows a link.
    QDir(earlier).removeRecursively();
    return Result<>::success();
}

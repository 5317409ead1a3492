// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themefolder.h"

#include "base/diskspace.h"
#include "base/result.h"
#include "base/runmark.h"
#include "imaging/framelist.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>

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

// Frames, and what the resizing and renumbering of earlier versions left among them when they were interrupted.
QString foreignFrameEntry(const QString &framesFolder)
{
    static const QRegularExpression renumbering(QStringLiteral("^renumbering_\\d+\\.tmp$"));
    for (const QFileInfo &entry : QDir(framesFolder).entryInfoList(everyEntry)) {
        const QString name = entry.fileName();
        if (isRegularFile(entry) && (frameIndexOf(name) >= 0 || renumbering.match(name).hasMatch()))
            continue;
        if (name == QLatin1String(".tmp_resized") && isRealFolder(entry)) {
            const QString inner = foreignFrameEntry(entry.filePath());
            if (inner.isEmpty())
                continue;
            return inner;
        }
        return entry.filePath();
    }
    return QString();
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

QString randomSuffix()
{
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += alphabet.at(QRandomGenerator::global()->bounded(int(alphabet.size())));
    return suffix;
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

} // namespace

QString replaceRefusal(const QString &themeFolder, const QString &slug)
{
    const QFileInfo folder(themeFolder);
    if (folder.isSymLink())
        return QStringLiteral("%1 is a symbolic link, not a theme folder; it is left as it is. Choose another theme "
                              "name or output folder.")
            .arg(themeFolder);
    if (!folder.exists())
        return QString();
    if (!folder.isDir())
        return QStringLiteral("Could not create theme directory: ") + themeFolder;

    // A folder we cannot list would look empty.
    if (!folder.isReadable() || !folder.isExecutable())
        return QStringLiteral("The folder %1 cannot be read, so Lumivane cannot tell whether it holds a theme of its "
                              "own; it is left as it is.")
            .arg(themeFolder);
    const QFileInfoList entries = QDir(themeFolder).entryInfoList(everyEntry);
    if (entries.isEmpty())
        return QString();
    const QString notOurs = QStringLiteral("The folder %1 holds %2, which Lumivane did not write; the folder is left "
                                           "as it is. Move that away, or choose another theme name or output folder.");
    if (!isOwnDescriptor(QFileInfo(QDir(themeFolder), slug + QStringLiteral(".plymouth")), slug))
        return QStringLiteral("The folder %1 is not a theme written by Lumivane (it has no descriptor %2.plymouth of "
                              "ours); it is left as it is. Choose another theme name or output folder.")
            .arg(themeFolder, slug);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (isRegularFile(entry) && isOwnFileName(name, slug))
            continue;
        // The mark of a run killed while it put a new theme in this folder's place.
        if (name == RunMark::fileName() && RunMark::markedBy(themeFolder) != 0)
            continue;
        if (name == QLatin1String("frames") && isRealFolder(entry)) {
            const QString foreign = foreignFrameEntry(entry.filePath());
            if (foreign.isEmpty())
                continue;
            return notOurs.arg(themeFolder, foreign);
        }
        return notOurs.arg(themeFolder, entry.filePath());
    }
    return QString();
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
        return fail(QStringLiteral("Could not create theme directory: ") + m_themeFolder);

    const QString lockPath = QDir(outputFolder).filePath(QLatin1Char('.') + slug + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(lockPath);
    // A run may take minutes; only a lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const QLockFile::LockError reason = m_lock->error();
        m_lock.reset();
        if (reason == QLockFile::LockFailedError)
            return fail(QStringLiteral("Another run is writing the theme folder %1; wait until it has finished, then "
                                       "try again.")
                            .arg(m_themeFolder));
        return fail(
            withFullDiskReason(QStringLiteral("Could not create theme directory: %1 (cannot create the lock file %2)")
                                   .arg(m_themeFolder, lockPath),
                               {outputFolder}));
    }

    // A staging or set-aside folder of this slug is a killed run's only when it carries our mark from a process
    // that is gone; anything else of that name is the user's and stays. One set aside while the theme folder is
    // missing is the earlier theme itself, caught between the two renames, and goes back.
    const QRegularExpression leftover(
        QStringLiteral("^\\.%1\\.(staging|old)-[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(slug)));
    for (const QFileInfo &entry : QDir(outputFolder).entryInfoList(everyEntry)) {
        const QRegularExpressionMatch match = leftover.match(entry.fileName());
        if (!match.hasMatch() || !RunMark::isLeftover(entry.filePath()))
            continue;
        const QFileInfo theme(m_themeFolder);
        if (match.captured(1) == QLatin1String("old") && !theme.exists() && !theme.isSymLink()) {
            if (!renameFolder(entry.filePath(), m_themeFolder))
                return fail(QStringLiteral("The earlier theme %1 was set aside as %2 by a run that did not finish, "
                                           "and cannot be put back: %3")
                                .arg(m_themeFolder, entry.filePath(), QString::fromLocal8Bit(strerror(errno))));
            QFile::remove(QDir(m_themeFolder).filePath(RunMark::fileName()));
            continue;
        }
        QDir(entry.filePath()).removeRecursively();
    }
    const QString refusal = replaceRefusal(m_themeFolder, slug);
    if (!refusal.isEmpty())
        return fail(refusal);
    // A run killed as it set the earlier theme aside leaves its mark in the theme folder. Under the lock no other run
    // can be doing so now, whatever process the mark names.
    if (RunMark::markedBy(m_themeFolder) != 0)
        QFile::remove(QDir(m_themeFolder).filePath(RunMark::fileName()));

    QString reason = QStringLiteral("every name tried is taken");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString staging = QDir(outputFolder).filePath(QStringLiteral(".%1.staging-%2").arg(slug, randomSuffix()));
        if (QDir().mkdir(staging)) {
            m_stagingFolder = staging;
            const Result<> marked = RunMark::mark(staging);
            if (!marked.succeeded())
                return fail(
                    QStringLiteral("Could not create theme directory: %1 (%2)").arg(m_themeFolder, marked.error));
            return Result<>::success();
        }
        const int mkdirError = errno;
        if (!QFileInfo::exists(staging)) {
            reason = QString::fromLocal8Bit(strerror(mkdirError));
            break;
        }
    }
    return fail(QStringLiteral("Could not create theme directory: %1 (cannot make a staging folder in %2: %3)")
                    .arg(m_themeFolder, outputFolder, reason));
}

void ThemeFolderTransaction::pruneStaging(const QStringList &themeFiles) const
{
    QSet<QString> keep(themeFiles.cbegin(), themeFiles.cend());
    // Until the folder is in the theme's place, it must stay recognisable as a killed run's.
    keep.insert(RunMark::fileName());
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

Result<> ThemeFolderTransaction::commit()
{
    const auto fail = [](const QString &message) { return Result<>::failure(message); };
    const QString cannot = QStringLiteral("Could not put the new theme in place of %1: %2");

    const QFileInfo theme(m_themeFolder);
    if (!theme.exists() && !theme.isSymLink()) {
        if (!renameFolder(m_stagingFolder, m_themeFolder))
            return fail(cannot.arg(m_themeFolder, QString::fromLocal8Bit(strerror(errno))));
        m_committed = true;
        RunMark::unmark(m_themeFolder);
        return Result<>::success();
    }

    // The earlier theme is marked before it leaves its place, so that a run killed before it is removed leaves a
    // folder the next run knows as its own.
    const Result<> marked = RunMark::mark(m_themeFolder);
    if (!marked.succeeded())
        return fail(cannot.arg(m_themeFolder, marked.error));
    // The earlier theme ends up under the staging folder's name (or set aside), and is removed from there.
    QString earlier = m_stagingFolder;
    if (!exchangeFolders(m_stagingFolder, m_themeFolder)) {
        const int exchangeError = errno;
        const auto keepEarlier = [&](int error) {
            RunMark::unmark(m_themeFolder);
            return fail(cannot.arg(m_themeFolder, QString::fromLocal8Bit(strerror(error))));
        };
        if (exchangeError != EINVAL && exchangeError != ENOSYS && exchangeError != ENOTSUP)
            return keepEarlier(exchangeError);
        earlier = QDir(m_outputFolder).filePath(QStringLiteral(".%1.old-%2").arg(m_slug, randomSuffix()));
        if (!renameFolder(m_themeFolder, earlier))
            return keepEarlier(errno);
        if (!renameFolder(m_stagingFolder, m_themeFolder)) {
            const int reason = errno;
            renameFolder(earlier, m_themeFolder);
            return keepEarlier(reason);
        }
    }
    m_committed = true;
    RunMark::unmark(m_themeFolder);
    // Checked to be ours by begin(), under the lock held since; removeRecursively never follows a link.
    QDir(earlier).removeRecursively();
    return Result<>::success();
}

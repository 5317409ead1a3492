// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemagick.h"

#include "base/diskspace.h"
#include "base/toolfinder.h"
#include "imaging/magickpolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString imageMagickNotFoundMessage()
{
    return QCoreApplication::translate("ImageMagick", "ImageMagick not found (need 'magick' or 'convert' in PATH).");
}

QString findImageMagick()
{
    // ImageMagick 7 names its program "magick"; ImageMagick 6 (Debian 12) only has "convert". Looked up anew on
    // every call, so an ImageMagick installed while the program runs is found by the next conversion.
    for (const auto &name : {QStringLiteral("magick"), QStringLiteral("convert")}) {
        const QString path = findTool(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

QString magickFirstImage(const QString &path)
{
    // The selection goes on after the escaping: "50%.png" in /home/u becomes
    // "/home/u/50%%.png[0]".
    return magickOutputPath(QFileInfo(path).absoluteFilePath()) + QStringLiteral("[0]");
}

QString magickOutputPath(const QString &path)
{
    QString literal = path;
    // Every percent sign is doubled, even one that is already doubled ("%%" becomes "%%%%"), so a
    // path must pass through here only once.
    return literal.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QString damagedPicture(const QString &path)
{
    return QCoreApplication::translate("ImageMagick", "Not a picture, or a damaged one: %1").arg(path);
}

bool isNoSpaceError(const QString &message)
{
    static const QRegularExpression noSpace(QStringLiteral("No space left on device|Disk quota exceeded"),
                                            QRegularExpression::CaseInsensitiveOption);
    return noSpace.match(message).hasMatch();
}

namespace {

// Whether ImageMagick's message is about a file of its own in one of the folders it writes to (a temporary file it
// could not make or open again), rather than about the picture.
bool namesOwnFile(const QString &path, const QString &detail, const QStringList &folders)
{
    static const QRegularExpression quoted(QStringLiteral("`([^']+)'"));
    const QString picture = QFileInfo(path).absoluteFilePath();
    QStringList places = folders;
    places << QDir::tempPath();
    for (QRegularExpressionMatchIterator names = quoted.globalMatch(detail); names.hasNext();) {
        const QString name = QDir::cleanPath(names.next().captured(1));
        if (name == picture)
            continue;
        for (const QString &place : std::as_const(places)) {
            if (!place.isEmpty() && name.startsWith(QDir::cleanPath(place) + QLatin1Char('/')))
                return true;
        }
    }
    return false;
}

} // namespace

QString describePictureFailure(const QString &path, const QString &magickError, const QStringList &folders)
{
    static const QRegularExpression unreadable(
        QStringLiteral("Permission denied|unable to open (image|file)|Is a directory"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression unsupported(QStringLiteral("no decode delegate|NoDecodeDelegate"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression damaged(
        QStringLiteral("improper image header|insufficient image data|corrupt|unexpected end|premature end|"
                       "not a (gif|png|jpeg|tiff|bmp)|CRC error|negative or zero image size|unable to read|"
                       "read error|decode"),
        QRegularExpression::CaseInsensitiveOption);
    // What ImageMagick says, and all it says, when its decoder gave up on a file without a word (a PNG cut short).
    static const QRegularExpression nothingRead(QStringLiteral("no images defined"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QString detail = magickError.trimmed();
    QString summary;
    // Before the limits: a full disk also makes ImageMagick say that it is "unable to extend cache". The disk as it
    // is now says which one, and whether it is space or inodes that ran out.
    if (isNoSpaceError(detail)) {
        summary = diskProblem(folders);
        if (summary.isEmpty())
            summary =
                QCoreApplication::translate(
                    "ImageMagick", "There is no space left on the disk to convert %1: free some space (ImageMagick "
                                   "writes to the temporary folder %2 and to the output folder), then try again.")
                    .arg(path, QDir::tempPath());
    } else if (MagickPolicy::isResourceLimitError(detail)) {
        summary =
            QCoreApplication::translate("ImageMagick", "The picture is too large for ImageMagick's memory limits: %1")
                .arg(path);
    } else if (unreadable.match(detail).hasMatch() && namesOwnFile(path, detail, folders)) {
        // A temporary file that could not be made: the picture is not to blame, the folder it goes into is.
        summary = diskProblem(folders);
    } else if (unreadable.match(detail).hasMatch()) {
        summary = QCoreApplication::translate("ImageMagick", "The file %1 cannot be read.").arg(path);
    } else if (unsupported.match(detail).hasMatch()) {
        summary = QCoreApplication::translate("ImageMagick", "The picture's format is not supported: %1").arg(path);
    } else if (damaged.match(detail).hasMatch()) {
        summary = damagedPicture(path);
    } else {
        summary = diskProblem(folders);
        if (summary.isEmpty() && nothingRead.match(detail).hasMatch())
            summary = damagedPicture(path);
    }
    if (summary.isEmpty())
        return magickError;
    return summary + QLatin1Char('\n') + detail;
}

QString describeSilentFailure(const QStringList &folders, const QString &fallback)
{
    const QString problem = diskProblem(folders);
    return problem.isEmpty() ? fallback : problem;
}

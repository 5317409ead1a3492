// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/privilegedcommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Owned by root and writable by nobody else; for a folder, writable by others only with the sticky bit.
bool isRootOnly(const QString &path, bool folder)
{
    struct stat status = {};
    // lstat examines the entry itself, so a symbolic link fails the type tests below even when
    // root owns its target.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || status.st_uid != 0)
        return false;
    if (folder) {
        if (!S_ISDIR(status.st_mode))
            return false;
        // Mode 0755 passes and 1777 passes through its sticky bit, but 0775 fails, whichever group
        // owns the folder.
        return (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (status.st_mode & S_ISVTX) != 0;
    }
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 && (status.st_mode & S_IXUSR) != 0;
}

} // namespace

namespace Privileged {

QString installedHelper(const QString &name)
{
    // Without an application object there is no program folder to start from; the empty result
    // fails isTrustedHelper, so command() falls back to the script text.
    const QString programs = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (programs.isEmpty())
        return QString();
    return QDir::cleanPath(programs + QStringLiteral("/" LUMIVANE_HELPER_FOLDER_FROM_PROGRAMS "/") + name);
}

bool isTrustedHelper(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return false;
    // The path as it is written: a link anywhere on the way could be swapped.
    const QString clean = QDir::cleanPath(path);
    if (!isRootOnly(clean, false))
        return false;
    // For /usr/libexec/x this checks /usr/libexec, /usr and then /; the walk ends because the path
    // is absolute.
    for (QString folder = QFileInfo(clean).path();; folder = QFileInfo(folder).path()) {
        if (!isRootOnly(folder, true))
            return false;
        if (folder == QLatin1String("/"))
            return true;
    }
}

PrivilegedCommand command(const QString &name, const QByteArray &scriptText, const QStringList &arguments,
                          const QString &helper)
{
    // A given helper replaces only the lookup and must still pass the same check.
    const QString installed = helper.isEmpty() ? installedHelper(name) : helper;
    if (isTrustedHelper(installed))
        return PrivilegedCommand{pkexecProgram(), QStringList{installed} + arguments};
    // bash takes the first word after the text as $0, so name stands there and the arguments start
    // at $1.
    return PrivilegedCommand{pkexecProgram(),
                             QStringList{bashProgram(), QStringLiteral("-c"), QString::fromUtf8(scriptText), name} +
                                 arguments};
}

} // namespace Privileged

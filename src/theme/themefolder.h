// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/result.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// What an existing folder at the theme folder's place holds besides a theme of ours.
struct ThemeFolderContent
{
    // Why the folder may not be replaced; empty when it may be: it is absent, empty, or a theme this program wrote for
    // that slug (our descriptor, each of the files a theme of ours holds a regular file).
    QString refusal;
    // The entries the user put there (notes, a licence, hidden files, folders), relative to the theme folder, each
    // one whole: a new theme keeps them.
    QStringList userEntries;
};
ThemeFolderContent examineThemeFolder(const QString &themeFolder, const QString &slug);

// One generation of a theme folder. The theme is written into a private staging folder next to it, on the same file
// system, and swapped in whole only when it is complete and on the disk; until then, and whenever the run fails or
// is interrupted, the earlier theme stays byte for byte. The user's own files in the earlier theme are carried into
// the new one. A lock file next to the theme folder keeps a second run out meanwhile.
class ThemeFolderTransaction
{
public:
    ThemeFolderTransaction() = default;
    ThemeFolderTransaction(const ThemeFolderTransaction &) = delete;
    ThemeFolderTransaction &operator=(const ThemeFolderTransaction &) = delete;
    // Removes the staging folder unless it was committed, and releases the lock.
    ~ThemeFolderTransaction();

    // Takes the lock, removes what killed runs left for this slug, checks that the existing folder may be replaced
    // and makes the empty staging folder. Fails with the reason, unlogged; nothing of the user's is changed then.
    Result<> begin(const QString &outputFolder, const QString &slug);

    QString themeFolder() const { return m_themeFolder; }
    QString stagingFolder() const { return m_stagingFolder; }

    // Removes from the staging folder everything that is not one of the theme's files (relative paths), so that the
    // theme holds nothing but them.
    void pruneStaging(const QStringList &themeFiles) const;
    // Carries the user's files of the earlier theme into the staging folder, makes all of it reach the disk, puts it
    // in the theme folder's place and removes the earlier theme. Fails with the reason, unlogged; the earlier theme
    // is then still in place, the user's files in it.
    Result<> commit();

private:
    Result<> carryUserEntries() const;

    std::unique_ptr<QLockFile> m_lock;
    QString m_outputFolder;
    QString m_slug;
    QString m_themeFolder;
    QString m_stagingFolder;
    bool m_committed = false;
};

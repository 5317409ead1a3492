// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/animatedfilefilter.h"
#include "imaging/animationinfo.h"

#include <QFileDialog>
#include <QFileSystemModel>

// Filters a file dialog's rows by looking into PNG files while one particular name filter is
// selected. Each change of filter makes the proxy decide all rows again, and the answers about
// file contents are cached by path so that this does not probe the files anew.
AnimatedFileFilter::AnimatedFileFilter(QFileDialog *dialog, const QString &nameFilter)
    : QSortFilterProxyModel(dialog), m_dialog(dialog), m_nameFilter(nameFilter)
{
    dialog->setProxyModel(this);
    connect(dialog, &QFileDialog::filterSelected, this, [this] { invalidateFilter(); });
}

bool AnimatedFileFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // Under another name filter this proxy hides nothing.
    if (!files || !m_dialog || m_dialog->selectedNameFilter() != m_nameFilter)
        return true;
    const QModelIndex entry = files->index(sourceRow, 0, sourceParent);
    // Folders stay visible, or the user could not navigate.
    if (files->isDir(entry))
        return true;
    const QString path = files->filePath(entry);
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return true;
    return isAnimatedPng(path);
}

bool AnimatedFileFilter::isAnimatedPng(const QString &path) const
{
    const auto known = m_animated.constFind(path);
    if (known != m_animated.constEnd())
        return *known;
    // A negative answer is cached too, so a still picture is probed once as well.
    const bool animated = probeAnimation(path).isApng;
    m_animated.insert(path, animated);
    return animated;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themedescriptor.h"

#include "base/keyfile.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString descriptorIn(const QString &themeFolder)
{
    const QDir folder(themeFolder);
    const QFileInfo named(folder, QFileInfo(themeFolder).fileName() + QStringLiteral(".plymouth"));
    if (named.isFile() && !named.isSymLink())
        return named.filePath();
    const QFileInfoList all = folder.entryInfoList({QStringLiteral("*.plymouth")}, QDir::Files | QDir::NoSymLinks);
    return all.size() == 1 ? all.first().filePath() : QString();
}

} // namespace

ThemeDescriptor readThemeDescriptor(const QString &themeFolder)
{
    ThemeDescriptor descriptor;
    const QString path = descriptorIn(themeFolder);
    if (path.isEmpty() || !QFileInfo(path).isReadable())
        return descriptor;
    const QMap<QString, QString> values = readKeyFileSection(path, QStringLiteral("Plymouth Theme"));
    descriptor.path = path;
    descriptor.themeId = QFileInfo(path).completeBaseName();
    descriptor.name = values.value(QStringLiteral("Name"), descriptor.themeId);
    if (descriptor.name.isEmpty())
        descriptor.name = descriptor.themeId;
    descriptor.module = values.value(QStringLiteral("ModuleName"));
    return descriptor;
}

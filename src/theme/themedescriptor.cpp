// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themedescriptor.h"

#include "base/keyfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Finds the Plymouth descriptor of a theme folder and reads it, and separately decides whether a
// given descriptor has the content expected for an installed folder and slug. Reading is lenient:
// a missing name falls back to the file's base name. The check is strict and parses the file
// itself, so that a repeated key or a stray blank, which a plain key lookup could hide, makes it
// answer no.
QString descriptorIn(const QString &themeFolder)
{
    const QDir folder(themeFolder);
    const QFileInfo named(folder, QFileInfo(themeFolder).fileName() + QStringLiteral(".plymouth"));
    if (named.isFile() && !named.isSymLink())
        return named.filePath();
    const QFileInfoList all = folder.entryInfoList({QStringLiteral("*.plymouth")}, QDir::Files | QDir::NoSymLinks);
    // Several descriptors with none named after the folder leave no way to choose, so they give
    // the same empty path as none at all.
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
    // The default passed above covers only an absent key; a "Name=" with nothing after it arrives
    // here as an empty value.
    if (descriptor.name.isEmpty())
        descriptor.name = descriptor.themeId;
    descriptor.module = values.value(QStringLiteral("ModuleName"));
    return descriptor;
}

namespace {

// A descriptor of ours is a few hundred bytes; a large file of that name is someone else's.
constexpr qint64 descriptorSizeLimit = 64 * 1024;

bool hasControlCharacters(const QByteArray &bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters without this cast. A carriage return does count as one, so a file with CRLF
        // line ends is refused.
        const auto code = static_cast<unsigned char>(byte);
        return (code < 0x20 && byte != '\t' && byte != '\n') || code == 0x7f;
    });
}

} // namespace

bool isLumivaneDescriptor(const QString &descriptorPath, const QString &installedFolder, const QString &slug)
{
    const QFileInfo info(descriptorPath);
    // isFile() follows links, hence the separate link test. The size is checked before the file is
    // read whole into memory.
    if (info.isSymLink() || !info.isFile() || info.size() > descriptorSizeLimit)
        return false;
    QFile file(descriptorPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    if (hasControlCharacters(content))
        return false;
    // Split as Plymouth's key-file reader splits a line: the key up to "=" without the blanks around it, the value
    // after "=" and the blanks that follow it. Comments and section headers carry no key.
    QHash<QString, QStringList> values;
    for (const QString &line : QString::fromUtf8(content).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        // Only leading blanks go. A trailing one stays in the value and makes the exact
        // comparisons below fail.
        QString value = line.mid(equals + 1);
        while (!value.isEmpty() && value.front().isSpace())
            value.remove(0, 1);
        // Repeats are collected, not overwritten, so that a key given twice can be told from one
        // given once. Sections are not kept apart: the same key under two headers counts as a
        // repeat.
        values[line.left(equals).trimmed()] << value;
    }
    const auto only = [&values](const QString &key) {
        const QStringList found = values.value(key);
        return found.size() == 1 ? found.first() : QString();
    };
    // Paths are compared as plain text: for the folder "/themes/dusk" and the slug "dusk",
    // ScriptFile must read "/themes/dusk/dusk.script", and an ImageDir of "/themes/dusk/" does not
    // match.
    return !only(QStringLiteral("Name")).isEmpty() && only(QStringLiteral("ModuleName")) == QLatin1String("script") &&
           only(QStringLiteral("ImageDir")) == installedFolder &&
           only(QStringLiteral("ScriptFile")) == installedFolder + QLatin1Char('/') + slug + QStringLiteral(".script");
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/themedescriptor.h"

#include "base/keyfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Finds a theme folder's .plymouth descriptor and reads it in two ways. The lenient way fills a
// ThemeDescriptor through the shared key-file reader, and a descriptor that cannot be found or
// read comes back with an empty path, which makes it invalid. The strict way does its own parsing:
// it checks the file itself, then its bytes, then each line, then the collected values, and
// returns the first fault as translated text. An empty text means no fault, and the yes-or-no
// check is built on that. The two ways share no state.
QString descriptorIn(const QString &themeFolder)
{
    const QDir folder(themeFolder);
    const QFileInfo named(folder, QFileInfo(themeFolder).fileName() + QStringLiteral(".plymouth"));
    // isFile() follows a link to its target, so the link has to be ruled out separately.
    if (named.isFile() && !named.isSymLink())
        return named.filePath();
    const QFileInfoList all = folder.entryInfoList({QStringLiteral("*.plymouth")}, QDir::Files | QDir::NoSymLinks);
    // With two or more candidates none can be preferred, so the folder counts as having no
    // descriptor.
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
    // The default passed to value() serves only a missing key; a Name that is present but empty
    // needs this second fallback.
    if (descriptor.name.isEmpty())
        descriptor.name = descriptor.themeId;
    descriptor.module = values.value(QStringLiteral("ModuleName"));
    return descriptor;
}

namespace {

// A descriptor of ours is a few hundred bytes; a large file of that name is someone else's.
constexpr qint64 descriptorSizeLimit = 64 * 1024;

// The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall below
// 0x20 and get accented names refused. A carriage return counts as a control character, so a file
// with CRLF line ends is refused.
bool hasControlCharacters(const QByteArray &bytes)
{
    return std::any_of(bytes.cbegin(), bytes.cend(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return (code < 0x20 && byte != '\t' && byte != '\n') || code == 0x7f;
    });
}

} // namespace

QString lumivaneDescriptorFault(const QString &descriptorPath, const QString &installedFolder, const QString &slug)
{
    const QFileInfo info(descriptorPath);
    const QString fileName = info.fileName();
    if (info.isSymLink() || !info.isFile())
        return QCoreApplication::translate("ThemeDescriptor", "%1 is not a regular file").arg(fileName);
    // Tested before readAll(), so that a huge file is never loaded; exactly 65536 bytes still
    // passes.
    if (info.size() > descriptorSizeLimit)
        return QCoreApplication::translate("ThemeDescriptor", "%1 is larger than any theme descriptor").arg(fileName);
    QFile file(descriptorPath);
    if (!file.open(QIODevice::ReadOnly))
        return QCoreApplication::translate("ThemeDescriptor", "%1 cannot be read").arg(fileName);
    const QByteArray content = file.readAll();
    if (hasControlCharacters(content))
        return QCoreApplication::translate("ThemeDescriptor", "%1 holds control characters").arg(fileName);

    // The one plain form that Plymouth's key-file reader and the initramfs hooks' unanchored greps read alike:
    // sections [Plymouth Theme] and [script], KEY=VALUE lines with no blank around "=" and no "=" in the value,
    // each key of its section once. The root script checks the same, line by line.
    const QHash<QString, QStringList> keysOfSection{
        {QStringLiteral("Plymouth Theme"),
         {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("ModuleName")}},
        {QStringLiteral("script"), {QStringLiteral("ImageDir"), QStringLiteral("ScriptFile")}},
    };
    QString section;
    QSet<QString> sectionsSeen;
    // One map serves both sections because they have no key in common. A key allowed in both would
    // be reported as a duplicate.
    QHash<QString, QString> values;
    QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (const QString &line : std::as_const(lines)) {
        if (line.isEmpty())
            continue;
        // The first "]" must also be the last character: "[script]x]" is no header and fails below
        // as a line without KEY=VALUE.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')) &&
            line.indexOf(QLatin1Char(']')) == line.size() - 1) {
            section = line.mid(1, line.size() - 2);
            if (!keysOfSection.contains(section))
                return QCoreApplication::translate("ThemeDescriptor", "its descriptor has a section [%1] of no theme")
                    .arg(section);
            if (sectionsSeen.contains(section))
                return QCoreApplication::translate("ThemeDescriptor", "its descriptor has the section [%1] twice")
                    .arg(section);
            sectionsSeen.insert(section);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 1);
        static const QRegularExpression plainKey(QStringLiteral("^[A-Za-z]+$"));
        // Below 1 covers both no "=" (-1) and an empty key (0). In "Name =Blue" the key is "Name "
        // with its blank, which the pattern refuses; comment lines fail here too.
        if (equals < 1 || !plainKey.match(key).hasMatch())
            return QCoreApplication::translate("ThemeDescriptor", "its descriptor has a line that is not KEY=VALUE: %1")
                .arg(line);
        const auto blank = [](QChar character) {
            return character == QLatin1Char(' ') || character == QLatin1Char('\t');
        };
        // Only blanks at the ends matter, so "Name=My Theme" passes. The isEmpty() test must come
        // first, as front() and back() need a character.
        if (value.contains(QLatin1Char('=')) || (!value.isEmpty() && (blank(value.front()) || blank(value.back()))))
            return QCoreApplication::translate(
                       "ThemeDescriptor", "its descriptor has a value that other readers would take differently: %1")
                .arg(line);
        // The section is still empty for a key above the first header.
        if (section.isEmpty() || !keysOfSection.value(section).contains(key))
            return QCoreApplication::translate("ThemeDescriptor", "its descriptor has the key %1 where no theme has it")
                .arg(key);
        if (values.contains(key))
            return QCoreApplication::translate("ThemeDescriptor", "its descriptor has %1 twice").arg(key);
        values.insert(key, value);
    }
    const QString scriptFile = installedFolder + QLatin1Char('/') + slug + QStringLiteral(".script");
    // A missing key yields an empty string, so these last checks also catch absent keys and whole
    // absent sections.
    if (values.value(QStringLiteral("Name")).isEmpty())
        return QCoreApplication::translate("ThemeDescriptor", "its descriptor has no Name");
    if (values.value(QStringLiteral("ModuleName")) != QLatin1String("script"))
        return QCoreApplication::translate("ThemeDescriptor",
                                           "its descriptor does not name the script plugin as ModuleName");
    // Compared as plain text: the same folder written with a trailing slash is a fault.
    if (values.value(QStringLiteral("ImageDir")) != installedFolder)
        return QCoreApplication::translate("ThemeDescriptor", "its descriptor has an ImageDir other than %1")
            .arg(installedFolder);
    if (values.value(QStringLiteral("ScriptFile")) != scriptFile)
        return QCoreApplication::translate("ThemeDescriptor", "its descriptor has a ScriptFile other than %1")
            .arg(scriptFile);
    return QString();
}

bool isLumivaneDescriptor(const QString &descriptorPath, const QString &installedFolder, const QString &slug)
{
    return lumivaneDescriptorFault(descriptorPath, installedFolder, slug).isEmpty();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/slug.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>

namespace {

// Latin letters that Unicode does not decompose into a plain letter and a mark.
QString plainLetters(QChar letter)
{
    static const QHash<char16_t, QString> letters = {
        {u'ß', QStringLiteral("ss")}, {u'æ', QStringLiteral("ae")}, {u'œ', QStringLiteral("oe")},
        {u'ø', QStringLiteral("o")},  {u'ł', QStringLiteral("l")},  {u'đ', QStringLiteral("d")},
        {u'ð', QStringLiteral("d")},  {u'þ', QStringLiteral("th")}, {u'ı', QStringLiteral("i")},
        {u'ħ', QStringLiteral("h")},  {u'ŧ', QStringLiteral("t")},  {u'ŋ', QStringLiteral("n")},
        {u'ĸ', QStringLiteral("k")},  {u'ſ', QStringLiteral("s")},  {u'ƒ', QStringLiteral("f")},
    };
    return letters.value(letter.unicode(), QString(letter));
}

// "Ünïcödé" becomes "unicode": the compatibility decomposition splits a letter from its accents (and a ligature or a
// full-width letter into plain ones), and the accents, being combining marks, are dropped.
QString withoutAccents(const QString &lowerCaseName)
{
    QString plain;
    for (const QChar c : lowerCaseName.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Mark_SpacingCombining ||
            c.category() == QChar::Mark_Enclosing)
            continue;
        plain += plainLetters(c);
    }
    return plain.toLower();
}

} // namespace

QString slugifyThemeName(const QString &themeName)
{
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9]+"));
    static const QRegularExpression edgeDashes(QStringLiteral("^-+|-+$"));

    const QString trimmed = themeName.trimmed();
    QString slug = withoutAccents(trimmed.toLower());
    slug.replace(separators, QStringLiteral("-"));
    slug.remove(edgeDashes);
    if (!slug.isEmpty())
        return slug;
    if (trimmed.isEmpty())
        return QStringLiteral("theme");
    // "日本語" and "Ночь" must not end up in one folder, the second run silently replacing the first theme.
    const QByteArray digest = QCryptographicHash::hash(trimmed.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("theme-") + QString::fromLatin1(digest.toHex().left(8));
}

QString themeNameLengthProblem(const QString &themeName)
{
    const qsizetype nameLength = themeName.trimmed().size();
    const qsizetype slugLength = slugifyThemeName(themeName).size();
    if (nameLength <= maxThemeNameLength && slugLength <= maxSlugLength)
        return QString();
    return QCoreApplication::translate(
               "Slug", "Theme name is too long (%1 characters, folder name %2): a name may have at most %3 "
                       "characters and its folder name at most %4.")
        .arg(QString::number(nameLength), QString::number(slugLength), QString::number(maxThemeNameLength),
             QString::number(maxSlugLength));
}

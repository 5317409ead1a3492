// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/slug.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the folder name slugifyThemeName makes from a theme name and the verdict
// themeNameLengthProblem gives on the name's length. QTest runs each test once for every row that
// the function with the same name plus _data builds, and QFETCH reads a row's columns by name and
// type, so both sides must change together. The stability test borrows the rows of the slug test,
// so a new name added there is checked both ways.
class SlugTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slugOfName_data();
    void slugOfName();
    void slugIsStableWhenSlugifiedAgain_data();
    void slugIsStableWhenSlugifiedAgain();
    void nameLengthLimit_data();
    void nameLengthLimit();
};

void SlugTest::slugOfName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("slug");

    QTest::addRow("two words") << u"My Theme"_s << u"my-theme"_s;
    QTest::addRow("padded, underscore, digit, bang") << u"  My Cool_Theme 2!  "_s << u"my-cool-theme-2"_s;
    QTest::addRow("run of spaces and punctuation") << u"Hello   World!!"_s << u"hello-world"_s;
    QTest::addRow("leading digits") << u"2024 Splash"_s << u"2024-splash"_s;
    QTest::addRow("double dash") << u"a--b"_s << u"a-b"_s;
    QTest::addRow("accented letter becomes its plain letter") << u"Café Noir"_s << u"cafe-noir"_s;
    QTest::addRow("accents all over") << u"Ünïcödé Thème"_s << u"unicode-theme"_s;
    QTest::addRow("letters that do not decompose") << u"Straße Øre Æther Łódź"_s << u"strasse-ore-aether-lodz"_s;
    QTest::addRow("ligature and full-width letters") << u"ﬁre ＢＯＯＴ"_s << u"fire-boot"_s;
    QTest::addRow("dashes at both ends") << u"---x---"_s << u"x"_s;
    QTest::addRow("tab and line feed around") << u"\tMy Theme\n"_s << u"my-theme"_s;
    // An empty name, like one of spaces only, has nothing to hash after trimming and gets the bare
    // fallback.
    QTest::addRow("empty") << QString() << u"theme"_s;
    QTest::addRow("spaces only") << u"     "_s << u"theme"_s;
    // Names without a Latin letter or digit are told apart by the first eight hex digits of their SHA-256.
    QTest::addRow("symbols only") << u"!!!"_s << u"theme-e84c538e"_s;
    QTest::addRow("emoji only") << u"\U0001F680\U0001F31F"_s << u"theme-24b00035"_s;
    QTest::addRow("another emoji") << u"\U0001F389"_s << u"theme-6146299c"_s;
    QTest::addRow("Cyrillic script") << u"Привет мир"_s << u"theme-830d1964"_s;
    QTest::addRow("another Cyrillic name") << u"Ночь"_s << u"theme-d082fbec"_s;
    QTest::addRow("Japanese script") << u"日本語"_s << u"theme-77710aed"_s;
    QTest::addRow("hash of the trimmed name") << u"  日本語 "_s << u"theme-77710aed"_s;
    // One Latin digit is enough to do without the hash: the Japanese letters and the space drop
    // out and leave no dash in front.
    QTest::addRow("Japanese with a digit") << u"起動 2"_s << u"2"_s;
    // Unicode lower-casing maps the Kelvin sign to a plain "k", so it survives as a letter.
    QTest::addRow("Kelvin sign lowers to k") << u"\u212Aelvin"_s << u"kelvin"_s;
    QTest::addRow("path separators") << u"../../etc/passwd"_s << u"etc-passwd"_s;
    QTest::addRow("already a slug") << u"boot-glow-7"_s << u"boot-glow-7"_s;
}

void SlugTest::slugOfName()
{
    QFETCH(QString, name);
    QFETCH(QString, slug);

    const QString result = slugifyThemeName(name);
    QCOMPARE(result, slug);

    // Groups of lower-case letters and digits joined by single dashes, so an empty result, a dash
    // at either end or a double dash fails. Being static, the pattern is built once for all rows.
    static const QRegularExpression wellFormed(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)*$"));
    QVERIFY2(wellFormed.match(result).hasMatch(), qPrintable(result));
}

void SlugTest::slugIsStableWhenSlugifiedAgain_data()
{
    slugOfName_data();
}

void SlugTest::slugIsStableWhenSlugifiedAgain()
{
    QFETCH(QString, name);

    const QString once = slugifyThemeName(name);
    // A hashed slug such as theme-e84c538e holds Latin letters, so the second pass must keep it
    // and not hash it again.
    QCOMPARE(slugifyThemeName(once), once);
}

void SlugTest::nameLengthLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");

    QTest::addRow("longest name") << QString(maxThemeNameLength, u'a') << true;
    QTest::addRow("one character more") << QString(maxThemeNameLength + 1, u'a') << false;
    QTest::addRow("spaces around do not count") << u"  "_s + QString(maxThemeNameLength, u'a') + u"  "_s << true;
    // U+01C6 decomposes into two letters, U+33A2 (a squared "km2") into three: short names, long folder names.
    QTest::addRow("two letters each, folder at its limit") << QString(maxSlugLength / 2, u'\u01C6') << true;
    QTest::addRow("three characters each, folder too long") << QString(70, u'\u33A2') << false;
}

// An empty problem text means the name is accepted. The 16 added to the slug's size is the leading
// dot, the nine characters of .staging- and the six X's: 1 + 9 + 6.
void SlugTest::nameLengthLimit()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);

    const QString problem = themeNameLengthProblem(name);
    QCOMPARE(problem.isEmpty(), accepted);
    if (!accepted)
        QVERIFY2(problem.contains(u"at most 100 characters"_s), qPrintable(problem));
    // Leaves room for ".<slug>.staging-XXXXXX" within the 255 bytes of one folder name.
    if (accepted)
        QVERIFY(slugifyThemeName(name).toUtf8().size() + 16 <= 255);
}

QTEST_GUILESS_MAIN(SlugTest)
#include "tst_slug.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "theme/slug.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

class SlugTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slugOfName_data();
    void slugOfName();
    void slugIsStableWhenSlugifiedAgain_data();
    void slugIsStableWhenSlugifiedAgain();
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
    QTest::addRow("accented letter is a separator") << u"Café Noir"_s << u"caf-noir"_s;
    QTest::addRow("dashes at both ends") << u"---x---"_s << u"x"_s;
    QTest::addRow("tab and line feed around") << u"\tMy Theme\n"_s << u"my-theme"_s;
    QTest::addRow("empty") << QString() << u"theme"_s;
    QTest::addRow("spaces only") << u"     "_s << u"theme"_s;
    QTest::addRow("symbols only") << u"!!!"_s << u"theme"_s;
    QTest::addRow("emoji only") << u"\U0001F680\U0001F31F"_s << u"theme"_s;
    QTest::addRow("Cyrillic script") << u"Привет мир"_s << u"theme"_s;
    QTest::addRow("Japanese with a digit") << u"起動 2"_s << u"2"_s;
    QTest::addRow("Latin letters between accents") << u"Ünïcödé"_s << u"n-c-d"_s;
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
    QCOMPARE(slugifyThemeName(once), once);
}

QTEST_GUILESS_MAIN(SlugTest)
#include "tst_slug.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The root script as the program carries it, and the argument lists that hand it its values. What the script does
// with them is tested for real, as root, in tests/integration (tst_installer, tst_restorer).
#include "system/bootsplashscript.h"
#include "textdiff.h"

#include <QFile>
#include <QTest>

class TestBootSplashScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embeddedTextIsTheSourceFile();
    void layout();
    void installArguments_data();
    void installArguments();
    void themeArguments_data();
    void themeArguments();
};

// The program runs the very file under version control: nothing is spliced into it, nothing is lost on the way.
void TestBootSplashScript::embeddedTextIsTheSourceFile()
{
    QFile source(QStringLiteral(LUMIVANE_SOURCE_DIR "/src/system/boot-splash.sh"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(source.readAll());
    const QString actual = BootSplashScript::text();
    QVERIFY2(actual == expected, qPrintable(lineDiff(expected, actual)));
}

// The properties that bash and a reader of the script depend on, checked on the bytes themselves.
void TestBootSplashScript::layout()
{
    const QByteArray bytes = BootSplashScript::text().toUtf8();
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    // Installed as a helper of its own, started by pkexec; bash reads the same text from the program's memory.
    QVERIFY(bytes.startsWith("#!/bin/bash\n"));
    // Strict mode before anything runs: a failing step, a failing pipe or an unset value ends the script.
    QVERIFY(bytes.contains("\nset -euo pipefail\n"));
    // Progress lines end with the one ellipsis character, as every other line the program logs.
    QVERIFY(bytes.contains("Copying files\xE2\x80\xA6\""));
    QVERIFY(!bytes.contains("..."));
    QVERIFY(bytes.contains("\nLOGTAG='" + BootSplashScript::tag().toUtf8() + "'\n"));
}

void TestBootSplashScript::installArguments_data()
{
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QString>("folder");

    // Each folder reaches the script as one argument, character for character: no quoting, nothing to expand.
    QTest::addRow("plain path") << "my-theme"
                                << "/home/ann/themes/my-theme";
    QTest::addRow("spaces") << "splash-2"
                            << "/home/ann/My Themes/splash 2 ";
    QTest::addRow("double quotes") << "x"
                                   << R"(/srv/"; touch pwned; ")";
    QTest::addRow("dollar") << "x"
                            << R"(/srv/$HOME/${PATH}/$(id)/$1/$$)";
    QTest::addRow("backquotes") << "x"
                                << "/srv/`id`/theme";
    QTest::addRow("backslashes") << "x"
                                 << R"(/srv/a\b\\c\)";
    QTest::addRow("single quotes") << "x"
                                   << R"(/srv/'; touch pwned; '/it's)";
    QTest::addRow("globs") << "x"
                           << "/srv/*/?/[a-z]";
    QTest::addRow("line feed") << "x"
                               << "/srv/a\ntouch pwned\nb";
    QTest::addRow("non-ASCII") << "caf-noir"
                               << "/home/ann/Café Noir → ☕";
}

void TestBootSplashScript::installArguments()
{
    QFETCH(QString, slug);
    QFETCH(QString, folder);
    // Nothing else: the script works in Plymouth's themes folder, which no caller names.
    QCOMPARE(BootSplashScript::installArguments(slug, folder), (QStringList{QStringLiteral("install"), slug, folder}));
}

void TestBootSplashScript::themeArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("restore") << BootSplashScript::restoreArguments(QStringLiteral("spinner"))
                             << QStringList{"restore", "spinner"};
    QTest::addRow("restore, every character a safe name may hold")
        << BootSplashScript::restoreArguments(QStringLiteral("Theme_2.0+x-y")) << QStringList{"restore", "Theme_2.0+x-y"};
    QTest::addRow("make default") << BootSplashScript::makeDefaultArguments(QStringLiteral("bgrt"))
                                  << QStringList{"default", "bgrt"};
    QTest::addRow("remove") << BootSplashScript::removeArguments(QStringLiteral("my-theme"))
                            << QStringList{"remove", "my-theme"};
}

void TestBootSplashScript::themeArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    QCOMPARE(arguments, expected);
}

QTEST_GUILESS_MAIN(TestBootSplashScript)
#include "tst_bootsplashscript.moc"

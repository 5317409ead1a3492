// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"
#include "system/installer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks the text of the install script on two levels: as bytes, against a golden file and a set
// of layout rules, and as shell code, by letting real bash evaluate the line that names the source
// folder. The script under test comes from composeInstallScript, and the golden file holds
// placeholders where the theme name and the folder go. Qt Test pairs a slot with the slot of the
// same name ending in _data and runs it once for each row added there. The private static helpers
// are not slots, so they are not run as tests.
class TestInstallScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeText_data();
    void wholeText();
    void layout();
    void folderIsOneLiteralWord_data();
    void folderIsOneLiteralWord();

private:
    static QString expectedScript(const QString &themeLine, const QString &sourceLine);
    static void addFolderRows();
};

// Fills the golden file by plain text replacement, so the file must hold both placeholder lines
// exactly as spelled here; a placeholder that is not found stays in the text and makes the
// comparison fail. An unreadable file gives an empty string, which wholeText reports as its own
// failure.
QString TestInstallScript::expectedScript(const QString &themeLine, const QString &sourceLine)
{
    QFile golden(QStringLiteral(LUMIVANE_TEST_DATA "/theme/install-script.txt"));
    if (!golden.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(golden.readAll())
        .replace(QStringLiteral("THEME=\"@SLUG@\""), themeLine)
        .replace(QStringLiteral("SRC=@SRC@"), sourceLine);
}

// The last two columns are spelled out by hand, not computed with a quoting function, so that a
// mistake in the quoting cannot hide in the expectation as well.
void TestInstallScript::wholeText_data()
{
    QTest::addColumn<QString>("slug");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("themeLine");
    QTest::addColumn<QString>("sourceLine");

    QTest::addRow("plain path") << "my-theme"
                                << "/home/ann/themes/my-theme"
                                << R"(THEME="my-theme")"
                                << R"(SRC='/home/ann/themes/my-theme')";
    QTest::addRow("spaces") << "splash-2"
                            << "/home/ann/My Themes/splash 2"
                            << R"(THEME="splash-2")"
                            << R"(SRC='/home/ann/My Themes/splash 2')";
    QTest::addRow("double quotes") << "x"
                                   << R"(/srv/"quoted" theme)"
                                   << R"(THEME="x")"
                                   << R"(SRC='/srv/"quoted" theme')";
    QTest::addRow("dollar") << "x"
                            << R"(/srv/$HOME/${PATH}/$(id))"
                            << R"(THEME="x")"
                            << R"(SRC='/srv/$HOME/${PATH}/$(id)')";
    QTest::addRow("backquotes") << "x"
                                << "/srv/`id`/theme"
                                << R"(THEME="x")"
                                << R"(SRC='/srv/`id`/theme')";
    // The path ends in a backslash, right before the closing quote. Inside single quotes bash
    // takes a backslash literally, so it does not escape that quote.
    QTest::addRow("backslashes") << "x"
                                 << R"(/srv/a\b\\c\)"
                                 << R"(THEME="x")"
                                 << R"(SRC='/srv/a\b\\c\')";
    // A single quote cannot stand inside single quotes, so each one becomes '\'' : close the word,
    // add an escaped quote, open again. Ann's turns into Ann'\''s.
    QTest::addRow("single quote") << "x"
                                  << "/home/ann/Ann's theme"
                                  << R"(THEME="x")"
                                  << R"(SRC='/home/ann/Ann'\''s theme')";
    // Quotes at the very start and end leave empty pairs behind: the opening '' before the first
    // \' and the closing '' after the last one. They add nothing to the word, and the expected
    // text keeps them.
    QTest::addRow("single quotes at both ends") << "x"
                                                << "'/srv/''"
                                                << R"(THEME="x")"
                                                << R"(SRC=''\''/srv/'\'''\''')";
    QTest::addRow("everything at once") << "mixed"
                                        << R"(/srv/a b/"c"/$d/`e`/\f/'g')"
                                        << R"(THEME="mixed")"
                                        << R"(SRC='/srv/a b/"c"/$d/`e`/\f/'\''g'\''')";
    QTest::addRow("non-ASCII") << "caf-noir"
                               << "/home/ann/Café Noir → ☕"
                               << R"(THEME="caf-noir")"
                               << "SRC='/home/ann/Café Noir → ☕'";
}

void TestInstallScript::wholeText()
{
    QFETCH(QString, slug);
    QFETCH(QString, folder);
    QFETCH(QString, themeLine);
    QFETCH(QString, sourceLine);

    const QString expected = expectedScript(themeLine, sourceLine);
    QVERIFY2(!expected.isEmpty(), "the golden install script is missing");
    const QString actual = composeInstallScript(slug, folder);
    // Comparing line by line first makes the failure message short: QCOMPARE leaves the test at
    // the first line that differs, and the number put before both sides shows where that is.
    if (actual != expected) {
        const QStringList actualLines = actual.split(QLatin1Char('\n'));
        const QStringList expectedLines = expected.split(QLatin1Char('\n'));
        // Stops at the shorter of the two texts, so a script that merely has lines added or
        // lacking at its end passes the loop and is caught by the comparison of the whole text
        // after it.
        for (qsizetype i = 0; i < qMin(actualLines.size(), expectedLines.size()); ++i)
            QCOMPARE(QStringLiteral("line %1: ").arg(i + 1) + actualLines.at(i),
                     QStringLiteral("line %1: ").arg(i + 1) + expectedLines.at(i));
    }
    QCOMPARE(actual, expected);
}

// The properties that a reader of the script (and bash) depends on, checked on the bytes themselves.
void TestInstallScript::layout()
{
    const QByteArray bytes = composeInstallScript(QStringLiteral("my-theme"), QStringLiteral("/t")).toUtf8();
    QVERIFY(bytes.endsWith('\n'));
    // The final line feed is cut off first, since split would otherwise return an empty last item
    // and the check for empty lines would fail on a correct script.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    // Must come before the loop over the line numbers, which reads lines up to 64 without checking
    // the size again.
    QCOMPARE(lines.size(), 64);
    QVERIFY(!bytes.startsWith("#!"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    for (const QByteArray &line : lines)
        QVERIFY2(!line.isEmpty(), "the script holds an empty line");

    // The ellipsis character in UTF-8 followed by the double quote that closes the message.
    const QByteArray ellipsis = "\xE2\x80\xA6\"";
    for (int number = 1; number <= 64; ++number) {
        // Positions count from 1. Adding or removing a line in the script moves them, so this
        // list, the count of 64 and the golden file have to change together.
        const bool wanted = number == 11 || number == 13 || number == 17 || number == 25 || number == 44;
        // Compared with wanted in both directions: a listed line without the ellipsis fails, and
        // so does an ellipsis at the end of a line that is not listed.
        QVERIFY2(lines.at(number - 1).endsWith(ellipsis) == wanted, qPrintable(QStringLiteral("line %1").arg(number)));
    }
    QVERIFY(!bytes.contains("..."));
}

// Adds to the data table that Qt Test is filling at that moment, so it may only be called from a
// _data function.
void TestInstallScript::addFolderRows()
{
    QTest::addColumn<QString>("folder");
    // Runs of spaces and a trailing space are what word splitting would collapse or drop if the
    // value were not quoted.
    QTest::addRow("spaces") << "/srv/a  b  c ";
    QTest::addRow("command substitution") << "/srv/$(touch pwned)/x";
    QTest::addRow("backquotes") << "/srv/`touch pwned`/x";
    QTest::addRow("variables") << "/srv/$HOME/${PWD}/$1/$$";
    QTest::addRow("double quotes") << R"(/srv/"; touch pwned; ")";
    QTest::addRow("single quotes") << R"(/srv/'; touch pwned; '/it's)";
    QTest::addRow("backslashes") << R"(/srv/\'\\\"\)";
    QTest::addRow("globs") << "/srv/*/?/[a-z]";
    // The assignment then covers three lines of the script, and "touch pwned" stands on a line of
    // its own, where bash would run it if the quotes did not hold.
    QTest::addRow("line feed") << "/srv/a\ntouch pwned\nb";
    QTest::addRow("leading dash") << "-rf /";
}

void TestInstallScript::folderIsOneLiteralWord_data()
{
    addFolderRows();
}

// Line 4 run by real bash must give back the path character for character and run nothing.
void TestInstallScript::folderIsOneLiteralWord()
{
    QFETCH(QString, folder);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());

    const QString script = composeInstallScript(QStringLiteral("x"), folder);
    const QString sourceLine = script.section(QLatin1Char('\n'), 3, 3 + folder.count(QLatin1Char('\n')));
    QVERIFY(sourceLine.startsWith(QStringLiteral("SRC=")));

    // Run in the scratch folder, so that a "touch pwned" that slipped through would leave its mark there.
    QString output;
    QString errors;
    // With bash -c the first argument after the program becomes $0, so the scratch folder gets in
    // without being quoted into the text. If cd fails, the program ends before the tested line
    // could run anywhere else. printf %s adds no line feed and reads neither backslashes nor a
    // leading dash in the value.
    const QString program =
        QStringLiteral("cd \"$0\" || exit 99\n") + sourceLine + QStringLiteral("\nprintf %s \"$SRC\"");
    QVERIFY2(runProcess(QStringLiteral("bash"), {QStringLiteral("-c"), program, scratch.path()}, &output, &errors),
             qPrintable(errors));
    QCOMPARE(output, folder);
    // Part of a path run as a command that does not exist would leave an error message here, even
    // where the printed value happened to be right.
    QCOMPARE(errors, QString());
    QVERIFY(!QFile::exists(scratch.filePath(QStringLiteral("pwned"))));
}

QTEST_GUILESS_MAIN(TestInstallScript)
#include "tst_installscript.moc"

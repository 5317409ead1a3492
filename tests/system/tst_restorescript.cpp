// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/installer.h"
#include "system/restorer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// An unreadable file gives an empty string, the same as an empty file, so a caller has to check
// for that before comparing. LUMIVANE_TEST_DATA must expand to a string literal, because it is
// joined to "/theme/" by the compiler.
QString readGolden(const char *name)
{
    QFile golden(QStringLiteral(LUMIVANE_TEST_DATA "/theme/") + QLatin1String(name));
    return golden.open(QIODevice::ReadOnly) ? QString::fromUtf8(golden.readAll()) : QString();
}

} // namespace

class TestRestoreScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs wholeText() once for each row that wholeText_data() adds, matching the two by
    // name.
    void wholeText_data();
    void wholeText();
    void rebuildsTheInitramfsLikeAnInstallation();
    void layout();
};

void TestRestoreScript::wholeText_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("themeLine");

    QTest::addRow("plain name") << "spinner"
                                << "THEME='spinner'";
    QTest::addRow("every character a safe name may hold") << "Theme_2.0+x-y"
                                                          << "THEME='Theme_2.0+x-y'";
}

void TestRestoreScript::wholeText()
{
    QFETCH(QString, theme);
    QFETCH(QString, themeLine);
    const QString golden = readGolden("restore-script.txt");
    QVERIFY2(!golden.isEmpty(), "the golden restore script is missing");
    // replace() edits in place, so it works on a copy of the const text. For "spinner" the
    // placeholder line becomes THEME='spinner'.
    const QString expected = QString(golden).replace(QStringLiteral("THEME=@THEME@"), themeLine);

    const QString actual = composeRestoreScript(theme);
    // Comparing line by line first makes a failure name the first line that differs. The loop ends
    // with the shorter text, so the comparison of the whole texts after it is what catches missing
    // or extra lines at the end.
    if (actual != expected) {
        const QStringList actualLines = actual.split(QLatin1Char('\n'));
        const QStringList expectedLines = expected.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < qMin(actualLines.size(), expectedLines.size()); ++i)
            QCOMPARE(QStringLiteral("line %1: ").arg(i + 1) + actualLines.at(i),
                     QStringLiteral("line %1: ").arg(i + 1) + expectedLines.at(i));
    }
    QCOMPARE(actual, expected);
}

// The same tools in the same order, so a restore works wherever an installation did.
void TestRestoreScript::rebuildsTheInitramfsLikeAnInstallation()
{
    const QStringList install =
        composeInstallScript(QStringLiteral("my-theme"), QStringLiteral("/t")).split(QLatin1Char('\n'));
    // Takes 19 lines from index 24, so indexes 24 to 42. The checks on the first and last line pin
    // this window: a line added earlier in the install script shifts it, and the numbers here must
    // then follow.
    const QStringList rebuild = install.mid(24, 19);
    QCOMPARE(rebuild.first(), QStringLiteral("echo \"$LOGTAG Rebuilding initramfs…\""));
    QCOMPARE(rebuild.last(), QStringLiteral("fi"));
    QCOMPARE(initramfsRebuildScriptLines(), rebuild.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    const QString restore = composeRestoreScript(QStringLiteral("spinner"));
    // The newline in front makes the block match only at the start of a line.
    QVERIFY(restore.contains(QLatin1Char('\n') + initramfsRebuildScriptLines()));
}

void TestRestoreScript::layout()
{
    const QByteArray bytes = composeRestoreScript(QStringLiteral("spinner")).toUtf8();
    QVERIFY(bytes.startsWith("set -e\nset -o pipefail\n"));
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(!bytes.contains('\r'));
    QVERIFY(!bytes.contains("..."));
    // Without dropping the final newline, split() would return one empty entry at the end and the
    // check for empty lines would fail.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    for (const QByteArray &line : lines)
        QVERIFY2(!line.isEmpty(), "the script holds an empty line");

    // Every line the script itself prints is tagged like the install script's; an echo into a file prints nothing.
    const QRegularExpression echo(QStringLiteral("(^ *|; |then )echo "));
    int printed = 0;
    for (const QByteArray &line : lines) {
        const QString text = QString::fromUtf8(line);
        const QRegularExpressionMatch match = echo.match(text);
        if (!match.hasMatch() || text.contains(QStringLiteral(">>")))
            continue;
        ++printed;
        QVERIFY2(text.mid(match.capturedEnd()).startsWith(QStringLiteral("\"$LOGTAG ")), line.constData());
    }
    // The fixed count keeps the loop from passing because the pattern matched nothing. It changes
    // when the script gains or loses a printed line.
    QCOMPARE(printed, 12);
}

QTEST_GUILESS_MAIN(TestRestoreScript)
#include "tst_restorescript.moc"

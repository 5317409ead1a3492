// SPDX-License-Identifier: GPL-3.0-or-later
// The root scripts send their messages as codes with values, and the program words them (ScriptWording). A code
// without a wording, or a wording whose English is not the script's own, would change what an English log reads;
// a value that is cut at a blank or whose "%" is taken for a placeholder would word the wrong thing.
#include "base/scriptmessage.h"
#include "bootcheck/testbootwording.h"
#include "livetest/livetestwording.h"
#include "system/bootsplashscript.h"
#include "system/bootsplashwording.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Holds the scripts' messages against the program's wording tables from both ends. Some tests read
// the script files as text, collect the codes and their English with messagesSent(), and compare
// them with the tables. Others run bash and compare a tagged line, parsed by ScriptMessage and
// worded again, with the plain line of the same call. The rest pass hand-written lines and texts
// to parse(), word() and fill(). The tagged lines share one token, which prefix repeats, so the
// two constants change together. The last test puts a German translator into the application,
// while the others expect English.
QString sourceFile(const QString &relativePath)
{
    QFile file(QStringLiteral(LUMIVANE_SOURCE_DIR "/") + relativePath);
    // A file that cannot be opened reads as empty text, so callers need a check of their own, such
    // as the least number of codes or characters asked for below; otherwise a wrong path would
    // compare nothing with nothing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every message a script can send, by its code: its English as the program's texts have it ("%1" for the first
// "%s"). A code given two different texts appears with both, joined by a line break, so that it cannot match.
QMap<QString, QString> messagesSent(const QString &script)
{
    // A message's code, then its text in double quotes; "\"" inside it stands for a quote.
    static const QRegularExpression call(QStringLiteral(
        "\\b(?:say|warn|error|refuse|to_do|fail|reason)\\s+([a-z][a-z0-9-]*)\\s+\"((?:[^\"\\\\]|\\\\.)*)\""));
    static const QRegularExpression escaped(QStringLiteral("\\\\(.)"));
    QMap<QString, QString> messages;
    // Going line by line means that a call counts only if its code and its whole text stand on one
    // line.
    for (const QString &line : script.split(QLatin1Char('\n'))) {
        if (line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // The search goes on behind the text's closing quote, so a "$(reason code "text")" among
        // the later arguments of the same line is found as a message of its own.
        for (const QRegularExpressionMatch &match : call.globalMatch(line)) {
            QString text = match.captured(2);
            text.replace(escaped, QStringLiteral("\\1"));
            // Numbers the values from left to right: "%s is not made the default: %s" becomes "%1
            // is not made the default: %2". The loop ends because what it puts in never contains
            // "%s".
            for (int number = 1; text.contains(QLatin1String("%s")); ++number)
                text.replace(text.indexOf(QLatin1String("%s")), 2, QLatin1Char('%') + QString::number(number));
            const QString code = match.captured(1);
            if (messages.contains(code) && messages.value(code) != text)
                text = messages.value(code) + QLatin1Char('\n') + text;
            messages.insert(code, text);
        }
    }
    return messages;
}

// Runs a root script as Lumivane does, with its text from memory, and returns its output lines.
QStringList scriptLines(const QString &text, const QStringList &arguments)
{
    QProcess bash;
    // With both channels in one, an unexpected complaint of bash or a tool adds a line, and the
    // callers' check for exactly one line fails.
    bash.setProcessChannelMode(QProcess::MergedChannels);
    // After "-c" and the script's text, bash takes the next argument as $0, so a name has to stand
    // there for the real arguments to start at $1.
    bash.start(QStringLiteral("/bin/bash"),
               QStringList{QStringLiteral("-c"), text, QStringLiteral("lumivane-boot-splash")} + arguments);
    // A bash that does not start or finish in 20 seconds gives no lines, which the callers notice
    // by the count.
    if (!bash.waitForFinished(20000))
        return {};
    // The line break at the end of the output would otherwise count as one more, empty line.
    return QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QString token = QStringLiteral("0123456789abcdef");
// The blank at the end belongs to the prefix: parse() is given it with the blank, while the
// script's own tag variable is set without it.
const QString prefix = QStringLiteral("[install:0123456789abcdef] ");

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name.
class TestScriptWording : public QObject
{
    Q_OBJECT

private slots:
    void everyCodeSentHasTheScriptsWording_data();
    void everyCodeSentHasTheScriptsWording();
    void everyScriptSendsInTheSameFormat();
    void taggedLineReadsAsThePlainOne_data();
    void taggedLineReadsAsThePlainOne();
    void reasonIsWordedInItsTurn_data();
    void reasonIsWordedInItsTurn();
    void valuesFillInOnePass_data();
    void valuesFillInOnePass();
    void englishOfTheScriptWhereTheProgramHasNoFittingText_data();
    void englishOfTheScriptWhereTheProgramHasNoFittingText();
    void onlyTaggedLinesOfThisRunAreMessages_data();
    void onlyTaggedLinesOfThisRunAreMessages();
    void germanWordsEveryCodeWithItsValues();
};

void TestScriptWording::everyCodeSentHasTheScriptsWording_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<const ScriptWording *>("wording");

    // A row keeps only the table's address and the test uses it after this function has returned,
    // so wording() must refer to an object that lives on.
    QTest::addRow("boot-splash.sh") << QStringLiteral("src/system/boot-splash.sh") << &BootSplashWording::wording();
    QTest::addRow("test-boot.sh") << QStringLiteral("src/bootcheck/test-boot.sh") << &TestBootWording::wording();
    QTest::addRow("plymouth-live-test.sh")
        << QStringLiteral("src/livetest/plymouth-live-test.sh") << &LiveTestWording::wording();
}

void TestScriptWording::everyCodeSentHasTheScriptsWording()
{
    QFETCH(QString, script);
    QFETCH(const ScriptWording *, wording);
    const QMap<QString, QString> sent = messagesSent(sourceFile(script));
    // Guards against a file that was not found or a pattern that no longer fits the scripts: with
    // no messages the loop below would check nothing.
    QVERIFY2(sent.size() > 10, qPrintable(script));
    for (auto message = sent.cbegin(); message != sent.cend(); ++message) {
        // Bash would put a "$" value into the text itself, so the English would change with each
        // value and no fixed wording could equal it. Values belong behind the text, with "%s" in
        // their place.
        QVERIFY2(!message.value().contains(QLatin1Char('$')),
                 qPrintable(message.key() + QStringLiteral(": a value inside the text instead of after it")));
        QCOMPARE(wording->sourceText(message.key()), message.value());
    }
    // Nor does the program keep words for a code no script sends any more.
    QStringList worded = wording->codes();
    // QMap gives its keys in ascending order and once each, so the codes are sorted to match; a
    // code listed twice in the table fails here as well.
    worded.sort();
    QCOMPARE(worded, sent.keys());
}

// Each script is a text of its own, run from memory, so each has its own copy of the functions that send.
void TestScriptWording::everyScriptSendsInTheSameFormat()
{
    const QStringList scripts{QStringLiteral("src/system/boot-splash.sh"), QStringLiteral("src/bootcheck/test-boot.sh"),
                              QStringLiteral("src/livetest/plymouth-live-test.sh")};
    for (const char *name : {"tell", "printable"}) {
        // Takes a function from its "name() {" line to the first "}" that stands alone at the
        // start of a line. Indented closing braces inside the body do not end the match.
        const QRegularExpression body(QStringLiteral("\\n%1\\(\\) \\{\\n.*?\\n\\}\\n").arg(QLatin1String(name)),
                                      QRegularExpression::DotMatchesEverythingOption);
        const QString first = body.match(sourceFile(scripts.first())).captured(0);
        // A function that is not found gives an empty text, and three empty texts would be equal.
        // The length asked of the first script rules that out for the others too, as they must
        // equal it.
        QVERIFY2(first.size() > 40, name);
        for (const QString &script : scripts.mid(1))
            QVERIFY2(body.match(sourceFile(script)).captured(0) == first,
                     qPrintable(script + QLatin1Char(' ') + QLatin1String(name)));
    }
}

void TestScriptWording::taggedLineReadsAsThePlainOne_data()
{
    QTest::addColumn<QStringList>("arguments");
    // What the message names, exactly as it was given.
    QTest::addColumn<QStringList>("values");

    // Only the folder is expected among the values, not the theme's name before it. Its blanks
    // must not split it, and its "%1" must come back unfilled.
    const QString percent = QStringLiteral("100% of %1 folder");
    QTest::addRow("a value with blanks and a percent sign")
        << QStringList{QStringLiteral("install"), QStringLiteral("my-theme"), percent} << QStringList{percent};
    const QString placeholder = QStringLiteral("My Theme %2%s");
    QTest::addRow("a value in a placeholder's form")
        << QStringList{QStringLiteral("install"), placeholder, QStringLiteral("/tmp")} << QStringList{placeholder};
    const QString letters = QStringLiteral("Crépuscule ☾");
    QTest::addRow("letters beyond ASCII") << QStringList{QStringLiteral("remove"), letters} << QStringList{letters};
    QTest::addRow("the command's own name")
        << QStringList{QStringLiteral("default")} << QStringList{QStringLiteral("default")};
    // The list must be empty here, not a list that holds one empty text.
    QTest::addRow("no value") << QStringList{QStringLiteral("install")} << QStringList();
    QTest::addRow("an unknown command") << QStringList{QStringLiteral("re move")}
                                        << QStringList{QStringLiteral("re move")};
}

// The script refuses these arguments before it changes anything, so it runs here as it is.
void TestScriptWording::taggedLineReadsAsThePlainOne()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, values);
    const QString text = BootSplashScript::text();
    // The same arguments run twice, first plain and then with "--report" and the token in front,
    // so the two lines can differ only in how they are sent.
    const QStringList plain = scriptLines(text, arguments);
    const QStringList tagged = scriptLines(text, QStringList{QStringLiteral("--report"), token} + arguments);
    QCOMPARE(plain.size(), 1);
    QCOMPARE(tagged.size(), 1);
    const std::optional<ScriptMessage> message = ScriptMessage::parse(tagged.first(), prefix);
    QVERIFY2(message, qPrintable(tagged.first()));
    QCOMPARE(message->kind, ScriptMessage::Kind::Error);
    QCOMPARE(message->values, values);
    // For a code it does not know, word() falls back on the English in the line itself, and the
    // comparison below would then pass without the table having any words for it.
    QVERIFY2(!BootSplashWording::wording().sourceText(message->code).isEmpty(), qPrintable(message->code));
    // word() gives the text alone, so the tag and the "ERROR: " that the plain line carries are
    // put in front by hand.
    QCOMPARE(QStringLiteral("[install] ERROR: ") + BootSplashWording::wording().word(*message), plain.first());
}

void TestScriptWording::reasonIsWordedInItsTurn_data()
{
    // Bash code run after the script's functions that send: a message whose last value is a reason.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("plain");

    QTest::addRow("a reason without values")
        << QStringLiteral(
               "error not-installed \"Not installed: %s; nothing was changed.\" \"$(reason changed-while-read "
               "\"the theme folder changed while it was read\")\"")
        << QStringLiteral("[install] ERROR: Not installed: the theme folder changed while it was read; nothing was "
                          "changed.");
    // The value sits two levels deep: it goes into the reason, and the reason goes into the
    // message. Its "%1" would be replaced if the finished reason were searched for placeholders
    // again.
    QTest::addRow("a reason's value with blanks and a placeholder's form")
        << QStringLiteral("error not-installed \"Not installed: %s; nothing was changed.\" \"$(reason holds-fifo \"the "
                          "theme folder holds a FIFO, %s\" \"my pipe %1 100%\")\"")
        << QStringLiteral("[install] ERROR: Not installed: the theme folder holds a FIFO, my pipe %1 100%; nothing was "
                          "changed.");
    // Each text counts its own values: in the message %1 is dusk and %2 the reason, while in the
    // reason %1 is two-step and %2 is /x/y.
    QTest::addRow("a value before the reason")
        << QStringLiteral(
               "error not-made-default \"%s is not made the default: %s; nothing was changed.\" dusk \"$(reason "
               "plugin-elsewhere \"its plugin %s is not in Plymouth's plugin folder %s\" two-step /x/y)\"")
        << QStringLiteral(
               "[install] ERROR: dusk is not made the default: its plugin two-step is not in Plymouth's plugin "
               "folder /x/y; nothing was changed.");
}

// The reason is one field of the tagged line, and the line reads as the plain one.
void TestScriptWording::reasonIsWordedInItsTurn()
{
    QFETCH(QString, message);
    QFETCH(QString, plain);
    const QString script = sourceFile(QStringLiteral("src/system/boot-splash.sh"));
    // Only four functions are cut out of the script, so the variables they read are set here
    // instead of by the script's own start.
    QString functions =
        QStringLiteral("LOGTAG='[install]'\nreadonly warning_prefix='WARNING: ' error_prefix='ERROR: '\n");
    for (const char *name : {"tell", "printable", "reason", "error"}) {
        const QRegularExpression body(QStringLiteral("\\n%1\\(\\) \\{\\n.*?\\n\\}\\n").arg(QLatin1String(name)),
                                      QRegularExpression::DotMatchesEverythingOption);
        // A function that is not found adds nothing; a call to it then fails in bash and the
        // output no longer matches.
        functions += body.match(script).captured(0);
    }
    const auto run = [&](const QString &reportTag) {
        QProcess bash;
        // arg() works on the report_tag line alone, before the message is joined on. Applied to
        // the whole text, it would also replace the "%1" inside a row's message.
        bash.start(QStringLiteral("/bin/bash"),
                   {QStringLiteral("-c"), functions + QStringLiteral("report_tag='%1'\n").arg(reportTag) + message});
        bash.waitForFinished(10000);
        return QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    // With an empty tag the functions print the plain line, and with a tag the coded one, so both
    // forms come from the same call.
    QCOMPARE(run(QString()), QStringList{plain});
    const QStringList tagged = run(prefix.trimmed());
    QCOMPARE(tagged.size(), 1);
    const std::optional<ScriptMessage> sent = ScriptMessage::parse(tagged.first(), prefix);
    QVERIFY2(sent, qPrintable(tagged.first()));
    // Unlike word(), logLine() also puts the tag and the word for the kind in front, so its result
    // is compared with the whole plain line.
    QCOMPARE(BootSplashWording::wording().logLine(QStringLiteral("[install]"), *sent), plain);
}

void TestScriptWording::valuesFillInOnePass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("filled");

    QTest::addRow("in order") << QStringLiteral("%1 failed (exit code %2).")
                              << QStringList{QStringLiteral("update-grub"), QStringLiteral("3")}
                              << QStringLiteral("update-grub failed (exit code 3).");
    // A translation may need the values in another order, so the number picks the value and not
    // its place in the text.
    QTest::addRow("turned round") << QStringLiteral("Code %2 von %1.")
                                  << QStringList{QStringLiteral("a b"), QStringLiteral("c d")}
                                  << QStringLiteral("Code c d von a b.");
    // Filling one value after the other with arg() would give "%2 and %2" and then "x and x".
    QTest::addRow("a value holding the next placeholder")
        << QStringLiteral("%1 and %2") << QStringList{QStringLiteral("%2"), QStringLiteral("x")}
        << QStringLiteral("%2 and x");
    QTest::addRow("a value holding a percent sign")
        << QStringLiteral("Removed %1.") << QStringList{QStringLiteral("100% %")} << QStringLiteral("Removed 100% %.");
    QTest::addRow("an empty value") << QStringLiteral("[%1]") << QStringList{QString()} << QStringLiteral("[]");
    QTest::addRow("a percent sign of the text that is no placeholder")
        << QStringLiteral("50% of %1") << QStringList{QStringLiteral("it")} << QStringLiteral("50% of it");
}

void TestScriptWording::valuesFillInOnePass()
{
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QString, filled);
    QCOMPARE(ScriptMessage::fill(text, values), filled);
}

void TestScriptWording::englishOfTheScriptWhereTheProgramHasNoFittingText_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("worded");

    QTest::addRow("a known code") << prefix + QStringLiteral("info removed\tRemoved dusk.\tdusk")
                                  << QStringLiteral("Removed dusk.");
    QTest::addRow("a code of a later version")
        << prefix + QStringLiteral("warning brand-new\tSomething new about dusk.\tdusk")
        << QStringLiteral("Something new about dusk.");
    // The program's text for this code has room for one value, so using it would drop "/x" without
    // a word. The script's English, which is complete, is taken instead.
    QTest::addRow("a known code with a value more")
        << prefix + QStringLiteral("info removed\tRemoved dusk at /x.\tdusk\t/x")
        << QStringLiteral("Removed dusk at /x.");
    QTest::addRow("a known code with a value less")
        << prefix + QStringLiteral("info removed\tRemoved it.") << QStringLiteral("Removed it.");
}

void TestScriptWording::englishOfTheScriptWhereTheProgramHasNoFittingText()
{
    QFETCH(QString, line);
    QFETCH(QString, worded);
    const std::optional<ScriptMessage> message = ScriptMessage::parse(line, prefix);
    QVERIFY(message);
    QCOMPARE(BootSplashWording::wording().word(*message), worded);
}

void TestScriptWording::onlyTaggedLinesOfThisRunAreMessages_data()
{
    QTest::addColumn<QString>("line");

    QTest::addRow("a plain line") << QStringLiteral("[install] Removed dusk.");
    // The form is right and only the token differs, so this row shows that the token alone
    // decides.
    QTest::addRow("another run's token") << QStringLiteral(
        "[install:fedcba9876543210] info removed\tRemoved dusk.\tdusk");
    QTest::addRow("no English") << prefix + QStringLiteral("info removed");
    QTest::addRow("no code") << prefix + QStringLiteral("info\tRemoved dusk.");
    QTest::addRow("a tool's output") << QStringLiteral("update-initramfs: Generating /boot/initrd.img-6.1.0-18-amd64");
}

void TestScriptWording::onlyTaggedLinesOfThisRunAreMessages()
{
    QFETCH(QString, line);
    QVERIFY(!ScriptMessage::parse(line, prefix));
}

// The German catalogue, as lrelease builds it, words every code, each with all of its values and no others.
void TestScriptWording::germanWordsEveryCodeWithItsValues()
{
    const QString lrelease = QStringLiteral("/usr/lib/qt6/bin/lrelease");
    if (!QFileInfo(lrelease).isExecutable())
        QSKIP("lrelease is not installed (qt6-l10n-tools)");
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString catalogue = work.filePath(QStringLiteral("lumivane_de.qm"));
    QProcess release;
    release.start(lrelease, {QStringLiteral(LUMIVANE_SOURCE_DIR "/translations/lumivane_de.ts"), QStringLiteral("-qm"),
                             catalogue});
    // The catalogue is only there once lrelease has ended, and an exit code other than 0 means it
    // cannot be relied on.
    QVERIFY(release.waitForFinished(60000) && release.exitCode() == 0);
    QTranslator german;
    QVERIFY(german.load(catalogue));
    // The application does not take ownership, so the translator has to outlive its use; it stays
    // in this function until it is removed at the end.
    QVERIFY(QCoreApplication::installTranslator(&german));

    // Takes all the digits, so that "%12" is not read as "%1" followed by a 2.
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]+"));
    // The names are the contexts under which the catalogue keeps the texts. They are looked up as
    // plain strings, so each has to match its table exactly.
    const QList<std::pair<const char *, const ScriptWording *>> wordings{
        {"BootSplashWording", &BootSplashWording::wording()},
        {"TestBootWording", &TestBootWording::wording()},
        {"LiveTestWording", &LiveTestWording::wording()}};
    for (const auto &[context, table] : wordings) {
        for (const QString &code : table->codes()) {
            const QString source = table->sourceText(code);
            const QString translated = QCoreApplication::translate(context, source.toUtf8().constData());
            // translate() returns the source text when the catalogue has nothing for it, so equal
            // texts count as missing. A German wording therefore cannot be identical to the
            // English one.
            QVERIFY2(translated != source, qPrintable(code + QStringLiteral(" is not translated")));
            QStringList wanted;
            QStringList found;
            for (const QRegularExpressionMatch &match : placeholder.globalMatch(source))
                wanted << match.captured(0);
            for (const QRegularExpressionMatch &match : placeholder.globalMatch(translated))
                found << match.captured(0);
            // Sorting allows another order, as in "Code %2 von %1.", but keeps repeats: a "%2"
            // left out or a "%1" used twice still makes the lists differ.
            wanted.sort();
            found.sort();
            QVERIFY2(found == wanted, qPrintable(code + QStringLiteral(": ") + translated));
        }
    }
    const ScriptWording &wording = BootSplashWording::wording();
    // A whole line as the log shows it, values with blanks and "%" included.
    std::optional<ScriptMessage> message = ScriptMessage::parse(
        prefix + QStringLiteral("warning tool-failed\tupdate grub failed (exit code 2).\tupdate grub 100%\t2"), prefix);
    QVERIFY(message);
    // The English in the line has no "100%", only the first value has it, so the German sentence
    // must come from the code and the values.
    QCOMPARE(wording.word(*message), QStringLiteral("update grub 100% ist fehlgeschlagen (Exit-Code 2)."));
    QCOMPARE(wording.logLine(QStringLiteral("[install]"), *message),
             QStringLiteral("[install] WARNING: update grub 100% ist fehlgeschlagen (Exit-Code 2)."));
    // The last field is a reason, its code, English and value each led by the character 0x1f. The
    // literal is broken before "a b" because a hexadecimal escape takes every hex digit that
    // follows, and "\x1fa" would be a different character.
    const std::optional<ScriptMessage> because = ScriptMessage::parse(
        prefix + QStringLiteral("error not-installed\tNot installed: the theme folder holds a FIFO, a b; nothing was "
                                "changed.\t\x1fholds-fifo\x1fthe theme folder holds a FIFO, a b\x1f"
                                "a b"),
        prefix);
    QVERIFY(because);
    // The reason is translated by its own code before it goes into the message; otherwise an
    // English clause would stand in the German sentence.
    QCOMPARE(wording.word(*because),
             QStringLiteral("Nicht installiert: der Themenordner enthält ein FIFO, a b; nichts wurde geändert."));
    // The same message under another kind: "Noch zu tun:" is translated, whereas "WARNING:" above
    // stays English in the German log.
    message->kind = ScriptMessage::Kind::StillToDo;
    QCOMPARE(wording.logLine(QStringLiteral("[install]"), *message),
             QStringLiteral("[install] Noch zu tun: update grub 100% ist fehlgeschlagen (Exit-Code 2)."));
    QCoreApplication::removeTranslator(&german);
}

// No window is needed, so the test runs with a QCoreApplication and without a display. The moc
// file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestScriptWording)
#include "tst_scriptwording.moc"

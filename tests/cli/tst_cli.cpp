// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"
#include "imaging/imagemagick.h"
#include "theme/previewrenderer.h"
#include "theme/themewriter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs the built lumivane-cli program as a child process and judges it from outside: by exit code,
// standard output, the lines on standard error and the files it leaves. Exit code 0 means done, 1
// a generation that failed and 2 a wrong command line. Each test row works in a temporary folder
// that init() makes and cleanup() deletes. sameThemeAsCore goes further: it builds the same theme
// in this process through generateTheme and renderPreview and demands identical files. For that,
// ThemeOptions must be a metatype, or it could not travel through a data table.
Q_DECLARE_METATYPE(ThemeOptions)

namespace {

// What one run of the program left behind. The defaults stay in place when it could not start, ran
// too long or crashed: -1 matches none of the exit codes the tests expect, so such a run fails at
// the first comparison.
struct CliRun
{
    int exitCode = -1;
    QString standardOutput;
    QStringList standardErrorLines;
};

// runProcess reports success or failure only; these tests need the exit code itself.
CliRun runCli(const QStringList &arguments,
              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LUMIVANE_CLI_PATH), arguments);
    CliRun run;
    // waitForFinished is also false when the program never started. On this early return the
    // QProcess destructor kills a child that is still running, so a hung run does not outlive its
    // test.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    // Reading after the end loses nothing: while waiting, QProcess moves both pipes into its own
    // buffers, so a child with much to say does not block on a full pipe either.
    run.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    run.standardErrorLines = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'));
    // The line feed that ends the output leaves an empty last piece: "a\nb\n" splits into "a", "b"
    // and "". Dropping it gives one entry per line. split() returns at least one piece, so
    // constLast() is valid even without output, and a silent run ends up with an empty list.
    if (run.standardErrorLines.constLast().isEmpty())
        run.standardErrorLines.removeLast();
    return run;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A partly written file counts as a failure, so a test does not go on with a damaged input.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file below a folder, by relative path, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    // QMap keeps its keys sorted, so the keys() of two folders can be compared directly, whatever
    // order the file system lists the files in.
    QMap<QString, QByteArray> files;
    // Hidden files are included, so a stray dot file in one of two compared themes shows up as a
    // difference.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Relative paths make two themes comparable although they lie under different folders. A
        // file that cannot be opened keeps its entry with a marker, so it is not mistaken for an
        // empty or absent one.
        files.insert(QDir(folder).relativeFilePath(path),
                     file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
    }
    return files;
}

// Qt Test runs a _data slot before init(), when there is no work folder yet, so rows write @ where
// its path belongs. With /tmp/abc as the folder, "@/out" becomes "/tmp/abc/out". Every @ in an
// item is replaced, so a row passed through here cannot hold a literal one. The list is taken by
// value, which leaves the caller's copy as it was.
QStringList replaced(QStringList items, const QString &workPath)
{
    for (QString &item : items)
        item.replace(QLatin1Char('@'), workPath);
    return items;
}

} // namespace

class CliTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void helpAndVersion_data();
    void helpAndVersion();
    void speaksTheSessionsLanguage_data();
    void speaksTheSessionsLanguage();
    void generatePrintsOnlyThePath();
    void progressOnATerminalOnly();
    void previewFailureOnlyWarns();
    void generationFailure_data();
    void generationFailure();
    void usageErrors_data();
    void usageErrors();
    void sameThemeAsCore_data();
    void sameThemeAsCore();

private:
    // Owned by init() and cleanup(), which run around each row. It is null while a _data slot
    // runs, so rows cannot ask it for paths and use @ instead.
    QTemporaryDir *work = nullptr;
};

void CliTest::init()
{
    work = new QTemporaryDir;
    QVERIFY(work->isValid());
    // The folder exists but is empty. helpAndVersion and usageErrors rely on that: they check that
    // it is still empty after the run, as a sign that nothing was generated.
    QVERIFY(QDir().mkpath(work->filePath(QStringLiteral("out"))));
}

// Runs after a failed or skipped row as well, where the macros have returned early from the test,
// so the folder is removed in those cases too. Deleting the QTemporaryDir deletes everything below
// it.
void CliTest::cleanup()
{
    delete work;
    work = nullptr;
}

void CliTest::helpAndVersion_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outputStart");
    // May stand anywhere in the output, while outputStart must open it. The version row leaves it
    // null, which every text contains, so that row rests on outputStart alone.
    QTest::addColumn<QString>("outputHolds");

    QTest::addRow("help") << QStringList{QStringLiteral("--help")}
                          << QStringLiteral("Usage: lumivane-cli <command> [options]\n")
                          << QStringLiteral("  generate");
    QTest::addRow("generate help") << QStringList{QStringLiteral("generate"), QStringLiteral("--help")}
                                   << QStringLiteral("Usage: lumivane-cli generate [options]\n")
                                   << QStringLiteral("--no-scale-background");
    // Help wins over everything else on the line, so nothing is generated.
    QTest::addRow("generate help with options")
        << QStringList{QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("x"),
                       QStringLiteral("--output"), QStringLiteral("@/out"),  QStringLiteral("--help")}
        << QStringLiteral("Usage: lumivane-cli generate [options]\n") << QStringLiteral("--percent <X,Y>");
    QTest::addRow("generate help names the prompts")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-h")}
        << QStringLiteral("Usage: lumivane-cli generate [options]\n") << QStringLiteral("--prompts ");
    QTest::addRow("generate help names the progress bar")
        << QStringList{QStringLiteral("generate"), QStringLiteral("--help")}
        << QStringLiteral("Usage: lumivane-cli generate [options]\n") << QStringLiteral("--progress-bar ");
    // The compiler joins the three adjacent literals into one, so LUMIVANE_VERSION has to be a
    // string literal itself. The row then follows the version being built and needs no edit for a
    // release.
    QTest::addRow("version") << QStringList{QStringLiteral("--version")}
                             << QStringLiteral("lumivane-cli " LUMIVANE_VERSION "\n") << QString();
}

void CliTest::helpAndVersion()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, outputStart);
    QFETCH(QString, outputHolds);

    const CliRun run = runCli(replaced(arguments, work->path()));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.standardOutput.startsWith(outputStart), qPrintable(run.standardOutput));
    QVERIFY2(run.standardOutput.contains(outputHolds), qPrintable(run.standardOutput));
    // Help that was asked for is a result, so it belongs on standard output, and standard error
    // has to stay silent. usageErrors checks the reverse: there the usage line goes to standard
    // error.
    QCOMPARE(run.standardErrorLines, QStringList());
    QCOMPARE(QDir(work->filePath(QStringLiteral("out"))).isEmpty(), true);
}

void CliTest::speaksTheSessionsLanguage_data()
{
    // The language variables of the simulated session, as NAME=value. Those not listed are unset
    // for the run, not inherited.
    QTest::addColumn<QStringList>("session");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // The first line of the help on standard output, or of the reason on standard error.
    QTest::addColumn<QString>("firstLine");
    // Further pieces of text expected anywhere in the same output as firstLine. Some begin and end
    // with a line feed to pin a whole line, such as "\nBefehle:\n".
    QTest::addColumn<QStringList>("holds");

    const QStringList german{u"LANGUAGE=de_DE:de"_s, u"LC_ALL=de_DE.UTF-8"_s};
    QTest::addRow("German help") << german << QStringList{u"--help"_s} << 0
                                 << u"Aufruf: lumivane-cli <Befehl> [Optionen]"_s
                                 << QStringList{u"Lumivane – Startbildschirm-Ersteller, auf der Befehlszeile."_s,
                                                u"\nBefehle:\n"_s,
                                                u"  generate    Einen Themenordner aus einem Hintergrund und einer "
                                                u"Animation schreiben.\n"_s,
                                                // Qt's own catalogue, for the options Qt adds.
                                                u"Zeigt Hilfe zu den Kommandozeilenoptionen an."_s};
    QTest::addRow("German help of a command")
        << german << QStringList{u"generate"_s, u"--help"_s} << 0 << u"Aufruf: lumivane-cli generate [Optionen]"_s
        << QStringList{u"Name des Themas (erforderlich)."_s, u"--no-scale-background"_s};
    // Exit code 2 sends the check to standard error, where the reason must come first and the
    // translated usage line must follow.
    QTest::addRow("German usage error") << german << QStringList{u"frobnicate"_s} << 2
                                        << u"Unbekannter Befehl: frobnicate"_s
                                        << QStringList{u"Aufruf: lumivane-cli <Befehl> [Optionen]"_s};
    // Where the session names its language only in LANG, as many do.
    QTest::addRow("LANG alone") << QStringList{u"LANG=de_DE.UTF-8"_s} << QStringList{u"restore"_s, u"extra"_s} << 2
                                << u"Unerwartetes Argument: extra"_s << QStringList();
    // LC_ALL outranks LANG, so the C locale has to give English although LANG asks for German.
    QTest::addRow("LC_ALL over LANG") << QStringList{u"LANG=de_DE.UTF-8"_s, u"LC_ALL=C.UTF-8"_s}
                                      << QStringList{u"--help"_s} << 0 << u"Usage: lumivane-cli <command> [options]"_s
                                      << QStringList{u"\nCommands:\n"_s};
    // English before German: the user wants the texts as they are written, not the next language on the list.
    QTest::addRow("English before German")
        << QStringList{u"LANGUAGE=en_GB:de"_s, u"LC_ALL=de_DE.UTF-8"_s} << QStringList{u"--help"_s} << 0
        << u"Usage: lumivane-cli <command> [options]"_s << QStringList{u"Displays help on commandline options."_s};
    // A language without a catalogue gives way to the next one the user names.
    QTest::addRow("Portuguese before German")
        << QStringList{u"LANGUAGE=pt_BR:de"_s, u"LC_ALL=pt_BR.UTF-8"_s} << QStringList{u"--help"_s} << 0
        << u"Aufruf: lumivane-cli <Befehl> [Optionen]"_s
        << QStringList{u"Zeigt Hilfe zu den Kommandozeilenoptionen an."_s};
    // No catalogue for the language: English, not a half-translated mixture.
    QTest::addRow("French") << QStringList{u"LANGUAGE=fr_FR:fr"_s, u"LC_ALL=fr_FR.UTF-8"_s} << QStringList{u"--help"_s}
                            << 0
                            << u"Usage: lumivane-cli <command> [options]"_s
                            // Qt has French of its own, but a French button beside English texts would be a mixture.
                            << QStringList{u"Displays help on commandline options."_s};
}

void CliTest::speaksTheSessionsLanguage()
{
    QFETCH(QStringList, session);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, holds);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All four variables go first, or the language of the machine that runs the tests would leak
    // in. With a LANGUAGE left over from outside, for example, the "LANG alone" row would no
    // longer test LANG alone.
    for (const QString &name : {u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_MESSAGES"_s, u"LANG"_s})
        environment.remove(name);
    // Splits at the first equals sign: field 0 is the name, and everything from field 1 on is the
    // value, which may hold further equals signs. "LANGUAGE=de_DE:de" gives LANGUAGE and
    // "de_DE:de".
    for (const QString &variable : session)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const CliRun run = runCli(arguments, environment);
    QCOMPARE(run.exitCode, exitCode);
    // Successful rows are judged by standard output, failed ones by standard error. The error
    // lines are joined again so that the checks below work on one text in both cases.
    const QString text = exitCode == 0 ? run.standardOutput : run.standardErrorLines.join(u'\n');
    QCOMPARE(text.section(u'\n', 0, 0), firstLine);
    for (const QString &part : holds)
        QVERIFY2(text.contains(part), qPrintable(text));
}

void CliTest::generatePrintsOnlyThePath()
{
    const QString output = work->filePath(QStringLiteral("out"));
    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("My Theme"),
                               QStringLiteral("--output"), output, QStringLiteral("--no-preview")});
    // The folder and the files in it carry a form of the name in lower case with a hyphen for the
    // space: "My Theme" gives my-theme. The tests spell the result out, so a change to that rule
    // shows here.
    const QString themeFolder = output + QStringLiteral("/my-theme");
    QCOMPARE(run.exitCode, 0);
    // The path and one line feed, nothing more, so that a shell script can take the output as the
    // path. The log goes to standard error for the same reason, and there the whole list of lines
    // is fixed, order included.
    QCOMPARE(run.standardOutput, themeFolder + QLatin1Char('\n'));
    // The log lines of the window's Generate task, without time stamps.
    QCOMPARE(run.standardErrorLines, QStringList({
                                         QStringLiteral("Starting…"),
                                         QStringLiteral("Generating theme files…"),
                                         QStringLiteral("Theme files generated at: ") + themeFolder,
                                         QStringLiteral("Theme size: about 1 MB on disk; no animation."),
                                         QStringLiteral("All done."),
                                     }));
    QVERIFY(QFile::exists(themeFolder + QStringLiteral("/my-theme.plymouth")));
    QVERIFY(QFile::exists(themeFolder + QStringLiteral("/my-theme.script")));
}

void CliTest::progressOnATerminalOnly()
{
    // util-linux "script" runs the program on a terminal of its own and copies what it shows.
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    if (script.isEmpty())
        QSKIP("util-linux script is not available");
    // Without ImageMagick this test fails, whereas sameThemeAsCore skips the row: with no
    // animation there would be no frame count to look for.
    const QString magick = findImageMagick();
    QVERIFY(!magick.isEmpty());
    const QString animation = work->filePath(QStringLiteral("three.gif"));
    // Each xc: image becomes one frame of the GIF. That is where the "of 3" in the checks below
    // comes from.
    QVERIFY(runProcess(magick, {QStringLiteral("-size"), QStringLiteral("32x32"), QStringLiteral("xc:red"),
                                QStringLiteral("xc:lime"), QStringLiteral("xc:blue"), animation})
                .succeeded());
    const QString output = work->filePath(QStringLiteral("out"));
    // The program's own path comes first because "script" is given a whole command. runCli adds
    // the path itself, so the second run drops it with mid(1).
    const QStringList arguments{QStringLiteral(LUMIVANE_CLI_PATH), QStringLiteral("generate"),
                                QStringLiteral("--name"),          QStringLiteral("Steps"),
                                QStringLiteral("--output"),        output,
                                QStringLiteral("--animation"),     animation,
                                QStringLiteral("--width"),         QStringLiteral("16"),
                                QStringLiteral("--no-preview")};
    QStringList quoted;
    // "script" hands its command to a shell as one string, so every argument is put in single
    // quotes to survive spaces in a path. A quote inside an argument closes the quoted part, adds
    // an escaped quote and opens a new part: it's becomes 'it'\''s'.
    for (const QString &argument : arguments)
        quoted << QLatin1Char('\'') + QString(argument).replace(QLatin1Char('\''), QLatin1String("'\\''")) +
                      QLatin1Char('\'');

    QProcess terminal;
    // Of the switches, -e passes on the exit code of the program, which the check below needs, and
    // -q keeps the messages of "script" itself out of the text. The recording goes to /dev/null,
    // since the copy on standard output is the one examined.
    terminal.start(script, {QStringLiteral("-qfec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    QVERIFY(terminal.waitForFinished(120000));
    QCOMPARE(terminal.exitCode(), 0);
    // On the terminal both output streams of the program arrive as one text, so this holds the
    // log, the frame count and the final path together.
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    // The count is rewritten in place, and the next log line first erases it.
    QVERIFY2(shown.contains(QStringLiteral("\r\x1b[KExtracting frames: 1 of 3\r\x1b[KExtracting frames: 2 of 3")),
             qPrintable(shown));
    // \r returns to the start of the line and \x1b[K clears it to the end, so the last count is
    // wiped before the next log line is written over it.
    QVERIFY2(shown.contains(QStringLiteral("Extracting frames: 3 of 3\r\x1b[KFrames prepared in ")), qPrintable(shown));
    // The terminal turns the line feed after the path into \r\n, unlike captured output, which
    // ends in a plain \n. The path must still be the last thing shown, after all of the log.
    QVERIFY2(shown.endsWith(output + QStringLiteral("/steps\r\n")), qPrintable(shown));

    // Not a terminal: the log lines alone, as a script that captures them expects.
    const CliRun captured = runCli(arguments.mid(1));
    // This run has the same name and output folder as the one on the terminal, so it also shows
    // that generating over an existing theme succeeds.
    QCOMPARE(captured.exitCode, 0);
    for (const QString &line : captured.standardErrorLines) {
        QVERIFY2(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\x1b')), qPrintable(line));
        QVERIFY2(!line.startsWith(QLatin1String("Extracting frames:")), qPrintable(line));
    }
}

void CliTest::previewFailureOnlyWarns()
{
    // With neither a background nor an animation the preview has nothing to draw; the theme itself is fine.
    const QString output = work->filePath(QStringLiteral("out"));
    // Unlike generatePrintsOnlyThePath, this run does not pass --no-preview, so a preview is
    // attempted and fails.
    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("My Theme"),
                               QStringLiteral("--output"), output});
    const QString themeFolder = output + QStringLiteral("/my-theme");
    // The failed preview costs a WARN line and nothing else: the exit code and standard output are
    // those of a full success, so a caller that reads the path is not disturbed.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardOutput, themeFolder + QLatin1Char('\n'));
    // The preview is drawn while the theme is written, so its diagnostics come before the theme is in place.
    QCOMPARE(run.standardErrorLines, QStringList({
                                         QStringLiteral("Starting…"),
                                         QStringLiteral("Generating theme files…"),
                                         QStringLiteral("[preview] Neither a background nor an animation in \"") +
                                             themeFolder + QLatin1Char('"'),
                                         QStringLiteral("Theme files generated at: ") + themeFolder,
                                         QStringLiteral("WARN: Preview generation failed: Nothing to preview in: ") +
                                             themeFolder,
                                         QStringLiteral("Theme size: about 1 MB on disk; no animation."),
                                         QStringLiteral("All done."),
                                     }));
}

void CliTest::generationFailure_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("errorLine");

    // These command lines are complete, so they get past the argument checks and fail during
    // generation, with exit code 1 and not 2. A blank --name counts as given here; leaving the
    // option out is a usage error and belongs in usageErrors_data.
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("--no-preview")};
    QTest::addRow("blank name") << generate + QStringList{QStringLiteral("--name"), QStringLiteral("  "),
                                                          QStringLiteral("--output"), QStringLiteral("@/out")}
                                << QStringLiteral("ERROR: Theme Name is required.");
    QTest::addRow("blank output folder") << generate + QStringList{QStringLiteral("--name"), QStringLiteral("x"),
                                                                   QStringLiteral("--output"), QStringLiteral(" ")}
                                         << QStringLiteral("ERROR: Output folder is required.");
    // generationFailure puts a regular file at @/file, so no folder can be made below it. That
    // holds for root too, whom a folder without write permission would not stop.
    QTest::addRow("output folder below a file")
        << generate + QStringList{QStringLiteral("--name"), QStringLiteral("My Theme"), QStringLiteral("--output"),
                                  QStringLiteral("@/file/out")}
        << QStringLiteral("ERROR: Could not create theme directory: @/file/out/my-theme");
}

void CliTest::generationFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, errorLine);
    QVERIFY(writeBytes(work->filePath(QStringLiteral("file")), "a regular file"));

    const CliRun run = runCli(replaced(arguments, work->path()));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.standardOutput, QString());
    // With no output the index is -1, for which value() returns an empty string, so the comparison
    // fails with a readable message instead of reading outside the list.
    QCOMPARE(run.standardErrorLines.value(run.standardErrorLines.size() - 1),
             errorLine.replace(QLatin1Char('@'), work->path()));
    // One ERROR line in all, and by the check above it is the last line: the failure is neither
    // reported twice nor followed by more log.
    QCOMPARE(run.standardErrorLines.filter(QStringLiteral("ERROR: ")).size(), 1);
    QVERIFY(!run.standardErrorLines.contains(QStringLiteral("All done.")));
}

void CliTest::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    // An error before a command is recognised shows the usage of the whole program; one after
    // "generate" shows the usage of that command.
    QTest::addColumn<QString>("usage");

    const QString topUsage = QStringLiteral("Usage: lumivane-cli <command> [options]");
    const QString generateUsage = QStringLiteral("Usage: lumivane-cli generate [options]");
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("x"),
                               QStringLiteral("--output"), QStringLiteral("@/out")};
    // Starts from a complete command line, so the extra arguments are the one thing that can be
    // refused. with({"--fps", "0"}) gives generate --name x --output @/out --fps 0. A row about
    // something absent cannot use it and spells its arguments out.
    const auto with = [&](std::initializer_list<const char *> extra) {
        QStringList arguments = generate;
        for (const char *argument : extra)
            arguments << QString::fromUtf8(argument);
        return arguments;
    };

    QTest::addRow("no command") << QStringList() << QStringLiteral("Missing command.") << topUsage;
    QTest::addRow("unknown command") << QStringList{QStringLiteral("frobnicate")}
                                     << QStringLiteral("Unknown command: frobnicate") << topUsage;
    QTest::addRow("unknown top-level option")
        << QStringList{QStringLiteral("--bogus")} << QStringLiteral("Unknown option 'bogus'.") << topUsage;
    // The same bad option as in the row above, but placed after the command, so the usage line has
    // to be that of generate.
    QTest::addRow("unknown option") << with({"--bogus"}) << QStringLiteral("Unknown option 'bogus'.") << generateUsage;
    // The boot options are switches: a value must not silently turn them on.
    QTest::addRow("prompts with a value")
        << with({"--prompts=no"}) << QStringLiteral("Unexpected value after '--prompts'.") << generateUsage;
    QTest::addRow("option without its value") << QStringList{QStringLiteral("generate"), QStringLiteral("--name")}
                                              << QStringLiteral("Missing value after '--name'.") << generateUsage;
    QTest::addRow("missing name") << QStringList{QStringLiteral("generate"), QStringLiteral("--output"),
                                                 QStringLiteral("@/out")}
                                  << QStringLiteral("Missing --name.") << generateUsage;
    QTest::addRow("missing output") << QStringList{QStringLiteral("generate"), QStringLiteral("--name"),
                                                   QStringLiteral("x")}
                                    << QStringLiteral("Missing --output.") << generateUsage;
    // --name is on the line twice here, first with the x of the base list, and the reason shows
    // that the second one is looked at. Copied unchanged into a key file, this value would add a
    // second line that reads as a key of its own.
    QTest::addRow("name with a line break")
        << with({"--name", "My\nModuleName=details"})
        << QStringLiteral("--name must not contain line breaks or other control characters.") << generateUsage;
    QTest::addRow("stray argument") << with({"extra"}) << QStringLiteral("Unexpected argument: extra") << generateUsage;
    // Text, a fraction and 0 share this reason. 60 is a whole number beyond the upper end and gets
    // a longer text that explains the limit.
    const QString fpsReason = QStringLiteral("--fps must be a whole number from 1 to 50.");
    QTest::addRow("fps not a number") << with({"--fps", "fast"}) << fpsReason << generateUsage;
    QTest::addRow("fps fraction") << with({"--fps", "12.5"}) << fpsReason << generateUsage;
    QTest::addRow("fps 0") << with({"--fps", "0"}) << fpsReason << generateUsage;
    // Plymouth redraws 50 times a second: a higher rate would drop frames, so it is refused with the reason.
    QTest::addRow("fps 60")
        << with({"--fps", "60"})
        << QStringLiteral("--fps 60 is more than a boot splash can show: Plymouth redraws the screen 50 times a "
                          "second, so at most 50 fps plays every frame.")
        << generateUsage;
    QTest::addRow("fps and own timing") << with({"--fps", "20", "--own-timing"})
                                        << QStringLiteral("--fps and --own-timing cannot be used together.")
                                        << generateUsage;
    // The message about the range shows that -1 is read as the value of --width and not as an
    // option of its own.
    QTest::addRow("negative width") << with({"--width", "-1"})
                                    << QStringLiteral("--width must be a whole number from 0 to 16384.")
                                    << generateUsage;
    // 16385 is one above the largest size allowed. 0 lies inside the range, as the message says,
    // so it is no usage error.
    QTest::addRow("height too large") << with({"--height", "16385"})
                                      << QStringLiteral("--height must be a whole number from 0 to 16384.")
                                      << generateUsage;
    // One reason covers a wrong count of numbers (50 and 1,2,3), text in place of numbers (a,b)
    // and a number out of range (101,0, one too many).
    const QString percentReason = QStringLiteral("--percent takes X,Y with two whole numbers from 0 to 100.");
    QTest::addRow("percent with one number") << with({"--percent", "50"}) << percentReason << generateUsage;
    QTest::addRow("percent with three numbers") << with({"--percent", "1,2,3"}) << percentReason << generateUsage;
    QTest::addRow("percent not numbers") << with({"--percent", "a,b"}) << percentReason << generateUsage;
    QTest::addRow("percent above 100") << with({"--percent", "101,0"}) << percentReason << generateUsage;
    QTest::addRow("unknown placement") << with({"--placement", "middle"}) << QStringLiteral("Unknown placement: middle")
                                       << generateUsage;
    // Placement names are compared exactly, capitals included, and the reason repeats the word as
    // it was typed.
    QTest::addRow("placement in other letter case")
        << with({"--placement", "Center"}) << QStringLiteral("Unknown placement: Center") << generateUsage;
    QTest::addRow("placement and percent")
        << with({"--placement", "center", "--percent", "1,2"})
        << QStringLiteral("--placement and --percent cannot be used together.") << generateUsage;
}

void CliTest::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    QFETCH(QString, usage);

    const CliRun run = runCli(replaced(arguments, work->path()));
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.standardOutput, QString());
    // value(0) gives an empty string when there are no lines, so a silent program fails the
    // comparison instead of crashing the test. The reason must be the very first line; the usage
    // line may come anywhere in the list.
    QCOMPARE(run.standardErrorLines.value(0), reason);
    // On a list, contains() compares whole entries, so the usage line has to stand alone on its
    // line.
    QVERIFY2(run.standardErrorLines.contains(usage), qPrintable(run.standardErrorLines.join(QLatin1Char('\n'))));
    // A usage error stops before anything is made.
    QVERIFY(QDir(work->filePath(QStringLiteral("out"))).isEmpty());
}

void CliTest::sameThemeAsCore_data()
{
    // Each row states the same settings twice, here as arguments for the program and in "options"
    // as the core takes them. Keep both in step when adding a row: the test compares the themes
    // they lead to.
    QTest::addColumn<QStringList>("extraArguments");
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<bool>("withInputs");
    QTest::addColumn<bool>("preview");

    // Without a background or an animation there is nothing to draw, so rows without inputs turn
    // the preview off. Where the "preview" column is true, renderPreview has to succeed.
    QTest::addRow("no inputs") << QStringList{QStringLiteral("--no-preview")} << ThemeOptions::formDefaults() << false
                               << false;
    QTest::addRow("defaults") << QStringList() << ThemeOptions::formDefaults() << true << true;

    // --percent and --own-timing are left out because the program refuses them beside --placement
    // and --fps; they have rows of their own. 50 is the highest rate allowed.
    ThemeOptions everything = ThemeOptions::formDefaults();
    everything.targetWidth = 20;
    everything.targetHeight = 10;
    everything.keepAspect = false;
    everything.anchor = QStringLiteral("top-right");
    everything.fps = 50;
    everything.scaleToScreen = false;
    QTest::addRow("every option") << QStringList{QStringLiteral("--width"),
                                                 QStringLiteral("20"),
                                                 QStringLiteral("--height"),
                                                 QStringLiteral("10"),
                                                 QStringLiteral("--no-keep-aspect"),
                                                 QStringLiteral("--placement"),
                                                 QStringLiteral("top-right"),
                                                 QStringLiteral("--fps"),
                                                 QStringLiteral("50"),
                                                 QStringLiteral("--no-scale-background")}
                                  << everything << true << true;

    // X and Y differ, so swapping them would change the theme: "10,90" is 10 across and 90 down.
    // The rate of 1 is the lowest allowed, against the highest in the row above.
    ThemeOptions percent = ThemeOptions::formDefaults();
    percent.usePercentPlacement = true;
    percent.xPercent = 10;
    percent.yPercent = 90;
    percent.fps = 1;
    percent.targetHeight = 15;
    QTest::addRow("percent") << QStringList{QStringLiteral("--percent"),   QStringLiteral("10,90"),
                                            QStringLiteral("--fps"),       QStringLiteral("1"),
                                            QStringLiteral("--height"),    QStringLiteral("15"),
                                            QStringLiteral("--no-preview")}
                             << percent << true << false;

    ThemeOptions prompts = ThemeOptions::formDefaults();
    prompts.showPrompts = true;
    QTest::addRow("prompts") << QStringList{QStringLiteral("--prompts")} << prompts << true << true;
    ThemeOptions bar = ThemeOptions::formDefaults();
    bar.showProgressBar = true;
    QTest::addRow("progress bar, no inputs")
        << QStringList{QStringLiteral("--progress-bar"), QStringLiteral("--no-preview")} << bar << false << false;
    // A copy of "prompts", so showPrompts is already set and just the bar is added.
    ThemeOptions both = prompts;
    both.showProgressBar = true;
    QTest::addRow("prompts and progress bar")
        << QStringList{QStringLiteral("--progress-bar"), QStringLiteral("--prompts")} << both << true << true;
    // sameThemeAsCore sets useOwnTiming for the "defaults" row as well, so asking for it openly
    // has to lead to the same theme as leaving out --fps.
    ThemeOptions ownTiming = ThemeOptions::formDefaults();
    ownTiming.useOwnTiming = true;
    QTest::addRow("own timing") << QStringList{QStringLiteral("--own-timing")} << ownTiming << true << true;
}

void CliTest::sameThemeAsCore()
{
    QFETCH(QStringList, extraArguments);
    QFETCH(ThemeOptions, options);
    QFETCH(bool, withInputs);
    QFETCH(bool, preview);

    QString background;
    QString animation;
    if (withInputs) {
        const QString imageMagick = findImageMagick();
        // Skips the current row and no more; the rows without inputs still run.
        if (imageMagick.isEmpty())
            QSKIP("ImageMagick is not installed (scripts/test.sh installs it)");
        background = work->filePath(QStringLiteral("bg.png"));
        // QImage works without a GUI application, which QPixmap would need, and this test runs
        // without one.
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 90));
        QVERIFY(picture.save(background));
        animation = work->filePath(QStringLiteral("anim.gif"));
        // GIF delays count in hundredths of a second, so 10 means 100 ms per frame and 300 ms for
        // the three, the loop_ms looked for at the end. -set acts on images already read, so it
        // has to come after the three colours.
        const Result<ProcessOutput> made =
            runProcess(imageMagick, {QStringLiteral("-size"), QStringLiteral("40x30"), QStringLiteral("xc:red"),
                                     QStringLiteral("xc:lime"), QStringLiteral("xc:blue"), QStringLiteral("-set"),
                                     QStringLiteral("delay"), QStringLiteral("10"), animation});
        QVERIFY2(made.succeeded(), qPrintable(made.value().standardError));
        // Its frames carry delays of their own: without a rate asked for, it plays by them, as the window's box
        // follows the file.
        if (!extraArguments.contains(QStringLiteral("--fps")))
            options.useOwnTiming = true;
    }

    // init() does not make this folder, nor the "core" one used below, so both sides have to
    // create their output folder themselves. Two folders are needed because both themes bear the
    // same name and would otherwise overwrite each other.
    const QString cliOutput = work->filePath(QStringLiteral("cli"));
    QStringList arguments{QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("Same Theme"),
                          QStringLiteral("--output"), cliOutput};
    if (withInputs)
        arguments << QStringLiteral("--background") << background << QStringLiteral("--animation") << animation;
    // The row's arguments come after the common ones, and the exit code is checked before any file
    // is read, so a refused command line is reported with its own error lines and not as a missing
    // theme.
    const CliRun run = runCli(arguments + extraArguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.standardErrorLines.join(QLatin1Char('\n'))));
    QCOMPARE(run.standardOutput, cliOutput + QStringLiteral("/same-theme\n"));

    const Result<QString> generated = generateTheme({}, options, QStringLiteral("Same Theme"), background,
                                                    work->filePath(QStringLiteral("core")), animation);
    QVERIFY2(generated.succeeded(), qPrintable(generated.error()));
    const QString &coreFolder = generated.value();
    // generateTheme leaves no preview.png behind, so the picture is drawn here as a second step,
    // into the same folder. It has to happen before the files are read, or the program's theme
    // would have one file more.
    if (preview) {
        const Result<> rendered = renderPreview(options, coreFolder, background);
        QVERIFY2(rendered.succeeded(), qPrintable(rendered.error()));
        QVERIFY(run.standardErrorLines.contains(QStringLiteral("Preview image created.")));
        // The renderer's diagnostic is a developer's, not a line of the user's progress.
        for (const QString &line : run.standardErrorLines)
            QVERIFY2(!line.startsWith(QLatin1String("[preview] Wrote")), qPrintable(line));
    }

    const QMap<QString, QByteArray> cliFiles = filesBelow(cliOutput + QStringLiteral("/same-theme"));
    const QMap<QString, QByteArray> coreFiles = filesBelow(coreFolder);
    // Comparing the names first makes the loop below complete: with equal keys, going through one
    // map covers both, and a file found on one side alone is reported here.
    QCOMPARE(cliFiles.keys(), coreFiles.keys());
    // The test runner fixes its own picture resolution at 96 dpi, so this also shows that the preview's does not
    // depend on the process that drew it.
    for (auto it = coreFiles.cbegin(); it != coreFiles.cend(); ++it)
        QVERIFY2(cliFiles.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" differs")));
    // The names are equal by now, so looking at one side answers for both. It guards against the
    // two agreeing by both leaving the preview out, or by both drawing one despite --no-preview.
    QCOMPARE(coreFiles.contains(QStringLiteral("preview.png")), preview);
    // The animation's three frames of 100 ms each.
    QCOMPARE(cliFiles.value(QStringLiteral("same-theme.script")).contains("\ntick=0; loop_ms=300; frame_end=[];\n"),
             options.useOwnTiming);
    // Frames are numbered from 0000, so frame_0002.png is the third and last of the animation.
    // Rows without inputs must not have it.
    QCOMPARE(coreFiles.contains(QStringLiteral("frames/frame_0002.png")), withInputs);
}

// Runs the tests under a QCoreApplication, so no display is needed, and renderPreview has to
// manage without a GUI application as well.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the boot splash in use and recording it, with stand-ins for plymouth-set-default-theme and plymouthd.conf.
// The real tool against a sandboxed configuration is tested in tests/integration/tst_restorer.cpp.
#include "system/previoustheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Does not create folders, so the parent must exist. The file is closed before it is made
// executable, which writes out its content and matters because Linux refuses to run a file that is
// still open for writing. The execute right is added for the owner alone and the other permissions
// stay.
bool writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

} // namespace

// Follows a theme name from where it is read, the tool or plymouthd.conf, through the decision
// whether to record it, to the settings where it is kept and read back. Nothing of the real
// machine is used: locations builds a tool and a configuration file in the scratch folder, and
// init gives each row a settings folder of its own. Names are checked both on writing and on
// reading, and the tests cover the two sides separately.
class TestPreviousTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void safeNames_data();
    void safeNames();
    void currentTheme_data();
    void currentTheme();
    void record_data();
    void record();
    void tamperedRecordIsIgnored_data();
    void tamperedRecordIsIgnored();
    void storeIsSharedByEveryProgram();

private:
    // plymouth-set-default-theme stand-in: prints the text and ends with the code; a null text means no tool.
    SystemLocations locations(const QByteArray &toolOutput, int toolExitCode, const QByteArray &configuration);

    // Parent of all the settings folders. It lives as long as the test object, so a path given to
    // QSettings stays valid between rows.
    QTemporaryDir settingsRoot;
    int settingsCount = 0;
    std::unique_ptr<QTemporaryDir> scratch;
};

// Sends the standard folders of Qt to test locations, in addition to the settings path that init
// sets.
void TestPreviousTheme::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsRoot.isValid());
}

void TestPreviousTheme::init()
{
    // A store of its own for every test, so no record carries over.
    const QString settingsDir = settingsRoot.filePath(QString::number(++settingsCount));
    QVERIFY(QDir().mkpath(settingsDir));
    // Affects only QSettings objects created afterwards, so it has to be done before a test
    // touches the store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
}

// For both arrays null and empty differ: null leaves the file out, empty creates it without
// content. The path of the tool is set in either case, so without a tool it points to a file that
// does not exist.
SystemLocations TestPreviousTheme::locations(const QByteArray &toolOutput, int toolExitCode,
                                             const QByteArray &configuration)
{
    SystemLocations places;
    places.plymouthdConf = scratch->filePath(QStringLiteral("plymouthd.conf"));
    if (!configuration.isNull() && !writeFile(places.plymouthdConf, configuration))
        QTest::qFail("cannot write plymouthd.conf", __FILE__, __LINE__);
    places.defaultThemeTool = scratch->filePath(QStringLiteral("plymouth-set-default-theme"));
    if (!toolOutput.isNull()) {
        // The output goes to a file that the script prints with cat, so names such as $(reboot)
        // need no shell quoting. The file is closed at the end of this block, before anyone can
        // run the tool.
        QFile output(scratch->filePath(QStringLiteral("tool-output")));
        if (!output.open(QIODevice::WriteOnly) || output.write(toolOutput) != toolOutput.size())
            QTest::qFail("cannot write the tool's output", __FILE__, __LINE__);
        const QByteArray script = "#!/bin/sh\n[ $# -eq 0 ] || exit 99\ncat '" + QFile::encodeName(output.fileName()) +
                                  "'\nexit " + QByteArray::number(toolExitCode) + "\n";
        if (!writeFile(places.defaultThemeTool, script, true))
            QTest::qFail("cannot write the tool", __FILE__, __LINE__);
    }
    return places;
}

void TestPreviousTheme::safeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");

    // The name is passed through "%s" because addRow takes a printf format.
    for (const char *name : {"spinner", "bgrt", "my-theme", "Theme_2.0+x", "a", "0"})
        QTest::addRow("%s", name) << QString::fromLatin1(name) << true;
    QTest::addRow("empty") << "" << false;
    QTest::addRow("option") << "-rf" << false;
    QTest::addRow("hidden") << ".hidden" << false;
    QTest::addRow("parent folder") << ".." << false;
    QTest::addRow("path") << "a/b" << false;
    QTest::addRow("space") << "a b" << false;
    QTest::addRow("line feed") << "spinner\nreboot" << false;
    // A row of its own because in many regular expression dialects $ also matches just before a
    // final line feed, which would let this name through.
    QTest::addRow("trailing line feed") << "spinner\n" << false;
    QTest::addRow("semicolon") << "a;reboot" << false;
    QTest::addRow("command substitution") << "$(reboot)" << false;
    QTest::addRow("backquotes") << "`reboot`" << false;
    QTest::addRow("quotes") << "a'b\"c" << false;
    QTest::addRow("glob") << "*" << false;
    QTest::addRow("non-ASCII") << "café" << false;
}

// An unsafe name must be refused by the store as well and leave nothing behind. The last
// comparison relies on the new settings folder from init; otherwise the safe name from an earlier
// row would still be found.
void TestPreviousTheme::safeNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(isSafeThemeName(name), safe);
    QCOMPARE(storePreviousTheme(name), safe);
    QCOMPARE(recordedPreviousTheme(), safe ? name : QString());
}

// The tool is asked first, and plymouthd.conf counts when the tool is missing, fails or prints
// nothing. The first rows share one configuration, so the answer tells which source was used.
void TestPreviousTheme::currentTheme_data()
{
    QTest::addColumn<QByteArray>("toolOutput");
    QTest::addColumn<int>("toolExitCode");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QString>("theme");

    const QByteArray configured = "[Daemon]\nTheme=from-conf\nShowDelay=0\n";
    QTest::addRow("the tool's answer") << QByteArray("spinner\n") << 0 << configured << "spinner";
    QTest::addRow("tool says nothing") << QByteArray("") << 0 << configured << "from-conf";
    // The tool prints a usable name here, but its exit code of 1 makes that output worthless.
    QTest::addRow("tool fails") << QByteArray("spinner\n") << 1 << configured << "from-conf";
    QTest::addRow("no tool") << QByteArray() << 0 << configured << "from-conf";
    // Outside input, handed on unchecked: the caller decides whether it is safe.
    QTest::addRow("tool says something unsafe") << QByteArray("evil; reboot\n") << 0 << configured << "evil; reboot";

    // Spaces before the key, around the equals sign and after the value are all dropped.
    QTest::addRow("spaces around the value")
        << QByteArray() << 0 << QByteArray("[Daemon]\n  Theme = glow  \n") << "glow";
    QTest::addRow("Debian's stock file")
        << QByteArray() << 0
        << QByteArray("# Administrator customizations go in this file\n#[Daemon]\n#Theme=emerald\n#ShowDelay=0\n")
        << QString();
    QTest::addRow("commented out") << QByteArray() << 0 << QByteArray("[Daemon]\n# Theme=old\n") << QString();
    QTest::addRow("other section only") << QByteArray() << 0 << QByteArray("[Other]\nTheme=wrong\n") << QString();
    // These two rows put the foreign section on either side: a reader that took the last Theme
    // line would fail the first, one that took the first Theme line would fail the second.
    QTest::addRow("other section after it")
        << QByteArray() << 0 << QByteArray("[Daemon]\nTheme=right\n[Other]\nTheme=wrong\n") << "right";
    QTest::addRow("other section before it")
        << QByteArray() << 0 << QByteArray("[Other]\nTheme=wrong\n[Daemon]\nShowDelay=5\nTheme=right\n") << "right";
    // The key has to match as a whole, not by its beginning.
    QTest::addRow("key that only starts with Theme")
        << QByteArray() << 0 << QByteArray("[Daemon]\nThemeDir=/x\n") << QString();
    QTest::addRow("no file and no tool") << QByteArray() << 0 << QByteArray() << QString();
}

void TestPreviousTheme::currentTheme()
{
    QFETCH(QByteArray, toolOutput);
    QFETCH(int, toolExitCode);
    QFETCH(QByteArray, configuration);
    QFETCH(QString, theme);
    QCOMPARE(readCurrentDefaultTheme(locations(toolOutput, toolExitCode, configuration)), theme);
}

// "before" is the name on record at the start, "after" the one expected at the end, and "line" the
// single line the whole procedure may log.
void TestPreviousTheme::record_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("toolOutput");
    QTest::addColumn<QString>("installing");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("line");

    QTest::addRow("first install") << QString() << QByteArray("spinner\n") << "my-theme"
                                   << "spinner"
                                   << "Recorded the boot splash that was in use, to restore it later: spinner";
    QTest::addRow("another theme replaces ours")
        << "spinner" << QByteArray("my-theme\n") << "other-theme"
        << "my-theme"
        << "Recorded the boot splash that was in use, to restore it later: my-theme";
    // Recording my-theme here would lose spinner, and restoring would lead back to the theme the
    // user wants to leave.
    QTest::addRow("reinstalling the same theme")
        << "spinner" << QByteArray("my-theme\n") << "my-theme"
        << "spinner"
        << "The boot splash in use now is my-theme itself; the recorded previous one stays.";
    QTest::addRow("unsafe name") << "spinner" << QByteArray("$(reboot)\n") << "my-theme"
                                 << "spinner"
                                 << "WARNING: The boot splash in use now has a name that is not safe to pass on, so "
                                    "it is not recorded to restore: \"$(reboot)\"";
    QTest::addRow("name with an option's dash")
        << QString() << QByteArray("--reset\n") << "my-theme" << QString()
        << "WARNING: The boot splash in use now has a name that is not safe to pass on, so it is not recorded to "
           "restore: \"--reset\"";
    QTest::addRow("nothing to tell") << "spinner" << QByteArray("") << "my-theme"
                                     << "spinner"
                                     << "Cannot tell which boot splash is in use now; nothing recorded to restore.";
}

void TestPreviousTheme::record()
{
    QFETCH(QString, before);
    QFETCH(QByteArray, toolOutput);
    QFETCH(QString, installing);
    QFETCH(QString, after);
    QFETCH(QString, line);
    // The store refuses an empty name, so a row that starts without a record has to skip this
    // step.
    if (!before.isEmpty())
        QVERIFY(storePreviousTheme(before));

    // The choice is made before the installation and stored once it has succeeded.
    QStringList log;
    const LogSink sink = [&log](const QString &entry) { log << entry; };
    // The null configuration leaves the tool as the only source, so an empty output means that the
    // theme in use is unknown.
    const QString previous = previousThemeToRecord(sink, installing, locations(toolOutput, 0, QByteArray()));
    // Choosing must not change the record yet: if the installation then fails, the old record is
    // still the right one.
    QCOMPARE(recordedPreviousTheme(), before);
    // An empty name means there is nothing to record, and the existing record stays. In that case
    // the log line already came from the choice.
    if (!previous.isEmpty())
        recordPreviousTheme(sink, previous);
    QCOMPARE(log, QStringList{line});
    QCOMPARE(recordedPreviousTheme(), after);
}

void TestPreviousTheme::tamperedRecordIsIgnored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addRow("command") << "x; reboot";
    QTest::addRow("option") << "--reset";
    QTest::addRow("empty") << "";
}

// The settings file is the user's to edit, and its value ends up in a script that runs as root.
void TestPreviousTheme::tamperedRecordIsIgnored()
{
    QFETCH(QString, stored);
    // Written straight through QSettings, past the check in storePreviousTheme, so only the check
    // on reading can reject it. The temporary object is destroyed at the end of the statement,
    // which writes the value to disk before it is read back.
    QSettings(QStringLiteral("lumivane"), QStringLiteral("lumivane"))
        .setValue(QStringLiteral("restore/previousTheme"), stored);
    QCOMPARE(recordedPreviousTheme(), QString());
}

// The window and lumivane-cli are different programs; a record one makes must be found by the other.
void TestPreviousTheme::storeIsSharedByEveryProgram()
{
    // A QSettings made without names takes them from the application. Changing both between
    // writing and reading would make such a store lose the record.
    QCoreApplication::setApplicationName(QStringLiteral("lumivane-cli"));
    QVERIFY(storePreviousTheme(QStringLiteral("spinner")));
    QCoreApplication::setApplicationName(QStringLiteral("lumivane"));
    QCoreApplication::setOrganizationName(QStringLiteral("Somebody Else"));
    QCOMPARE(recordedPreviousTheme(), QStringLiteral("spinner"));
    QCoreApplication::setOrganizationName(QString());

    // Opens the store by its fixed names, which pins the names and the key: changing any of them
    // would leave users' existing records unread.
    const QSettings store(QStringLiteral("lumivane"), QStringLiteral("lumivane"));
    QCOMPARE(store.value(QStringLiteral("restore/previousTheme")).toString(), QStringLiteral("spinner"));
    // Shows that the path set in init took effect and the settings of the person running the tests
    // were not touched.
    QVERIFY(store.fileName().startsWith(settingsRoot.path()));
}

QTEST_GUILESS_MAIN(TestPreviousTheme)
#include "tst_previoustheme.moc"

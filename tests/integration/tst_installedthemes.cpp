// SPDX-License-Identifier: GPL-3.0-or-later
// The Installed Themes list and its two root actions, Make Default and Remove: the listing on folders of the test's
// own, the real scripts run by real bash as root inside the install sandbox (real plymouth-set-default-theme, sed,
// rm); only pkexec and the initramfs tools are stand-ins.
#include "support/installsandbox.h"
#include "support/testtheme.h"
#include "system/bootsplashscript.h"
#include "system/installedthemes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

const QString configuration = QStringLiteral("/etc/plymouth/plymouthd.conf");
// Ends in a slash, so an id can be added directly. Like the configuration path, it is the path
// inside the sandbox and needs privatePath() to be reached from the test.
const QString themesRoot = QStringLiteral("/usr/share/plymouth/themes/");

// Opening with WriteOnly alone empties an existing file, so the tests can use this to replace a
// descriptor as well as to create one.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A theme some package installed: a script theme of the same shape as ours, but no manifest.
bool writeForeignTheme(const QString &folder, const QString &id, const QString &name)
{
    // The folder and the id are separate arguments, so that a descriptor can be put into a folder
    // of another name. Apart from the descriptor nothing is written, neither a script nor
    // files.txt.
    return QDir().mkpath(folder) &&
           writeFile(QDir(folder).filePath(id + QStringLiteral(".plymouth")),
                     "[Plymouth Theme]\nName=" + name.toUtf8() +
                         "\nModuleName=script\n\n[script]\nImageDir=/usr/share/plymouth/themes/" + id.toUtf8() +
                         "\nScriptFile=/usr/share/plymouth/themes/" + id.toUtf8() + "/" + id.toUtf8() + ".script\n");
}

} // namespace

// Two kinds of test share this class. The listing tests use the temporary folder that init() makes
// and need no sandbox; the tests of the root actions call makeSandbox() first and then find their
// themes through sandboxTheme(). Lines reported by the code under test are gathered in log, and
// sandbox->calls() tells which recorded tools were started. cleanup() takes both folders down and
// checks that the real system is unchanged.
class TestInstalledThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listsSelectableThemes();
    void ownThemesAreRecognised_data();
    void ownThemesAreRecognised();
    void makeDefault_data();
    void makeDefault();
    void removeOwnTheme();
    void removeScriptRefuses_data();
    void removeScriptRefuses();
    void refusedRemovalsNeverAskForThePassword_data();
    void refusedRemovalsNeverAskForThePassword();

private:
    // Has to come before sandboxTheme() or any other use of the sandbox, as the pointer is null
    // until then. The reason of a failure goes out as a warning, since the caller's QVERIFY would
    // show just the false result.
    bool makeSandbox()
    {
        sandbox = std::make_unique<InstallSandbox>();
        QString error;
        if (!sandbox->create(&error))
            qWarning("%s", qPrintable(error));
        return error.isEmpty();
    }
    // The folder of a theme as the test reaches it from outside the sandbox.
    QString sandboxTheme(const QString &id) const { return sandbox->privatePath(themesRoot + id); }
    // Collects every line passed to the callbacks, in order. The tests look at the last line or
    // search the whole, so init() empties it.
    QStringList log;
    QStringList systemBefore;
    std::unique_ptr<InstallSandbox> sandbox;
    std::unique_ptr<QTemporaryDir> themes;
};

void TestInstalledThemes::initTestCase()
{
    // Sends QStandardPaths to test locations, so that nothing here reads or writes the settings of
    // whoever runs the tests.
    QStandardPaths::setTestModeEnabled(true);
    systemBefore = InstallSandbox::systemFingerprint();
}

void TestInstalledThemes::init()
{
    log.clear();
    // A fresh folder for each data row, so the themes of one row are not listed in the next.
    themes = std::make_unique<QTemporaryDir>();
    QVERIFY(themes->isValid());
}

void TestInstalledThemes::cleanup()
{
    // In the tests that made no sandbox the pointer is null, and reset() does nothing. Both go
    // before the comparison, so that it covers their removal too.
    sandbox.reset();
    themes.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

void TestInstalledThemes::listsSelectableThemes()
{
    QVERIFY(writeTestTheme(themes->filePath(QStringLiteral("aurora")), QStringLiteral("aurora")));
    // A real image saved under the name preview.png. The spinner theme gets none, so both cases of
    // previewPath are covered.
    QImage preview(8, 6, QImage::Format_RGB32);
    preview.fill(Qt::blue);
    QVERIFY(preview.save(themes->filePath(QStringLiteral("aurora/preview.png"))));
    QVERIFY(writeForeignTheme(themes->filePath(QStringLiteral("spinner")), QStringLiteral("spinner"),
                              QStringLiteral("Spinner")));
    // Plymouth would not find these: no "<id>/<id>.plymouth".
    QVERIFY(QDir().mkpath(themes->filePath(QStringLiteral("notes"))));
    QVERIFY(writeForeignTheme(themes->filePath(QStringLiteral("odd")), QStringLiteral("other"), QStringLiteral("X")));

    // The id of the default theme is passed in, so the test needs no configuration file, and the
    // second argument puts the temporary folder in the place of Plymouth's.
    const QList<InstalledTheme> listed = listInstalledThemes(QStringLiteral("spinner"), themes->path());
    // Four folders were made and two count: "notes" has no descriptor, and "odd" holds
    // other.plymouth, which does not carry the folder's name.
    QCOMPARE(listed.size(), 2);
    // Sorted by name: "aurora" (writeTestTheme names it by its id) before "Spinner".
    QCOMPARE(listed.at(0).id, QStringLiteral("aurora"));
    QCOMPARE(listed.at(0).previewPath, themes->filePath(QStringLiteral("aurora/preview.png")));
    QVERIFY(!listed.at(0).isDefault);
    QVERIFY(listed.at(0).installedByUs);
    // An empty string means that the theme may be removed.
    QCOMPARE(removalRefusal(listed.at(0)), QString());

    // In plain character order "Spinner" would come first, as 'S' is 83 and 'a' is 97. Its second
    // place shows that the sort does not go by that order.
    QCOMPARE(listed.at(1).id, QStringLiteral("spinner"));
    QCOMPARE(listed.at(1).name, QStringLiteral("Spinner"));
    QCOMPARE(listed.at(1).previewPath, QString());
    QVERIFY(listed.at(1).isDefault);
    QVERIFY(!listed.at(1).installedByUs);
    // The theme is both the default and not ours, and either is a reason to refuse; the check is
    // that there is one, not which.
    QVERIFY(!removalRefusal(listed.at(1)).isEmpty());
}

void TestInstalledThemes::ownThemesAreRecognised_data()
{
    // Says what is done to a good theme of ours before it is listed; empty leaves it as it was
    // written.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("ours");
    QTest::addRow("as installed") << QString() << true;
    QTest::addRow("no manifest") << QStringLiteral("remove files.txt") << false;
    // The rule the root script replaces and removes by: the folder, its manifest and its descriptor.
    QTest::addRow("a file added to it later") << QStringLiteral("add notes.txt") << true;
    QTest::addRow("the folder is a symbolic link") << QStringLiteral("link folder") << false;
    QTest::addRow("descriptor of another shape") << QStringLiteral("foreign descriptor") << false;
    // The descriptor stays as it was and gets a section added at its end, so looking at the first
    // ModuleName alone would not be enough.
    QTest::addRow("a second plugin in another section") << QStringLiteral("second module") << false;
}

void TestInstalledThemes::ownThemesAreRecognised()
{
    QFETCH(QString, change);
    QFETCH(bool, ours);
    const QString real = themes->filePath(QStringLiteral("aurora"));
    QVERIFY(writeTestTheme(real, QStringLiteral("aurora")));
    // Changed by the "link folder" row alone, which lists another folder than the one the theme
    // was written to.
    QString listedFolder = themes->path();
    if (change == QLatin1String("remove files.txt"))
        QVERIFY(QFile::remove(QDir(real).filePath(QStringLiteral("files.txt"))));
    else if (change == QLatin1String("add notes.txt"))
        QVERIFY(writeFile(QDir(real).filePath(QStringLiteral("notes.txt")), "mine\n"));
    else if (change == QLatin1String("foreign descriptor"))
        QVERIFY(writeFile(QDir(real).filePath(QStringLiteral("aurora.plymouth")),
                          "[Plymouth Theme]\nName=Aurora\nModuleName=details\n"));
    else if (change == QLatin1String("second module"))
        QVERIFY(writeFile(QDir(real).filePath(QStringLiteral("aurora.plymouth")),
                          readFile(QDir(real).filePath(QStringLiteral("aurora.plymouth"))) +
                              "[boot-up]\nModuleName=evil\n"));
    else if (change == QLatin1String("link folder")) {
        // The link gets a folder of its own, so it is the single entry listed there. Beside the
        // real theme there would be two.
        listedFolder = themes->filePath(QStringLiteral("linked"));
        QVERIFY(QDir().mkpath(listedFolder));
        QVERIFY(QFile::link(real, QDir(listedFolder).filePath(QStringLiteral("aurora"))));
    }
    const QList<InstalledTheme> listed = listInstalledThemes(QString(), listedFolder);
    // The theme is listed in every row. The change decides whether it counts as ours, not whether
    // it can be chosen.
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().installedByUs, ours);
}

void TestInstalledThemes::makeDefault_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addRow("an installed theme") << true;
    QTest::addRow("a theme that is not there") << false;
}

void TestInstalledThemes::makeDefault()
{
    QFETCH(bool, installed);
    // The script runs the real tool, so there is nothing to test on a system that lacks it.
    if (InstallSandbox::systemTool(QStringLiteral("plymouth-set-default-theme")).isEmpty())
        QSKIP("plymouth-set-default-theme is not installed (Debian package plymouth)");
    QVERIFY(makeSandbox());
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    if (installed)
        QVERIFY(writeForeignTheme(sandboxTheme(QStringLiteral("spinner")), QStringLiteral("spinner"),
                                  QStringLiteral("Spinner")));
    // Neither outcome may be mistaken for the starting point: the default is aurora, which is not
    // the theme asked for.
    const QByteArray before = "[Daemon]\nTheme=aurora\n";
    QVERIFY(sandbox->writePrivateFile(configuration, before));

    const Result<> result = makeDefaultTheme([this](const QString &line) { log << line; }, QStringLiteral("spinner"));
    // Success is expected exactly when the theme is there, and the collected log is shown when
    // that does not hold.
    QVERIFY2(result.succeeded() == installed, qPrintable(log.join(QLatin1Char('\n'))));
    const QList<StubCall> calls = sandbox->calls();
    // first() below must not be called on an empty list.
    QVERIFY(!calls.isEmpty());
    // One pkexec run of the root script, the theme as a separate argument after the command.
    QCOMPARE(calls.first().tool, QStringLiteral("pkexec"));
    // The script works in Plymouth's themes folder only: no caller names another.
    QCOMPARE(calls.first().arguments.at(4), QStringLiteral("--report"));
    // The action and the theme's id are two arguments of their own from index 6 on, with nothing
    // after them. An id is thus not pasted into a command line.
    QCOMPARE(calls.first().arguments.mid(6), (QStringList{QStringLiteral("default"), QStringLiteral("spinner")}));
    if (installed) {
        QCOMPARE(sandbox->readPrivateFile(configuration), QByteArray("[Daemon]\nTheme=spinner\n"));
        // The order counts too: the initramfs is rebuilt within the run that pkexec started.
        QCOMPARE(sandbox->toolsCalled(), (QStringList{QStringLiteral("pkexec"), QStringLiteral("update-initramfs")}));
        QCOMPARE(log.last(), QStringLiteral("[install] spinner is now the default boot splash."));
        QVERIFY(result.complete());
    } else {
        // A theme that is missing has to be noticed before anything is written, so the old default
        // stays and the initramfs is not rebuilt.
        QCOMPARE(sandbox->readPrivateFile(configuration), before);
        QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
        QVERIFY(log.contains(QStringLiteral("[install] ERROR: /usr/share/plymouth/themes/spinner/spinner.plymouth "
                                            "not found")));
    }
}

void TestInstalledThemes::removeOwnTheme()
{
    QVERIFY(makeSandbox());
    QVERIFY(writeTestTheme(sandboxTheme(QStringLiteral("aurora")), QStringLiteral("aurora")));
    QVERIFY(writeForeignTheme(sandboxTheme(QStringLiteral("spinner")), QStringLiteral("spinner"),
                              QStringLiteral("Spinner")));
    // The default is the other theme, since a default theme would be refused.
    QVERIFY(sandbox->writePrivateFile(configuration, "[Daemon]\nTheme=spinner\n"));

    // Lists the sandbox's folder from outside, so the entry passed to the removal is a real one
    // and not put together by the test.
    const QList<InstalledTheme> listed =
        listInstalledThemes(QStringLiteral("spinner"), sandbox->privatePath(themesRoot));
    const auto aurora = std::find_if(listed.cbegin(), listed.cend(),
                                     [](const InstalledTheme &theme) { return theme.id == QLatin1String("aurora"); });
    // Checked before the iterator is dereferenced in the next line.
    QVERIFY(aurora != listed.cend());
    QVERIFY(removeInstalledTheme([this](const QString &line) { log << line; }, *aurora).succeeded());
    QVERIFY2(!QFileInfo::exists(sandboxTheme(QStringLiteral("aurora"))), qPrintable(log.join(QLatin1Char('\n'))));
    // The neighbouring theme has to survive the removal.
    QVERIFY(QFileInfo::exists(sandboxTheme(QStringLiteral("spinner/spinner.plymouth"))));
    QCOMPARE(log.last(), QStringLiteral("[install] Removed aurora."));
    // Removing a theme that is not the default leaves the initramfs as it is.
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
}

void TestInstalledThemes::removeScriptRefuses_data()
{
    QTest::addColumn<QString>("argument");
    // What is prepared before the run: "default" makes aurora the default, "link" adds a symbolic
    // link, and empty adds nothing.
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("message");
    QTest::addRow("the default theme") << QStringLiteral("aurora") << QStringLiteral("default")
                                       << QStringLiteral("aurora is the default boot splash");
    QTest::addRow("a theme of someone else")
        << QStringLiteral("spinner") << QString() << QStringLiteral("spinner was not installed by Lumivane");
    QTest::addRow("a symbolic link to a theme")
        << QStringLiteral("linked") << QStringLiteral("link") << QStringLiteral("is not a theme folder");
    // Joined to the themes folder, this would lead out of it, so the name has to be turned down
    // before a path is made from it.
    QTest::addRow("a path instead of a name")
        << QStringLiteral("../../../etc") << QString() << QStringLiteral("not the name of a theme Lumivane installs");
    // Passed on to a tool as it is, this would be read as options and not as a name.
    QTest::addRow("an option instead of a name")
        << QStringLiteral("-rf") << QString() << QStringLiteral("not the name of a theme Lumivane installs");
}

// The script itself is the last word: it runs as root, whatever the window checked before.
void TestInstalledThemes::removeScriptRefuses()
{
    QFETCH(QString, argument);
    QFETCH(QString, setUp);
    QFETCH(QString, message);
    QVERIFY(makeSandbox());
    QVERIFY(writeTestTheme(sandboxTheme(QStringLiteral("aurora")), QStringLiteral("aurora")));
    QVERIFY(writeForeignTheme(sandboxTheme(QStringLiteral("spinner")), QStringLiteral("spinner"),
                              QStringLiteral("Spinner")));
    // Except in the "default" row the default is spinner. In the row that removes spinner both
    // reasons to refuse therefore apply, and the message still has to say that it was not
    // installed by Lumivane.
    QVERIFY(sandbox->writePrivateFile(configuration, setUp == QLatin1String("default")
                                                         ? QByteArray("[Daemon]\nTheme=aurora\n")
                                                         : QByteArray("[Daemon]\nTheme=spinner\n")));
    // The target is the path as the script sees it inside the sandbox, while the link is created
    // through the outer path. Seen from the test the link does not lead to the sandbox's aurora.
    if (setUp == QLatin1String("link"))
        QVERIFY(QFile::link(themesRoot + QStringLiteral("aurora"), sandboxTheme(QStringLiteral("linked"))));
    const QStringList before = InstallSandbox::folderFingerprint(sandbox->privatePath(themesRoot));

    // Calls the script with its remove arguments directly and goes round removeInstalledTheme(),
    // whose own check would stop some of these rows before the script ran.
    const Result<> result =
        runBootSplashScript([this](const QString &line) { log << line; }, BootSplashScript::removeArguments(argument));
    QCOMPARE(result.outcome(), Outcome::Failed);
    QVERIFY2(log.join(QLatin1Char('\n')).contains(message), qPrintable(log.join(QLatin1Char('\n'))));
    // A refused removal leaves every theme as it was, including the one a link points to.
    QCOMPARE(InstallSandbox::folderFingerprint(sandbox->privatePath(themesRoot)), before);
}

void TestInstalledThemes::refusedRemovalsNeverAskForThePassword_data()
{
    // Each row gives one reason to refuse, and the other flag is set so that it would allow the
    // removal.
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("ours");
    QTest::addRow("the default theme") << true << true;
    QTest::addRow("not ours") << false << false;
}

void TestInstalledThemes::refusedRemovalsNeverAskForThePassword()
{
    QFETCH(bool, isDefault);
    QFETCH(bool, ours);
    QVERIFY(makeSandbox());
    // The entry is filled in by hand and no such theme exists in the sandbox, so the refusal can
    // rest on the two flags alone.
    InstalledTheme theme;
    theme.id = QStringLiteral("aurora");
    theme.name = QStringLiteral("Aurora");
    theme.isDefault = isDefault;
    theme.installedByUs = ours;
    const Result<> result = removeInstalledTheme([this](const QString &line) { log << line; }, theme);
    QCOMPARE(result.outcome(), Outcome::Failed);
    // Exactly one line, and without the "[install]" mark of the script's messages: it comes from
    // the program itself and repeats the error of the result.
    QCOMPARE(log, QStringList{QStringLiteral("ERROR: ") + result.error()});
    // No recorded tool was started, pkexec included, so no password could have been asked for.
    QVERIFY(sandbox->calls().isEmpty());
}

QTEST_GUILESS_MAIN(TestInstalledThemes)
#include "tst_installedthemes.moc"

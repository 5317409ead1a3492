// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Theme menu: Restore Previous Boot Splash… follows the recorded theme and the busy state, and runs the
// restore inside the install sandbox while the window keeps working.
#include "base/settingsstore.h"
#include "gui/mainwindow.h"
#include "messageboxbutton.h"
#include "support/installsandbox.h"
#include "support/testtheme.h"
#include "system/previoustheme.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString configuration = QStringLiteral("/etc/plymouth/plymouthd.conf");
const QByteArray ourThemeConfigured = "[Daemon]\nTheme=my-theme\nShowDelay=0\n";

void storeRaw(const QVariant &value)
{
    QSettings store(QStringLiteral("lumivane"), QStringLiteral("lumivane"));
    if (value.isNull())
        store.remove(QStringLiteral("restore/previousTheme"));
    else
        store.setValue(QStringLiteral("restore/previousTheme"), value);
}

QString logText(const MainWindow &window)
{
    const auto *log = window.findChild<QPlainTextEdit *>(QStringLiteral("textLog"));
    return log ? log->toPlainText() : QString();
}

} // namespace

class TestRestoreMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void menuAndAction();
    void enabledByTheRecord_data();
    void enabledByTheRecord();
    void busyDisablesRestore();
    void restoreRunsWhileTheWindowWorks();
    void unsuccessfulRestoreIsLogged_data();
    void unsuccessfulRestoreIsLogged();

private:
    static QAction *restoreAction(const MainWindow &window);
    static QMenu *themeMenu(const MainWindow &window);
    // What opening the Theme menu tells the window.
    static void openThemeMenu(const MainWindow &window);
    // Says yes to the box that asks before a restore.
    static void clickRestore(const MainWindow &window);
    bool prepareSandbox();

    QStringList systemBefore;
    QTemporaryDir settingsRoot;
    int settingsCount = 0;
    std::unique_ptr<InstallSandbox> sandbox;
};

void TestRestoreMenu::initTestCase()
{
    systemBefore = InstallSandbox::systemFingerprint();
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsRoot.isValid());
}

void TestRestoreMenu::init()
{
    const QString settingsDir = settingsRoot.filePath(QString::number(++settingsCount));
    QVERIFY(QDir().mkpath(settingsDir));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
}

void TestRestoreMenu::cleanup()
{
    sandbox.reset();
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

QAction *TestRestoreMenu::restoreAction(const MainWindow &window)
{
    return window.findChild<QAction *>(QStringLiteral("actionRestorePreviousSplash"));
}

QMenu *TestRestoreMenu::themeMenu(const MainWindow &window)
{
    return window.findChild<QMenu *>(QStringLiteral("menuTheme"));
}

void TestRestoreMenu::openThemeMenu(const MainWindow &window)
{
    QMenu *menu = themeMenu(window);
    QVERIFY(menu);
    // Popping it up for real does the same, but needs a keyboard grab that the offscreen platform warns about.
    Q_EMIT menu->aboutToShow();
}

void TestRestoreMenu::clickRestore(const MainWindow &window)
{
    QMessageBox *question = nullptr;
    QTRY_VERIFY((question = window.findChild<QMessageBox *>()) && question->isVisible());
    QAbstractButton *restore = buttonNamed(question, QStringLiteral("&Restore"));
    QVERIFY2(restore, "the box has no Restore button");
    restore->click();
}

void TestRestoreMenu::menuAndAction()
{
    MainWindow window;
    QMenu *menu = themeMenu(window);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QStringLiteral("&Theme"));
    QVERIFY(window.menuBar()->actions().contains(menu->menuAction()));
    QAction *action = restoreAction(window);
    QVERIFY(action);
    // Installed Themes… comes first; its dialog is tested in tst_installedthemesdialog.
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().constLast(), action);
    QCOMPARE(menu->actions().constFirst()->text(), QStringLiteral("&Installed Themes…"));
    QCOMPARE(action->text(), QStringLiteral("&Restore Previous Boot Splash…"));
}

void TestRestoreMenu::enabledByTheRecord_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("enabled");

    QTest::addRow("nothing recorded") << QVariant() << false;
    QTest::addRow("a theme recorded") << QVariant(QStringLiteral("spinner")) << true;
    QTest::addRow("empty record") << QVariant(QString()) << false;
    QTest::addRow("unsafe record") << QVariant(QStringLiteral("x; reboot")) << false;
}

void TestRestoreMenu::enabledByTheRecord()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, enabled);

    storeRaw(stored);
    {
        MainWindow window;
        QCOMPARE(restoreAction(window)->isEnabled(), enabled);
    }

    // A record made while the window is open (an installation, lumivane-cli) shows when the menu opens.
    storeRaw(QVariant());
    MainWindow window;
    QVERIFY(!restoreAction(window)->isEnabled());
    storeRaw(stored);
    openThemeMenu(window);
    QCOMPARE(restoreAction(window)->isEnabled(), enabled);

    storeRaw(QVariant());
    openThemeMenu(window);
    QVERIFY(!restoreAction(window)->isEnabled());
}

void TestRestoreMenu::busyDisablesRestore()
{
    // Should the action fire after all, its pkexec is the sandbox's.
    QVERIFY(prepareSandbox());
    MainWindow window;
    QAction *action = restoreAction(window);
    QVERIFY(action->isEnabled());

    window.setBusy(true);
    QVERIFY(!action->isEnabled());
    openThemeMenu(window);
    QVERIFY(!action->isEnabled());
    action->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!logText(window).contains(QStringLiteral("Queued: restore")));
    QCOMPARE(sandbox->calls(), QList<StubCall>());

    window.setBusy(false);
    QVERIFY(action->isEnabled());
}

bool TestRestoreMenu::prepareSandbox()
{
    sandbox = std::make_unique<InstallSandbox>();
    QString error;
    if (!sandbox->create(&error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    return writeTestTheme(sandbox->privatePath(QStringLiteral("/usr/share/plymouth/themes/previous-one")),
                          QStringLiteral("previous-one")) &&
           sandbox->writePrivateFile(configuration, ourThemeConfigured) &&
           storePreviousTheme(QStringLiteral("previous-one"));
}

// The rebuild stand-in holds the restore until the test has seen, in the window's own log, the line printed just
// before it: a restore on the GUI thread could not get that line shown while it runs.
void TestRestoreMenu::restoreRunsWhileTheWindowWorks()
{
    if (InstallSandbox::systemTool(QStringLiteral("plymouth-set-default-theme")).isEmpty())
        QSKIP("plymouth-set-default-theme is not installed (Debian package plymouth)");
    QVERIFY(prepareSandbox());
    // The sandbox puts its stand-ins, this one included, first on the PATH inside.
    const QString stub = sandbox->workPath(QStringLiteral("state/stubs/update-initramfs"));
    QFile rebuild(stub);
    QVERIFY(rebuild.open(QIODevice::WriteOnly));
    rebuild.write(
        "#!/bin/bash\n"
        "for i in $(seq 1200); do\n"
        "  if [ -e /tmp/go ]; then printf '%s' \"$*\" >/tmp/rebuilt; echo rebuilt >\"/boot/initrd.img-$(uname -r)\"; "
        "exit 0; fi\n"
        "  sleep 0.05\n"
        "done\n"
        "echo 'the window never saw the rebuild start'; exit 1\n");
    rebuild.close();
    QVERIFY(rebuild.setPermissions(rebuild.permissions() | QFileDevice::ExeOwner));

    MainWindow window;
    auto *central = window.findChild<QWidget *>(QStringLiteral("centralwidget"));
    QAction *action = restoreAction(window);
    QVERIFY(central && action && action->isEnabled());

    action->trigger();
    // Asked first, naming the splash it brings back; nothing runs until the user says so.
    QVERIFY(central->isEnabled());
    QMessageBox *question = window.findChild<QMessageBox *>();
    QVERIFY(question);
    QVERIFY2(question->text().startsWith(QStringLiteral("Make previous-one the boot splash again?")),
             qPrintable(question->text()));
    QCOMPARE(question->defaultButton(), question->button(QMessageBox::Cancel));
    clickRestore(window);
    QVERIFY(!central->isEnabled());
    QVERIFY(!action->isEnabled());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("btnInstall"))->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(logText(window).contains(QStringLiteral("[install] Rebuilding initramfs…")), 60000);
    QVERIFY(!central->isEnabled());
    // Half a minute or more of initramfs: the status bar says what runs, and it cannot be stopped halfway.
    QTRY_COMPARE(window.findChild<QLabel *>(QStringLiteral("labelTaskStep"))->text(),
                 QStringLiteral("Restoring the previous boot splash…"));
    QVERIFY(!window.findChild<QProgressBar *>(QStringLiteral("progressTask"))->isHidden());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("btnCancel"))->isEnabled());
    QVERIFY(sandbox->writePrivateFile(QStringLiteral("/tmp/go"), QByteArray()));

    // The last line is posted just before the form comes back, so once it shows, the restore is over.
    QTRY_VERIFY_WITH_TIMEOUT(logText(window).endsWith(QStringLiteral("Previous boot splash restored.")), 60000);
    QVERIFY(central->isEnabled());
    const QString log = logText(window);
    for (const QString &line :
         {QStringLiteral("Queued: restore previous boot splash…"),
          QStringLiteral("Restoring the previous boot splash: previous-one"),
          QStringLiteral("[install] Using update-initramfs -u"),
          QStringLiteral("[install] Restore finished successfully."), QStringLiteral("Previous boot splash restored.")})
        QVERIFY2(log.contains(line), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("ERROR: ")));
    // Ended with a result box, as an installation ends.
    QMessageBox *result = nullptr;
    QTRY_VERIFY((result = window.findChild<QMessageBox *>()) && result->isVisible());
    QCOMPARE(result->windowTitle(), QStringLiteral("Success"));
    result->close();
    QCOMPARE(sandbox->readPrivateFile(configuration), QByteArray("[Daemon]\nTheme=previous-one\nShowDelay=0\n"));
    QCOMPARE(sandbox->readPrivateFile(QStringLiteral("/tmp/rebuilt")), QByteArray("-u"));
    QVERIFY(action->isEnabled());
}

void TestRestoreMenu::unsuccessfulRestoreIsLogged_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<int>("pkexecExitCode");
    QTest::addColumn<QStringList>("lastLines");

    // Dismissing the password dialog is no failure, and is not logged as one.
    QTest::addRow("password dialog dismissed") << "previous-one" << 126 << QStringList{"Restore cancelled."};
    QTest::addRow("recorded theme no longer installed")
        << "gone-theme" << -1
        << QStringList{"[install] ERROR: /usr/share/plymouth/themes/gone-theme/gone-theme.plymouth not found",
                       "ERROR: Installer script exited with code 1.", "Restore failed."};
}

void TestRestoreMenu::unsuccessfulRestoreIsLogged()
{
    QFETCH(QString, recorded);
    QFETCH(int, pkexecExitCode);
    QFETCH(QStringList, lastLines);
    QVERIFY(prepareSandbox());
    QVERIFY(storePreviousTheme(recorded));
    QVERIFY(sandbox->addTool(QStringLiteral("update-initramfs")));
    if (pkexecExitCode >= 0)
        sandbox->setPkexecExitCode(pkexecExitCode);

    MainWindow window;
    auto *central = window.findChild<QWidget *>(QStringLiteral("centralwidget"));
    restoreAction(window)->trigger();
    clickRestore(window);
    QTRY_VERIFY_WITH_TIMEOUT(central->isEnabled(), 60000);
    QStringList lines = logText(window).split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.mid(int(qstrlen("HH:mm:ss  ")));
    QCOMPARE(lines.mid(lines.size() - lastLines.size()), lastLines);
    QCOMPARE(lines.filter(QStringLiteral("ERROR: ")).size(), lastLines.filter(QStringLiteral("ERROR: ")).size());
    QCOMPARE(sandbox->readPrivateFile(configuration), ourThemeConfigured);
    QCOMPARE(sandbox->toolsCalled(), QStringList{QStringLiteral("pkexec")});
    QVERIFY(restoreAction(window)->isEnabled());
}

QTEST_MAIN(TestRestoreMenu)
#include "tst_restoremenu.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the user's language: the catalogue both programs load (installTranslations) turns its captions,
// menus and boxes German, Qt's own catalogue its standard buttons, and English comes back without them.
#include "base/translationloader.h"
#include "gui/mainwindow.h"
#include "gui/taskconfirmation.h"
#include "messageboxbutton.h"
#include "mnemonics.h"

#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class WindowLanguageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void windowSpeaksTheLocalesLanguage_data();
    void windowSpeaksTheLocalesLanguage();
    void boxesSpeakTheLocalesLanguage_data();
    void boxesSpeakTheLocalesLanguage();
    void germanMnemonicsDoNotClash();
    void usersLocaleDecidesByDefault();

private:
    QTemporaryDir settingsRoot;
};

void WindowLanguageTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsRoot.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsRoot.path());
    MainWindow::setCrypttabPath(settingsRoot.filePath(u"no-crypttab"_s));
}

void WindowLanguageTest::cleanup()
{
    // The C locale has no catalogue: each test starts from the English texts.
    installTranslations(QLocale::c());
}

void WindowLanguageTest::windowSpeaksTheLocalesLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("catalogueFound");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("generate");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("firstMenu");

    QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany) << true
                            << u"Lumivane – Startbildschirm-Ersteller"_s << u"Thema &generieren"_s
                            << u"Startbildschirm"_s << u"&Datei"_s;
    // Austrian German has no catalogue of its own and falls back to German's.
    QTest::addRow("Austrian German") << QLocale(QLocale::German, QLocale::Austria) << true
                                     << u"Lumivane – Startbildschirm-Ersteller"_s << u"Thema &generieren"_s
                                     << u"Startbildschirm"_s << u"&Datei"_s;
    QTest::addRow("C") << QLocale::c() << false << u"Lumivane - Boot Splash Creator"_s << u"&Generate Theme"_s
                       << u"Boot Screen"_s << u"&File"_s;
    // A language without a catalogue shows the English texts.
    QTest::addRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << false
                              << u"Lumivane - Boot Splash Creator"_s << u"&Generate Theme"_s << u"Boot Screen"_s
                              << u"&File"_s;
}

void WindowLanguageTest::windowSpeaksTheLocalesLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, catalogueFound);
    QFETCH(QString, title);
    QFETCH(QString, generate);
    QFETCH(QString, heading);
    QFETCH(QString, firstMenu);

    QCOMPARE(installTranslations(locale), catalogueFound);
    MainWindow window;
    QCOMPARE(window.windowTitle(), title);
    QCOMPARE(window.findChild<QPushButton *>(u"btnGenerate"_s)->text(), generate);
    QCOMPARE(window.findChild<QLabel *>(u"labelBootScreen"_s)->text(), heading);
    QCOMPARE(window.menuBar()->actions().value(0)->text(), firstMenu);
}

void WindowLanguageTest::boxesSpeakTheLocalesLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("missingTitle");
    QTest::addColumn<QString>("missingText");
    QTest::addColumn<QString>("restoreText");
    QTest::addColumn<QString>("restoreYes");
    QTest::addColumn<QString>("cancel");

    QTest::addRow("German") << QLocale(QLocale::German, QLocale::Germany) << u"Fehlende Angaben"_s
                            << u"Bitte ausfüllen: Name des Themas"_s
                            << u"bgrt wieder zum Startbildschirm machen? Er ersetzt aurora-night, den jetzigen "
                               u"Startbildschirm.\n\nDafür wird nach dem Administratorpasswort gefragt und die "
                               u"initramfs neu erstellt, was eine Weile dauert."_s
                            << u"&Wiederherstellen"_s << u"Abbrechen"_s;
    QTest::addRow("C") << QLocale::c() << u"Missing Information"_s << u"Please fill in: Theme Name"_s
                       << u"Make bgrt the boot splash again? It replaces aurora-night, the boot splash now.\n\nThis "
                          u"asks for the administrator password and rebuilds the initramfs, which takes a while."_s
                       << u"&Restore"_s << u"Cancel"_s;
}

void WindowLanguageTest::boxesSpeakTheLocalesLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, missingTitle);
    QFETCH(QString, missingText);
    QFETCH(QString, restoreText);
    QFETCH(QString, restoreYes);
    QFETCH(QString, cancel);

    installTranslations(locale);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Generate with an empty form: the window's own box names what is missing.
    QTest::mouseClick(window.findChild<QPushButton *>(u"btnGenerate"_s), Qt::LeftButton);
    QMessageBox *missing = nullptr;
    QTRY_VERIFY((missing = window.findChild<QMessageBox *>()) && missing->isVisible());
    QCOMPARE(missing->windowTitle(), missingTitle);
    QVERIFY2(missing->text().startsWith(missingText), qPrintable(missing->text()));
    missing->close();
    QTRY_VERIFY(!window.findChild<QMessageBox *>());

    // A question glued from whole sentences, with Qt's standard Cancel beside the window's own yes.
    QMessageBox *restore = TaskConfirmation::confirmRestore(&window, u"bgrt"_s, u"aurora-night"_s, {});
    QVERIFY(restore);
    QCOMPARE(restore->text(), restoreText);
    QVERIFY(buttonNamed(restore, restoreYes));
    QVERIFY2(buttonNamed(restore, cancel), qPrintable(restore->buttons().value(0)->text()));
    restore->close();
}

void WindowLanguageTest::germanMnemonicsDoNotClash()
{
    installTranslations(QLocale(QLocale::German, QLocale::Germany));
    MainWindow window;
    // The translation picks letters of its own; each must still be one thing's alone.
    QVERIFY(!mnemonicOf(window.findChild<QPushButton *>(u"btnGenerate"_s)->text()).isEmpty());
    const QStringList clashes = clashingMnemonics(window);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(u'\n')));
}

void WindowLanguageTest::usersLocaleDecidesByDefault()
{
    // CMake runs this program with LANGUAGE and LC_ALL naming German, as a German desktop session does.
    QVERIFY(installTranslations());
    MainWindow window;
    QCOMPARE(window.windowTitle(), u"Lumivane – Startbildschirm-Ersteller"_s);
}

QTEST_MAIN(WindowLanguageTest)
#include "tst_windowlanguage.moc"

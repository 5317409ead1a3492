// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/settingsstore.h"

#include <QStandardPaths>
#include <QTest>

// Older versions kept the default output folder in Qt's placeholder organisation; nobody may lose it.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { clear(); }
    void cleanupTestCase() { clear(); }

    void legacyFolderIsCarriedOver_data();
    void legacyFolderIsCarriedOver();
    void windowAndCommandLineShareOneStore();

private:
    static void clear()
    {
        const std::unique_ptr<QSettings> store = openSettings();
        store->clear();
        store->sync();
        QSettings legacy(QStringLiteral("Unknown Organization"), QStringLiteral("lumivane"));
        legacy.clear();
        legacy.sync();
    }
};

void TestSettingsStore::legacyFolderIsCarriedOver_data()
{
    QTest::addColumn<QString>("legacyFolder");
    QTest::addColumn<QString>("currentFolder");
    QTest::addColumn<QString>("expected");

    QTest::addRow("only the old store has one") << "/home/ana/Themes" << QString() << "/home/ana/Themes";
    QTest::addRow("the new store's own wins") << "/home/ana/Themes"
                                              << "/srv/splash"
                                              << "/srv/splash";
    QTest::addRow("neither has one") << QString() << QString() << QString();
}

void TestSettingsStore::legacyFolderIsCarriedOver()
{
    QFETCH(QString, legacyFolder);
    QFETCH(QString, currentFolder);
    QFETCH(QString, expected);
    const QString key = QString::fromLatin1(SettingsKeys::defaultOutputFolder);

    if (!legacyFolder.isEmpty()) {
        QSettings legacy(QStringLiteral("Unknown Organization"), QStringLiteral("lumivane"));
        legacy.setValue(key, legacyFolder);
        legacy.sync();
    }
    if (!currentFolder.isEmpty()) {
        // Written without openSettings(), as a newer version would have left it before the old file appeared.
        QSettings current(QStringLiteral("lumivane"), QStringLiteral("lumivane"));
        current.setValue(key, currentFolder);
        current.sync();
    }

    QCOMPARE(openSettings()->value(key).toString(), expected);
    // Carried over once: a folder the user later stores is not replaced by the old one again.
    openSettings()->setValue(key, QStringLiteral("/chosen/later"));
    QCOMPARE(openSettings()->value(key).toString(), QStringLiteral("/chosen/later"));
    // The old file is only read.
    QSettings legacy(QStringLiteral("Unknown Organization"), QStringLiteral("lumivane"));
    QCOMPARE(legacy.value(key).toString(), legacyFolder);
}

void TestSettingsStore::windowAndCommandLineShareOneStore()
{
    // Each program names itself; the store must not follow those names.
    QCoreApplication::setApplicationName(QStringLiteral("lumivane-cli"));
    const QString fromCli = openSettings()->fileName();
    QCoreApplication::setApplicationName(QStringLiteral("lumivane"));
    QCOMPARE(openSettings()->fileName(), fromCli);
    QVERIFY2(fromCli.endsWith(QLatin1String("/lumivane/lumivane.conf")), qPrintable(fromCli));
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

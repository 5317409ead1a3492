// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window's "Test in Plymouth" button, with a stand-in `plymouth` on the PATH that reports a plugin
// folder of the test's making, with or without the x11 renderer in it.
#include "bootcheck/testboottools.h"
#include "gui/previewwindow.h"
#include "livetest/plymouthlivetest.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString buttonName = QStringLiteral("btnTestInPlymouth");

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestLiveTestButton : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void shownOnlyWithTheRenderer_data();
    void shownOnlyWithTheRenderer();
    void clickLogsWhatWentWrong();
    void testBootOnlyWhereItCanBoot();
    void asksToolsOffTheGuiThread();

private:
    void usePlymouth(bool installed, bool withRenderer);
    QDialog *openPopup(bool withInstall = false);

    QTemporaryDir m_work;
    QByteArray m_savedPath;
    QString m_previewPath;
    std::unique_ptr<QWidget> m_parent;
    QStringList m_log;
};

void TestLiveTestButton::initTestCase()
{
    QVERIFY(m_work.isValid());
    m_savedPath = qgetenv("PATH");
    // A preview in a folder that is no generated theme: enough for the window, and a live test must refuse it.
    QVERIFY(QDir().mkpath(m_work.filePath(QStringLiteral("output/not-a-theme"))));
    m_previewPath = m_work.filePath(QStringLiteral("output/not-a-theme/preview.png"));
    QImage preview(40, 30, QImage::Format_RGB32);
    preview.fill(Qt::darkCyan);
    QVERIFY(preview.save(m_previewPath));
}

void TestLiveTestButton::init()
{
    m_parent = std::make_unique<QWidget>();
    m_parent->show();
    m_log.clear();
}

void TestLiveTestButton::cleanup()
{
    m_parent.reset();
    qputenv("PATH", m_savedPath);
}

// The stand-in answers --get-splash-plugin-path with a folder of the test; plymouthd itself is looked up in sbin
// as well, so the real one (or none) decides there.
void TestLiveTestButton::usePlymouth(bool installed, bool withRenderer)
{
    const QString bin = m_work.filePath(QStringLiteral("bin-%1-%2").arg(installed).arg(withRenderer));
    const QString plugins = m_work.filePath(QStringLiteral("plugins-%1").arg(withRenderer));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(plugins + QStringLiteral("/renderers")));
    if (withRenderer)
        QVERIFY(writeFile(plugins + QStringLiteral("/renderers/x11.so"), "stand-in"));
    if (installed) {
        const QString client = QDir(bin).filePath(QStringLiteral("plymouth"));
        QVERIFY(writeFile(client, "#!/bin/sh\necho " + QFile::encodeName(plugins) + "/\n"));
        QVERIFY(
            QFile::setPermissions(client, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    // Without the client, nothing else on the PATH may stand in for it.
    qputenv("PATH", installed ? QFile::encodeName(bin) + ':' + m_savedPath : QFile::encodeName(bin));
}

// With Install and Test Boot, as the main window opens it: Install comes last, after the ones that may be hidden.
QDialog *TestLiveTestButton::openPopup(bool withInstall)
{
    const InstallThemeFolder install = withInstall ? InstallThemeFolder([](const QString &) {}) : InstallThemeFolder();
    showPreviewPopup(
        m_parent.get(), [this](const QString &line) { m_log << line; }, m_previewPath, install, nullptr,
        [](const TestBootRequest &, const std::function<void()> &) { return false; });
    const QList<QDialog *> popups = m_parent->findChildren<QDialog *>();
    return popups.size() == 1 ? popups.first() : nullptr;
}

void TestLiveTestButton::shownOnlyWithTheRenderer_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("withRenderer");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("withInstall");

    QTest::addRow("renderer installed") << true << true << true << false;
    QTest::addRow("renderer missing") << true << false << false << false;
    QTest::addRow("plymouth missing") << false << true << false << false;
    QTest::addRow("renderer installed, with Install") << true << true << true << true;
    QTest::addRow("renderer missing, with Install") << true << false << false << true;
    QTest::addRow("plymouth missing, with Install") << false << true << false << true;
}

void TestLiveTestButton::shownOnlyWithTheRenderer()
{
    QFETCH(bool, installed);
    QFETCH(bool, withRenderer);
    QFETCH(bool, shown);
    QFETCH(bool, withInstall);

    usePlymouth(installed, withRenderer);
    if (installed && PlymouthLiveTest::findTools().daemon.isEmpty())
        QSKIP("plymouthd is not installed, so the button never shows here");
    QDialog *popup = openPopup(withInstall);
    QVERIFY(popup);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto *button = popup->findChild<QPushButton *>(buttonName);
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("&Test in Plymouth"));
    // Plymouth is asked for its plugin folder off the GUI thread: the button goes once it has answered.
    if (!shown)
        QTRY_VERIFY(button->isHidden());
    QCOMPARE(button->isVisible(), shown);
    // The window's tooltip may also say what Test Boot lacks here, on a line of its own.
    QCOMPARE(popup->toolTip()
                 .split(QLatin1Char('\n'))
                 .contains(QStringLiteral("Install the plymouth-x11 package to test the theme in Plymouth.")),
             !shown);
    // The window's other buttons are there either way.
    QStringList texts;
    for (const QPushButton *other : popup->findChildren<QPushButton *>()) {
        if (other->isVisible())
            texts << other->text();
    }
    QVERIFY2(texts.contains(QStringLiteral("Open &Folder")) && texts.contains(QStringLiteral("&Play")),
             qPrintable(texts.join(QStringLiteral(", "))));
    QVERIFY(m_log.isEmpty());
}

void TestLiveTestButton::clickLogsWhatWentWrong()
{
    usePlymouth(true, true);
    if (PlymouthLiveTest::findTools().daemon.isEmpty())
        QSKIP("plymouthd is not installed, so the button never shows here");
    QDialog *popup = openPopup();
    QVERIFY(popup);
    auto *button = popup->findChild<QPushButton *>(buttonName);
    QVERIFY(button);
    QTRY_VERIFY(button->isEnabled());
    popup->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(popup));
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    QCOMPARE(m_log, QStringList{QStringLiteral("ERROR: Not a generated theme folder: ") +
                                QFileInfo(m_previewPath).absolutePath()});
    // Nothing runs, so the button is ready again, with the keyboard back: Return must not start Test Boot.
    QVERIFY(button->isEnabled());
    QCOMPARE(QApplication::focusWidget(), button);
}

// Test Boot beside Test in Plymouth: there where QEMU, its window and a kernel can be used, and otherwise no button
// but a line in the window's tooltip that names what is missing.
void TestLiveTestButton::testBootOnlyWhereItCanBoot()
{
    const bool canBoot = TestBootTools::find().canBoot();
    QDialog *popup = openPopup();
    QVERIFY(popup);
    // QEMU is asked which windows it can open off the GUI thread: the button shows, or goes, once it has answered.
    const auto testBoot = [&popup] { return popup->findChild<QPushButton *>(QStringLiteral("btnTestBoot")); };
    QTRY_VERIFY(popup->toolTip().contains(QStringLiteral("Test Boot needs ")) ||
                (testBoot() && testBoot()->isVisible()));
    QPushButton *button = testBoot();
    QCOMPARE(button != nullptr, canBoot);
    if (button)
        QCOMPARE(button->text(), QStringLiteral("Test &Boot"));
    delete popup;

    // Nothing on the PATH: no QEMU.
    qputenv("PATH", QFile::encodeName(m_work.filePath(QStringLiteral("empty"))));
    popup = openPopup();
    QVERIFY(popup);
    QTRY_VERIFY(!popup->findChild<QPushButton *>(QStringLiteral("btnTestBoot")));
    QVERIFY2(popup->toolTip()
                     .split(QLatin1Char('\n'))
                     .filter(QStringLiteral("Test Boot needs QEMU (package "
                                            "qemu-system-x86)"))
                     .size() == 1,
             qPrintable(popup->toolTip()));
}

// The questions to Plymouth and QEMU run while the window goes on answering: with tools that take their time, a
// timer set before the window opened fires while neither has answered yet, and their answers still arrive.
void TestLiveTestButton::asksToolsOffTheGuiThread()
{
    const QString bin = m_work.filePath(QStringLiteral("bin-slow"));
    // No x11 renderer there: the answer hides Test in Plymouth.
    const QString plugins = m_work.filePath(QStringLiteral("plugins-0"));
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(plugins + QStringLiteral("/renderers")));
    const QString client = QDir(bin).filePath(QStringLiteral("plymouth"));
    const QString qemu = QDir(bin).filePath(QStringLiteral("qemu-system-x86_64"));
    QVERIFY(writeFile(client, "#!/bin/sh\nsleep 2\necho " + QFile::encodeName(plugins) + "/\n"));
    QVERIFY(writeFile(qemu, "#!/bin/sh\nsleep 2\necho gtk\n"));
    for (const QString &tool : {client, qemu})
        QVERIFY(QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("PATH", QFile::encodeName(bin) + ':' + m_savedPath);

    bool timerFired = false;
    bool stillAsking = false;
    QDialog *popup = nullptr;
    QTimer::singleShot(0, m_parent.get(), [&] {
        timerFired = true;
        auto *liveTest = popup ? popup->findChild<QPushButton *>(buttonName) : nullptr;
        auto *testBoot = popup ? popup->findChild<QPushButton *>(QStringLiteral("btnTestBoot")) : nullptr;
        stillAsking = liveTest && !liveTest->isHidden() && testBoot && testBoot->isHidden();
    });
    popup = openPopup();
    QVERIFY(popup);
    QTRY_VERIFY(timerFired);
    QVERIFY(stillAsking);
    auto *button = popup->findChild<QPushButton *>(buttonName);
    QTRY_VERIFY_WITH_TIMEOUT(button->isHidden(), 15000);
    QVERIFY(
        popup->toolTip().contains(QStringLiteral("Install the plymouth-x11 package to test the theme in Plymouth.")));
}

QTEST_MAIN(TestLiveTestButton)
#include "tst_livetestbutton.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/processrunner.h"
#include "base/textfile.h"
#include "base/translationloader.h"
#include "imaging/decodedframecheck.h"
#include "tasks/taskhooks.h"
#include "tasks/themetask.h"
#include "theme/themecost.h"
#include "theme/themewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

// The layers below the window say their failures in the user's language: with the German catalogue loaded, a real
// call that fails comes back in German, on the thread that made the call as on a worker thread, and in English
// again once the catalogue is gone.

using Message = std::function<QString(const QString &folder)>;
Q_DECLARE_METATYPE(Message)

namespace {

const QLocale germanLocale(QLocale::German, QLocale::Germany);
const QLocale englishLocale(QLocale::English, QLocale::UnitedStates);

QString themeFailure(const QString &folder, const QString &background, const QString &animation)
{
    return generateTheme(LogSink(), ThemeOptions(), QStringLiteral("Aurora"), background, folder, animation,
                         TaskControl())
        .error();
}

QString onWorkerThread(const Message &message, const QString &folder)
{
    QString said;
    std::unique_ptr<QThread> worker(QThread::create([&] { said = message(folder); }));
    worker->start();
    worker->wait();
    return said;
}

} // namespace

class GermanMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    // The catalogue the build made from translations/lumivane_de.ts, loaded the way both programs load it.
    void initTestCase()
    {
        QVERIFY(installTranslations(germanLocale));
        QVERIFY(!installTranslations(englishLocale));
    }

    void failureInGerman_data()
    {
        QTest::addColumn<Message>("message");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");

        QTest::addRow("text file in a missing folder") << Message([](const QString &folder) {
            return writeTextFile(folder + QStringLiteral("/gone/notes.txt"), QStringLiteral("x")).error();
        }) << QStringLiteral("Schreiben nicht möglich: %1/gone/notes.txt")
                                                       << QStringLiteral("Cannot write: %1/gone/notes.txt");
        QTest::addRow("program that is not there") << Message([](const QString &folder) {
            return runProcess(folder + QStringLiteral("/no-such-tool"), {}).error();
        }) << QStringLiteral("Start fehlgeschlagen: %1/no-such-tool")
                                                   << QStringLiteral("Failed to start: %1/no-such-tool");
        QTest::addRow("missing animation") << Message([](const QString &folder) {
            return themeFailure(folder, QString(), folder + QStringLiteral("/missing.gif"));
        }) << QStringLiteral("Animation nicht gefunden: %1/missing.gif")
                                           << QStringLiteral("Animation not found: %1/missing.gif");
        // Said by the background converter and framed by the theme writer, each in its own context.
        QTest::addRow("missing background")
            << Message([](const QString &folder) {
                   return themeFailure(folder, folder + QStringLiteral("/missing.png"), QString());
               })
            << QStringLiteral("Umwandlung des Hintergrundbilds fehlgeschlagen: Datei nicht gefunden: %1/missing.png")
            << QStringLiteral("Background conversion failed: File not found: %1/missing.png");
        // The whole task, as the window and the command line run it.
        QTest::addRow("theme task without a name") << Message([](const QString &folder) {
            ThemeTaskRequest request;
            request.outputFolder = folder;
            return runThemeTask(request, TaskHooks(), ThemeTaskSteps::real()).error();
        }) << QStringLiteral("Themenname ist erforderlich.")
                                                   << QStringLiteral("Theme Name is required.");
    }

    void failureInGerman()
    {
        QFETCH(Message, message);
        QFETCH(QString, german);
        QFETCH(QString, english);
        // The rows name the test's folder as %1.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.path();

        QVERIFY(installTranslations(germanLocale));
        const QString here = message(path);
        const QString worker = onWorkerThread(message, path);
        QVERIFY(!installTranslations(englishLocale));
        QCOMPARE(here, german.replace(QStringLiteral("%1"), path));
        QCOMPARE(worker, german);
        QCOMPARE(message(path), english.replace(QStringLiteral("%1"), path));
    }

    // A count takes the plural form of its number, where English had two sentences or none.
    void countsInGerman_data()
    {
        QTest::addColumn<int>("frameFiles");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");

        QTest::addRow("one frame") << 1 << QStringLiteral("(1 Einzelbild)") << QStringLiteral("(1 frame picture)");
        QTest::addRow("many frames") << 12 << QStringLiteral("(12 Einzelbilder)")
                                     << QStringLiteral("(12 frame pictures)");
    }

    void countsInGerman()
    {
        QFETCH(int, frameFiles);
        QFETCH(QString, german);
        QFETCH(QString, english);
        ThemeCost cost;
        cost.diskBytes = 2500000;
        cost.frameFiles = frameFiles;
        cost.frameSize = QSize(64, 64);
        cost.bootMemoryBytes = 64 * 64 * 4 * frameFiles;
        const auto firstLine = [&cost] { return themeCostLines(cost).value(0).text; };

        QVERIFY(installTranslations(germanLocale));
        const QString translated = firstLine();
        QVERIFY(!installTranslations(englishLocale));
        QVERIFY2(translated.startsWith(QStringLiteral("Themengröße: etwa 3 MB auf dem Datenträger;")),
                 qPrintable(translated));
        QVERIFY2(translated.contains(german), qPrintable(translated));
        QVERIFY2(firstLine().contains(english), qPrintable(firstLine()));
    }

    // English has no sentence of its own for one frame here: its catalogue's singular says it, wherever the texts
    // stay English, and leaves every other count plural.
    void countsInEnglish_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("error");

        const QString one = QStringLiteral("The animation is damaged: it holds 1 frame, but the decoder gave more.");
        QTest::addRow("C, one frame") << QLocale::c() << 1 << one;
        QTest::addRow("C, two frames")
            << QLocale::c() << 2
            << QStringLiteral("The animation is damaged: it holds 2 frames, but the decoder gave more.");
        QTest::addRow("English, one frame") << englishLocale << 1 << one;
        // Lumivane does not speak it: English, with English plurals.
        QTest::addRow("Japanese, one frame") << QLocale(QLocale::Japanese, QLocale::Japan) << 1 << one;
    }

    void countsInEnglish()
    {
        QFETCH(QLocale, locale);
        QFETCH(int, held);
        QFETCH(QString, error);
        // A GIF that declares its frames, from which a decoder gives one more.
        AnimationInfo animation;
        animation.canvas = QSize(10, 10);
        animation.frameCount = held;
        animation.declaresFrameCount = true;
        DecodedFrameCheck check(animation);

        QVERIFY(installTranslations(germanLocale));
        QVERIFY(!installTranslations(locale));
        for (int frame = 0; frame < held; ++frame)
            QVERIFY(check.admit(animation.canvas));
        QVERIFY(!check.admit(animation.canvas));
        QCOMPARE(check.error(), error);
    }
};

QTEST_GUILESS_MAIN(GermanMessagesTest)
#include "tst_germanmessages.moc"

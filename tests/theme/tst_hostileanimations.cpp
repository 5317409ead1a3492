// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagingtestsupport.h"
#include "imaging/libavanimation.h"
#include "theme/themeoptions.h"
#include "theme/themewriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ImagingTest;

// Animations a hostile sender would make: decompression bombs, files whose headers say one thing and whose data
// another, files each decoder reads its own way. Each is refused with its reason, and after each run the temporary
// folder is as empty as before and the output folder holds exactly what the user had put there.
class HostileAnimationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void refusedWithItsReason_data();
    void refusedWithItsReason();
    void soundAnimationLeavesOnlyItsTheme();

private:
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }
    QStringList decodersRun() const;
    QString runInSandbox(const QString &animation, QString *theme);

    QTemporaryDir m_fixtures;
    QString m_log;
    std::unique_ptr<QTemporaryDir> m_temporary;
    std::unique_ptr<QTemporaryDir> m_work;
    std::unique_ptr<PathOverride> m_path;
    QByteArray m_savedTemporary;
    QString m_output;
};

void HostileAnimationTest::initTestCase()
{
    if (const QString missing = missingDecoders(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QVERIFY(m_fixtures.isValid());
    const auto path = [this](const char *name) { return fixture(QLatin1String(name)); };

    // The bomb: 2000 frames of one pixel on a 4000 x 4000 canvas, 46 KB that decode to 119 GiB.
    QVERIFY(writeFile(path("dots-on-a-huge-canvas.gif"), gifOfDots(QSize(4000, 4000), 2000)));
    QVERIFY(writeFile(path("too-many-frames.gif"), gifOfDots(QSize(4, 4), 100001)));
    QVERIFY(writeFile(path("largest-gif-screen.gif"), gifOfDots(QSize(65535, 65535), 1)));
    QVERIFY(writeFile(path("huge.png"), pngOfSize(QSize(30000, 30000))));

    // Three frames of an APNG, and mutants of it whose frames no longer match what its headers declare.
    QVERIFY(writeTimedApng(path("three.png"), QSize(24, 16), {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)},
                           {100, 200, 300}));
    const QByteArray apng = readFile(path("three.png"));
    QByteArray mutant = apng;
    // One byte of a frame's data chunk: ffmpeg then reads one frame, ImageMagick thousands.
    mutant[mutant.indexOf("fdAT") + 1] = '`';
    QVERIFY(writeFile(path("fdat-renamed.png"), mutant));
    // The same frame's data, under a name PNG allows but no decoder reads as frame data.
    mutant = apng;
    mutant[mutant.indexOf("fdAT") + 3] = 'U';
    QVERIFY(writeFile(path("fdat-unknown.png"), mutant));
    mutant = apng;
    mutant[mutant.indexOf("acTL") + 7] = '\x07';
    QVERIFY(writeFile(path("announces-seven.png"), mutant));

    // An animated WebP whose RIFF size is one byte off: ImageMagick shows it as a still, and exits 0.
    QString errors;
    QVERIFY2(magick({QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("24x16"),
                     QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:blue"),
                     QStringLiteral("-loop"), QStringLiteral("0"), QStringLiteral("-define"),
                     QStringLiteral("webp:lossless=true"), path("three.webp")},
                    &errors),
             qPrintable(errors));
    QByteArray webp = readFile(path("three.webp"));
    webp[4] = char(webp[4] + 1);
    QVERIFY(writeFile(path("riff-size-off.webp"), webp));

    // Every decoder the run starts is recorded on its way to the real one.
    m_log = fixture(QStringLiteral("decoders.log"));
    const QString bin = fixture(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    for (const QString &program : {findImageMagick(), QStandardPaths::findExecutable(QStringLiteral("ffmpeg"))}) {
        const QString name = QFileInfo(program).fileName();
        const QString wrapper = QDir(bin).filePath(name);
        QVERIFY(writeFile(
            wrapper,
            QStringLiteral("#!/bin/sh\necho %1 >>'%2'\nexec '%3' \"$@\"\n").arg(name, m_log, program).toUtf8()));
        QVERIFY(QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    m_path = std::make_unique<PathOverride>(bin + QLatin1Char(':') + QString::fromLocal8Bit(qgetenv("PATH")));
}

void HostileAnimationTest::init()
{
    QFile::remove(m_log);
    // What a user keeps beside the theme under names like those of the program's own folders.
    m_work = std::make_unique<QTemporaryDir>();
    m_output = m_work->filePath(QStringLiteral("out"));
    for (const QString &folder : {QStringLiteral(".t.staging-mydata"), QStringLiteral(".t.old-backup")}) {
        QVERIFY(QDir().mkpath(QDir(m_output).filePath(folder)));
        QVERIFY(writeFile(QDir(m_output).filePath(folder + QStringLiteral("/keep.txt")), "mine\n"));
    }

    // ImageMagick's temporary folder, and ours, for this run alone.
    m_temporary = std::make_unique<QTemporaryDir>();
    m_savedTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(m_temporary->path()));
}

void HostileAnimationTest::cleanup()
{
    qputenv("TMPDIR", m_savedTemporary);
    m_work.reset();
    m_temporary.reset();
}

QStringList HostileAnimationTest::decodersRun() const
{
    QStringList programs = QString::fromUtf8(readFile(m_log)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    programs.removeDuplicates();
    return programs;
}

void HostileAnimationTest::refusedWithItsReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("decoders");

    const QString convert = QFileInfo(findImageMagick()).fileName();
    const QString ffmpeg = QStringLiteral("ffmpeg");
    const QString canvas = QStringLiteral("The animation is too large: its canvas is %1 pixels, and Lumivane takes "
                                          "at most 16 000 pixels a side and 64 megapixels.");
    const QString damaged = QStringLiteral("The animation is damaged: it holds 3 frames, but the decoder gave %1.");

    QTest::addRow("1x1 frames on a 4000x4000 canvas")
        << QStringLiteral("dots-on-a-huge-canvas.gif")
        << QStringLiteral("The animation is too large: its 2 000 frames of 4 000 \u00d7 4 000 pixels take 119.2 GiB "
                          "decoded, and Lumivane takes at most 32.0 GiB.")
        << QStringList();
    QTest::addRow("100 001 frames") << QStringLiteral("too-many-frames.gif")
                                    << QStringLiteral("The animation has too many frames: 100 001, and Lumivane takes "
                                                      "at most 100 000.")
                                    << QStringList();
    QTest::addRow("a 65535x65535 gif") << QStringLiteral("largest-gif-screen.gif")
                                       << canvas.arg(QStringLiteral("65 535 \u00d7 65 535")) << QStringList();
    QTest::addRow("a 30000x30000 png") << QStringLiteral("huge.png")
                                       << canvas.arg(QStringLiteral("30 000 \u00d7 30 000")) << QStringList();
    QTest::addRow("apng whose frame data chunk lost a letter")
        << QStringLiteral("fdat-renamed.png")
        << QStringLiteral("The animation is damaged: the chunk at byte %1 is not a PNG chunk.")
               .arg(readFile(fixture(QStringLiteral("three.png"))).indexOf("fdAT") - 4)
        << QStringList();
    QTest::addRow("apng announcing more frames than it holds")
        << QStringLiteral("announces-seven.png")
        << QStringLiteral("The animation is damaged: it announces 7 frames but holds 3.") << QStringList();
    // ffmpeg's libraries, where the build has them, refuse it in our own process and run no program; the ffmpeg
    // program stops after the first frame. ImageMagick, which would resample what is left into thousands of frames
    // through the ffmpeg program, is never asked.
    QTest::addRow("apng whose frame data no decoder reads")
        << QStringLiteral("fdat-unknown.png")
        << (LibavAnimation::isAvailable()
                ? QStringLiteral("The animation is damaged: ffmpeg cannot decode it.\n%1: Not yet implemented in "
                                 "FFmpeg, patches welcome")
                      .arg(fixture(QStringLiteral("fdat-unknown.png")))
                : damaged.arg(QStringLiteral("1")))
        << (LibavAnimation::isAvailable() ? QStringList() : QStringList{ffmpeg});
    QTest::addRow("animated webp that decodes to one frame")
        << QStringLiteral("riff-size-off.webp") << damaged.arg(QStringLiteral("1")) << QStringList{convert};
}

void HostileAnimationTest::refusedWithItsReason()
{
    QFETCH(QString, file);
    QFETCH(QString, error);
    QFETCH(QStringList, decoders);

    const QMap<QString, QByteArray> before = snapshot(m_output);
    const Result<QString> generated =
        generateTheme({}, ThemeOptions(), QStringLiteral("T"), QString(), m_output, fixture(file));
    QCOMPARE(generated.value(), QString());
    QCOMPARE(generated.error(), error);
    QCOMPARE(decodersRun(), decoders);
    // Nothing of the run is left beside the user's folders, which are as they were, nor in the temporary folder.
    QCOMPARE(snapshot(m_output), before);
    QCOMPARE(snapshot(m_temporary->path()), (QMap<QString, QByteArray>()));
}

void HostileAnimationTest::soundAnimationLeavesOnlyItsTheme()
{
    const QMap<QString, QByteArray> before = snapshot(m_output);
    for (const QString &file : {QStringLiteral("three.png"), QStringLiteral("three.webp")}) {
        QCOMPARE(generateTheme({}, ThemeOptions(), QStringLiteral("T"), QString(), m_output, fixture(file)).value(),
                 QDir(m_output).filePath(QStringLiteral("t")));
        QCOMPARE(fileNames(QDir(m_output).filePath(QStringLiteral("t/frames"))).size(), 3);
        QMap<QString, QByteArray> after = snapshot(m_output);
        for (auto entry = after.begin(); entry != after.end();) {
            entry = entry.key() == QLatin1String("t") || entry.key().startsWith(QLatin1String("t/"))
                        ? after.erase(entry)
                        : std::next(entry);
        }
        QCOMPARE(after, before);
        QCOMPARE(snapshot(m_temporary->path()), (QMap<QString, QByteArray>()));
    }
}

QTEST_GUILESS_MAIN(HostileAnimationTest)
#include "tst_hostileanimations.moc"

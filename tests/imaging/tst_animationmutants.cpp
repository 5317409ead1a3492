// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationbudget.h"
#include "imaging/animationinfo.h"
#include "imaging/frameextractor.h"
#include "imagingtestsupport.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

// Damaged copies of small animations, as a hostile sender makes them by the thousand: every byte changed and every
// length cut for the header reader, which must never read beyond the file; a sample of them through the whole
// extraction, which must end with frames exactly as many as the file declares, or with a reason, and leave nothing
// in the temporary folder.
class AnimationMutantsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void headersOfEveryMutant_data();
    void headersOfEveryMutant();
    void extractionOfSampledMutants_data();
    void extractionOfSampledMutants();

private:
    QTemporaryDir m_fixtures;
};

void AnimationMutantsTest::initTestCase()
{
    if (const QString missing = missingDecoders(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    const QString dir = m_fixtures.path() + QLatin1Char('/');
    QString errors;
    QVERIFY2(magick({QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("12x8"),
                     QStringLiteral("xc:red"), QStringLiteral("xc:lime"), QStringLiteral("xc:blue"),
                     QStringLiteral("-loop"), QStringLiteral("0"), dir + QStringLiteral("three.gif")},
                    &errors),
             qPrintable(errors));
    QVERIFY2(magick({dir + QStringLiteral("three.gif"), QStringLiteral("-define"), QStringLiteral("webp:lossless=true"),
                     dir + QStringLiteral("three.webp")},
                    &errors),
             qPrintable(errors));
    QVERIFY(writeTimedApng(dir + QStringLiteral("three.png"), QSize(12, 8),
                           {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}, {100, 100, 200}));
}

void AnimationMutantsTest::headersOfEveryMutant_data()
{
    QTest::addColumn<QString>("file");
    QTest::addRow("gif") << QStringLiteral("three.gif");
    QTest::addRow("webp") << QStringLiteral("three.webp");
    QTest::addRow("apng") << QStringLiteral("three.png");
}

void AnimationMutantsTest::headersOfEveryMutant()
{
    QFETCH(QString, file);
    const QByteArray original = readFile(m_fixtures.filePath(file));
    QVERIFY(!original.isEmpty());
    QTemporaryDir work;
    const QString mutant = work.filePath(file);
    const auto probe = [&](const QByteArray &bytes) {
        QVERIFY(writeFile(mutant, bytes));
        const AnimationInfo info = probeAnimation(mutant);
        // Whatever the bytes say, the reader's answer is one the budget can weigh.
        QVERIFY(info.frameCount >= 0);
        QVERIFY(!info.declaresFrameCount || info.frameCount > 0);
        AnimationBudget::refusal(info);
    };
    for (qsizetype at = 0; at < original.size(); ++at) {
        for (const uchar value : {uchar(0x00), uchar(0xff), uchar(original.at(at) ^ 0x80)}) {
            QByteArray bytes = original;
            bytes[at] = char(value);
            probe(bytes);
        }
        probe(original.left(at));
    }
}

void AnimationMutantsTest::extractionOfSampledMutants_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    // The same sample on every run, so that a failure can be run again.
    QRandomGenerator random(19);
    for (const QString &file :
         {QStringLiteral("three.gif"), QStringLiteral("three.webp"), QStringLiteral("three.png")}) {
        const QByteArray original = readFile(m_fixtures.filePath(file));
        for (int i = 0; i < 8; ++i) {
            const int at = random.bounded(int(original.size()));
            QByteArray bytes = original;
            bytes[at] = char(random.bounded(256));
            QTest::addRow("%s, byte %d set to %d", qPrintable(file), at, int(uchar(bytes.at(at)))) << file << bytes;
        }
    }
}

void AnimationMutantsTest::extractionOfSampledMutants()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);

    QTemporaryDir work;
    QTemporaryDir temporary;
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", savedTemporary); });

    const QString mutant = work.filePath(file);
    QVERIFY(writeFile(mutant, bytes));
    const AnimationInfo info = probeAnimation(mutant);
    const Result<ExtractedFrames> extracted = extractFrames({}, mutant, work.filePath(QStringLiteral("frames")), {});
    const ExtractedFrames &frames = extracted.value();
    const QString &error = extracted.error();
    if (extracted.succeeded()) {
        QVERIFY(frames.frameCount() > 0);
        if (info.declaresFrameCount)
            QCOMPARE(frames.frameCount(), qsizetype(info.frameCount));
    } else {
        QVERIFY(!error.trimmed().isEmpty());
    }
    QCOMPARE(snapshot(temporary.path()), (QMap<QString, QByteArray>()));
}

QTEST_GUILESS_MAIN(AnimationMutantsTest)
#include "tst_animationmutants.moc"

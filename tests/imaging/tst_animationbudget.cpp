// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationbudget.h"
#include "imaging/decodedframecheck.h"
#include "imagingtestsupport.h"

#include <QTest>

// Checks the two places where an animation's size is judged: AnimationBudget::refusal, which
// answers from an AnimationInfo alone, and DecodedFrameCheck, which is handed frame sizes one at a
// time and then asked whether the count was right. Both tests are driven by tables, so no
// animation file is written and no decoder is started. A row gives the input and the exact
// sentence the user should read, where an empty string means accepted. The metatype declaration
// lets AnimationInfo travel through the tables' columns.
Q_DECLARE_METATYPE(AnimationInfo)

using namespace ImagingTest;

// What an animation may ask of the machine, weighed from its headers before any decoder runs, and the check every
// decoder's frames pass as they come.
class AnimationBudgetTest : public QObject
{
    Q_OBJECT

private slots:
    void weighsTheHeaders_data();
    void weighsTheHeaders();
    void checksTheDecodersFrames_data();
    void checksTheDecodersFrames();
};

void AnimationBudgetTest::weighsTheHeaders_data()
{
    QTest::addColumn<AnimationInfo>("animation");
    QTest::addColumn<QString>("refusal");

    // Decoded size counts four bytes a pixel: 64 x 64 x 4 x 100 000 is about 1.5 GiB, so this row
    // sits exactly on the frame limit while staying far below the 32 GiB one.
    QTest::addRow("100 000 small frames") << animationOf(QSize(64, 64), 100000) << QString();
    QTest::addRow("a minute of full HD") << animationOf(QSize(1920, 1080), 1800) << QString();
    QTest::addRow("a still photo of 60 megapixels") << animationOf(QSize(9000, 6000), 1) << QString();
    QTest::addRow("size unknown") << AnimationInfo() << QString();
    // 2 000 x 4 000 x 4 000 x 4 bytes is 128 000 000 000, or 119.2 GiB. Frames are weighed at the
    // size of the canvas, because a coalesced frame fills it however small the rectangle stored in
    // the file.
    QTest::addRow("1x1 frames on a 4000x4000 canvas")
        << animationOf(QSize(4000, 4000), 2000)
        << QStringLiteral("The animation is too large: its 2 000 frames of 4 000 \u00d7 4 000 pixels take 119.2 GiB "
                          "decoded, and Lumivane takes at most 32.0 GiB.");
    QTest::addRow("one frame too many")
        << animationOf(QSize(16, 16), 100001)
        << QStringLiteral("The animation has too many frames: 100 001, and Lumivane takes at most 100 000.");
    const QString canvas = QStringLiteral("The animation is too large: its canvas is %1 pixels, and Lumivane takes "
                                          "at most 16 000 pixels a side and 64 megapixels.");
    // 16 001 x 10 breaks the side limit with few pixels; 9 000 x 9 000 keeps both sides within it
    // but has 81 megapixels, so each half of the rule is tried alone.
    QTest::addRow("too wide") << animationOf(QSize(16001, 10), 2) << canvas.arg(QStringLiteral("16 001 \u00d7 10"));
    QTest::addRow("too many pixels") << animationOf(QSize(9000, 9000), 1)
                                     << canvas.arg(QStringLiteral("9 000 \u00d7 9 000"));
    QTest::addRow("largest GIF screen") << animationOf(QSize(65535, 65535), 1, false)
                                        << canvas.arg(QStringLiteral("65 535 \u00d7 65 535"));
    AnimationInfo damaged = animationOf(QSize(30, 20), 5, false);
    // refusal puts its own opening before this text, so damage holds the rest of the sentence,
    // starting in lower case.
    damaged.damage = QStringLiteral("it announces 5 frames but holds 3.");
    QTest::addRow("damaged") << damaged
                             << QStringLiteral("The animation is damaged: it announces 5 frames but holds 3.");
}

void AnimationBudgetTest::weighsTheHeaders()
{
    QFETCH(AnimationInfo, animation);
    QFETCH(QString, refusal);
    QCOMPARE(AnimationBudget::refusal(animation), refusal);
}

void AnimationBudgetTest::checksTheDecodersFrames_data()
{
    QTest::addColumn<AnimationInfo>("animation");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<int>("decoded");
    // The frame the check refuses (counted from 1), 0 when it takes them all.
    QTest::addColumn<int>("refusedAt");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("overBudget");

    const QSize small(10, 10);
    const QString damaged = QStringLiteral("The animation is damaged: it holds %1 frames, but the decoder gave %2.");
    QTest::addRow("as declared") << animationOf(small, 3) << small << 3 << 0 << QString() << false;
    // The row offers 20 000 frames, but the loop ends at the first refusal: three are admitted and
    // the fourth exceeds the declared three.
    QTest::addRow("a broken APNG resampled into thousands of frames")
        << animationOf(small, 3) << small << 20000 << 4 << damaged.arg(QStringLiteral("3"), QStringLiteral("more"))
        << false;
    // Too few frames can be known when the decoder is done, so refusedAt is 0 and the error comes
    // from finish().
    QTest::addRow("an animated WebP decoded as a still")
        << animationOf(small, 3) << small << 1 << 0 << damaged.arg(QStringLiteral("3"), QStringLiteral("1")) << false;
    QTest::addRow("a decoder that stops early")
        << animationOf(small, 3) << small << 2 << 0 << damaged.arg(QStringLiteral("3"), QStringLiteral("2")) << false;
    QTest::addRow("fewer than a file cut short still holds")
        << animationOf(small, 2, false) << small << 1 << 0
        << damaged.arg(QStringLiteral("at least 2"), QStringLiteral("1")) << false;
    QTest::addRow("more than a file cut short still holds")
        << animationOf(small, 2, false) << small << 3 << 0 << QString() << false;
    // An APNG's acTL still bounds its frames when the walk over its chunks stopped before the end.
    AnimationInfo cutShortApng = animationOf(small, 6, false);
    cutShortApng.isApng = true;
    cutShortApng.declaredMostFrames = 6;
    QTest::addRow("more than a cut-short APNG declares")
        << cutShortApng << small << 10000 << 7
        << QStringLiteral("The animation is damaged: it declares 6 frames, but the decoder gave more.") << false;
    QTest::addRow("as many as a cut-short APNG declares") << cutShortApng << small << 6 << 0 << QString() << false;
    QTest::addRow("count unknown") << animationOf(QSize(), 0, false) << small << 7 << 0 << QString() << false;
    QTest::addRow("frames beyond the canvas limit")
        << animationOf(QSize(), 0, false) << QSize(20000, 10) << 1 << 1
        << QStringLiteral("The animation is too large: its canvas is 20 000 \u00d7 10 pixels, and Lumivane takes at "
                          "most 16 000 pixels a side and 64 megapixels.")
        << true;
    QTest::addRow("too many frames from a file that does not say")
        << animationOf(QSize(), 0, false) << QSize(1, 1) << 100001 << 100001
        << QStringLiteral("The animation has too many frames: 100 001, and Lumivane takes at most 100 000.") << true;
    // One frame is 8 000 x 8 000 x 4 = 256 000 000 bytes. 134 of them stay just under 32 GiB and
    // fit; the 135th brings the sum to 32.2 GiB.
    QTest::addRow("more decoded than the budget as the frames come")
        << animationOf(QSize(), 0, false) << QSize(8000, 8000) << 200 << 135
        << QStringLiteral("The animation is too large: its 135 frames of 8 000 \u00d7 8 000 pixels take 32.2 GiB "
                          "decoded, and Lumivane takes at most 32.0 GiB.")
        << true;
}

void AnimationBudgetTest::checksTheDecodersFrames()
{
    QFETCH(AnimationInfo, animation);
    QFETCH(QSize, frameSize);
    QFETCH(int, decoded);
    QFETCH(int, refusedAt);
    QFETCH(QString, error);
    QFETCH(bool, overBudget);

    DecodedFrameCheck check(animation);
    int admitted = 0;
    while (admitted < decoded && check.admit(frameSize))
        ++admitted;
    // The refused frame is not in admitted, so the count is one short of refusedAt. finish() is
    // asked just when no frame was refused, and must fail exactly in the rows that expect an
    // error.
    if (refusedAt > 0) {
        QCOMPARE(admitted + 1, refusedAt);
    } else {
        QCOMPARE(admitted, decoded);
        QCOMPARE(check.finish(), error.isEmpty());
    }
    QCOMPARE(check.error(), error);
    QCOMPARE(check.isOverBudget(), overBudget);
}

QTEST_GUILESS_MAIN(AnimationBudgetTest)
#include "tst_animationbudget.moc"

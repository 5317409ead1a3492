// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/animationdecoder.h"
#include "imaging/giflayout.h"
#include "imaging/libavanimation.h"
#include "imaging/webpanimation.h"
#include "imagingtestsupport.h"

#include <QColorSpace>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace ImagingTest;

// Runs the same animations through the decoder's programs and compares the pixels with what
// ImageMagick's -coalesce writes, so that a change of program cannot change what the user sees.
// initTestCase makes the fixtures in one temporary folder that the later tests read. A data row
// names the program the decoder should choose by itself; decodeWith then forces one program after
// another, and firstDifference compares the lists of frames. Further tests read a GIF's frame
// layout, stop a decoder from its handler and feed it a stream that breaks off. The metatype
// declaration lets the program be a column of a table.
Q_DECLARE_METATYPE(AnimationDecoder::Program)

namespace {

// Decodes the whole file with the given program, whichever one the decoder would choose, and
// returns the frames in the order they came. A failure gives an empty list even when some frames
// had arrived, so callers check for emptiness and print the error.
QList<QImage> decodeWith(AnimationDecoder::Program program, const QString &path, QString *error)
{
    const AnimationDecoder decoder(program, path, probeAnimation(path), findTool(QStringLiteral("ffmpeg")),
                                   findImageMagick());
    QList<QImage> frames;
    const Result<int> decoded = decoder.decode(
        [&frames](QImage frame) {
            // The frame goes through drawnPixels here as it does in the two functions below, so
            // that both sides of a comparison are in the same form. Returning true asks for the
            // next frame.
            frames.append(drawnPixels(frame));
            return true;
        },
        ProcessLimits(), QProcessEnvironment());
    if (error)
        *error = decoded.error();
    return decoded.succeeded() ? frames : QList<QImage>();
}

// The frames as Lumivane's earlier extraction wrote them: ImageMagick coalescing into RGBA PNG files.
QList<QImage> coalescedByImageMagick(const QString &path, bool isApng, QString *error)
{
    QTemporaryDir out;
    // Four digits with leading zeros make the order of names the order of frames: without them
    // frame_10 would sort before frame_2.
    const QString pattern = out.filePath(QStringLiteral("frame_%04d.png"));
    // ImageMagick reads a .png as one still picture unless the APNG: prefix tells it otherwise.
    // The remaining options force eight-bit RGBA files, since it would else pick a smaller PNG
    // type for frames of few colours.
    if (!magick({(isApng ? QStringLiteral("APNG:") : QString()) + path, QStringLiteral("-coalesce"),
                 QStringLiteral("-background"), QStringLiteral("none"), QStringLiteral("-alpha"), QStringLiteral("on"),
                 QStringLiteral("-strip"), QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("-type"),
                 QStringLiteral("TrueColorMatte"), QStringLiteral("-define"), QStringLiteral("png:color-type=6"),
                 QStringLiteral("PNG32:") + pattern},
                error))
        return {};
    QList<QImage> frames;
    // The pictures are loaded before the function ends, because the folder is deleted with out.
    for (const QString &name : fileNames(out.path()))
        frames.append(drawnPixels(QImage(out.filePath(name))));
    return frames;
}

// The pictures an animation was made from, numbered from 1 as "%1" in the pattern.
QList<QImage> sourceFrames(const QString &pattern, int count)
{
    QList<QImage> frames;
    for (int i = 1; i <= count; ++i) {
        QImage picture(pattern.arg(i));
        // The colour space a PNG file names is not part of its pixels.
        picture.setColorSpace(QColorSpace());
        frames.append(drawnPixels(picture));
    }
    return frames;
}

// Gives the index of the first frame that differs, or -1 when the lists are equal. Where one list
// is just the beginning of the other, the answer is the shorter length: 3 equal frames against 5
// give 3. Two empty lists count as equal, so callers rule out empty ones first.
int firstDifference(const QList<QImage> &a, const QList<QImage> &b)
{
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return i;
    }
    return a.size() == b.size() ? -1 : int(qMin(a.size(), b.size()));
}

} // namespace

class AnimationDecoderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decodesAsImageMagickCoalesces_data();
    void decodesAsImageMagickCoalesces();
    void readsGifLayout_data();
    void readsGifLayout();
    void handlerStopsTheDecoder();
    void damagedStreamIsNotWhole();

private:
    QString fixture(const QString &name) const { return m_fixtures.filePath(name); }
    // Lives as long as the test object, so what initTestCase writes is there for all tests; the
    // folder goes when the object does.
    QTemporaryDir m_fixtures;
};

void AnimationDecoderTest::initTestCase()
{
    QVERIFY(m_fixtures.isValid());
    // A skip in initTestCase skips the whole class, so the tests below can count on the tools
    // being installed.
    if (const QString missing = missingDecoders(); !missing.isEmpty())
        QSKIP(qPrintable(missing));
    QString errors;
    QVERIFY2(makeAnimationFixtures(m_fixtures.path(), &errors), qPrintable(errors));
    // WebP made by libwebp's own encoder through ffmpeg (ImageMagick 6 writes animated WebP with a trailing chunk
    // of whatever its memory held), losslessly from pictures that show what every frame must be: frames with
    // transparency, and frames that differ in part, which the encoder stores as rectangles that blend and dispose.
    QVERIFY2(ffmpeg({QStringLiteral("-i"), fixture(QStringLiteral("disposal-transparent.gif")),
                     QStringLiteral("-pix_fmt"), QStringLiteral("rgba"), QStringLiteral("-start_number"),
                     QStringLiteral("1"), fixture(QStringLiteral("disposal%d.png"))},
                    &errors),
             qPrintable(errors));
    // Interlaced frames of 256 colours each, enough for the LZW table to fill and be cleared, on part of the
    // canvas, cleared to the background and restored.
    QVERIFY2(magick({QStringLiteral("-seed"),
                     QStringLiteral("3"),
                     QStringLiteral("-delay"),
                     QStringLiteral("10"),
                     QStringLiteral("-dispose"),
                     QStringLiteral("background"),
                     QStringLiteral("-size"),
                     QStringLiteral("200x150"),
                     QStringLiteral("plasma:fractal"),
                     QStringLiteral("-page"),
                     QStringLiteral("200x150+40+30"),
                     QStringLiteral("-size"),
                     QStringLiteral("90x70"),
                     QStringLiteral("plasma:fractal"),
                     QStringLiteral("-dispose"),
                     QStringLiteral("previous"),
                     QStringLiteral("-page"),
                     QStringLiteral("200x150+100+60"),
                     QStringLiteral("-size"),
                     QStringLiteral("90x80"),
                     QStringLiteral("plasma:fractal"),
                     QStringLiteral("-page"),
                     QStringLiteral("200x150+10+10"),
                     QStringLiteral("-size"),
                     QStringLiteral("50x50"),
                     QStringLiteral("xc:red"),
                     QStringLiteral("-interlace"),
                     QStringLiteral("GIF"),
                     QStringLiteral("-loop"),
                     QStringLiteral("0"),
                     fixture(QStringLiteral("interlaced.gif"))},
                    &errors),
             qPrintable(errors));
    // half's numbered pictures are already in the folder and disposal's were written by the first
    // command above. Lossless encoding matters: the test later asks for the pictures' exact
    // pixels.
    for (const QString &name : {QStringLiteral("half"), QStringLiteral("disposal")}) {
        QVERIFY2(ffmpeg({QStringLiteral("-framerate"), QStringLiteral("5"), QStringLiteral("-i"),
                         fixture(name + QStringLiteral("%d.png")), QStringLiteral("-c:v"),
                         QStringLiteral("libwebp_anim"), QStringLiteral("-lossless"), QStringLiteral("1"),
                         QStringLiteral("-loop"), QStringLiteral("0"), fixture(name + QStringLiteral(".webp"))},
                        &errors),
                 qPrintable(errors));
    }
}

void AnimationDecoderTest::decodesAsImageMagickCoalesces_data()
{
    QTest::addColumn<QString>("animation");
    // The choice the decoder must make when it is given no program.
    QTest::addColumn<AnimationDecoder::Program>("chosen");
    QTest::addColumn<int>("frames");
    // For a WebP, the pictures it was made from losslessly ("%1" from 1): the frames libwebp must give.
    QTest::addColumn<QString>("sources");

    using Program = AnimationDecoder::Program;
    // ffmpeg's libraries decode in our own process what the ffmpeg program decodes, where the build has them.
    const Program ffmpeg = LibavAnimation::isAvailable() ? Program::Libav : Program::Ffmpeg;
    // ffmpeg fills the canvas with the opaque background colour where ImageMagick leaves it transparent; those GIFs
    // are composed in our own process as ImageMagick composes them.
    QTest::addRow("gif, opaque frames on part of the canvas")
        << QStringLiteral("partial.gif") << Program::GifComposer << 3 << QString();
    QTest::addRow("gif, first frame with a transparent index")
        << QStringLiteral("partial-transparent.gif") << ffmpeg << 2 << QString();
    QTest::addRow("gif, opaque frames cleared and restored")
        << QStringLiteral("disposal-opaque.gif") << Program::GifComposer << 5 << QString();
    QTest::addRow("gif, every disposal with transparency")
        << QStringLiteral("disposal-transparent.gif") << ffmpeg << 4 << QString();
    QTest::addRow("gif, opaque first frame restored")
        << QStringLiteral("first-restored.gif") << Program::GifComposer << 2 << QString();
    // Four frames: two plasma pictures cleared to the background, then a plasma and a red square
    // that restore what was there before.
    QTest::addRow("gif, interlaced frames of many colours cleared and restored")
        << QStringLiteral("interlaced.gif") << Program::GifComposer << 4 << QString();
    QTest::addRow("gif, held frame") << QStringLiteral("held.gif") << ffmpeg << 6 << QString();
    QTest::addRow("apng, disposed and blended") << QStringLiteral("animated.png") << ffmpeg << 3 << QString();
    // ImageMagick decodes WebP only where libwebp is missing.
    const Program webp = WebpAnimation::isAvailable() ? Program::Libwebp : Program::ImageMagick;
    QTest::addRow("animated webp") << QStringLiteral("animated.webp") << webp << 3
                                   << fixture(QStringLiteral("half%1.png"));
    QTest::addRow("webp by libwebp, transparency")
        << QStringLiteral("half.webp") << webp << 3 << fixture(QStringLiteral("half%1.png"));
    QTest::addRow("webp by libwebp, frames blended and disposed")
        << QStringLiteral("disposal.webp") << webp << 4 << fixture(QStringLiteral("disposal%1.png"));
    // No sources and neither GIF nor APNG, so this row ends after the comparison of ImageMagick
    // with itself.
    QTest::addRow("still picture") << QStringLiteral("still.jpg") << Program::ImageMagick << 1 << QString();
}

void AnimationDecoderTest::decodesAsImageMagickCoalesces()
{
    QFETCH(QString, animation);
    QFETCH(AnimationDecoder::Program, chosen);
    QFETCH(int, frames);
    QFETCH(QString, sources);

    const QString path = fixture(animation);
    const AnimationInfo info = probeAnimation(path);
    // This constructor takes no program and has to choose; the ones in decodeWith are told.
    const AnimationDecoder decoder(path, info, findTool(QStringLiteral("ffmpeg")), findImageMagick());
    QCOMPARE(decoder.program(), chosen);

    QString error;
    const QList<QImage> reference = coalescedByImageMagick(path, info.isApng, &error);
    QVERIFY2(!reference.isEmpty(), qPrintable(error));
    // Checked on the reference first, so that a wrong count there is not blamed on a decoder.
    QCOMPARE(reference.size(), frames);

    // The same program twice, but by different routes: here the frames come through
    // AnimationDecoder, in the reference through PNG files on disk.
    const QList<QImage> viaImageMagick = decodeWith(AnimationDecoder::Program::ImageMagick, path, &error);
    QVERIFY2(!viaImageMagick.isEmpty(), qPrintable(error));
    QCOMPARE(firstDifference(viaImageMagick, reference), -1);

    if (chosen == AnimationDecoder::Program::Libwebp) {
        // ImageMagick 6 shows the transparent parts of an animated WebP as opaque black; libwebp keeps them.
        const QList<QImage> viaLibwebp = decodeWith(AnimationDecoder::Program::Libwebp, path, &error);
        QVERIFY2(!viaLibwebp.isEmpty(), qPrintable(error));
        QCOMPARE(firstDifference(viaLibwebp, sourceFrames(sources, frames)), -1);
        // Holds the reason for the detour over the source pictures: once ImageMagick gives the
        // same frames as libwebp, this fails and the comparison with reference can serve WebP too.
        QVERIFY2(firstDifference(viaLibwebp, reference) >= 0, "ImageMagick now keeps WebP transparency");
        return;
    }
    if (!animation.endsWith(QLatin1String(".gif")) && !info.isApng)
        return;
    const QList<QImage> viaFfmpeg = decodeWith(AnimationDecoder::Program::Ffmpeg, path, &error);
    QVERIFY2(!viaFfmpeg.isEmpty(), qPrintable(error));
    // ffmpeg's libraries in our process give the program's frames, whichever decoder is chosen.
    if (LibavAnimation::isAvailable()) {
        const QList<QImage> viaLibav = decodeWith(AnimationDecoder::Program::Libav, path, &error);
        QVERIFY2(!viaLibav.isEmpty(), qPrintable(error));
        QCOMPARE(firstDifference(viaLibav, viaFfmpeg), -1);
    }
    if (chosen != AnimationDecoder::Program::GifComposer) {
        QCOMPARE(firstDifference(viaFfmpeg, reference), -1);
    } else {
        // Composing in our own process must match ImageMagick exactly, since that is the whole
        // ground for choosing it over ffmpeg.
        const QList<QImage> composed = decodeWith(AnimationDecoder::Program::GifComposer, path, &error);
        QVERIFY2(!composed.isEmpty(), qPrintable(error));
        QCOMPARE(firstDifference(composed, reference), -1);
        // The reason ffmpeg does not decode this one: its frames would show something else.
        QVERIFY2(firstDifference(viaFfmpeg, reference) >= 0, "ffmpeg now agrees; the rule could admit this layout");
    }
}

void AnimationDecoderTest::readsGifLayout_data()
{
    QTest::addColumn<QString>("animation");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<QRect>>("rects");
    QTest::addColumn<QList<int>>("disposals");
    QTest::addColumn<QList<bool>>("transparent");

    // Three tiles of 20x20 step across a canvas of 60x40 and leave part of it bare. Disposal 1
    // keeps what was drawn.
    QTest::addRow("frames on part of the canvas") << QStringLiteral("partial.gif") << QSize(60, 40)
                                                  << QList<QRect>{{0, 0, 20, 20}, {20, 10, 20, 20}, {40, 20, 20, 20}}
                                                  << QList<int>{1, 1, 1} << QList<bool>{false, false, false};
    // Disposal 0 says nothing, 2 clears the frame's rectangle to the background and 3 puts back
    // what was under it; the numbers are those stored in the file.
    QTest::addRow("every disposal") << QStringLiteral("disposal-transparent.gif") << QSize(60, 40)
                                    << QList<QRect>{{0, 0, 60, 40}, {5, 5, 20, 20}, {30, 10, 20, 20}, {10, 15, 20, 20}}
                                    << QList<int>{0, 2, 3, 3} << QList<bool>{true, true, true, true};
}

void AnimationDecoderTest::readsGifLayout()
{
    QFETCH(QString, animation);
    QFETCH(QSize, screen);
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<int>, disposals);
    QFETCH(QList<bool>, transparent);

    const GifLayout layout = readGifLayout(fixture(animation));
    QVERIFY(layout.isValid);
    QCOMPARE(layout.screen, screen);
    // Spread over three lists so that a mismatch names the property that was read wrongly.
    QList<QRect> readRects;
    QList<int> readDisposals;
    QList<bool> readTransparent;
    for (const GifLayout::Frame &frame : layout.frames) {
        readRects << frame.rect;
        readDisposals << frame.disposal;
        readTransparent << frame.transparent;
    }
    QCOMPARE(readRects, rects);
    QCOMPARE(readDisposals, disposals);
    QCOMPARE(readTransparent, transparent);

    // A file cut short inside a frame is not a layout to trust.
    const QByteArray whole = readFile(fixture(animation));
    QTemporaryDir work;
    const QString cut = work.filePath(QStringLiteral("cut.gif"));
    // A GIF closes with a single trailer byte, so losing eight bytes cuts into the last frame's
    // data as well.
    QVERIFY(writeFile(cut, whole.left(whole.size() - 8)));
    QVERIFY(!readGifLayout(cut).isValid);
    // The rule that admits a GIF to ffmpeg must refuse an unreadable layout too, or a damaged file
    // would be handed to it on no evidence.
    QVERIFY(!ffmpegCoalescesLikeImageMagick(readGifLayout(cut)));
}

void AnimationDecoderTest::handlerStopsTheDecoder()
{
    QTemporaryDir work;
    const QString animation = work.filePath(QStringLiteral("long.gif"));
    QString errors;
    // 300 frames, so that the decoder still has most of its work ahead when the handler refuses
    // the third.
    QVERIFY2(ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=64x48:rate=25"), QStringLiteral("-frames:v"), QStringLiteral("300"),
                     animation},
                    &errors),
             qPrintable(errors));
    const QString webp = work.filePath(QStringLiteral("long.webp"));
    QVERIFY2(ffmpeg({QStringLiteral("-i"), animation, QStringLiteral("-c:v"), QStringLiteral("libwebp_anim"), webp},
                    &errors),
             qPrintable(errors));
    using Program = AnimationDecoder::Program;
    QList<std::pair<Program, QString>> runs = {{Program::Ffmpeg, animation}, {Program::ImageMagick, animation}};
    if (WebpAnimation::isAvailable())
        runs.append({Program::Libwebp, webp});
    if (LibavAnimation::isAvailable())
        runs.append({Program::Libav, animation});
    // ImageMagick killed halfway leaves its pixel cache behind: in the test's folder, never in the machine's /tmp.
    const QString magickTemporary = work.filePath(QStringLiteral("magick-tmp"));
    QVERIFY(QDir().mkpath(magickTemporary));
    // Starts from the real environment so that PATH and the rest stay as they are; only the two
    // folders are replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MAGICK_TEMPORARY_PATH"), magickTemporary);
    environment.insert(QStringLiteral("TMPDIR"), magickTemporary);
    for (const auto &[program, file] : runs) {
        const AnimationDecoder decoder(program, file, probeAnimation(file), findTool(QStringLiteral("ffmpeg")),
                                       findImageMagick());
        int handed = 0;
        // The handler gets frames 1 and 2 and answers true, then false on the third. That third
        // frame still counts in the result, hence 3 both times below.
        const Result<int> decoded =
            decoder.decode([&handed](QImage) { return ++handed < 3; }, ProcessLimits(), environment);
        QCOMPARE(decoded.outcome(), Outcome::Failed);
        // The handler knows why it stopped; the decoder adds nothing of its own.
        QCOMPARE(decoded.error(), QString());
        QCOMPARE(handed, 3);
        QCOMPARE(decoded.value(), 3);
    }
}

void AnimationDecoderTest::damagedStreamIsNotWhole()
{
    // A program that stops in the middle of a picture and still reports success.
    QTemporaryDir bin;
    const QString fake = bin.filePath(QStringLiteral("ffmpeg"));
    // The header promises 2 x 2 pixels of 4 bytes, which is 16, but 10 bytes follow before the
    // script ends with status 0. Only the length of the data can reveal the loss.
    QVERIFY(writeFile(fake, "#!/bin/sh\nprintf 'P7\\nWIDTH 2\\nHEIGHT 2\\nDEPTH 4\\nMAXVAL 255\\nTUPLTYPE RGB_ALPHA\\n"
                            "ENDHDR\\n0123456789'\n"));
    // The shell must read the script, and the system must be allowed to run it.
    QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
    const QString animation = fixture(QStringLiteral("held.gif"));
    // Ffmpeg is named outright, because the decoder would otherwise be free to choose a program
    // that does not run the fake.
    const AnimationDecoder decoder(AnimationDecoder::Program::Ffmpeg, animation, probeAnimation(animation), fake,
                                   findImageMagick());
    const Result<int> decoded = decoder.decode([](QImage) { return true; }, ProcessLimits(), QProcessEnvironment());
    QCOMPARE(decoded.outcome(), Outcome::Failed);
    QCOMPARE(decoded.error(), QStringLiteral("The decoder's output ended inside a frame."));
    // No frame was whole, so none was handed on.
    QCOMPARE(decoded.value(), 0);
}

QTEST_GUILESS_MAIN(AnimationDecoderTest)
#include "tst_animationdecoder.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Boots generated themes in the real plymouthd (x11 renderer, private Xvfb, sandboxed) and checks what the screen
// shows: the background where the script puts it, the animation at its anchor and moving, and no crash.
#include "support/plymouthsession.h"

#include "base/processrunner.h"
#include "imaging/imagemagick.h"
#include "theme/splashlayout.h"
#include "theme/themeoptions.h"
#include "theme/themewriter.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QSize screenSize(1024, 768);

// Solid colours that survive the trip through PNG, Plymouth and the 24-bit X screen unchanged, so that pixel
// checks can be exact; none of them is black, the screen's colour.
const QList<QColor> frameColours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
const QColor bandColour(250, 200, 40);
const QColor baseColour(40, 160, 160);
const QColor black(0, 0, 0);
const QSize frameSize(64, 48);
// Where a centred frame sits on the screen.
const QRect centredFrame(QPoint((screenSize.width() - frameSize.width()) / 2,
                                (screenSize.height() - frameSize.height()) / 2),
                         frameSize);
// The background is 300 × 250, its top 50 rows in bandColour and the rest in baseColour: scaled to cover 1024 × 768
// it grows by 1024/300, so the band's edge moves to y ≈ 129 where stretching to fill would put it at y ≈ 154.
const QSize backgroundSize(300, 250);
const int bandRows = 50;

struct PixelCheck
{
    QPoint at;
    QColor colour;
};

// Makes a theme through the same core call as the window and the command line, so that what boots here is what
// users get.
QString generate(const QString &outputFolder, const QString &name, const ThemeOptions &options,
                 const QString &background, const QString &animation, QString *error)
{
    QMutex linesLock;
    QStringList lines;
    const LogSink log = [&](const QString &line) {
        QMutexLocker locker(&linesLock);
        lines << line;
    };
    const Result<QString> generated = generateTheme(log, options, name, background, outputFolder, animation);
    if (!generated.succeeded() && error)
        *error = generated.error() + QStringLiteral("\n") + lines.join(QLatin1Char('\n'));
    return generated.value();
}

QImage bandedBackground()
{
    QImage image(backgroundSize, QImage::Format_RGB32);
    image.fill(baseColour);
    QPainter(&image).fillRect(QRect(0, 0, backgroundSize.width(), bandRows), bandColour);
    return image;
}

QColor pixel(const QImage &image, const QPoint &at)
{
    return image.rect().contains(at) ? QColor(image.pixel(at)) : QColor();
}

QString describe(const QColor &colour)
{
    return colour.isValid() ? QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue())
                            : QStringLiteral("nothing");
}

// The colour filling exactly `rect`: its four corner pixels and its centre share it, and the pixels just outside
// each edge do not. An invalid colour when the rectangle is not one sprite's worth of a single colour.
QColor spriteColour(const QImage &image, const QRect &rect)
{
    const QColor colour = pixel(image, rect.center());
    for (const QPoint &inside : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        if (pixel(image, inside) != colour)
            return QColor();
    }
    const QPoint middle = rect.center();
    for (const QPoint &outside : {QPoint(rect.left() - 1, middle.y()), QPoint(rect.right() + 1, middle.y()),
                                  QPoint(middle.x(), rect.top() - 1), QPoint(middle.x(), rect.bottom() + 1)}) {
        if (pixel(image, outside) == colour)
            return QColor();
    }
    return colour;
}

// Plymouth's smooth scaling takes one level off each channel even inside a solid area, so the background is
// compared with some room; its colours lie far apart.
bool closeTo(const QColor &seen, const QColor &expected)
{
    const int room = 3;
    return seen.isValid() && qAbs(seen.red() - expected.red()) <= room &&
           qAbs(seen.green() - expected.green()) <= room && qAbs(seen.blue() - expected.blue()) <= room;
}

QString failedChecks(const QImage &shot, const QList<PixelCheck> &checks)
{
    QStringList failures;
    for (const PixelCheck &check : checks) {
        const QColor seen = pixel(shot, check.at);
        if (!closeTo(seen, check.colour))
            failures << QStringLiteral("(%1,%2) is %3, expected %4")
                            .arg(check.at.x())
                            .arg(check.at.y())
                            .arg(describe(seen), describe(check.colour));
    }
    return failures.join(QStringLiteral("; "));
}

// A GIF of one solid frame per colour, each shown for its delay in hundredths of a second.
bool writeGif(const QString &path, const QList<QColor> &colours, const QList<int> &delays, QString *error)
{
    QStringList arguments{QStringLiteral("-size"),
                          QStringLiteral("%1x%2").arg(frameSize.width()).arg(frameSize.height())};
    for (int i = 0; i < colours.size(); ++i)
        arguments << QStringLiteral("-delay") << QString::number(delays.value(i, delays.constLast()))
                  << QStringLiteral("xc:") + colours.at(i).name();
    arguments << QStringLiteral("-loop") << QStringLiteral("0") << QStringLiteral("GIF:") + path;
    const Result<ProcessOutput> made = runProcess(findImageMagick(), arguments);
    if (error)
        *error = made.value().standardError;
    return made.succeeded();
}

// Eight colours far apart, in playing order, so that a shot tells which frame it caught and two shots how far the
// animation went between them.
const QList<QColor> eightColours{QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),     QColor(255, 255, 0),
                                 QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255), QColor(128, 0, 0)};

// Empty when one head of the shot shows what its layout says: the first frame filling its place, the background's
// band and base where the background lies (a few pixels off the band's edge, where scaling blends them) and black
// around it.
QString wrongOnHead(const QImage &shot, const PlymouthHead &head, const HeadLayout &layout)
{
    const QRect background = head.onScreen(layout.background);
    const QRect frame = head.onScreen(layout.animation);
    const int bandEnd = background.top() + bandRows * background.height() / backgroundSize.height();
    const QRect window = head.window;
    QList<PixelCheck> checks;
    for (const QPoint &at :
         {window.topLeft() + QPoint(2, 2), window.topRight() + QPoint(-2, 2), window.bottomLeft() + QPoint(2, -2),
          window.bottomRight() + QPoint(-2, -2), window.center(), background.topLeft() + QPoint(2, 2),
          background.bottomRight() - QPoint(2, 2), background.topLeft() - QPoint(2, 2),
          background.bottomRight() + QPoint(2, 2)}) {
        if (!window.contains(at) || qAbs(at.y() - bandEnd) < 4 || frame.contains(at))
            continue;
        checks << PixelCheck{at, !background.contains(at) ? black : at.y() < bandEnd ? bandColour : baseColour};
    }
    QString wrong = failedChecks(shot, checks);
    if (!frameColours.contains(spriteColour(shot, frame)))
        wrong += QStringLiteral("; no frame fills (%1,%2) %3x%4, its centre is %5")
                     .arg(frame.x())
                     .arg(frame.y())
                     .arg(frame.width())
                     .arg(frame.height())
                     .arg(describe(pixel(shot, frame.center())));
    return wrong;
}

// A theme name of the current data row's own.
QString themeNameForRow(const QString &prefix)
{
    return prefix + QLatin1Char('-') +
           QString::fromUtf8(QTest::currentDataTag())
               .toLower()
               .replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
}

// What the real Plymouth folders hold, to show that a run left them alone.
QByteArray realPlymouthState()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &root : {QStringLiteral("/usr/share/plymouth/themes"), QStringLiteral("/etc/plymouth"),
                                QStringLiteral("/var/lib/plymouth")}) {
        QStringList entries;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            entries << info.filePath() + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ') +
                           QString::number(info.lastModified().toMSecsSinceEpoch());
        }
        entries.sort();
        hash.addData(entries.join(QLatin1Char('\n')).toUtf8());
    }
    QFile conf(QStringLiteral("/etc/plymouth/plymouthd.conf"));
    if (conf.open(QIODevice::ReadOnly))
        hash.addData(conf.readAll());
    hash.addData(QFileInfo::exists(QStringLiteral("/run/plymouth")) ? "run" : "no run");
    return hash.result();
}

} // namespace

Q_DECLARE_METATYPE(ThemeOptions)
Q_DECLARE_METATYPE(PixelCheck)

class PlymouthBootTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void themeShowsBackgroundAndAnimation_data();
    void themeShowsBackgroundAndAnimation();
    void eachScreenGetsItsOwnLayout_data();
    void eachScreenGetsItsOwnLayout();
    void playsAtTheFrameRate_data();
    void playsAtTheFrameRate();
    void playsTheAnimationsOwnTiming();
    void repeatedFramesShowTheImageTheyShare();
    void paletteFrameShowsEveryPixel();
    void passwordAndMessageWithoutPromptCallbacks();
    void emptyThemeDoesNotCrash();
    void scriptWithoutSpriteCrashes();
    void cleanupTestCase();

private:
    // Generates a theme of this animation without a background and shows it in a session of its own.
    bool showTheme(PlymouthSession &session, const QString &name, const ThemeOptions &options, const QString &animation,
                   QString *error);

    QTemporaryDir m_themes;
    QString m_background;
    QString m_animation;
    QString m_eightFrames;
    QByteArray m_realStateBefore;
};

void PlymouthBootTest::initTestCase()
{
    const QString reason = PlymouthSession::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Real Plymouth cannot run here: ") + reason));
    QVERIFY(m_themes.isValid());
    m_realStateBefore = realPlymouthState();

    m_background = m_themes.filePath(QStringLiteral("background-input.png"));
    QVERIFY(bandedBackground().save(m_background));
    m_animation = m_themes.filePath(QStringLiteral("animation.gif"));
    QString errors;
    QVERIFY2(writeGif(m_animation, frameColours, {20}, &errors), qPrintable(errors));
    m_eightFrames = m_themes.filePath(QStringLiteral("eight-frames.gif"));
    QVERIFY2(writeGif(m_eightFrames, eightColours, {10}, &errors), qPrintable(errors));
}

bool PlymouthBootTest::showTheme(PlymouthSession &session, const QString &name, const ThemeOptions &options,
                                 const QString &animation, QString *error)
{
    const QString folder = generate(m_themes.path(), name, options, QString(), animation, error);
    return !folder.isEmpty() && session.start(folder, name, error) && session.showSplash(error);
}

void PlymouthBootTest::themeShowsBackgroundAndAnimation_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<QRect>("frameRect");
    QTest::addColumn<QList<PixelCheck>>("backgroundChecks");

    ThemeOptions center;
    // A new frame on every refresh, so that even a plymouthd slowed down by a busy machine changes frames often.
    center.fps = 50;
    // Background at its own size, centred: 300 × 250 at (362, 259); the frame in the middle of its lower part.
    QTest::addRow("center, background at its own size")
        << center << true << QRect(QPoint(480, 360), frameSize)
        << QList<PixelCheck>{{{362, 259}, bandColour}, {{661, 259}, bandColour}, {{362, 308}, bandColour},
                             {{362, 309}, baseColour}, {{362, 508}, baseColour}, {{661, 508}, baseColour},
                             {{361, 400}, black},      {{662, 400}, black},      {{512, 258}, black},
                             {{512, 509}, black},      {{0, 0}, black},          {{1023, 767}, black}};

    ThemeOptions topLeft = center;
    topLeft.anchor = QStringLiteral("top-left");
    topLeft.scaleToScreen = true;
    // Covering the screen: 1024 × 853 at (0, -42), the band ending near y = 129. Scaling smooths the band's edge,
    // so the checks keep a few pixels away from it.
    QTest::addRow("top-left, background scaled to cover the screen")
        << topLeft << true << QRect(QPoint(placementMargin, placementMargin), frameSize)
        << QList<PixelCheck>{{{0, 0}, bandColour},     {{1023, 0}, bandColour}, {{512, 122}, bandColour},
                             {{512, 136}, baseColour}, {{0, 767}, baseColour},  {{1023, 767}, baseColour},
                             {{20, 64}, bandColour},   {{120, 64}, bandColour}};

    ThemeOptions bottomRight = center;
    bottomRight.usePercentPlacement = true;
    bottomRight.xPercent = 100;
    bottomRight.yPercent = 100;
    QTest::addRow("percent 100/100, no background")
        << bottomRight << false
        << QRect(QPoint(screenSize.width() - frameSize.width() - placementMargin,
                        screenSize.height() - frameSize.height() - placementMargin),
                 frameSize)
        << QList<PixelCheck>{{{0, 0}, black}, {{512, 384}, black}, {{1023, 767}, black}};
}

void PlymouthBootTest::themeShowsBackgroundAndAnimation()
{
    QFETCH(ThemeOptions, options);
    QFETCH(bool, withBackground);
    QFETCH(QRect, frameRect);
    QFETCH(QList<PixelCheck>, backgroundChecks);

    QString error;
    const QString name = themeNameForRow(QStringLiteral("boot"));
    const QString folder =
        generate(m_themes.path(), name, options, withBackground ? m_background : QString(), m_animation, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    QVERIFY2(session.start(folder, name, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));

    // Plymouth draws the splash on the X events that follow show-splash, so the first shots may still be black or
    // half drawn; once one shows the whole theme, every later one must show it too. The frames change far more
    // often than shots are taken, so a few shots see every one.
    QSet<QRgb> framesSeen;
    bool drawn = false;
    for (int shotCount = 0; shotCount < 40 && framesSeen.size() < frameColours.size(); ++shotCount) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        QCOMPARE(shot.size(), screenSize);
        const QString wrongPixels = failedChecks(shot, backgroundChecks);
        const QColor frame = spriteColour(shot, frameRect);
        const QString wrongFrame = frameColours.contains(frame)
                                       ? QString()
                                       : QStringLiteral("no frame fills (%1,%2) %3x%4; its centre is %5")
                                             .arg(frameRect.x())
                                             .arg(frameRect.y())
                                             .arg(frameRect.width())
                                             .arg(frameRect.height())
                                             .arg(describe(pixel(shot, frameRect.center())));
        if (!drawn && (!wrongPixels.isEmpty() || !wrongFrame.isEmpty()) && shotCount < 10)
            continue;
        drawn = true;
        QVERIFY2(wrongPixels.isEmpty(), qPrintable(wrongPixels));
        QVERIFY2(wrongFrame.isEmpty(), qPrintable(wrongFrame));
        framesSeen.insert(frame.rgb());
    }
    QCOMPARE(framesSeen.size(), frameColours.size());

    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// Plymouth's fake pair of screens, 800 × 600 and 640 × 480 side by side, shows each of them laid out for its own
// size: the background covering it (or centred at its own size), the first frame at the anchor of that screen.
// Before, the smaller one showed the middle of the larger one's layout, its frame off its anchor or gone.
// (PLYMOUTH_FORCE_SCALE leaves the fake screens at scale 1, so HiDPI is shown on one screen, in
// tst_plymouthprompts.)
void PlymouthBootTest::eachScreenGetsItsOwnLayout_data()
{
    QTest::addColumn<ThemeOptions>("options");

    ThemeOptions topLeft;
    topLeft.fps = 50;
    topLeft.anchor = QStringLiteral("top-left");
    topLeft.scaleToScreen = true;
    QTest::addRow("top-left, background covering each screen") << topLeft;
    ThemeOptions bottomRight;
    bottomRight.fps = 50;
    bottomRight.usePercentPlacement = true;
    bottomRight.xPercent = 100;
    bottomRight.yPercent = 100;
    QTest::addRow("percent 100/100, background at its own size") << bottomRight;
}

void PlymouthBootTest::eachScreenGetsItsOwnLayout()
{
    QFETCH(ThemeOptions, options);

    const QString name = themeNameForRow(QStringLiteral("heads"));
    QString error;
    const QString folder = generate(m_themes.path(), name, options, m_background, m_animation, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    PlymouthSession::Options twoScreens;
    twoScreens.screen = QSize(1440, 600);
    twoScreens.environment << QStringLiteral("PLY_CREATE_FAKE_MULTI_HEAD_SETUP=1");
    QVERIFY2(session.start(folder, name, twoScreens, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));
    SplashContent content;
    content.background = backgroundSize;
    content.scaleBackground = options.scaleToScreen;
    content.frame = frameSize;

    // plymouthd opens its windows at show-splash and moves the second one into place a moment later, so where
    // they are is asked again with every shot.
    bool drawn = false;
    QString wrong;
    for (int shotCount = 0; shotCount < 20 && !drawn; ++shotCount) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        const QList<PlymouthHead> heads =
            headsOnScreen(session.windows(&error), {QSize(800, 600), QSize(640, 480)}, 1, &error);
        QVERIFY2(heads.size() == 2, qPrintable(error));
        wrong.clear();
        for (const PlymouthHead &head : heads)
            wrong += wrongOnHead(shot, head, layoutHead(options, content, head.canvas));
        drawn = wrong.isEmpty();
    }
    QVERIFY2(drawn, qPrintable(wrong));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// The frame rate measured on the screen: the frames the animation went through between the first and the last of a
// series of shots, over the time between them. Plymouth's ticks slow down on a busy machine and the time of a shot
// is known to a few tens of milliseconds, so the bounds are wide; a rate rounded to whole refreshes per frame, as
// 2 fps used to play at 5, still falls outside them.
void PlymouthBootTest::playsAtTheFrameRate_data()
{
    QTest::addColumn<int>("fps");
    QTest::addRow("2 fps") << 2;
    QTest::addRow("4 fps") << 4;
}

void PlymouthBootTest::playsAtTheFrameRate()
{
    QFETCH(int, fps);
    ThemeOptions options;
    options.fps = fps;
    PlymouthSession session;
    QString error;
    QVERIFY2(showTheme(session, QStringLiteral("rate-%1").arg(fps), options, m_eightFrames, &error), qPrintable(error));
    const QRect frameRect = centredFrame;
    QElapsedTimer clock;
    clock.start();
    qint64 firstAt = -1;
    qint64 lastAt = -1;
    int lastFrame = -1;
    int framesAdvanced = 0;
    QStringList seen;
    // Shots come a few a second, so the animation never goes through all eight frames between two of them.
    while (clock.elapsed() < 25000 && (firstAt < 0 || lastAt - firstAt < 4000)) {
        const QImage shot = session.screenshot(&error);
        const qint64 at = clock.elapsed();
        QVERIFY2(!shot.isNull(), qPrintable(error));
        const int frame = int(eightColours.indexOf(spriteColour(shot, frameRect)));
        seen << QString::number(frame);
        if (frame < 0)
            continue;
        if (lastFrame < 0)
            firstAt = at;
        else
            framesAdvanced += (frame - lastFrame + int(eightColours.size())) % int(eightColours.size());
        lastFrame = frame;
        lastAt = at;
    }
    QVERIFY2(firstAt >= 0 && lastAt - firstAt >= 4000, qPrintable(seen.join(QLatin1Char(' '))));
    const double measured = framesAdvanced * 1000.0 / double(lastAt - firstAt);
    const QString report = QStringLiteral("%1 frames in %2 ms: %3 fps; frames seen %4")
                               .arg(framesAdvanced)
                               .arg(lastAt - firstAt)
                               .arg(measured, 0, 'f', 2)
                               .arg(seen.join(QLatin1Char(' ')));
    QVERIFY2(measured >= 0.5 * fps && measured <= 1.6 * fps, qPrintable(report));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// Four frames of 150 ms and a hold of 1.8 s: by the animation's own timing three shots in four show the hold, where
// at one rate for all five (16 fps here) one in five would. Shots fall at no particular moment of the loop, so the
// share is measured with room to spare, and the quick frames must show up too.
void PlymouthBootTest::playsTheAnimationsOwnTiming()
{
    const QString animation = m_themes.filePath(QStringLiteral("hold.gif"));
    QString error;
    QVERIFY2(writeGif(animation, eightColours.mid(0, 5), {15, 15, 15, 15, 180}, &error), qPrintable(error));
    ThemeOptions options = ThemeOptions::formDefaults();
    options.scaleToScreen = false;
    options.useOwnTiming = true;
    PlymouthSession session;
    QVERIFY2(showTheme(session, QStringLiteral("own-timing"), options, animation, &error), qPrintable(error));
    const QRect frameRect = centredFrame;
    const QColor hold = eightColours.at(4);
    int holds = 0;
    int shots = 0;
    QSet<QRgb> quickFrames;
    QStringList seen;
    for (int attempt = 0; attempt < 40 && shots < 24; ++attempt) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        const QColor frame = spriteColour(shot, frameRect);
        const qsizetype index = eightColours.mid(0, 5).indexOf(frame);
        seen << QString::number(index);
        if (index < 0)
            continue;
        ++shots;
        if (frame == hold)
            ++holds;
        else
            quickFrames.insert(frame.rgb());
    }
    const QString report = QStringLiteral("%1 of %2 shots show the hold; frames seen %3")
                               .arg(holds)
                               .arg(shots)
                               .arg(seen.join(QLatin1Char(' ')));
    QVERIFY2(shots == 24, qPrintable(report));
    QVERIFY2(holds >= shots / 2 && holds < shots, qPrintable(report));
    QVERIFY2(!quickFrames.isEmpty(), qPrintable(report));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// Red, lime, blue, lime, red: the second lime and red are written as no file of their own but as the earlier frames'
// images (frames[3]=frames[1]; frames[4]=frames[0];). Had Plymouth not taken them, SetImage would keep the picture
// before, blue, so blue followed directly by lime on the screen shows the shared image at work.
void PlymouthBootTest::repeatedFramesShowTheImageTheyShare()
{
    const QString animation = m_themes.filePath(QStringLiteral("ping-pong.gif"));
    const QList<QColor> colours{eightColours.at(0), eightColours.at(1), eightColours.at(2), eightColours.at(1),
                                eightColours.at(0)};
    QString error;
    QVERIFY2(writeGif(animation, colours, {10}, &error), qPrintable(error));
    ThemeOptions options;
    options.fps = 2;
    const QString name = QStringLiteral("ping-pong");
    const QString folder = generate(m_themes.path(), name, options, QString(), animation, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));
    QCOMPARE(QDir(folder + QStringLiteral("/frames")).entryList(QDir::Files).size(), 3);
    QFile scriptFile(QDir(folder).filePath(name + QStringLiteral(".script")));
    QVERIFY(scriptFile.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(scriptFile.readAll());
    QVERIFY(script.contains(QStringLiteral("\nframe_same[3]=1;\nframe_same[4]=0;\ncount=5; idx=0;\n")));

    PlymouthSession session;
    QVERIFY2(session.start(folder, name, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));
    QStringList seen;
    int blueThenLime = 0;
    int previous = -1;
    QElapsedTimer clock;
    clock.start();
    // At 2 fps a loop takes 2.5 s and shots come a few a second, so each frame is caught.
    while (clock.elapsed() < 20000 && blueThenLime < 2) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        const int frame = int(eightColours.indexOf(spriteColour(shot, centredFrame)));
        if (frame < 0 || frame == previous)
            continue;
        seen << QString::number(frame);
        QVERIFY2(frame <= 2, qPrintable(seen.join(QLatin1Char(' '))));
        if (previous == 2 && frame == 1)
            ++blueThenLime;
        previous = frame;
    }
    QVERIFY2(blueThenLime >= 2, qPrintable(seen.join(QLatin1Char(' '))));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// A frame of 200 colours and a transparent border is written as a palette PNG with a tRNS chunk; on the screen every
// pixel is the one given, and the border shows the black screen.
void PlymouthBootTest::paletteFrameShowsEveryPixel()
{
    QImage picture(frameSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 4; y < frameSize.height() - 4; ++y) {
        for (int x = 4; x < frameSize.width() - 4; ++x) {
            const int value = (y * frameSize.width() + x) % 200;
            picture.setPixel(x, y, qRgb(55 + value, 255 - value, (value * 37) % 256));
        }
    }
    const QString animation = m_themes.filePath(QStringLiteral("palette.png"));
    QVERIFY(picture.save(animation));
    const QString name = QStringLiteral("palette");
    QString error;
    const QString folder = generate(m_themes.path(), name, ThemeOptions(), QString(), animation, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));
    QFile frame(folder + QStringLiteral("/frames/frame_0000.png"));
    QVERIFY(frame.open(QIODevice::ReadOnly));
    const QByteArray png = frame.readAll();
    QCOMPARE(int(uchar(png.at(25))), 3);
    QVERIFY(png.indexOf("tRNS") > 0 && png.indexOf("tRNS") < png.indexOf("IDAT"));

    PlymouthSession session;
    QVERIFY2(session.start(folder, name, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));
    QString wrong;
    for (int shotCount = 0; shotCount < 10; ++shotCount) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        wrong.clear();
        for (int y = 0; y < frameSize.height() && wrong.isEmpty(); ++y) {
            for (int x = 0; x < frameSize.width() && wrong.isEmpty(); ++x) {
                const QRgb given = picture.pixel(x, y);
                const QColor expected = qAlpha(given) == 0 ? black : QColor(given);
                const QColor seen = pixel(shot, centredFrame.topLeft() + QPoint(x, y));
                if (seen != expected)
                    wrong = QStringLiteral("(%1,%2) of the frame is %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(describe(seen), describe(expected));
            }
        }
        // The first shots may come before the splash is drawn.
        if (wrong.isEmpty())
            break;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// A theme written without prompt callbacks draws nothing for a disk password, but what is typed must still reach
// the asking program, and a boot message must not disturb the animation.
void PlymouthBootTest::passwordAndMessageWithoutPromptCallbacks()
{
    ThemeOptions options;
    options.fps = 50;
    const QString name = QStringLiteral("typing");
    QString error;
    const QString folder = generate(m_themes.path(), name, options, m_background, m_animation, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    PlymouthSession::Options traced;
    traced.debug = true;
    QVERIFY2(session.start(folder, name, traced, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));

    QVERIFY2(session.startClient(QStringLiteral("password"),
                                 {QStringLiteral("ask-for-password"), QStringLiteral("--prompt=Unlock disk")}, &error),
             qPrintable(error));
    QVERIFY2(session.waitForTrace(QStringLiteral("got password request"), 1, &error), qPrintable(error));
    QVERIFY2(session.typeText(QStringLiteral("s3cret pass"), &error), qPrintable(error));
    QVERIFY2(session.pressKeys({QStringLiteral("Return")}, &error), qPrintable(error));
    QString answer;
    QVERIFY2(session.waitClient(QStringLiteral("password"), &answer, &error), qPrintable(error));
    QCOMPARE(answer, QStringLiteral("s3cret pass"));

    QVERIFY2(session.runClient({QStringLiteral("display-message"), QStringLiteral("--text=Checking disks")}, nullptr,
                               &error),
             qPrintable(error));
    const QRect frameRect(QPoint(480, 360), frameSize);
    QSet<QRgb> framesSeen;
    for (int shotCount = 0; shotCount < 40 && framesSeen.size() < 2; ++shotCount) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        const QColor frame = spriteColour(shot, frameRect);
        if (frameColours.contains(frame))
            framesSeen.insert(frame.rgb());
    }
    QCOMPARE(framesSeen.size(), 2);
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

void PlymouthBootTest::emptyThemeDoesNotCrash()
{
    const QString name = QStringLiteral("empty");
    QString error;
    const QString folder = generate(m_themes.path(), name, ThemeOptions(), QString(), QString(), &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    QVERIFY2(session.start(folder, name, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));

    // plymouthd draws at show-splash and again on the X events of every shot; a script without sprites brings it
    // down at the first of these.
    for (int shotCount = 0; shotCount < 3; ++shotCount) {
        const QImage shot = session.screenshot(&error);
        QVERIFY2(!shot.isNull(), qPrintable(error));
        QString notBlack;
        for (int y = 0; y < shot.height(); y += 16) {
            for (int x = 0; x < shot.width(); x += 16) {
                if (pixel(shot, {x, y}) != black)
                    notBlack = QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(describe(pixel(shot, {x, y})));
            }
        }
        QVERIFY2(notBlack.isEmpty(), qPrintable(notBlack));
        QCOMPARE(session.status(), QStringLiteral("running"));
    }
    // The black is the splash's own, in a window over the whole screen.
    QCOMPARE(session.windows(&error), QStringList{QStringLiteral("1024x768+0+0")});
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// The control for the test above: with the one sprite taken out, the same script brings plymouthd down, which shows
// both why the theme writer adds it and that the harness notices a crash.
void PlymouthBootTest::scriptWithoutSpriteCrashes()
{
    const QString name = QStringLiteral("no-sprite");
    QString error;
    const QString folder = generate(m_themes.path(), name, ThemeOptions(), QString(), QString(), &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));
    QFile scriptFile(QDir(folder).filePath(name + QStringLiteral(".script")));
    QVERIFY(scriptFile.open(QIODevice::ReadOnly));
    QString script = QString::fromUtf8(scriptFile.readAll());
    scriptFile.close();
    QVERIFY(script.contains(QStringLiteral("\nblank=Sprite();\n")));
    script.remove(QStringLiteral("blank=Sprite();\n"));
    QVERIFY(scriptFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(scriptFile.write(script.toUtf8()) == script.toUtf8().size());
    scriptFile.close();

    PlymouthSession session;
    QVERIFY2(session.start(folder, name, &error), qPrintable(error));
    // plymouthd dies while it shows the splash, so the client may or may not get its answer first.
    session.showSplash(nullptr);
    session.screenshot(nullptr);
    QString status = session.status();
    for (int poll = 0; poll < 50 && status == QStringLiteral("running"); ++poll) {
        QTest::qWait(100);
        status = session.status();
    }
    QCOMPARE(status, QStringLiteral("crashed signal 11"));
    QVERIFY(!session.stop(&error));
    QVERIFY2(error.contains(QStringLiteral("crashed signal 11")), qPrintable(error));
}

void PlymouthBootTest::cleanupTestCase()
{
    if (!m_realStateBefore.isEmpty())
        QCOMPARE(realPlymouthState(), m_realStateBefore);
}

QTEST_GUILESS_MAIN(PlymouthBootTest)
#include "tst_plymouthboot.moc"

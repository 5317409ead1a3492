// SPDX-License-Identifier: GPL-3.0-or-later
// Boots generated themes in the real plymouthd (x11 renderer, private Xvfb, sandboxed) and checks what the screen
// shows: the background where the script puts it, the animation at its anchor and moving, and no crash.
#include "support/plymouthsession.h"

#include "theme/themeoptions.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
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
// The background is 300 × 250, its top 50 rows in bandColour and the rest in baseColour: scaled to cover 1024 × 768
// it grows by 1024/300, so the band's edge moves to y ≈ 129 where stretching to fill would put it at y ≈ 154.
const QSize backgroundSize(300, 250);
const int bandRows = 50;

struct PixelCheck
{
    QPoint at;
    QColor colour;
};

// The script lines of a theme that shows the background and/or animation in the test folder, in the format the
// theme writer produces.
QString scriptText(bool withBackground, bool scaleToScreen, int frameCount, const ThemeOptions &options)
{
    QStringList lines{QStringLiteral("Window.SetBackgroundTopColor(0.0,0.0,0.0);"),
                      QStringLiteral("Window.SetBackgroundBottomColor(0.0,0.0,0.0);")};
    if (withBackground) {
        lines << QStringLiteral("bg_img=Image(\"background.png\"); bg=Sprite(bg_img);")
              << QStringLiteral("sw=Window.GetWidth(); sh=Window.GetHeight();")
              << QStringLiteral("bw=bg_img.GetWidth(); bh=bg_img.GetHeight();")
              << QStringLiteral("bg.SetX((sw-bw)/2); bg.SetY((sh-bh)/2); bg.SetZ(-100);");
        if (scaleToScreen)
            lines << QStringLiteral(
                "if (bw > 0 && bh > 0) { bs=Math.Max(sw/bw, sh/bh); bg_img=bg_img.Scale(Math.Int(bw*bs+0.5), "
                "Math.Int(bh*bs+0.5)); bg.SetImage(bg_img); bw=bg_img.GetWidth(); bh=bg_img.GetHeight(); "
                "bg.SetX((sw-bw)/2); bg.SetY((sh-bh)/2); }");
    }
    if (frameCount > 0) {
        lines << QStringLiteral("frames=[]; sprite=Sprite();");
        for (int i = 0; i < frameCount; ++i)
            lines
                << QStringLiteral("frames[%1]=Image(\"frames/frame_%2.png\");").arg(i).arg(i, 4, 10, QLatin1Char('0'));
        lines << QStringLiteral("count=%1; idx=0;").arg(frameCount) << QStringLiteral("sprite.SetImage(frames[0]);")
              << QStringLiteral("sw=Window.GetWidth(); sh=Window.GetHeight();")
              << QStringLiteral("iw=frames[0].GetWidth(); ih=frames[0].GetHeight();");
        if (options.usePercentPlacement) {
            lines << QStringLiteral("xPct=%1; yPct=%2; margin=%3;")
                         .arg(options.boundedXPercent())
                         .arg(options.boundedYPercent())
                         .arg(placementMargin)
                  << QStringLiteral("x = (sw - iw) * (xPct/100.0);") << QStringLiteral("y = (sh - ih) * (yPct/100.0);")
                  << QStringLiteral("if (x < margin) x = margin;") << QStringLiteral("if (y < margin) y = margin;")
                  << QStringLiteral("if (x > sw - iw - margin) x = sw - iw - margin;")
                  << QStringLiteral("if (y > sh - ih - margin) y = sh - ih - margin;");
        } else {
            lines << QStringLiteral("margin=%1; anchor=\"%2\";").arg(placementMargin).arg(options.anchorKey())
                  << QStringLiteral("if(anchor==\"center\"){x=(sw-iw)/2;y=(sh-ih)/2;}"
                                    "else if(anchor==\"bottom-center\"){x=(sw-iw)/2;y=sh-ih-margin;}"
                                    "else if(anchor==\"top-center\"){x=(sw-iw)/2;y=margin;}"
                                    "else if(anchor==\"left-center\"){x=margin;y=(sh-ih)/2;}"
                                    "else if(anchor==\"right-center\"){x=sw-iw-margin;y=(sh-ih)/2;}"
                                    "else if(anchor==\"bottom-left\"){x=margin;y=sh-ih-margin;}"
                                    "else if(anchor==\"bottom-right\"){x=sw-iw-margin;y=sh-ih-margin;}"
                                    "else if(anchor==\"top-left\"){x=margin;y=margin;}"
                                    "else if(anchor==\"top-right\"){x=sw-iw-margin;y=margin;}"
                                    "else{x=(sw-iw)/2;y=(sh-ih)/2;}");
        }
        lines << QStringLiteral("sprite.SetX(x); sprite.SetY(y); sprite.SetZ(-50);")
              << QStringLiteral("tick=0; step=%1;").arg(options.frameStep())
              << QStringLiteral("fun _advance_() { idx=(idx+1)%count; sprite.SetImage(frames[idx]); }")
              << QStringLiteral("fun _refresh_() { tick=tick+1; if ((tick % step)==0) _advance_(); }")
              << QStringLiteral("Plymouth.SetRefreshFunction(_refresh_);");
    } else {
        lines << QStringLiteral("// No animation provided.");
        if (!withBackground)
            lines << QStringLiteral("blank=Sprite();");
    }
    lines << QStringLiteral("progress=ProgressBar();") << QStringLiteral("progress.SetX(Window.GetWidth()/6);")
          << QStringLiteral("progress.SetY(Window.GetHeight()*5/6);")
          << QStringLiteral("progress.SetWidth(Window.GetWidth()*2/3);");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QImage solidImage(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage bandedBackground()
{
    QImage image(backgroundSize, QImage::Format_RGB32);
    image.fill(baseColour);
    QPainter(&image).fillRect(QRect(0, 0, backgroundSize.width(), bandRows), bandColour);
    return image;
}

// Writes <parent>/<name> with the descriptor, script text, background.png and frames/ of a theme.
QString writeTheme(const QString &parent, const QString &name, const QString &script, bool withBackground,
                   int frameCount)
{
    const QString folder = QDir(parent).filePath(name);
    if (!QDir().mkpath(folder + QStringLiteral("/frames")))
        return QString();
    const QString descriptor = QStringLiteral("[Plymouth Theme]\nName=%1\nDescription=Theme generated by Lumivane "
                                              "helper\nModuleName=script\n\n[script]\nImageDir=/usr/share/plymouth/"
                                              "themes/%1\nScriptFile=/usr/share/plymouth/themes/%1/%1.script\n")
                                   .arg(name);
    if (!writeFile(QDir(folder).filePath(name + QStringLiteral(".plymouth")), descriptor) ||
        !writeFile(QDir(folder).filePath(name + QStringLiteral(".script")), script))
        return QString();
    if (withBackground && !bandedBackground().save(QDir(folder).filePath(QStringLiteral("background.png"))))
        return QString();
    for (int i = 0; i < frameCount; ++i) {
        const QString file = QStringLiteral("frames/frame_%1.png").arg(i, 4, 10, QLatin1Char('0'));
        if (!solidImage(frameSize, frameColours.at(i % frameColours.size())).save(QDir(folder).filePath(file)))
            return QString();
    }
    return folder;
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
    void passwordAndMessageWithoutPromptCallbacks();
    void emptyThemeDoesNotCrash();
    void scriptWithoutSpriteCrashes();
    void cleanupTestCase();

private:
    QTemporaryDir m_themes;
    QByteArray m_realStateBefore;
};

void PlymouthBootTest::initTestCase()
{
    const QString reason = PlymouthSession::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Real Plymouth cannot run here: ") + reason));
    QVERIFY(m_themes.isValid());
    m_realStateBefore = realPlymouthState();
}

void PlymouthBootTest::themeShowsBackgroundAndAnimation_data()
{
    QTest::addColumn<ThemeOptions>("options");
    QTest::addColumn<bool>("withBackground");
    QTest::addColumn<QRect>("frameRect");
    QTest::addColumn<QList<PixelCheck>>("backgroundChecks");

    ThemeOptions center;
    // A new frame on every refresh, so that even a plymouthd slowed down by a busy machine changes frames often.
    center.fps = 60;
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

    const QString name = QStringLiteral("boot-%1")
                             .arg(QString::fromUtf8(QTest::currentDataTag()).toLower())
                             .replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    const QString folder = writeTheme(m_themes.path(), name,
                                      scriptText(withBackground, options.scaleToScreen, 3, options), withBackground, 3);
    QVERIFY(!folder.isEmpty());

    PlymouthSession session;
    QString error;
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

// A theme written without prompt callbacks draws nothing for a disk password, but what is typed must still reach
// the asking program, and a boot message must not disturb the animation.
void PlymouthBootTest::passwordAndMessageWithoutPromptCallbacks()
{
    ThemeOptions options;
    options.fps = 60;
    const QString name = QStringLiteral("typing");
    const QString folder = writeTheme(m_themes.path(), name, scriptText(true, false, 3, options), true, 3);
    QVERIFY(!folder.isEmpty());

    PlymouthSession session;
    PlymouthSession::Options traced;
    traced.debug = true;
    QString error;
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
    const QString folder = writeTheme(m_themes.path(), name, scriptText(false, false, 0, ThemeOptions()), false, 0);
    QVERIFY(!folder.isEmpty());

    PlymouthSession session;
    QString error;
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
    QString script = scriptText(false, false, 0, ThemeOptions());
    QVERIFY(script.contains(QStringLiteral("blank=Sprite();\n")));
    script.remove(QStringLiteral("blank=Sprite();\n"));
    const QString folder = writeTheme(m_themes.path(), name, script, false, 0);
    QVERIFY(!folder.isEmpty());

    PlymouthSession session;
    QString error;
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

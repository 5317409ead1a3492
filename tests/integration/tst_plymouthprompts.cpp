// SPDX-License-Identifier: GPL-3.0-or-later
// Boots themes made by lumivane-cli with --prompts and --progress-bar in the real plymouthd (x11 renderer, private
// Xvfb, sandboxed) and checks what a user sees: the disk-unlock box with one bullet per typed key, questions and
// boot messages as text, the progress bar growing, and a daemon that survives all of it and quits cleanly.
#include "support/plymouthsession.h"

#include "base/processrunner.h"
#include "imaging/imagemagick.h"
#include "theme/splashlayout.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

const QSize screenSize(1024, 768);
// Where the prompt block puts the 360 × 44 entry box on this screen: centred, its middle at 2/3 of the height.
const QRect entryBox(332, 490, 360, 44);
// The box's inside, clear of its rounded rim.
const QRect entryInside = entryBox.adjusted(5, 5, -5, -5);
// The prompt text sits just above the box, the latest message near the bottom of the screen.
const QRect promptBand(entryBox.left(), entryBox.top() - 40, entryBox.width(), 38);
const QRect messageBand(0, screenSize.height() - 70, screenSize.width(), 70);
// The progress track: x = width/6, y = height*5/6, 2/3 of the screen wide, 12 pixels high.
const QRect progressTrack(170, 640, 682, 12);

const QColor backgroundColour(40, 160, 160);
const QList<QColor> frameColours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
const QSize frameSize(64, 48);
// The animation sits in the centre, clear of the box and the bar.
const QRect frameRect(QPoint(480, 360), frameSize);

bool bright(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

bool isBackground(QRgb pixel)
{
    const int room = 4;
    return qAbs(qRed(pixel) - backgroundColour.red()) <= room &&
           qAbs(qGreen(pixel) - backgroundColour.green()) <= room &&
           qAbs(qBlue(pixel) - backgroundColour.blue()) <= room;
}

int brightPixels(const QImage &shot, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += bright(shot.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// The separate bright blobs in an area (4-connected), each of a few pixels at least: the bullets in the box.
QList<QRect> brightBlobs(const QImage &shot, const QRect &area)
{
    QList<QRect> blobs;
    QList<bool> seen(area.width() * area.height(), false);
    const auto visit = [&](const QPoint &at) {
        const qsizetype index = (at.y() - area.top()) * area.width() + (at.x() - area.left());
        if (!area.contains(at) || seen.at(index) || !bright(shot.pixel(at)))
            return false;
        seen[index] = true;
        return true;
    };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!visit({x, y}))
                continue;
            QRect bounds(x, y, 1, 1);
            int size = 0;
            QList<QPoint> todo{{x, y}};
            while (!todo.isEmpty()) {
                const QPoint at = todo.takeLast();
                ++size;
                bounds = bounds.united(QRect(at, QSize(1, 1)));
                for (const QPoint &next :
                     {at + QPoint(1, 0), at - QPoint(1, 0), at + QPoint(0, 1), at - QPoint(0, 1)}) {
                    if (visit(next))
                        todo << next;
                }
            }
            if (size >= 6)
                blobs << bounds;
        }
    }
    return blobs;
}

// The box is drawn when its inside is darker than the background everywhere the bullets are not.
bool boxShownAt(const QImage &shot, const QRect &inside)
{
    const QRgb pixel = shot.pixel(inside.right() - 4, inside.center().y());
    return qGreen(pixel) < backgroundColour.green() - 40 && qAbs(qRed(pixel) - qBlue(pixel)) < 80;
}

bool boxShown(const QImage &shot)
{
    return boxShownAt(shot, entryInside);
}

bool boxGone(const QImage &shot)
{
    for (const QPoint &at : {entryInside.center(), entryInside.topLeft(), entryInside.bottomRight(),
                             QPoint(entryInside.right() - 4, entryInside.center().y())}) {
        if (!isBackground(shot.pixel(at)))
            return false;
    }
    return brightPixels(shot, entryBox) == 0 && brightPixels(shot, promptBand) == 0;
}

// The length of the white bar inside the track, along its middle row.
int barLength(const QImage &shot)
{
    const int y = progressTrack.center().y();
    int length = 0;
    for (int x = progressTrack.left(); x <= progressTrack.right(); ++x)
        length += bright(shot.pixel(x, y)) ? 1 : 0;
    return length;
}

QString describeBlobs(const QList<QRect> &blobs)
{
    QStringList parts;
    for (const QRect &blob : blobs)
        parts << QStringLiteral("%1x%2+%3+%4").arg(blob.width()).arg(blob.height()).arg(blob.x()).arg(blob.y());
    return QStringLiteral("%1 blobs: %2").arg(blobs.size()).arg(parts.join(QLatin1Char(' ')));
}

// Takes shots until one satisfies the condition; plymouthd redraws on the X events a shot sends, so a change may
// take a few shots to show, more on a busy machine. The bound is in shots, not in time.
QImage shotWhere(PlymouthSession &session, const std::function<bool(const QImage &)> &condition, QString *error,
                 int shots = 40)
{
    QImage shot;
    for (int i = 0; i < shots; ++i) {
        shot = session.screenshot(error);
        if (shot.isNull() || condition(shot))
            return shot;
    }
    return shot;
}

// Asks for a password as a disk does, and waits until plymouthd has the request: keys typed before are dropped.
bool askForPassword(PlymouthSession &session, QString *error)
{
    return session.startClient(QStringLiteral("unlock"),
                               {QStringLiteral("ask-for-password"), QStringLiteral("--prompt=Unlock disk")}, error) &&
           session.waitForTrace(QStringLiteral("got password request"), 1, error);
}

// Presses Enter: what was typed reaches the asking program, and plymouthd, still running, quits cleanly.
bool enterAndQuit(PlymouthSession &session, const QString &expected, QString *error)
{
    QString typed;
    if (!session.pressKeys({QStringLiteral("Return")}, error) ||
        !session.waitClient(QStringLiteral("unlock"), &typed, error))
        return false;
    if (typed != expected || session.status() != QStringLiteral("running")) {
        *error = QStringLiteral("typed \"%1\", plymouthd %2").arg(typed, session.status());
        return false;
    }
    return session.stop(error);
}

} // namespace

class PlymouthPromptsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void passwordPromptShowsBulletsAndAnswers();
    void questionShowsTheTypedAnswer();
    void messagesShowAndHide();
    void withoutTheLabelPluginBoxAndBulletsStillShow();
    void progressBarGrowsAtItsPlace();
    void promptsAndMessagesOnEveryScreen();
    void promptKeepsClearOfTheAnimation_data();
    void promptKeepsClearOfTheAnimation();

private:
    // A theme made by lumivane-cli with the given extra options, in a folder of its own; of the small animation
    // unless another is given.
    QString generate(const QString &name, const QStringList &options, QString *error,
                     const QString &animation = QString());
    bool startSplash(PlymouthSession &session, const QString &folder, const QString &name,
                     const PlymouthSession::Options &options, QString *error);

    // An animation of solid frames of the given size in the three colours.
    QString makeAnimation(const QString &name, const QSize &size, QString *error);
    // The height of a line of Plymouth's text, which the script measures at boot: a theme draws a bar that tall.
    int measureLineHeight(QString *error);

    QTemporaryDir m_work;
    QString m_background;
    QString m_animation;
    int m_lineHeight = 0;
};

void PlymouthPromptsTest::initTestCase()
{
    const QString reason = PlymouthSession::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Real Plymouth cannot run here: ") + reason));
    QVERIFY(m_work.isValid());

    m_background = m_work.filePath(QStringLiteral("background-input.png"));
    QImage background(320, 240, QImage::Format_RGB32);
    background.fill(backgroundColour);
    QVERIFY(background.save(m_background));

    QString error;
    m_animation = makeAnimation(QStringLiteral("animation.gif"), frameSize, &error);
    QVERIFY2(!m_animation.isEmpty(), qPrintable(error));
    m_lineHeight = measureLineHeight(&error);
    QVERIFY2(m_lineHeight > 0, qPrintable(error));
}

QString PlymouthPromptsTest::makeAnimation(const QString &name, const QSize &size, QString *error)
{
    const QString path = m_work.filePath(name);
    QStringList arguments{QStringLiteral("-size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height())};
    for (const QColor &colour : frameColours)
        arguments << QStringLiteral("xc:") + colour.name();
    arguments << QStringLiteral("-set") << QStringLiteral("delay") << QStringLiteral("20") << QStringLiteral("-loop")
              << QStringLiteral("0") << QStringLiteral("GIF:") + path;
    const Result<ProcessOutput> made = runProcess(findImageMagick(), arguments);
    if (error)
        *error = made.value().standardError;
    return made.succeeded() ? path : QString();
}

int PlymouthPromptsTest::measureLineHeight(QString *error)
{
    const QString folder = m_work.filePath(QStringLiteral("line-height"));
    QImage white(1, 1, QImage::Format_RGB32);
    white.fill(Qt::white);
    QFile descriptor(folder + QStringLiteral("/line-height.plymouth"));
    QFile script(folder + QStringLiteral("/line-height.script"));
    const QByteArray installed = "/usr/share/plymouth/themes/line-height";
    if (!QDir().mkpath(folder) || !white.save(folder + QStringLiteral("/white.png")) ||
        !descriptor.open(QIODevice::WriteOnly) || !script.open(QIODevice::WriteOnly) ||
        descriptor.write("[Plymouth Theme]\nName=line-height\nModuleName=script\n\n[script]\nImageDir=" + installed +
                         "\nScriptFile=" + installed + "/line-height.script\n") < 0 ||
        script.write("line=Image.Text(\"Ag\", 1, 1, 1);\n"
                     "bar=Sprite(Image(\"white.png\").Scale(8, line.GetHeight()));\nbar.SetPosition(10, 10, 0);\n") <
            0) {
        *error = QStringLiteral("cannot write the line-height theme");
        return 0;
    }
    descriptor.close();
    script.close();
    PlymouthSession session;
    if (!session.start(folder, QStringLiteral("line-height"), error) || !session.showSplash(error))
        return 0;
    const QImage shot = shotWhere(
        session, [](const QImage &image) { return bright(image.pixel(14, 10)); }, error);
    int height = 0;
    while (!shot.isNull() && bright(shot.pixel(14, 10 + height)))
        ++height;
    session.stop(nullptr);
    if (height == 0 && error->isEmpty())
        *error = QStringLiteral("the line-height bar never showed");
    return height;
}

QString PlymouthPromptsTest::generate(const QString &name, const QStringList &options, QString *error,
                                      const QString &animation)
{
    const QString output = m_work.filePath(name);
    QProcess cli;
    // The background covers the screen, so every pixel the splash leaves alone is the background's colour; a new
    // frame on every refresh keeps the animation visibly moving even on a slow machine.
    cli.start(QStringLiteral(LUMIVANE_CLI_PATH),
              QStringList{QStringLiteral("generate"), QStringLiteral("--name"), name, QStringLiteral("--output"),
                          output, QStringLiteral("--background"), m_background, QStringLiteral("--animation"),
                          animation.isEmpty() ? m_animation : animation, QStringLiteral("--fps"), QStringLiteral("50"),
                          QStringLiteral("--no-preview")} +
                  options);
    if (!cli.waitForFinished(120000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("lumivane-cli failed: ") + QString::fromUtf8(cli.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
}

bool PlymouthPromptsTest::startSplash(PlymouthSession &session, const QString &folder, const QString &name,
                                      const PlymouthSession::Options &options, QString *error)
{
    if (!session.start(folder, name, options, error) || !session.showSplash(error))
        return false;
    // Drawn once the background fills the screen around the box's place.
    const QImage shot = shotWhere(
        session, [](const QImage &image) { return isBackground(image.pixel(entryInside.center())); }, error);
    if (shot.isNull())
        return false;
    if (!isBackground(shot.pixel(entryInside.center()))) {
        if (error)
            *error = QStringLiteral("the splash was never drawn");
        return false;
    }
    return true;
}

void PlymouthPromptsTest::passwordPromptShowsBulletsAndAnswers()
{
    QString error;
    const QString name = QStringLiteral("password");
    const QString folder = generate(name, {QStringLiteral("--prompts")}, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    PlymouthSession::Options traced;
    traced.debug = true;
    QVERIFY2(startSplash(session, folder, name, traced, &error), qPrintable(error));
    // Nothing of the prompt shows before a disk asks.
    QVERIFY(boxGone(session.screenshot(&error)));

    QVERIFY2(askForPassword(session, &error), qPrintable(error));
    QImage shot = shotWhere(session, boxShown, &error);
    QVERIFY2(boxShown(shot), qPrintable(error));
    QVERIFY2(brightBlobs(shot, entryInside).isEmpty(), qPrintable(describeBlobs(brightBlobs(shot, entryInside))));
    // The prompt text, white above the box (the label plugin is installed here).
    QVERIFY2(brightPixels(shot, promptBand) > 30, qPrintable(QString::number(brightPixels(shot, promptBand))));

    // The animation keeps playing under the prompt.
    QSet<QRgb> framesSeen;
    for (int i = 0; i < 40 && framesSeen.size() < 2; ++i) {
        const QImage frameShot = session.screenshot(&error);
        QVERIFY2(!frameShot.isNull(), qPrintable(error));
        const QRgb centre = frameShot.pixel(frameRect.center());
        if (frameColours.contains(QColor(centre)))
            framesSeen.insert(centre);
    }
    QCOMPARE(framesSeen.size(), 2);

    const auto bulletsAre = [](int count) {
        return [count](const QImage &image) { return brightBlobs(image, entryInside).size() == count; };
    };
    QVERIFY2(session.typeText(QStringLiteral("abc"), &error), qPrintable(error));
    shot = shotWhere(session, bulletsAre(3), &error);
    QList<QRect> bullets = brightBlobs(shot, entryInside);
    QVERIFY2(bullets.size() == 3, qPrintable(describeBlobs(bullets)));
    // One row, left to right from the box's left edge, evenly spaced.
    std::sort(bullets.begin(), bullets.end(), [](const QRect &a, const QRect &b) { return a.x() < b.x(); });
    QVERIFY(bullets.first().left() < entryBox.left() + 30);
    QCOMPARE(bullets.at(1).x() - bullets.at(0).x(), bullets.at(2).x() - bullets.at(1).x());
    for (const QRect &bullet : bullets)
        QVERIFY(qAbs(bullet.center().y() - entryBox.center().y()) <= 2);

    QVERIFY2(session.pressKeys({QStringLiteral("BackSpace")}, &error), qPrintable(error));
    shot = shotWhere(session, bulletsAre(2), &error);
    QVERIFY2(brightBlobs(shot, entryInside).size() == 2, qPrintable(describeBlobs(brightBlobs(shot, entryInside))));

    // Far more keys than the box holds: the bullets stop at its edge, none is drawn outside it.
    const QString rest = QStringLiteral("c-and-then-a-very-long-passphrase-indeed");
    QVERIFY2(session.typeText(rest, &error), qPrintable(error));
    const QString answer = QStringLiteral("ab") + rest;
    int previous = -1;
    shot = shotWhere(
        session,
        [&previous](const QImage &image) {
            // Settled once two shots in a row show the same number of bullets, after more than the first three.
            const int count = brightBlobs(image, entryInside).size();
            const bool settled = count == previous && count > 3;
            previous = count;
            return settled;
        },
        &error);
    // The row the bullets are in, widened on both sides; the prompt text above is left out.
    bullets = brightBlobs(shot, entryBox.adjusted(-40, 0, 40, 0));
    QVERIFY2(bullets.size() > 10 && bullets.size() < answer.size(), qPrintable(describeBlobs(bullets)));
    for (const QRect &bullet : bullets)
        QVERIFY2(entryInside.contains(bullet), qPrintable(describeBlobs(bullets)));

    QVERIFY2(session.pressKeys({QStringLiteral("Return")}, &error), qPrintable(error));
    QString typed;
    QVERIFY2(session.waitClient(QStringLiteral("unlock"), &typed, &error), qPrintable(error));
    QCOMPARE(typed, answer);
    shot = shotWhere(session, boxGone, &error);
    QVERIFY2(boxGone(shot), "the prompt is still shown after Return");

    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

void PlymouthPromptsTest::questionShowsTheTypedAnswer()
{
    QString error;
    const QString name = QStringLiteral("question");
    const QString folder = generate(name, {QStringLiteral("--prompts")}, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    PlymouthSession::Options traced;
    traced.debug = true;
    QVERIFY2(startSplash(session, folder, name, traced, &error), qPrintable(error));
    QVERIFY2(session.startClient(QStringLiteral("question"),
                                 {QStringLiteral("ask-question"), QStringLiteral("--prompt=Continue?")}, &error),
             qPrintable(error));
    QVERIFY2(session.waitForTrace(QStringLiteral("got question request"), 1, &error), qPrintable(error));
    QImage shot = shotWhere(session, boxShown, &error);
    QVERIFY2(boxShown(shot), qPrintable(error));
    QVERIFY(brightPixels(shot, promptBand) > 20);
    const int emptyAnswer = brightPixels(shot, entryInside);

    // Typed text shows, and goes again when it is all erased.
    QVERIFY2(session.typeText(QStringLiteral("no"), &error), qPrintable(error));
    shot = shotWhere(
        session, [&](const QImage &image) { return brightPixels(image, entryInside) > emptyAnswer + 10; }, &error);
    QVERIFY(brightPixels(shot, entryInside) > emptyAnswer + 10);
    QVERIFY2(session.pressKeys({QStringLiteral("BackSpace"), QStringLiteral("BackSpace")}, &error), qPrintable(error));
    shot = shotWhere(
        session, [&](const QImage &image) { return brightPixels(image, entryInside) == emptyAnswer; }, &error);
    QCOMPARE(brightPixels(shot, entryInside), emptyAnswer);

    // The answer is shown as text, not bullets, and a long one stays inside the box.
    const QString answer = QStringLiteral("yes please, and here is a much longer answer than the box can hold");
    QVERIFY2(session.typeText(answer, &error), qPrintable(error));
    shot = shotWhere(
        session, [&](const QImage &image) { return brightPixels(image, entryInside) > emptyAnswer + 100; }, &error);
    QVERIFY(brightPixels(shot, entryInside) > emptyAnswer + 100);
    const QRect around = entryBox.adjusted(-60, 0, 60, 0);
    QCOMPARE(brightPixels(shot, around) - brightPixels(shot, entryBox), 0);

    QVERIFY2(session.pressKeys({QStringLiteral("Return")}, &error), qPrintable(error));
    QString typed;
    QVERIFY2(session.waitClient(QStringLiteral("question"), &typed, &error), qPrintable(error));
    QCOMPARE(typed, answer);
    shot = shotWhere(session, boxGone, &error);
    QVERIFY2(boxGone(shot), "the question is still shown after Return");

    // A request without a prompt shows the box alone: neither the old question nor its answer comes back.
    QVERIFY2(session.startClient(QStringLiteral("bare"), {QStringLiteral("ask-for-password")}, &error),
             qPrintable(error));
    QVERIFY2(session.waitForTrace(QStringLiteral("got password request"), 1, &error), qPrintable(error));
    shot = shotWhere(session, boxShown, &error);
    QVERIFY2(boxShown(shot), qPrintable(error));
    QCOMPARE(brightPixels(shot, promptBand), 0);
    QCOMPARE(brightPixels(shot, entryBox), 0);
    QVERIFY2(session.typeText(QStringLiteral("k"), &error), qPrintable(error));
    QVERIFY2(session.pressKeys({QStringLiteral("Return")}, &error), qPrintable(error));
    QVERIFY2(session.waitClient(QStringLiteral("bare"), &typed, &error), qPrintable(error));
    QCOMPARE(typed, QStringLiteral("k"));

    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

void PlymouthPromptsTest::messagesShowAndHide()
{
    QString error;
    const QString name = QStringLiteral("messages");
    const QString folder = generate(name, {QStringLiteral("--prompts")}, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    QVERIFY2(startSplash(session, folder, name, {}, &error), qPrintable(error));
    QCOMPARE(brightPixels(session.screenshot(&error), messageBand), 0);

    const auto message = [](const QImage &image) { return brightPixels(image, messageBand) > 30; };
    QVERIFY2(session.runClient({QStringLiteral("display-message"), QStringLiteral("--text=Checking disks")}, nullptr,
                               &error),
             qPrintable(error));
    QImage shot = shotWhere(session, message, &error);
    QVERIFY2(message(shot), qPrintable(QString::number(brightPixels(shot, messageBand))));
    // Centred.
    const QList<QRect> letters = brightBlobs(shot, messageBand);
    QVERIFY(!letters.isEmpty());
    QRect text = letters.first();
    for (const QRect &letter : letters)
        text = text.united(letter);
    QVERIFY2(qAbs(text.center().x() - screenSize.width() / 2) <= 8, qPrintable(describeBlobs({text})));

    // Hiding another message leaves this one; hiding this one takes it away.
    QVERIFY2(
        session.runClient({QStringLiteral("hide-message"), QStringLiteral("--text=Something else")}, nullptr, &error),
        qPrintable(error));
    shot = session.screenshot(&error);
    QVERIFY(message(shot));
    QVERIFY2(
        session.runClient({QStringLiteral("hide-message"), QStringLiteral("--text=Checking disks")}, nullptr, &error),
        qPrintable(error));
    shot = shotWhere(
        session, [](const QImage &image) { return brightPixels(image, messageBand) == 0; }, &error);
    QCOMPARE(brightPixels(shot, messageBand), 0);

    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// Text needs the label plugin; a machine without it must still see where to type and how much was typed.
void PlymouthPromptsTest::withoutTheLabelPluginBoxAndBulletsStillShow()
{
    QString error;
    const QString name = QStringLiteral("nolabel");
    const QString folder = generate(name, {QStringLiteral("--prompts"), QStringLiteral("--progress-bar")}, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    PlymouthSession::Options options;
    options.debug = true;
    options.withoutPlugins = {QStringLiteral("label")};
    QVERIFY2(startSplash(session, folder, name, options, &error), qPrintable(error));

    QVERIFY2(session.runClient({QStringLiteral("display-message"), QStringLiteral("--text=Checking disks")}, nullptr,
                               &error),
             qPrintable(error));
    QVERIFY2(askForPassword(session, &error), qPrintable(error));
    QVERIFY2(session.typeText(QStringLiteral("xyz"), &error), qPrintable(error));
    const QImage shot = shotWhere(
        session, [](const QImage &image) { return boxShown(image) && brightBlobs(image, entryInside).size() == 3; },
        &error);
    QVERIFY2(boxShown(shot), qPrintable(error));
    QVERIFY2(brightBlobs(shot, entryInside).size() == 3, qPrintable(describeBlobs(brightBlobs(shot, entryInside))));
    QCOMPARE(brightPixels(shot, promptBand), 0);
    QCOMPARE(brightPixels(shot, messageBand), 0);

    QVERIFY2(enterAndQuit(session, QStringLiteral("xyz"), &error), qPrintable(error));
}

void PlymouthPromptsTest::progressBarGrowsAtItsPlace()
{
    QString error;
    const QString name = QStringLiteral("progress");
    const QString folder = generate(name, {QStringLiteral("--progress-bar")}, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    QVERIFY2(startSplash(session, folder, name, {}, &error), qPrintable(error));

    // The track: drawn from x = width/6 over 2/3 of the width, darker than the background, nothing beyond it.
    const auto trackShown = [](const QImage &image) {
        const int y = progressTrack.center().y();
        return !isBackground(image.pixel(progressTrack.left(), y)) &&
               !isBackground(image.pixel(progressTrack.right(), y)) &&
               isBackground(image.pixel(progressTrack.left() - 2, y)) &&
               isBackground(image.pixel(progressTrack.right() + 2, y)) &&
               isBackground(image.pixel(progressTrack.center().x(), progressTrack.top() - 2)) &&
               isBackground(image.pixel(progressTrack.center().x(), progressTrack.bottom() + 2));
    };
    QImage shot = shotWhere(
        session, [&](const QImage &image) { return trackShown(image) && barLength(image) > 2; }, &error);
    QVERIFY2(trackShown(shot), "no progress track at x = width/6, y = height*5/6");
    const int first = barLength(shot);
    QVERIFY(first > 2);
    QVERIFY(first < progressTrack.width() - 4);
    // The bar starts at the track's left end, inside it.
    QVERIFY(bright(shot.pixel(progressTrack.left() + 3, progressTrack.center().y())));
    QVERIFY(!bright(shot.pixel(progressTrack.left(), progressTrack.center().y())));

    // Plymouth's progress creeps on with the time since it started; some seconds later the bar is longer.
    shot = shotWhere(
        session, [first](const QImage &image) { return barLength(image) > first; }, &error, 200);
    QVERIFY2(barLength(shot) > first, qPrintable(QStringLiteral("still %1 pixels").arg(barLength(shot))));
    QVERIFY(trackShown(shot));

    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
}

// Plymouth's fake pair of screens, 800 × 600 and 640 × 480: the box with its bullets, the prompt above it and the
// boot message near the bottom show whole on each, where the layout of that screen puts them. Before, the message
// sat at the bottom of the larger screen only, below what the smaller one shows.
void PlymouthPromptsTest::promptsAndMessagesOnEveryScreen()
{
    QString error;
    const QString name = QStringLiteral("heads");
    const QString folder = generate(name, {QStringLiteral("--prompts")}, &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    PlymouthSession::Options twoScreens;
    twoScreens.screen = QSize(1440, 600);
    twoScreens.environment << QStringLiteral("PLY_CREATE_FAKE_MULTI_HEAD_SETUP=1");
    twoScreens.debug = true;
    QVERIFY2(session.start(folder, name, twoScreens, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));
    QVERIFY2(session.runClient({QStringLiteral("display-message"), QStringLiteral("--text=Checking disks")}, nullptr,
                               &error),
             qPrintable(error));
    QVERIFY2(askForPassword(session, &error), qPrintable(error));
    QVERIFY2(session.typeText(QStringLiteral("abc"), &error), qPrintable(error));

    SplashContent content;
    content.frame = frameSize;
    content.prompts = true;
    content.labelHeight = m_lineHeight;
    ThemeOptions centre;
    // Empty when every head shows the box with three bullets, the prompt above it and the message below.
    QString wrong;
    const auto everyHeadShowsAll = [&](const QImage &shot) {
        wrong.clear();
        const QList<PlymouthHead> heads =
            headsOnScreen(session.windows(&error), {QSize(800, 600), QSize(640, 480)}, 1, &error);
        if (heads.size() != 2) {
            wrong = error;
            return false;
        }
        for (const PlymouthHead &head : heads) {
            const QRect box = head.onScreen(layoutHead(centre, content, head.canvas).entryBox);
            const QRect inside = box.adjusted(5, 5, -5, -5);
            const QRect prompt(box.left(), box.top() - 40, box.width(), 38);
            const QRect message(head.window.left(), head.window.bottom() - 70, head.window.width(), 70);
            const QList<QRect> bullets = brightBlobs(shot, inside);
            if (!boxShownAt(shot, inside) || bullets.size() != 3)
                wrong += QStringLiteral("no box with three bullets at %1,%2 (%3); ")
                             .arg(box.x())
                             .arg(box.y())
                             .arg(describeBlobs(bullets));
            if (brightPixels(shot, prompt) < 30)
                wrong += QStringLiteral("no prompt above the box at %1,%2; ").arg(box.x()).arg(box.y());
            QRect text;
            for (const QRect &letter : brightBlobs(shot, message))
                text = text.united(letter);
            if (text.isEmpty() || qAbs(text.center().x() - head.window.center().x()) > 8)
                wrong += QStringLiteral("no message centred at the bottom of %1x%2+%3; ")
                             .arg(head.window.width())
                             .arg(head.window.height())
                             .arg(head.window.x());
        }
        return wrong.isEmpty();
    };
    const QImage shot = shotWhere(session, everyHeadShowsAll, &error);
    QVERIFY2(everyHeadShowsAll(shot), qPrintable(wrong));

    QVERIFY2(enterAndQuit(session, QStringLiteral("abc"), &error), qPrintable(error));
}

// An animation that reaches below two thirds of the screen's height: the box goes right below it, or right above
// it when the room below is taken by the progress bar, and never over it, also at a device scale of 2, where the
// script lays out half the pixels and Plymouth draws everything twice its size. The background still covers the
// screen, and the progress bar shows whole.
void PlymouthPromptsTest::promptKeepsClearOfTheAnimation_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("progressBar");
    QTest::addRow("below a large animation") << 1 << QSize(300, 300) << false;
    QTest::addRow("above it at scale 2, the progress bar below") << 2 << QSize(120, 120) << true;
}

void PlymouthPromptsTest::promptKeepsClearOfTheAnimation()
{
    QFETCH(int, scale);
    QFETCH(QSize, frame);
    QFETCH(bool, progressBar);

    QString error;
    const QString animation =
        makeAnimation(QStringLiteral("%1x%2.gif").arg(frame.width()).arg(frame.height()), frame, &error);
    QVERIFY2(!animation.isEmpty(), qPrintable(error));
    const QString name = QStringLiteral("clear-%1").arg(scale);
    QStringList cliOptions{QStringLiteral("--prompts")};
    if (progressBar)
        cliOptions << QStringLiteral("--progress-bar");
    const QString folder = generate(name, cliOptions, &error, animation);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));

    PlymouthSession session;
    PlymouthSession::Options options;
    options.debug = true;
    if (scale != 1)
        options.environment << QStringLiteral("PLYMOUTH_FORCE_SCALE=%1").arg(scale);
    QVERIFY2(session.start(folder, name, options, &error), qPrintable(error));
    QVERIFY2(session.showSplash(&error), qPrintable(error));
    QVERIFY2(askForPassword(session, &error), qPrintable(error));

    // The script sees the screen in its own pixels, half the screen's at scale 2, where Plymouth draws the pictures
    // and the text twice their size: a line of text is as many of its pixels tall at either scale.
    const PlymouthHead head{QRect(QPoint(0, 0), screenSize), QRect(QPoint(0, 0), screenSize / scale), scale};
    SplashContent content;
    content.frame = frame;
    content.prompts = true;
    content.progressBar = progressBar;
    content.labelHeight = m_lineHeight;
    const HeadLayout layout = layoutHead(ThemeOptions(), content, head.canvas);
    QVERIFY(!layout.entryBox.united(layout.promptLine).intersects(layout.animation));
    const QRect box = head.onScreen(layout.entryBox);
    const QRect inside = box.adjusted(5 * scale, 5 * scale, -5 * scale, -5 * scale);
    const QRect animationOnScreen = head.onScreen(layout.animation);
    const QRect promptOnScreen = head.onScreen(layout.promptLine);
    const QRect track = head.onScreen(layout.progressTrack);
    QVERIFY(head.window.contains(box));
    QVERIFY(!progressBar || head.window.contains(track));
    // What the shot shows wrong; a shot may catch plymouthd half way through redrawing, so a few are taken.
    const auto wrongIn = [&](const QImage &image) {
        QStringList wrong;
        if (!boxShownAt(image, inside))
            wrong << QStringLiteral("no box at %1,%2").arg(box.x()).arg(box.y());
        // Every pixel of the animation is one of its frames' colours: nothing of the prompt lies over it.
        for (int y = animationOnScreen.top(); y <= animationOnScreen.bottom() && wrong.isEmpty(); y += 3) {
            for (int x = animationOnScreen.left(); x <= animationOnScreen.right(); x += 3) {
                if (!frameColours.contains(QColor(image.pixel(x, y)))) {
                    wrong << QStringLiteral("the animation is covered at %1,%2").arg(x).arg(y);
                    break;
                }
            }
        }
        // The prompt's text, between the box and the animation or above the box.
        if (brightPixels(image, promptOnScreen.adjusted(0, -4 * scale, 0, 4 * scale)) <= 30)
            wrong << QStringLiteral("no prompt text at %1,%2").arg(promptOnScreen.x()).arg(promptOnScreen.y());
        for (const QPoint &corner : {QPoint(1, 1), QPoint(screenSize.width() - 2, screenSize.height() - 2)}) {
            if (!isBackground(image.pixel(corner)))
                wrong << QStringLiteral("the background does not cover %1,%2").arg(corner.x()).arg(corner.y());
        }
        const int y = track.top() + scale;
        if (progressBar &&
            (isBackground(image.pixel(track.left() + 1, y)) || isBackground(image.pixel(track.right() - 1, y)) ||
             !isBackground(image.pixel(track.left() - 2, y)) || !isBackground(image.pixel(track.right() + 2, y))))
            wrong << QStringLiteral("the progress track is not whole at %1,%2").arg(track.x()).arg(track.y());
        return wrong.join(QStringLiteral("; "));
    };
    const QImage shot = shotWhere(
        session, [&](const QImage &image) { return wrongIn(image).isEmpty(); }, &error);
    QVERIFY2(wrongIn(shot).isEmpty(), qPrintable(wrongIn(shot)));

    QVERIFY2(enterAndQuit(session, QString(), &error), qPrintable(error));
}

QTEST_GUILESS_MAIN(PlymouthPromptsTest)
#include "tst_plymouthprompts.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Boots themes made by lumivane-cli with --prompts and --progress-bar in the real plymouthd (x11 renderer, private
// Xvfb, sandboxed) and checks what a user sees: the disk-unlock box with one bullet per typed key, questions and
// boot messages as text, the progress bar growing, and a daemon that survives all of it and quits cleanly.
#include "support/plymouthsession.h"

#include "imaging/imagemagick.h"
#include "base/processrunner.h"

#include <QColor>
#include <QDir>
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
bool boxShown(const QImage &shot)
{
    const QRgb inside = shot.pixel(entryInside.right() - 4, entryInside.center().y());
    return qGreen(inside) < backgroundColour.green() - 40 && qAbs(qRed(inside) - qBlue(inside)) < 80;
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

private:
    // A theme made by lumivane-cli with the given extra options, in a folder of its own.
    QString generate(const QString &name, const QStringList &options, QString *error);
    bool startSplash(PlymouthSession &session, const QString &folder, const QString &name,
                     const PlymouthSession::Options &options, QString *error);

    QTemporaryDir m_work;
    QString m_background;
    QString m_animation;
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

    m_animation = m_work.filePath(QStringLiteral("animation.gif"));
    QStringList arguments{QStringLiteral("-size"),
                          QStringLiteral("%1x%2").arg(frameSize.width()).arg(frameSize.height())};
    for (const QColor &colour : frameColours)
        arguments << QStringLiteral("xc:") + colour.name();
    arguments << QStringLiteral("-set") << QStringLiteral("delay") << QStringLiteral("20") << QStringLiteral("-loop")
              << QStringLiteral("0") << QStringLiteral("GIF:") + m_animation;
    QString errors;
    QVERIFY2(runProcess(findImageMagick(), arguments, nullptr, &errors), qPrintable(errors));
}

QString PlymouthPromptsTest::generate(const QString &name, const QStringList &options, QString *error)
{
    const QString output = m_work.filePath(name);
    QProcess cli;
    // The background covers the screen, so every pixel the splash leaves alone is the background's colour; a new
    // frame on every refresh keeps the animation visibly moving even on a slow machine.
    cli.start(QStringLiteral(LUMIVANE_CLI_PATH),
              QStringList{QStringLiteral("generate"), QStringLiteral("--name"), name, QStringLiteral("--output"),
                          output, QStringLiteral("--background"), m_background, QStringLiteral("--animation"),
                          m_animation, QStringLiteral("--fps"), QStringLiteral("60"), QStringLiteral("--no-preview")} +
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

    QVERIFY2(session.startClient(QStringLiteral("unlock"),
                                 {QStringLiteral("ask-for-password"), QStringLiteral("--prompt=Unlock disk")}, &error),
             qPrintable(error));
    QVERIFY2(session.waitForTrace(QStringLiteral("got password request"), 1, &error), qPrintable(error));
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
    QVERIFY2(session.startClient(QStringLiteral("unlock"),
                                 {QStringLiteral("ask-for-password"), QStringLiteral("--prompt=Unlock disk")}, &error),
             qPrintable(error));
    QVERIFY2(session.waitForTrace(QStringLiteral("got password request"), 1, &error), qPrintable(error));
    QVERIFY2(session.typeText(QStringLiteral("xyz"), &error), qPrintable(error));
    const QImage shot = shotWhere(
        session, [](const QImage &image) { return boxShown(image) && brightBlobs(image, entryInside).size() == 3; },
        &error);
    QVERIFY2(boxShown(shot), qPrintable(error));
    QVERIFY2(brightBlobs(shot, entryInside).size() == 3, qPrintable(describeBlobs(brightBlobs(shot, entryInside))));
    QCOMPARE(brightPixels(shot, promptBand), 0);
    QCOMPARE(brightPixels(shot, messageBand), 0);

    QVERIFY2(session.pressKeys({QStringLiteral("Return")}, &error), qPrintable(error));
    QString typed;
    QVERIFY2(session.waitClient(QStringLiteral("unlock"), &typed, &error), qPrintable(error));
    QCOMPARE(typed, QStringLiteral("xyz"));
    QCOMPARE(session.status(), QStringLiteral("running"));
    QVERIFY2(session.stop(&error), qPrintable(error));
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

QTEST_GUILESS_MAIN(PlymouthPromptsTest)
#include "tst_plymouthprompts.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// What the next boot shows: a theme made by lumivane-cli, installed by lumivane-cli with the real root script and the
// real update-initramfs (inside the install sandbox, into a private /boot), then this machine's own kernel booting
// that initramfs in QEMU with a small encrypted disk and no root disk. The screen is read through QEMU's monitor.
#include "bootcheck/bootkernel.h"
#include "support/installsandbox.h"
#include "support/qemumachine.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Solid colours far from each other and from the console's black and grey, so that each is told apart by its
// pixels alone.
const QColor bandColour(250, 200, 40);
const QColor baseColour(40, 160, 160);
const QList<QColor> frameColours{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
const QSize frameSize(64, 48);
// The background is 300 × 250 with its top 50 rows in the band's colour: covering a screen it is scaled by the
// larger of the two ratios and centred, which puts the band's lower edge where bandEdge() says.
const QSize backgroundSize(300, 250);
const int bandRows = 50;

const QString diskName = QStringLiteral("lumivane_test");
const QString passphrase = QStringLiteral("lumivane");
// What the booted machine's splash takes, at most: software emulation on a busy machine is slow.
const int bootSeconds = 240;

int bandEdge(const QSize &screen)
{
    const double scale =
        qMax(double(screen.width()) / backgroundSize.width(), double(screen.height()) / backgroundSize.height());
    const double top = (screen.height() - backgroundSize.height() * scale) / 2;
    return qRound(top + bandRows * scale);
}

bool near(QRgb pixel, const QColor &colour, int tolerance = 8)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// White text and bullets, smoothed at their edges; the console's grey text is not.
bool light(QRgb pixel, int threshold = 200)
{
    return qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) > threshold;
}

// The share of the pixels in the area that have the colour.
double share(const QImage &image, const QRect &area, const QColor &colour)
{
    const QRect inside = area & image.rect();
    if (inside.isEmpty())
        return 0;
    qint64 matching = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            matching += near(line[x], colour) ? 1 : 0;
    }
    return double(matching) / (qint64(inside.width()) * inside.height());
}

QRect centredRect(const QSize &screen, const QSize &size)
{
    return QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

// Where the theme puts its password box: centred, at two thirds of the height (clear of a centred animation).
QRect passwordBox(const QSize &screen, const QSize &box)
{
    return QRect(screen.width() / 2 - box.width() / 2, screen.height() * 2 / 3 - box.height() / 2, box.width(),
                 box.height());
}

// Runs of light pixels along the box's middle row: one per bullet.
int bulletCount(const QImage &image, const QRect &box)
{
    const int y = box.center().y();
    int runs = 0;
    bool inRun = false;
    for (int x = box.left() + 4; x < box.right() - 4; ++x) {
        const bool on = light(image.pixel(x, y));
        if (on && !inRun)
            ++runs;
        inRun = on;
    }
    return runs;
}

// The smallest rectangle around the light pixels of the area.
QRect lightBounds(const QImage &image, const QRect &area, int threshold = 200)
{
    QRect bounds;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (light(image.pixel(x, y), threshold))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

int frameShown(const QImage &image, const QRect &frame)
{
    const QRect inner = frame.adjusted(4, 4, -4, -4);
    for (int index = 0; index < frameColours.size(); ++index) {
        if (share(image, inner, frameColours.at(index)) > 0.95)
            return index;
    }
    return -1;
}

bool splashShows(const QImage &image)
{
    // The left and right strips below the band hold nothing but the background.
    const QRect strip(4, image.height() - 60, 80, 50);
    return !image.isNull() && share(image, strip, baseColour) > 0.98;
}

bool themeAnywhere(const QImage &image)
{
    return share(image, image.rect(), baseColour) > 0.01 || share(image, image.rect(), bandColour) > 0.01;
}

} // namespace

class BootInVmTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installRebuiltTheImageThatBoots();
    void backgroundCoversTheScreen_data();
    void backgroundCoversTheScreen();
    void animationPlaysAtItsPlace_data();
    void animationPlaysAtItsPlace();
    void passwordPromptShowsTextAndBullets();
    void rightPassphraseUnlocksTheDisk();
    void noThemeWithoutSplash();

private:
    QemuMachine *machine(const QString &name) const;
    QImage waitForSplash(QemuMachine &machine, QString *why);
    QImage waitFor(QemuMachine &machine, const std::function<bool(const QImage &)> &condition, int seconds);
    void saveShot(const QImage &image, const QString &name) const;
    bool diskOpened(QemuMachine &vm, QString *why);

    InstallSandbox sandbox;
    QTemporaryDir scratch;
    QString themeFolder;
    QStringList installLog;
    QString image;
    QSize boxSize;
    std::unique_ptr<QemuMachine> wide;
    std::unique_ptr<QemuMachine> standard;
    std::unique_ptr<QemuMachine> plain;
    double standardPromptAt = 0;
};

void BootInVmTest::initTestCase()
{
    for (const QString &tool : {QStringLiteral("update-initramfs"), QStringLiteral("lsinitramfs"),
                                QStringLiteral("cryptsetup"), QStringLiteral("convert"), QStringLiteral("bwrap")}) {
        if (findTool(tool).isEmpty())
            QSKIP(qPrintable(tool + QStringLiteral(" is not installed (initramfs-tools, cryptsetup-bin, imagemagick, "
                                                   "bubblewrap)")));
    }
    if (findQemu().isEmpty())
        QSKIP("QEMU is not installed (qemu-system-x86)");
    if (!QFileInfo::exists(QStringLiteral("/usr/share/initramfs-tools/hooks/cryptroot")))
        QSKIP("cryptsetup-initramfs is not installed, so no initramfs asks for a disk's password");
    const BootKernel kernel = newestInstalledKernel();
    if (!kernel.isValid() || !QFileInfo::exists(QStringLiteral("/boot/initrd.img-") + kernel.version))
        QSKIP("No kernel with its modules and initramfs in /boot (linux-image-amd64)");
    if (!QFileInfo(kernel.image).isReadable())
        QSKIP("The kernel in /boot cannot be read by this user");
    QVERIFY(scratch.isValid());

    QString error;
    if (!sandbox.create(&error))
        QSKIP(qPrintable(error));
    QVERIFY2(sandbox.useRealInitramfsTools(&error), qPrintable(error));

    // The fixture: a banded background and a three-colour animation.
    QImage background(backgroundSize, QImage::Format_RGB32);
    background.fill(baseColour);
    QPainter(&background).fillRect(QRect(0, 0, backgroundSize.width(), bandRows), bandColour);
    const QString backgroundFile = sandbox.workPath(QStringLiteral("background.png"));
    QVERIFY(background.save(backgroundFile));
    const QString animation = sandbox.workPath(QStringLiteral("animation.gif"));
    QStringList convertArguments{QStringLiteral("-size"),
                                 QStringLiteral("%1x%2").arg(frameSize.width()).arg(frameSize.height())};
    for (const QColor &colour : frameColours)
        convertArguments << QStringLiteral("xc:") + colour.name();
    convertArguments << QStringLiteral("-set") << QStringLiteral("delay") << QStringLiteral("25") << animation;
    QVERIFY2(runProcess(findTool(QStringLiteral("convert")), convertArguments, nullptr, &error), qPrintable(error));

    // The disk to unlock, named in the private crypttab as a machine with an encrypted disk has it.
    const QString disk = sandbox.workPath(QStringLiteral("disk.img"));
    {
        QFile file(disk);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(8 * 1024 * 1024));
    }
    QProcess format;
    // A cheap key derivation: the machine that unlocks it runs on software emulation.
    format.start(findTool(QStringLiteral("cryptsetup")),
                 {QStringLiteral("luksFormat"), QStringLiteral("--batch-mode"), QStringLiteral("--type"),
                  QStringLiteral("luks1"), QStringLiteral("--pbkdf-force-iterations"), QStringLiteral("1000"),
                  QStringLiteral("--key-file"), QStringLiteral("-"), disk});
    format.write(passphrase.toUtf8());
    format.closeWriteChannel();
    QVERIFY2(format.waitForFinished(60000) && format.exitCode() == 0, format.readAllStandardError().constData());
    QString uuid;
    QVERIFY(runProcess(findTool(QStringLiteral("cryptsetup")), {QStringLiteral("luksUUID"), disk}, &uuid, &error));
    sandbox.setCrypttab(QStringLiteral("%1 UUID=%2 none luks,initramfs\n").arg(diskName, uuid.trimmed()).toUtf8());
    QVERIFY(
        sandbox.writePrivateFile(QStringLiteral("/etc/default/grub"),
                                 "GRUB_DEFAULT=0\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\nGRUB_CMDLINE_LINUX=\"\"\n"));
    QVERIFY(sandbox.addTool(QStringLiteral("update-grub")));

    // Made and installed the way a user does it, through lumivane-cli.
    QProcess cli;
    cli.start(QStringLiteral(LUMIVANE_CLI_PATH),
              {QStringLiteral("generate"), QStringLiteral("--name"), QStringLiteral("Boot Check"),
               QStringLiteral("--output"), sandbox.workPath(), QStringLiteral("--background"), backgroundFile,
               QStringLiteral("--animation"), animation, QStringLiteral("--fps"), QStringLiteral("4"),
               QStringLiteral("--prompts"), QStringLiteral("--no-preview")});
    QVERIFY2(cli.waitForFinished(120000) && cli.exitCode() == 0, cli.readAllStandardError().constData());
    themeFolder = sandbox.workPath(QStringLiteral("boot-check"));
    boxSize = QImage(QDir(themeFolder).filePath(QStringLiteral("entry.png"))).size();
    QVERIFY(!boxSize.isEmpty());

    cli.setProcessChannelMode(QProcess::MergedChannels);
    cli.start(QStringLiteral(LUMIVANE_CLI_PATH),
              {QStringLiteral("install"), QStringLiteral("--name"), QStringLiteral("Boot Check"), themeFolder});
    QVERIFY(cli.waitForFinished(600000));
    installLog = QString::fromUtf8(cli.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(cli.exitCode() == 0, qPrintable(installLog.join(QLatin1Char('\n'))));
    image = sandbox.privatePath(QStringLiteral("/boot/initrd.img-") + kernel.version);
    QVERIFY(QFileInfo::exists(image));

    // Three machines at once: the boots take the longest, and each is watched by its own test below.
    const auto boot = [&](const QSize &screen, bool splash) {
        auto vm = std::make_unique<QemuMachine>();
        VirtualMachine spec;
        spec.kernel = kernel.image;
        spec.initramfs = image;
        spec.commandLine = kernel.commandLine(splash);
        spec.screen = screen;
        spec.disk = disk;
        QString startError;
        if (!vm->start(spec, &startError))
            qWarning("%s", qPrintable(startError));
        return vm;
    };
    wide = boot(QSize(1280, 800), true);
    standard = boot(QSize(1024, 768), true);
    plain = boot(QSize(1024, 768), false);
    QVERIFY(wide->isRunning() && standard->isRunning() && plain->isRunning());
}

void BootInVmTest::installRebuiltTheImageThatBoots()
{
    const QString joined = installLog.join(QLatin1Char('\n'));
    QVERIFY2(installLog.contains(QStringLiteral("[install] Install finished successfully.")), qPrintable(joined));
    QString listing;
    QVERIFY(runProcess(findTool(QStringLiteral("lsinitramfs")), {image}, &listing));
    const QStringList files = listing.split(QLatin1Char('\n'));
    for (const QString &wanted : {QStringLiteral("usr/share/plymouth/themes/boot-check/boot-check.plymouth"),
                                  QStringLiteral("usr/share/plymouth/themes/boot-check/boot-check.script"),
                                  QStringLiteral("usr/share/plymouth/themes/boot-check/frames/frame_0000.png"),
                                  QStringLiteral("cryptroot/crypttab")})
        QVERIFY2(files.contains(wanted), qPrintable(wanted));
}

QemuMachine *BootInVmTest::machine(const QString &name) const
{
    return name == QStringLiteral("1280x800") ? wide.get() : standard.get();
}

// The initramfs, given up waiting for a root disk, has its shell on the console: it says on the serial port which
// disks are open.
bool BootInVmTest::diskOpened(QemuMachine &vm, QString *why)
{
    QElapsedTimer timer;
    timer.start();
    while (!vm.serialOutput().contains(diskName.toUtf8()) && timer.elapsed() < 120000) {
        QTest::qWait(3000);
        if (!vm.type(QStringLiteral("ls /dev/mapper >/dev/ttyS0\n"))) {
            saveShot(vm.screenshot(), QStringLiteral("no-shell"));
            *why = QStringLiteral("QEMU %1 after %2 s: %3")
                       .arg(vm.isRunning() ? QStringLiteral("runs") : QStringLiteral("ended"))
                       .arg(vm.uptime())
                       .arg(vm.transcript());
            return false;
        }
    }
    *why = QStringLiteral("The serial port says: ") + QString::fromUtf8(vm.serialOutput());
    return vm.serialOutput().contains(diskName.toUtf8());
}

QImage BootInVmTest::waitFor(QemuMachine &vm, const std::function<bool(const QImage &)> &condition, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (vm.isRunning() && timer.elapsed() < seconds * 1000) {
        const QImage shot = vm.screenshot();
        if (!shot.isNull() && condition(shot))
            return shot;
        QTest::qWait(500);
    }
    return {};
}

QImage BootInVmTest::waitForSplash(QemuMachine &vm, QString *why)
{
    const QImage shot = waitFor(vm, splashShows, bootSeconds);
    if (shot.isNull()) {
        const QImage last = vm.screenshot();
        saveShot(last, QStringLiteral("no-splash"));
        *why = QStringLiteral("No splash after %1 s; QEMU said: %2").arg(vm.uptime()).arg(vm.transcript());
    }
    return shot;
}

// LUMIVANE_BOOT_SHOTS names a folder that keeps the screens for a look by eye (and for the README's picture).
void BootInVmTest::saveShot(const QImage &image, const QString &name) const
{
    const QString folder = qEnvironmentVariable("LUMIVANE_BOOT_SHOTS");
    if (!folder.isEmpty() && !image.isNull())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void BootInVmTest::backgroundCoversTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addRow("1280x800") << QSize(1280, 800);
    QTest::addRow("1024x768") << QSize(1024, 768);
}

void BootInVmTest::backgroundCoversTheScreen()
{
    QFETCH(QSize, screen);
    QemuMachine &vm = *machine(QString::fromLatin1(QTest::currentDataTag()));
    QString why;
    const QImage shot = waitForSplash(vm, &why);
    QVERIFY2(!shot.isNull(), qPrintable(why));
    QCOMPARE(shot.size(), screen);
    saveShot(shot, QStringLiteral("splash-%1").arg(QString::fromLatin1(QTest::currentDataTag())));

    // Covering, not stretched (the band would end lower) nor fitted (bars of another colour at the sides).
    const int edge = bandEdge(screen);
    QVERIFY2(share(shot, QRect(0, 0, screen.width(), edge - 3), bandColour) > 0.99, "the band above its edge");
    const int sideWidth = screen.width() / 2 - boxSize.width() / 2 - 8;
    for (const QRect &side : {QRect(0, edge + 3, sideWidth, screen.height() - edge - 3),
                              QRect(screen.width() - sideWidth, edge + 3, sideWidth, screen.height() - edge - 3)})
        QVERIFY2(share(shot, side, baseColour) > 0.99, "the background below the band, at both sides");
    // The edge itself is where covering puts it, within the smoothing of the scaled picture.
    QVERIFY(near(shot.pixel(10, edge - 3), bandColour, 30));
    QVERIFY(near(shot.pixel(10, edge + 3), baseColour, 30));
}

void BootInVmTest::animationPlaysAtItsPlace_data()
{
    backgroundCoversTheScreen_data();
}

void BootInVmTest::animationPlaysAtItsPlace()
{
    QFETCH(QSize, screen);
    QemuMachine &vm = *machine(QString::fromLatin1(QTest::currentDataTag()));
    QString why;
    QVERIFY2(!waitForSplash(vm, &why).isNull(), qPrintable(why));
    const QRect frame = centredRect(screen, frameSize);
    QSet<int> seen;
    for (int shots = 0; shots < 16 && seen.size() < 2; ++shots) {
        const QImage shot = vm.screenshot();
        const int shown = frameShown(shot, frame);
        QVERIFY2(shown >= 0, "one whole frame of the animation at the centre");
        // Nothing of the animation beyond its place.
        for (const QRect &around : {QRect(frame.left() - 10, frame.top(), 4, frame.height()),
                                    QRect(frame.right() + 7, frame.top(), 4, frame.height()),
                                    QRect(frame.left(), frame.top() - 10, frame.width(), 4)})
            QVERIFY(share(shot, around, baseColour) > 0.95);
        seen << shown;
        QTest::qWait(400);
    }
    QVERIFY2(seen.size() >= 2, "the animation moves on from frame to frame");
}

void BootInVmTest::passwordPromptShowsTextAndBullets()
{
    QemuMachine &vm = *standard;
    const QSize screen(1024, 768);
    const QRect box = passwordBox(screen, boxSize);
    const auto promptShows = [&](int bullets) {
        return [&, bullets](const QImage &shot) {
            return splashShows(shot) && share(shot, box.adjusted(6, 6, -6, -6), baseColour) < 0.05 &&
                   bulletCount(shot, box) == bullets;
        };
    };
    QImage shot = waitFor(vm, promptShows(0), bootSeconds);
    QVERIFY2(!shot.isNull(), "the password box, empty, on the splash");
    standardPromptAt = vm.uptime();

    // The prompt's text, centred above the box: "Please unlock disk lumivane_test", some 30 characters of the
    // label plugin's DejaVu Sans.
    const QRect text = lightBounds(shot, QRect(0, box.top() - 40, screen.width(), 38));
    QVERIFY2(!text.isEmpty(), "the prompt's text above the box");
    QVERIFY2(qAbs(text.center().x() - screen.width() / 2) <= 3, qPrintable(QString::number(text.center().x())));
    QVERIFY2(text.height() >= 8 && text.height() <= 24, qPrintable(QString::number(text.height())));
    QVERIFY2(text.width() >= 180 && text.width() <= 360, qPrintable(QString::number(text.width())));

    QVERIFY(vm.type(QStringLiteral("abc")));
    shot = waitFor(vm, promptShows(3), 20);
    QVERIFY2(!shot.isNull(), "three bullets for three keys");
    QVERIFY(vm.type(QStringLiteral("de")));
    shot = waitFor(vm, promptShows(5), 20);
    QVERIFY2(!shot.isNull(), "five bullets for five keys");
    saveShot(shot, QStringLiteral("prompt-1024x768"));
    // The animation keeps playing while the prompt waits.
    QVERIFY(frameShown(shot, centredRect(screen, frameSize)) >= 0);

    // A wrong passphrase: the prompt comes back, empty.
    QVERIFY(vm.type(QStringLiteral("\n")));
    QTest::qWait(1000);
    shot = waitFor(vm, promptShows(0), 60);
    QVERIFY2(!shot.isNull(), "the prompt again after a wrong passphrase");
}

void BootInVmTest::rightPassphraseUnlocksTheDisk()
{
    QemuMachine &vm = *standard;
    QVERIFY(vm.type(passphrase + QLatin1Char('\n')));
    // Unlocked, the initramfs finds no root disk and gives up; the splash is gone.
    const QImage console = waitFor(
        vm, [&](const QImage &shot) { return !themeAnywhere(shot); }, bootSeconds);
    QVERIFY2(!console.isNull(), "the splash ends once the disk is open");
    QString why;
    QVERIFY2(diskOpened(vm, &why), qPrintable(why));
}

void BootInVmTest::noThemeWithoutSplash()
{
    QemuMachine &vm = *plain;
    // By the time the splash boot asked for its passphrase this one has asked too, on the console; watch it a while
    // longer for any trace of the theme.
    const double until = qMax(standardPromptAt, 30.0) + 15;
    while (vm.isRunning() && vm.uptime() < until) {
        const QImage shot = vm.screenshot();
        QVERIFY(!shot.isNull());
        QVERIFY2(!themeAnywhere(shot), "no theme on a kernel line without splash");
        QTest::qWait(1000);
    }
    const QImage shot = vm.screenshot();
    saveShot(shot, QStringLiteral("nosplash"));
    // The console's grey text, the prompt among it.
    QVERIFY2(lightBounds(shot, shot.rect(), 120).isValid(), "the console shows the boot's text");
    // It asked on the console: the passphrase typed there unlocks the disk.
    QVERIFY(vm.type(passphrase + QLatin1Char('\n')));
    QString why;
    QVERIFY2(diskOpened(vm, &why), qPrintable(why));
}

QTEST_GUILESS_MAIN(BootInVmTest)
#include "tst_bootinvm.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// What the next boot shows: a theme made by lumivane-cli, installed by lumivane-cli with the real root script and the
// real update-initramfs (inside the install sandbox, into a private /boot), then this machine's own kernel booting
// that initramfs in QEMU with a small encrypted disk and no root disk. The screen is read through QEMU's monitor.
#include "bootcheck/bootkernel.h"
#include "support/bootscreen.h"
#include "support/installsandbox.h"
#include "support/qemumachine.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

const QString diskName = QStringLiteral("lumivane_test");
const QString passphrase = QStringLiteral("lumivane");
// What the booted machine's splash takes, at most: software emulation on a busy machine is slow.
const int bootSeconds = 240;
// Debian's own splash (desktop-base), the default of plymouthd.defaults where no theme is chosen.
const QString debianSplash = QStringLiteral("/usr/share/plymouth/themes/emerald/emerald.plymouth");

// A splash picture of any theme covers most of the screen with something other than the black of the console.
bool mostlyPainted(const QImage &shot)
{
    qint64 painted = 0;
    qint64 seen = 0;
    for (int y = 0; y < shot.height(); y += 4) {
        for (int x = 0; x < shot.width(); x += 4) {
            painted += qGray(shot.pixel(x, y)) > 24 ? 1 : 0;
            ++seen;
        }
    }
    return seen > 0 && painted * 2 > seen;
}

} // namespace

using namespace BootScreen;

class BootInVmTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installRebuiltTheImageThatBoots();
    void firstPictureBesideDebiansSplash();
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
    int frameOnScreen(QemuMachine &machine, const QRect &frame, QImage *shot);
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
    std::unique_ptr<QemuMachine> debian;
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
    const Result<ProcessOutput> uuid =
        runProcess(findTool(QStringLiteral("cryptsetup")), {QStringLiteral("luksUUID"), disk});
    QVERIFY(uuid.succeeded());
    sandbox.setCrypttab(QStringLiteral("%1 UUID=%2 none luks,initramfs\n")
                            .arg(diskName, uuid.value().standardOutput.trimmed())
                            .toUtf8());
    QVERIFY(
        sandbox.writePrivateFile(QStringLiteral("/etc/default/grub"),
                                 "GRUB_DEFAULT=0\nGRUB_CMDLINE_LINUX_DEFAULT=\"quiet\"\nGRUB_CMDLINE_LINUX=\"\"\n"));
    QVERIFY(sandbox.addTool(QStringLiteral("update-grub")));

    // The image as this machine builds it before the installation, with Debian's own splash, to boot beside ours.
    QString debianImage;
    if (QFileInfo::exists(debianSplash)) {
        QString output;
        QString errors;
        QVERIFY2(sandbox.runInside(QStringLiteral("update-initramfs"), {QStringLiteral("-u")}, &output, &errors),
                 qPrintable(output + errors));
        debianImage = scratch.filePath(QStringLiteral("initrd-debian.img"));
        QVERIFY(QFile::copy(sandbox.privatePath(QStringLiteral("/boot/initrd.img-") + kernel.version), debianImage));
    }

    // Made and installed the way a user does it, through lumivane-cli.
    themeFolder = generateTheme(sandbox.workPath(), &error);
    QVERIFY2(!themeFolder.isEmpty(), qPrintable(error));
    boxSize = QImage(QDir(themeFolder).filePath(QStringLiteral("entry.png"))).size();
    QVERIFY(!boxSize.isEmpty());

    QProcess cli;
    cli.setProcessChannelMode(QProcess::MergedChannels);
    cli.start(QStringLiteral(LUMIVANE_CLI_PATH),
              {QStringLiteral("install"), QStringLiteral("--name"), QStringLiteral("Boot Check"), themeFolder});
    QVERIFY(cli.waitForFinished(600000));
    installLog = QString::fromUtf8(cli.readAll()).split(QLatin1Char('\n'));
    QVERIFY2(cli.exitCode() == 0, qPrintable(installLog.join(QLatin1Char('\n'))));
    image = sandbox.privatePath(QStringLiteral("/boot/initrd.img-") + kernel.version);
    QVERIFY(QFileInfo::exists(image));

    // Three machines at once: the boots take the longest, and each is watched by its own test below.
    const auto boot = [&](const QSize &screen, bool splash, const QString &initramfs) {
        auto vm = std::make_unique<QemuMachine>();
        VirtualMachine setup;
        setup.kernel = kernel.image;
        setup.initramfs = initramfs;
        setup.commandLine = kernel.commandLine(splash);
        setup.screen = screen;
        setup.disk = disk;
        QString startError;
        if (!vm->start(setup, &startError))
            qWarning("%s", qPrintable(startError));
        return vm;
    };
    // Debian's splash starts beside ours on the same kernel, so that both boots share the host alike.
    if (!debianImage.isEmpty())
        debian = boot(QSize(1024, 768), true, debianImage);
    standard = boot(QSize(1024, 768), true, image);
    wide = boot(QSize(1280, 800), true, image);
    plain = boot(QSize(1024, 768), false, image);
    QVERIFY(wide->isRunning() && standard->isRunning() && plain->isRunning());
}

void BootInVmTest::installRebuiltTheImageThatBoots()
{
    const QString joined = installLog.join(QLatin1Char('\n'));
    QVERIFY2(installLog.contains(QStringLiteral("[install] Install finished successfully.")), qPrintable(joined));
    const Result<ProcessOutput> listing = runProcess(findTool(QStringLiteral("lsinitramfs")), {image});
    QVERIFY(listing.succeeded());
    const QStringList files = listing.value().standardOutput.split(QLatin1Char('\n'));
    for (const QString &wanted : {QStringLiteral("usr/share/plymouth/themes/boot-check/boot-check.plymouth"),
                                  QStringLiteral("usr/share/plymouth/themes/boot-check/boot-check.script"),
                                  QStringLiteral("usr/share/plymouth/themes/boot-check/frames/frame_0000.png"),
                                  QStringLiteral("cryptroot/crypttab")})
        QVERIFY2(files.contains(wanted), qPrintable(wanted));
}

// From power-on to the first splash picture, ours and Debian's own, booting side by side: printed as a ratio, not
// held to one, since software emulation on a shared host varies from run to run.
void BootInVmTest::firstPictureBesideDebiansSplash()
{
    if (!debian)
        QSKIP("Debian's own splash is not installed (desktop-base)");
    QVERIFY(debian->isRunning());
    double oursAt = -1;
    double debiansAt = -1;
    QElapsedTimer timer;
    timer.start();
    while ((oursAt < 0 || debiansAt < 0) && timer.elapsed() < bootSeconds * 1000) {
        if (oursAt < 0 && mostlyPainted(standard->screenshot()))
            oursAt = standard->uptime();
        if (debiansAt < 0 && mostlyPainted(debian->screenshot()))
            debiansAt = debian->uptime();
        QTest::qWait(200);
    }
    const QString seen = QStringLiteral("after %1 s: ours at %2 s, Debian's at %3 s (-1: none)")
                             .arg(timer.elapsed() / 1000)
                             .arg(oursAt)
                             .arg(debiansAt);
    if (oursAt < 0)
        saveShot(standard->screenshot(), QStringLiteral("no-first-picture"));
    QVERIFY2(oursAt > 0 && debiansAt > 0, qPrintable(seen));
    qInfo("Power-on to the first splash picture: %.1f s with a Lumivane theme, %.1f s with Debian's emerald; "
          "ratio %.2f",
          oursAt, debiansAt, oursAt / debiansAt);
    debian.reset();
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

// Which frame of the animation fills `frame` on the screen, or -1. QEMU reads the screen while the machine copies a
// new frame onto it, and a busy host can stop the machine halfway through that copy: such a shot shows two frames at
// once, and one taken a moment later shows one. A frame drawn wrong stays wrong from one shot to the next.
int BootInVmTest::frameOnScreen(QemuMachine &vm, const QRect &frame, QImage *shot)
{
    for (int take = 0; take < 4; ++take) {
        if (take > 0) {
            saveShot(*shot, QStringLiteral("mixed-frame-%1").arg(vm.uptime()));
            QTest::qWait(50);
        }
        *shot = vm.screenshot();
        const int shown = frameShown(*shot, frame);
        if (shown >= 0)
            return shown;
    }
    return -1;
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
        QImage shot;
        const int shown = frameOnScreen(vm, frame, &shot);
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
    const auto promptWith = [&](int bullets) {
        return [&, bullets](const QImage &shot) { return promptShows(shot, box, bullets); };
    };
    QImage shot = waitFor(vm, promptWith(0), bootSeconds);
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
    shot = waitFor(vm, promptWith(3), 20);
    QVERIFY2(!shot.isNull(), "three bullets for three keys");
    QVERIFY(vm.type(QStringLiteral("de")));
    shot = waitFor(vm, promptWith(5), 20);
    QVERIFY2(!shot.isNull(), "five bullets for five keys");
    saveShot(shot, QStringLiteral("prompt-1024x768"));
    // The animation keeps playing while the prompt waits.
    QImage playing;
    QVERIFY(frameOnScreen(vm, centredRect(screen, frameSize), &playing) >= 0);

    // A wrong passphrase: the prompt comes back, empty.
    QVERIFY(vm.type(QStringLiteral("\n")));
    QTest::qWait(1000);
    shot = waitFor(vm, promptWith(0), 60);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// Which kernel boots next, and the virtual machine that boots it.
#include "bootcheck/bootkernel.h"
#include "bootcheck/testboottools.h"
#include "bootcheck/virtualmachine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks which installed kernel is chosen for a test boot, the kernel and QEMU command lines, and
// the list of tools still missing. The kernel choice runs against a made-up boot and modules tree
// in a temporary folder, while the other tests fill in plain values by hand. No virtual machine is
// started; the arguments are only inspected as strings. The expected KVM option follows the
// machine running the test, and no test hands anything to the next.
class BootCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void newestKernel_data();
    void newestKernel();
    void commandLine();
    void qemuArguments();
    void missingTools();
};

void BootCheckTest::newestKernel_data()
{
    // Each image becomes a boot/vmlinuz- file and each entry of modules a folder of that name. An
    // empty newest means that no usable kernel is expected.
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QString>("newest");
    QTest::addRow("one kernel") << QStringList{"6.1.0-9-amd64"} << QStringList{"6.1.0-9-amd64"} << "6.1.0-9-amd64";
    // Numbers compare as numbers: 10 comes after 9, as the boot loader orders them.
    QTest::addRow("ten after nine") << QStringList{"6.1.0-9-amd64", "6.1.0-10-amd64"}
                                    << QStringList{"6.1.0-9-amd64", "6.1.0-10-amd64"} << "6.1.0-10-amd64";
    // 6.1.0-10 has the higher number but no modules folder, so 6.1.0-9 is chosen.
    QTest::addRow("a kernel without modules is a leftover")
        << QStringList{"6.1.0-9-amd64", "6.1.0-10-amd64"} << QStringList{"6.1.0-9-amd64"} << "6.1.0-9-amd64";
    // The reverse case: modules without an image do not make a kernel either.
    QTest::addRow("no kernel at all") << QStringList() << QStringList{"6.1.0-9-amd64"} << QString();
}

void BootCheckTest::newestKernel()
{
    QFETCH(QStringList, images);
    QFETCH(QStringList, modules);
    QFETCH(QString, newest);
    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("boot"))));
    for (const QString &version : images) {
        QFile image(root.filePath(QStringLiteral("boot/vmlinuz-") + version));
        // Opening for writing creates an empty file, which is enough because the kernel is
        // expected to be found by its name.
        QVERIFY(image.open(QIODevice::WriteOnly));
    }
    // Other files of /boot are no kernels.
    QFile other(root.filePath(QStringLiteral("boot/initrd.img-99.0.0")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    for (const QString &version : modules)
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("modules/") + version)));
    const BootKernel kernel =
        newestInstalledKernel(root.filePath(QStringLiteral("boot")), root.filePath(QStringLiteral("modules")));
    QCOMPARE(kernel.version, newest);
    QCOMPARE(kernel.isValid(), !newest.isEmpty());
    // Without a kernel there is no image path to expect, so it is compared only for a valid one.
    if (kernel.isValid())
        QCOMPARE(kernel.image, root.filePath(QStringLiteral("boot/vmlinuz-") + newest));
}

void BootCheckTest::commandLine()
{
    const BootKernel kernel{QStringLiteral("6.1.0-9-amd64"), QStringLiteral("/boot/vmlinuz-6.1.0-9-amd64")};
    // Splitting at spaces lets contains() match whole arguments; a search in the joined line would
    // also find "splash" inside a longer word.
    const QStringList withSplash = kernel.commandLine(true).split(QLatin1Char(' '));
    const QStringList without = kernel.commandLine(false).split(QLatin1Char(' '));
    QVERIFY(withSplash.contains(QStringLiteral("splash")));
    QVERIFY(!without.contains(QStringLiteral("splash")));
    // No root disk, so the initramfs waits and the splash stays; no serial console to take the keys.
    for (const QStringList &line : {withSplash, without}) {
        QCOMPARE(line.first(), QStringLiteral("BOOT_IMAGE=/boot/vmlinuz-6.1.0-9-amd64"));
        QVERIFY(line.contains(QStringLiteral("root=/dev/nonexistent")));
        // filter() matches parts of strings, so this catches console= with any device after it.
        QVERIFY(line.filter(QStringLiteral("console=")).isEmpty());
    }
}

void BootCheckTest::qemuArguments()
{
    VirtualMachine machine;
    machine.kernel = QStringLiteral("/boot/vmlinuz-6.1.0-9-amd64");
    // The comma and the space are deliberate: this name must reach -initrd unchanged as one
    // argument, while the comma in the disk's name has to be doubled for -drive.
    machine.initramfs = QStringLiteral("/tmp/test, boot/initrd.img");
    machine.commandLine = QStringLiteral("root=/dev/nonexistent splash");
    machine.screen = QSize(1280, 800);
    machine.disk = QStringLiteral("/tmp/a,b/disk.img");
    QStringList arguments = machine.qemuArguments();
    // Gives the argument after the first occurrence of an option, or an empty string if the option
    // is absent or last. It captures the list by reference, so after the list is replaced below it
    // searches the new one.
    const auto after = [&](const QString &option) {
        const qsizetype at = arguments.indexOf(option);
        return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
    };
    QCOMPARE(after(QStringLiteral("-kernel")), machine.kernel);
    QCOMPARE(after(QStringLiteral("-initrd")), machine.initramfs);
    QCOMPARE(after(QStringLiteral("-append")), machine.commandLine);
    QCOMPARE(after(QStringLiteral("-device")), QStringLiteral("VGA,xres=1280,yres=800"));
    // A comma in a file name would start another option of -drive; QEMU reads ",," as one comma.
    QCOMPARE(after(QStringLiteral("-drive")),
             QStringLiteral("file=/tmp/a,,b/disk.img,if=virtio,format=raw,snapshot=on"));
    QCOMPARE(after(QStringLiteral("-display")), QStringLiteral("none"));
    // Compared with kvmUsable() rather than a fixed answer, so the test holds on machines with and
    // without KVM.
    QCOMPARE(arguments.contains(QStringLiteral("-enable-kvm")), kvmUsable());
    QVERIFY(!arguments.contains(QStringLiteral("-monitor")));
    // Makes QEMU exit when the guest reboots instead of starting it over.
    QVERIFY(arguments.contains(QStringLiteral("-no-reboot")));

    // The second round turns the choices around: a title brings a gtk window instead of no
    // display, the monitor moves to standard input and output, and an empty disk path drops -drive
    // altogether.
    machine.windowTitle = QStringLiteral("Test – close this window to end it");
    machine.monitorOnStandardIo = true;
    machine.disk.clear();
    arguments = machine.qemuArguments();
    QVERIFY(after(QStringLiteral("-display")).startsWith(QStringLiteral("gtk")));
    QCOMPARE(after(QStringLiteral("-name")), machine.windowTitle);
    QCOMPARE(after(QStringLiteral("-monitor")), QStringLiteral("stdio"));
    QVERIFY(!arguments.contains(QStringLiteral("-drive")));
}

void BootCheckTest::missingTools()
{
    // Nothing is filled in yet, so each tool is reported. The lists are compared in order, and the
    // hint starts with the same first entry.
    TestBootTools tools;
    QCOMPARE(tools.missing(),
             (QStringList{QStringLiteral("QEMU (package qemu-system-x86)"),
                          QStringLiteral("a kernel in /boot with its modules (package linux-image-amd64)"),
                          QStringLiteral("mkinitramfs (package initramfs-tools)"),
                          QStringLiteral("Plymouth (package plymouth)")}));
    QVERIFY(tools.missingHint().startsWith(QStringLiteral("Test Boot needs QEMU (package qemu-system-x86), ")));
    tools.qemu = QStringLiteral("/usr/bin/qemu-system-x86_64");
    // The image does not exist, so reading it fails even when the test runs as root.
    tools.kernel = {QStringLiteral("6.1.0-9-amd64"), QStringLiteral("/nonexistent/vmlinuz-6.1.0-9-amd64")};
    tools.mkinitramfs = QStringLiteral("/usr/sbin/mkinitramfs");
    tools.plymouth = QStringLiteral("/usr/sbin/plymouth-set-default-theme");
    // With the four paths set, their entries are gone and two finer ones appear: QEMU is known but
    // its window is not, and the kernel is known but cannot be read.
    QCOMPARE(tools.missing(),
             (QStringList{QStringLiteral("QEMU's window (package qemu-system-gui)"),
                          QStringLiteral("read access to /nonexistent/vmlinuz-6.1.0-9-amd64, which only root may "
                                         "read here")}));
    // Knowing the four paths is not enough to boot while entries are still missing.
    QVERIFY(!tools.canBoot());
    QVERIFY(!tools.canUseTestDisk());
}

QTEST_GUILESS_MAIN(BootCheckTest)
#include "tst_bootcheck.moc"

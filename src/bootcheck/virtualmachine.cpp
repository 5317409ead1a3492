// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootcheck/virtualmachine.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"

#include <QFileInfo>

// Turns the description of a virtual machine into QEMU's argument list and finds out what the
// host's QEMU can do. Nothing is started here except a short query for the display types; the
// caller runs the machine with the list. Optional parts appear only when their field is set, while
// kernel, initramfs and command line are passed unconditionally, even when empty.
QStringList VirtualMachine::qemuArguments() const
{
    // Asked once, so that the processor count and the KVM options below cannot disagree.
    const bool kvm = kvmUsable();
    // Emulated in software, a second processor buys the boot little and costs the host a whole core.
    QStringList arguments{QStringLiteral("-m"), QString::number(memoryMiB), QStringLiteral("-smp"),
                          kvm ? QStringLiteral("2") : QStringLiteral("1"), QStringLiteral("-nodefaults"),
                          QStringLiteral("-no-reboot"), QStringLiteral("-nic"), QStringLiteral("none"),
                          // The card offers this size as its preferred mode, which bochs-drm and Plymouth take.
                          QStringLiteral("-device"),
                          QStringLiteral("VGA,xres=%1,yres=%2").arg(screen.width()).arg(screen.height())};
    // The "host" processor model needs hardware virtualisation; without KVM, QEMU keeps its
    // default model.
    if (kvm)
        arguments << QStringLiteral("-enable-kvm") << QStringLiteral("-cpu") << QStringLiteral("host");
    if (windowTitle.isEmpty())
        arguments << QStringLiteral("-display") << QStringLiteral("none");
    else
        arguments << QStringLiteral("-display") << QStringLiteral("gtk,zoom-to-fit=off") << QStringLiteral("-name")
                  << windowTitle;
    if (monitorOnStandardIo)
        arguments << QStringLiteral("-monitor") << QStringLiteral("stdio");
    if (!serialLog.isEmpty())
        arguments << QStringLiteral("-serial") << QStringLiteral("file:") + serialLog;
    // QEMU splits this option at commas and reads a doubled one as a literal comma, so
    // "/tmp/a,b.img" is passed as "/tmp/a,,b.img".
    if (!disk.isEmpty())
        arguments << QStringLiteral("-drive")
                  << QStringLiteral("file=%1,if=virtio,format=raw,snapshot=on")
                         .arg(QString(disk).replace(QLatin1Char(','), QStringLiteral(",,")));
    arguments << QStringLiteral("-kernel") << kernel << QStringLiteral("-initrd") << initramfs
              << QStringLiteral("-append") << commandLine;
    return arguments;
}

QString findQemu()
{
    return findTool(QStringLiteral("qemu-system-x86_64"));
}

bool kvmUsable()
{
    // Both directions are needed, as QEMU opens the device for reading and writing; a user without
    // rights to it gets emulation.
    const QFileInfo device(QStringLiteral("/dev/kvm"));
    return device.exists() && device.isReadable() && device.isWritable() &&
           (QFileInfo::exists(QStringLiteral("/sys/module/kvm_intel")) ||
            QFileInfo::exists(QStringLiteral("/sys/module/kvm_amd")));
}

bool qemuCanShowWindow(const QString &qemu)
{
    // Lets a caller pass findQemu()'s answer on unchecked.
    if (qemu.isEmpty())
        return false;
    const Result<ProcessOutput> displays =
        runProcess(qemu, {QStringLiteral("-display"), QStringLiteral("help")}, {5000, 10000});
    // A whole line has to equal "gtk"; the word inside a longer line does not count.
    return displays.succeeded() &&
           displays.value().standardOutput.split(QLatin1Char('\n')).contains(QStringLiteral("gtk"));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootcheck/testboottools.h"

#include "base/systempaths.h"
#include "base/toolfinder.h"
#include "bootcheck/virtualmachine.h"

#include <QFileInfo>

// Takes stock of the machine and puts the gaps into words. find() fills a snapshot that is not
// refreshed later, so a package installed afterwards shows only after another find(). missing()
// judges the stored fields, asking the disk again only whether the kernel image is readable, and
// missingHint() joins its entries into one sentence.
TestBootTools TestBootTools::find()
{
    TestBootTools tools;
    tools.qemu = findQemu();
    // Depends on the path found just before.
    tools.qemuWindow = qemuCanShowWindow(tools.qemu);
    tools.kernel = newestInstalledKernel();
    tools.mkinitramfs = findTool(QStringLiteral("mkinitramfs"));
    tools.plymouth = findTool(QStringLiteral("plymouth-set-default-theme"));
    tools.cryptsetup = findTool(QStringLiteral("cryptsetup"));
    // The initramfs asks for a disk's passphrase only with cryptsetup's initramfs support, which reads /etc/crypttab.
    tools.crypttab = QFileInfo::exists(SystemPaths::crypttab()) &&
                     QFileInfo::exists(QStringLiteral("/usr/share/initramfs-tools/hooks/cryptroot"));
    return tools;
}

QStringList TestBootTools::missing() const
{
    QStringList missing;
    // With no QEMU at all, only QEMU is listed, not its window too.
    if (qemu.isEmpty())
        missing << tr("QEMU (package qemu-system-x86)");
    else if (!qemuWindow)
        missing << tr("QEMU's window (package qemu-system-gui)");
    // An unreadable image counts as missing because QEMU runs as this user and opens it itself.
    if (!kernel.isValid())
        missing << tr("a kernel in /boot with its modules (package linux-image-amd64)");
    else if (!QFileInfo(kernel.image).isReadable())
        missing << tr("read access to %1, which only root may read here").arg(kernel.image);
    if (mkinitramfs.isEmpty())
        missing << tr("mkinitramfs (package initramfs-tools)");
    if (plymouth.isEmpty())
        missing << tr("Plymouth (package plymouth)");
    return missing;
}

QString TestBootTools::missingHint() const
{
    // With two gaps the list reads "A, B" inside the sentence.
    const QStringList what = missing();
    return what.isEmpty() ? QString() : tr("Test Boot needs %1.").arg(what.join(QStringLiteral(", ")));
}

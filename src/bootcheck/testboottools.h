// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bootcheck/bootkernel.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What Test Boot needs on this machine, as found right now: QEMU with a window of its own, the kernel that boots
// next, readable by this user, and the tools that build an initramfs with Plymouth in it. The encrypted test disk
// needs cryptsetup and a crypttab to stand in for; without them Test Boot runs without the disk.
struct TestBootTools
{
    Q_DECLARE_TR_FUNCTIONS(TestBootTools)

public:
    QString qemu;
    bool qemuWindow = false;
    BootKernel kernel;
    QString mkinitramfs;
    QString plymouth;
    QString cryptsetup;
    bool crypttab = false;

    static TestBootTools find();

    // What is missing, each in the user's words with the package that brings it; empty when Test Boot can run.
    QStringList missing() const;
    bool canBoot() const { return missing().isEmpty(); }
    bool canUseTestDisk() const { return !cryptsetup.isEmpty() && crypttab; }
    // One sentence for a tooltip or an error: "Test Boot needs …".
    QString missingHint() const;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// One boot of a kernel and an initramfs in QEMU: a standard VGA card (bochs-drm, which Plymouth draws on through
// DRM), no network, no root disk, optionally one disk (opened as a snapshot, so the image file never changes).
struct VirtualMachine
{
    QString kernel;
    QString initramfs;
    QString commandLine;
    QSize screen{1024, 768};
    QString disk;
    // QEMU's monitor (screendump, sendkey, quit) on standard input and output; none otherwise.
    bool monitorOnStandardIo = false;
    // The guest's first serial port goes into this file; none when empty.
    QString serialLog;
    // Shown in a window with this title; without one the machine runs with no display at all.
    QString windowTitle;
    int memoryMiB = 1024;

    QStringList qemuArguments() const;
};

// QEMU's program for a PC, or empty when it is not installed.
QString findQemu();
// Whether QEMU can use hardware virtualisation here. /dev/kvm alone is not enough: some hosts offer a kvm device
// (kvm_pvm) on which a stock kernel hangs, so only Intel's and AMD's own modules count.
bool kvmUsable();
// Whether QEMU can open a window of its own (Debian ships its GTK and SDL front ends in qemu-system-gui).
bool qemuCanShowWindow(const QString &qemu);

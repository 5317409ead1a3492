// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bootcheck/virtualmachine.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A QEMU machine that a test boots and watches through QEMU's monitor: screenshots of what the guest's screen shows
// and keys typed on its keyboard. Its serial port goes into a file the test can read. Ends with the object.
class QemuMachine
{
public:
    QemuMachine();
    ~QemuMachine();
    QemuMachine(const QemuMachine &) = delete;
    QemuMachine &operator=(const QemuMachine &) = delete;

    // The monitor and the serial file are set here; the rest comes from the caller.
    bool start(VirtualMachine machine, QString *error);
    bool isRunning() const;
    // Seconds since start().
    double uptime() const;

    // What the screen shows now; a null image when the monitor did not answer.
    QImage screenshot();
    // Types the text key by key: letters, digits, space, "/", "-", "_", ">", "." and "\n" (Enter).
    bool type(const QString &text);
    QByteArray serialOutput() const;
    // The monitor's and QEMU's own output so far, for a failure message.
    QString transcript() const;

private:
    bool command(const QString &line, int timeoutMs = 20000);

    QTemporaryDir folder;
    QProcess process;
    QString output;
    qint64 startedMs = 0;
    int shots = 0;
};

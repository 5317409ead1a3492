// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks/testboottask.h"

#include "base/processrunner.h"
#include "bootcheck/testbootimage.h"
#include "bootcheck/testboottools.h"
#include "bootcheck/testdisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>

namespace {

// Boots a theme folder in a virtual machine: finds the tools, makes a temporary work folder,
// creates the encrypted disk there if wanted and possible, builds the initramfs and hands the
// machine to the boot step. The disk comes before the image because its UUID goes into the build.
// A failed disk only warns, while missing tools, a failed build or a failed boot end the run.
// Early returns leave the cleanup to the work folder's destructor.
Q_LOGGING_CATEGORY(lcTestBoot, "lumivane.testboot", QtWarningMsg)

// ASCII only: SDL shows a window title as Latin-1.
const QString windowTitle = QStringLiteral("Lumivane Test Boot - close this window to end the test");

// Run as every other child is: it dies with the program, even one killed outright, and the token ends it at once.
Result<> runMachine(const LogSink &log, const VirtualMachine &machine, const CancellationToken &cancellation)
{
    const QString program = findQemu();
    qCDebug(lcTestBoot) << program << machine.qemuArguments();
    // No time limit: the test lasts until the user closes QEMU's window.
    const Result<ProcessOutput> ran =
        runProcess(program, machine.qemuArguments(), ProcessLimits(10000, -1, cancellation));
    // Checked first, so that a stop somebody asked for is not reported as a QEMU failure.
    if (ran.cancelled()) {
        emitLog(log, QCoreApplication::translate("TestBootTask", "Test Boot stopped."));
        return Result<>::cancellation();
    }
    if (ran.succeeded())
        return Result<>::success();
    // Without a start there is no exit code or output to show, so the runner's own error text is
    // used.
    if (!ran.value().started)
        return Result<>::failure(
            log, QCoreApplication::translate("TestBootTask", "QEMU did not start: %1").arg(ran.error()));
    // A complaint may come on either stream, so both are joined, standard output first. With only
    // "no display" on standard error and exit code 1, the line reads "QEMU ended with code 1: no
    // display". The output is filled in last, so a "%1" inside it stays as it is.
    const QString output = (ran.value().standardOutput + ran.value().standardError).trimmed();
    return Result<>::failure(log, QCoreApplication::translate("TestBootTask", "QEMU ended with code %1: %2")
                                      .arg(ran.value().exitCode)
                                      .arg(output));
}

} // namespace

// The disk is created with this text and the log shows it to the user, so both must keep taking it
// from here.
QString testDiskPassphrase()
{
    return QStringLiteral("lumivane");
}

TestBootSteps TestBootSteps::real()
{
    return TestBootSteps{runMachine};
}

Result<> runTestBoot(const TestBootRequest &request, const LogSink &log, const TestBootSteps &steps)
{
    const TestBootTools tools = TestBootTools::find();
    if (!tools.canBoot())
        return Result<>::failure(log, tools.missingHint());
    QTemporaryDir work(QDir(QDir::tempPath()).filePath(QStringLiteral("lumivane-test-boot-XXXXXX")));
    if (!work.isValid())
        return Result<>::failure(
            log,
            QCoreApplication::translate("TestBootTask", "Cannot make a private folder in %1").arg(QDir::tempPath()));
    emitLog(log, QCoreApplication::translate("TestBootTask", "Test Boot: %1 with kernel %2")
                     .arg(request.themeFolder, tools.kernel.version));

    // Set only once the disk has been created; from here on an empty value means "no disk" to the
    // image, the machine and the closing hint alike.
    QString diskUuid;
    const QString disk = work.filePath(QStringLiteral("test-disk.img"));
    if (request.withTestDisk && tools.canUseTestDisk()) {
        const Result<QString> created = createTestDisk(disk, testDiskPassphrase());
        if (created.succeeded())
            diskUuid = created.value();
        else
            emitLog(log, LogLevel::Warning,
                    QCoreApplication::translate("TestBootTask", "%1 Test Boot goes on without the disk.")
                        .arg(created.error()));
    } else if (request.withTestDisk) {
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate("TestBootTask",
                                            "No encrypted test disk: that needs cryptsetup (packages cryptsetup-bin, "
                                            "cryptsetup-initramfs) and /etc/crypttab."));
    }

    const Result<QString> image =
        buildTestBootImage(log, request.themeFolder, tools.kernel, work.path(), diskUuid, request.cancellation);
    if (image.cancelled())
        // The password prompt dismissed, or Cancel before root's part began: nothing was built, nothing is left.
        emitLog(log, QCoreApplication::translate("TestBootTask", "Test Boot cancelled"));
    if (!image.succeeded())
        return image.status();
    // The build can succeed although the token was cancelled meanwhile, so its success alone does
    // not allow the boot.
    if (request.cancellation.isCancelled())
        return Result<>::cancellation();

    VirtualMachine machine;
    machine.kernel = tools.kernel.image;
    machine.initramfs = image.value();
    // No "rootdelay": the kernel itself would wait that long before it even starts the initramfs. The passphrase
    // prompt waits for the user; without the disk the initramfs gives up on the root disk after half a minute.
    machine.commandLine = tools.kernel.commandLine(true);
    machine.windowTitle = windowTitle;
    // Decided by the UUID, not by the file: a failed creation may leave something at that path,
    // which must not be attached.
    if (!diskUuid.isEmpty())
        machine.disk = disk;
    emitLog(log, diskUuid.isEmpty()
                     ? QCoreApplication::translate("TestBootTask",
                                                   "Booting in a QEMU window. Close the window to end the test.")
                     : QCoreApplication::translate("TestBootTask",
                                                   "Booting in a QEMU window; the test disk's passphrase is \"%1\". "
                                                   "Close the window to end the test.")
                           .arg(testDiskPassphrase()));
    const Result<> booted = steps.boot(log, machine, request.cancellation);
    if (!booted.succeeded())
        return booted;
    // Removed explicitly, ahead of the destructor, because the returned bool tells whether files
    // stay behind. A failed removal warns, but the run still counts as a success.
    if (work.remove())
        emitLog(log, QCoreApplication::translate("TestBootTask", "Test Boot finished; its files are removed."));
    else
        emitLog(log, LogLevel::Warning,
                QCoreApplication::translate(
                    "TestBootTask", "Test Boot finished, but its files in %1 could not be removed: delete that folder.")
                    .arg(work.path()));
    return booted;
}

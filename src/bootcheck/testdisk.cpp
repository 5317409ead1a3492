// SPDX-License-Identifier: GPL-3.0-or-later
#include "bootcheck/testdisk.h"

#include "base/processrunner.h"
#include "base/toolfinder.h"

#include <QCoreApplication>
#include <QFile>

// Makes a LUKS container inside a plain file and returns the UUID written into its header. The
// steps build on each other: the file gets its full size, the passphrase goes through a
// short-lived key file next to it, cryptsetup formats the image, and a second cryptsetup call
// reads the UUID back. A step that fails ends the function with a failure that says which one it
// was.
Result<QString> createTestDisk(const QString &imagePath, const QString &passphrase)
{
    const QString cryptsetup = findTool(QStringLiteral("cryptsetup"));
    if (cryptsetup.isEmpty())
        return Result<QString>::failure(
            QCoreApplication::translate("TestDisk", "cryptsetup is not installed (package cryptsetup-bin)."));
    QFile image(imagePath);
    // LUKS1 leaves room for data in 8 MiB; the key derivation is cheap on purpose, the virtual machine may emulate
    // its processor in software.
    if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.resize(8 * 1024 * 1024))
        return Result<QString>::failure(
            QCoreApplication::translate("TestDisk", "Cannot write the test disk %1").arg(imagePath));
    image.close();
    // A key file keeps the passphrase off cryptsetup's command line, which other users could see
    // in the process list.
    const QString keyFile = imagePath + QStringLiteral(".key");
    QFile key(keyFile);
    // Permissions are narrowed before the passphrase is written. No line break is added, because
    // cryptsetup would take it as part of the key and the typed passphrase would no longer match.
    if (!key.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !key.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || key.write(passphrase.toUtf8()) < 0)
        return Result<QString>::failure(
            QCoreApplication::translate("TestDisk", "Cannot write the test disk's key file."));
    // Closing flushes Qt's buffer, so that cryptsetup finds the bytes in the file.
    key.close();
    const Result<ProcessOutput> formatted =
        runProcess(cryptsetup,
                   {QStringLiteral("luksFormat"), QStringLiteral("--batch-mode"), QStringLiteral("--type"),
                    QStringLiteral("luks1"), QStringLiteral("--pbkdf-force-iterations"), QStringLiteral("1000"),
                    QStringLiteral("--key-file"), keyFile, imagePath},
                   {10000, 60000});
    // Removed before the outcome is looked at, so that a failed format does not leave the
    // passphrase behind either.
    QFile::remove(keyFile);
    if (!formatted.succeeded())
        return Result<QString>::failure(
            QCoreApplication::translate("TestDisk", "cryptsetup could not format the test disk: %1")
                .arg(formatted.value().standardError.trimmed()));
    const Result<ProcessOutput> uuid = runProcess(cryptsetup, {QStringLiteral("luksUUID"), imagePath}, {10000, 30000});
    if (!uuid.succeeded())
        return Result<QString>::failure(
            QCoreApplication::translate("TestDisk", "cryptsetup could not read the test disk: %1")
                .arg(uuid.value().standardError.trimmed()));
    return Result<QString>::success(uuid.value().standardOutput.trimmed());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/imagemagick.h"
#include "support/installsandbox.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Builds Debian and RPM packages from generated themes with lumivane-cli and checks them with the
// distributions' own tools. The tests generate a theme, package it and then inspect the file,
// compare a second build or run the package's scripts in an InstallSandbox. Generated folders and
// packages go below the shared temporary folder, or below the sandbox's work path when commands
// inside it must read them. The two tests that use a sandbox also compare the real system before
// and after it. Tests that need tools a machine may lack are skipped there.
struct Run
{
    int exitCode = -1;
    QString standardOutput;
    QString standardError;
};

// Runs a program to its end, for at most five minutes. One that does not start, crashes or takes
// too long comes back with -1 and no output, so callers need only look at exitCode or find the
// output empty.
Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run ran;
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit)
        return ran;
    ran.exitCode = process.exitCode();
    // Trimming lets a printed path be used as a file name directly. It also takes the newline from
    // the last line, so a search for text ending in "\n" can match only the lines before it.
    ran.standardOutput = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    ran.standardError = QString::fromUtf8(process.readAllStandardError()).trimmed();
    return ran;
}

Run runCli(const QStringList &arguments)
{
    return run(QStringLiteral(LUMIVANE_CLI_PATH), arguments);
}

// Given to each package command here and looked up again in the fields of the finished package.
const QString maintainer = QStringLiteral("Ana Admin <ana@example.org>");

} // namespace

// `lumivane-cli package` on a theme made by `lumivane-cli generate`: the package itself (what lintian and apt make
// of it, its bytes), the folders it refuses, and what dpkg does with it on a machine, inside the install sandbox with
// the real initramfs-tools.
class TestCliPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void packageIsOneDistributionsAccept();
    void refusesWhatTheRootHelperRefuses_data();
    void refusesWhatTheRootHelperRefuses();
    void installMakesTheDefaultAndRemoveRestoresIt();
    void rpmDoesTheSame();

private:
    QString generate(const QString &outputFolder, const QString &name);
    QString package(const QString &themeFolder, const QString &outputFolder);

    // Lives for the whole run, so tests and data rows use subfolders with names of their own.
    QTemporaryDir work;
    QString animation;
};

void TestCliPackage::initTestCase()
{
    QVERIFY(work.isValid());
    animation = work.filePath(QStringLiteral("dots.gif"));
    QProcess convert;
    // Two frames, so a theme made from them has frame_0000.png and frame_0001.png.
    convert.start(findImageMagick(),
                  {QStringLiteral("-delay"), QStringLiteral("10"), QStringLiteral("-size"), QStringLiteral("16x16"),
                   QStringLiteral("xc:white"), QStringLiteral("xc:gray"), animation});
    QVERIFY(convert.waitForFinished() && convert.exitCode() == 0);
}

QString TestCliPackage::generate(const QString &outputFolder, const QString &name)
{
    QDir().mkpath(outputFolder);
    const Run generated =
        runCli({QStringLiteral("generate"), QStringLiteral("--name"), name, QStringLiteral("--output"), outputFolder,
                QStringLiteral("--animation"), animation, QStringLiteral("--prompts")});
    // The output is the theme folder's path; after a failure it is an empty string, which callers
    // check.
    return generated.exitCode == 0 ? generated.standardOutput : QString();
}

QString TestCliPackage::package(const QString &themeFolder, const QString &outputFolder)
{
    QDir().mkpath(outputFolder);
    const Run packaged = runCli({QStringLiteral("package"), QStringLiteral("--output"), outputFolder,
                                 QStringLiteral("--maintainer"), maintainer, themeFolder});
    // Callers see only an empty path, so the reason for a failure is written to the test log here.
    if (packaged.exitCode != 0)
        qWarning().noquote() << packaged.standardError;
    return packaged.exitCode == 0 ? packaged.standardOutput : QString();
}

void TestCliPackage::packageIsOneDistributionsAccept()
{
    const QString themeFolder = generate(work.filePath(QStringLiteral("out")), QStringLiteral("Night Owl"));
    QVERIFY(!themeFolder.isEmpty());
    const QString deb = package(themeFolder, work.filePath(QStringLiteral("first")));
    QVERIFY(!deb.isEmpty());
    // For version 1.0 the name would begin lumivane-theme-night-owl_1.0+ and go on with 14 digits.
    // Anchoring at both ends leaves no room for anything else in it.
    QVERIFY2(QFileInfo(deb).fileName().contains(QRegularExpression(
                 QStringLiteral("^lumivane-theme-night-owl_" LUMIVANE_VERSION "\\+\\d{14}_all\\.deb$"))),
             qPrintable(deb));

    const Run fields = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb});
    QVERIFY(fields.standardOutput.contains(QStringLiteral("Package: lumivane-theme-night-owl\n")));
    QVERIFY(fields.standardOutput.contains(QStringLiteral("Maintainer: ") + maintainer + QLatin1Char('\n')));
    QVERIFY(fields.standardOutput.contains(QStringLiteral("Depends: plymouth\n")));
    // The theme as the themes folder holds it, without what only the window shows.
    const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    for (const char *file : {"night-owl.plymouth", "night-owl.script", "frames/frame_0000.png", "entry.png"})
        QVERIFY2(contents.standardOutput.contains(QStringLiteral("./usr/share/plymouth/themes/night-owl/") +
                                                  QLatin1String(file)),
                 file);
    QVERIFY(!contents.standardOutput.contains(QStringLiteral("preview.png")));
    QVERIFY(!contents.standardOutput.contains(QStringLiteral("files.txt")));
    // Each line of the listing starts with the permissions, a space and the owner. The pattern
    // matches a line whose owner is not root/root, such as "-rw-r--r-- user/user", so no match is
    // wanted. MultilineOption lets ^ match at the start of each line, not just the first.
    QVERIFY(!contents.standardOutput.contains(
        QRegularExpression(QStringLiteral("^[^ ]+ (?!root/root)"), QRegularExpression::MultilineOption)));

    // The same theme packaged again gives the same bytes, so a repository sees no new version.
    const QString again = package(themeFolder, work.filePath(QStringLiteral("second")));
    // The second package went to another folder and did not overwrite the first, so two separate
    // builds are compared.
    QFile one(deb);
    QFile two(again);
    QVERIFY(one.open(QIODevice::ReadOnly) && two.open(QIODevice::ReadOnly));
    QVERIFY(one.readAll() == two.readAll());

    // Comes after the other checks, so those still run on a machine without lintian.
    if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
        QSKIP("lintian is not installed; scripts/setup-debian.sh installs it");
    // Asks for all kinds of tags, down to experimental and pedantic ones, without a limit on how
    // many are shown. --fail-on turns the listed levels into a failing exit code; by default only
    // errors would do that.
    const Run lintian =
        run(QStringLiteral("lintian"),
            {QStringLiteral("-EvIL"), QStringLiteral("+pedantic"), QStringLiteral("--tag-display-limit"),
             QStringLiteral("0"), QStringLiteral("--fail-on"), QStringLiteral("error,warning,info,pedantic"), deb});
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.standardOutput));
}

void TestCliPackage::refusesWhatTheRootHelperRefuses_data()
{
    // A shell command that runs inside the generated theme folder; "error" is a part of the
    // message it must lead to.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("error");
    QTest::addRow("no descriptor") << "rm night-owl.plymouth"
                                   << "ERROR: Not a generated theme folder: ";
    // The commas serve as sed's separators, so the slash in /etc needs no escape.
    QTest::addRow("a descriptor Lumivane did not write") << "sed -i s,ImageDir=.*,ImageDir=/etc, night-owl.plymouth"
                                                         << "is not a descriptor that Lumivane writes for";
    // The theme has frames 0000 and 0001, so the link poses as the next frame in the row.
    QTest::addRow("a link in the theme") << "ln -s /etc/shadow frames/frame_0002.png"
                                         << "holds a symbolic link";
}

void TestCliPackage::refusesWhatTheRootHelperRefuses()
{
    QFETCH(QString, damage);
    QFETCH(QString, error);
    // The row's name is part of the folder, so each row damages a fresh theme and not one that an
    // earlier row has already spoilt.
    const QString themeFolder =
        generate(work.filePath(QStringLiteral("damaged-%1").arg(QTest::currentDataTag())), QStringLiteral("Night Owl"));
    QVERIFY(!themeFolder.isEmpty());
    QProcess bash;
    bash.setWorkingDirectory(themeFolder);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), damage});
    QVERIFY(bash.waitForFinished() && bash.exitCode() == 0);
    const QString output = work.filePath(QStringLiteral("refused-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(output));

    const Run packaged = runCli({QStringLiteral("package"), QStringLiteral("--output"), output,
                                 QStringLiteral("--maintainer"), maintainer, themeFolder});
    QCOMPARE(packaged.exitCode, 1);
    QVERIFY2(packaged.standardError.contains(error), qPrintable(packaged.standardError));
    QVERIFY(packaged.standardOutput.isEmpty());
    // A refusal must leave nothing behind, not even a half-made package.
    QVERIFY(QDir(output).isEmpty());
}

// What an administrator's package manager does on each machine: dpkg -i makes the theme the default and the rebuilt
// initramfs carries it; dpkg -r makes the earlier default the default again.
void TestCliPackage::installMakesTheDefaultAndRemoveRestoresIt()
{
    if (InstallSandbox::systemTool(QStringLiteral("update-initramfs")).isEmpty() ||
        QDir(QStringLiteral("/boot")).entryList({QStringLiteral("vmlinuz-*")}).isEmpty())
        QSKIP("initramfs-tools and a kernel in /boot are needed to rebuild a real initramfs");
    // Recorded before the sandbox is made. The inner block ends its life before the second
    // fingerprint at the end of the test.
    const QStringList systemBefore = InstallSandbox::systemFingerprint();
    {
        InstallSandbox sandbox;
        QString error;
        QVERIFY2(sandbox.create(&error), qPrintable(error));
        QVERIFY2(sandbox.useRealInitramfsTools(&error), qPrintable(error));
        QVERIFY2(sandbox.useDpkg(&error), qPrintable(error));
        // Both the theme and the package go below the work path, where commands in the sandbox can
        // read them.
        const QString themeFolder = generate(sandbox.workPath(QStringLiteral("out")), QStringLiteral("Night Owl"));
        QVERIFY(!themeFolder.isEmpty());
        const QString deb = package(themeFolder, sandbox.workPath(QStringLiteral("packages")));
        QVERIFY(!deb.isEmpty());

        // Gives the trimmed output of a shell command run in the sandbox. If it fails, the text
        // starts with "failed: " and carries the errors, so a comparison with a theme's name fails
        // and shows the reason.
        const auto inside = [&sandbox](const QString &script) {
            QString output;
            QString errors;
            const bool ran =
                sandbox.runInside(QStringLiteral("bash"), {QStringLiteral("-c"), script}, &output, &errors);
            return ran ? output.trimmed() : QStringLiteral("failed: ") + errors;
        };
        const QString before = inside(QStringLiteral("plymouth-set-default-theme"));
        // If night-owl were the default already, neither the change nor the way back could be
        // seen.
        QVERIFY(!before.isEmpty() && before != QLatin1String("night-owl"));
        // Shell text, worked out in the sandbox each time it is used. sort -V orders by version,
        // so 6.10 comes after 6.9 and the last line is the newest image.
        const QString newestImage = QStringLiteral("$(ls /boot/initrd.img-* | sort -V | tail -n 1)");

        // apt takes the file as a package it can install here.
        QVERIFY2(inside(QStringLiteral("apt-get -s -o Debug::NoLocking=1 install '%1'").arg(deb))
                     .contains(QStringLiteral("Inst lumivane-theme-night-owl")),
                 "apt-get does not accept the package");

        // dpkg's own output is thrown away, leaving only the theme's name to compare. Because of
        // &&, a failed installation gives the "failed: " text instead.
        QCOMPARE(inside(QStringLiteral("dpkg -i '%1' >/dev/null 2>&1 && plymouth-set-default-theme").arg(deb)),
                 QStringLiteral("night-owl"));
        // Paths inside the image have no leading slash. Splitting first means that a whole line
        // has to match, not just a part of a longer path.
        QVERIFY(inside(QStringLiteral("lsinitramfs %1").arg(newestImage))
                    .split(QLatin1Char('\n'))
                    .contains(QStringLiteral("usr/share/plymouth/themes/night-owl/night-owl.script")));

        QCOMPARE(
            inside(QStringLiteral("dpkg -r lumivane-theme-night-owl >/dev/null 2>&1 && plymouth-set-default-theme")),
            before);
        // Removal has to rebuild the image as well; the theme's name may not appear anywhere in
        // it.
        QVERIFY(!inside(QStringLiteral("lsinitramfs %1").arg(newestImage)).contains(QStringLiteral("night-owl")));
        // ls fails when the folders are gone, but the pipe takes its result from wc, so the
        // command succeeds and prints 0. One folder left behind would give 1.
        QCOMPARE(inside(QStringLiteral("ls -d /var/lib/lumivane-theme-night-owl /usr/share/plymouth/themes/night-owl "
                                       "2>/dev/null | wc -l")),
                 QStringLiteral("0"));
    }
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

// Where rpmbuild is installed, --rpm writes the RPM equivalent; its scriptlets, run as rpm runs them (with the count
// of installed versions), change the default and bring the earlier one back on this machine's Plymouth tools.
void TestCliPackage::rpmDoesTheSame()
{
    if (QStandardPaths::findExecutable(QStringLiteral("rpmbuild")).isEmpty())
        QSKIP("rpmbuild is not installed (package rpm)");
    const QStringList systemBefore = InstallSandbox::systemFingerprint();
    {
        InstallSandbox sandbox;
        QString error;
        QVERIFY2(sandbox.create(&error), qPrintable(error));
        QVERIFY2(sandbox.useDpkg(&error), qPrintable(error));
        const QString themeFolder = generate(sandbox.workPath(QStringLiteral("out")), QStringLiteral("Night Owl"));
        QVERIFY(!themeFolder.isEmpty());
        const QString output = sandbox.workPath(QStringLiteral("rpms"));
        QVERIFY(QDir().mkpath(output));
        const Run packaged = runCli({QStringLiteral("package"), QStringLiteral("--rpm"), QStringLiteral("--output"),
                                     output, QStringLiteral("--maintainer"), maintainer, themeFolder});
        QCOMPARE(packaged.exitCode, 0);
        const QString rpm = packaged.standardOutput;
        // RPM keeps the version and the release apart, so the 14 digits follow a hyphen here where
        // the Debian name has a plus sign.
        QVERIFY2(QFileInfo(rpm).fileName().contains(QRegularExpression(
                     QStringLiteral("^lumivane-theme-night-owl-" LUMIVANE_VERSION "-\\d{14}\\.noarch\\.rpm$"))),
                 qPrintable(rpm));
        // With -p the package file itself is read, so nothing needs to be installed to list its
        // contents.
        const QStringList files =
            run(QStringLiteral("rpm"), {QStringLiteral("-qlp"), rpm}).standardOutput.split(QLatin1Char('\n'));
        QVERIFY(files.contains(QStringLiteral("/usr/share/plymouth/themes/night-owl/night-owl.script")));
        QVERIFY(files.contains(QStringLiteral("/usr/share/doc/lumivane-theme-night-owl/copyright")));
        QVERIFY(files.filter(QStringLiteral("preview.png")).isEmpty());

        // Reads the text of a script from the package file: "POSTIN" becomes the query %{POSTIN}.
        // Only the reading happens outside the sandbox; the text is then run inside it.
        const auto scriptlet = [&](const char *tag) {
            return run(QStringLiteral("rpm"), {QStringLiteral("-qp"), QStringLiteral("--queryformat"),
                                               QStringLiteral("%{%1}").arg(QLatin1String(tag)), rpm})
                .standardOutput;
        };
        // After -c and the script, the next word becomes $0, hence the extra "sh"; the arguments
        // then start at $1, where rpm puts the count of versions. Failures are not reported here
        // and show only in the checks that follow.
        const auto inside = [&sandbox](const QString &script, const QStringList &arguments = {}) {
            QString output;
            sandbox.runInside(QStringLiteral("sh"),
                              QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + arguments, &output);
            return output.trimmed();
        };
        const QString before = inside(QStringLiteral("plymouth-set-default-theme"));
        QVERIFY(!before.isEmpty() && before != QLatin1String("night-owl"));
        // As rpm -i runs them: the theme's files in place, %post with 1, then %posttrans.
        inside(QStringLiteral("cp -r \"$1\" /usr/share/plymouth/themes/night-owl"), {themeFolder});
        inside(scriptlet("POSTIN"), {QStringLiteral("1")});
        inside(scriptlet("POSTTRANS"));
        QCOMPARE(inside(QStringLiteral("plymouth-set-default-theme")), QStringLiteral("night-owl"));
        // The new default reaches the boot screen only with a rebuilt initrd, so the scripts must
        // have called the tool for that.
        QVERIFY(sandbox.toolsCalled().contains(QStringLiteral("plymouth-update-initrd")));
        // As rpm -e runs it: %postun with 0.
        inside(scriptlet("POSTUN"), {QStringLiteral("0")});
        QCOMPARE(inside(QStringLiteral("plymouth-set-default-theme")), before);
        // Only the package's own state folder is checked. The theme's files were copied in by this
        // test, and removing them is rpm's task, not the script's.
        QCOMPARE(inside(QStringLiteral("ls -d /var/lib/lumivane-theme-night-owl 2>/dev/null | wc -l")),
                 QStringLiteral("0"));
    }
    QCOMPARE(InstallSandbox::systemFingerprint(), systemBefore);
}

QTEST_GUILESS_MAIN(TestCliPackage)
#include "tst_clipackage.moc"

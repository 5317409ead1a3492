// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMetaType>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// One call of a recording stand-in inside the sandbox.
struct StubCall
{
    QString tool;
    QStringList arguments;

    bool operator==(const StubCall &other) const { return tool == other.tool && arguments == other.arguments; }
};
Q_DECLARE_METATYPE(StubCall)

// For QCOMPARE: "tool [argument, …]".
char *toString(const StubCall &call);

// Lets a test run the real install script with real bash, cp, sed, update-alternatives and
// plymouth-set-default-theme as root, while this machine stays untouched. install-sandbox.sh builds the sandbox: a
// read-only view of the whole system in which only private copies of the places an installation changes are
// writable (/usr/share/plymouth/themes, /etc, the alternatives database, /boot, /tmp; the private /etc links to
// this machine's files, read-only, except for /etc/plymouth, /etc/default, /etc/alternatives and /etc/kernel and
// whatever a test writes there), the real initramfs, GRUB and boot-entry tools and the initramfs listers are
// hidden, and recording stand-ins take the place of the ones a test asks for.
//
// While an InstallSandbox exists and after create() succeeded, "pkexec" on this process's PATH is a stand-in that
// runs its request inside the sandbox, and this process's temporary folder is a private, empty one. So
// installTheme() and PrivilegedRunner run unchanged and everything they start lands in the sandbox.
class InstallSandbox
{
public:
    InstallSandbox();
    ~InstallSandbox();
    InstallSandbox(const InstallSandbox &) = delete;
    InstallSandbox &operator=(const InstallSandbox &) = delete;

    bool create(QString *error = nullptr);

    // A scratch folder of the test for fixtures such as theme folders; readable (not writable) inside.
    QString workPath(const QString &relativePath = QString()) const;
    // What QDir::tempPath() returns while the sandbox lives.
    QString temporaryFolder() const;

    // The file or folder of this machine that stands for a system path inside the sandbox, for example
    // "/etc/default/grub" or "/usr/share/plymouth/themes/my-theme"; empty for paths that are not private.
    QString privatePath(const QString &systemPath) const;
    bool writePrivateFile(const QString &systemPath, const QByteArray &content, QString *error = nullptr) const;
    // Empty when the file does not exist.
    QByteArray readPrivateFile(const QString &systemPath) const;

    // A recording stand-in for a system tool (update-initramfs, dracut, update-grub…), first on the PATH inside.
    bool addTool(const QString &name, int exitCode = 0, QString *error = nullptr);
    // The same, running the bash code `action` with the tool's arguments ("$@") before it exits: a lister that
    // prints an image's files, a grubby that keeps its entries' arguments in a file…
    bool addScriptedTool(const QString &name, const QString &action, int exitCode = 0, QString *error = nullptr);
    // Keeps this machine's update-initramfs, mkinitramfs and lsinitramfs inside and copies the kernels of /boot
    // into the private /boot, so that an installation rebuilds a real initramfs there. /etc/initramfs-tools is a
    // private copy from the start, and mkinitramfs works in a private /var/tmp.
    bool useRealInitramfsTools(QString *error = nullptr);
    // Lets dpkg install and remove packages inside: a private copy of this machine's dpkg database, and /var/lib and
    // /usr/share/doc writable (this machine's entries there stay read-only).
    bool useDpkg(QString *error = nullptr);
    // The pkexec inside records its request and ends with this code without running anything, as a dismissed
    // (126) or refused (127) password prompt does.
    void setPkexecExitCode(int exitCode);
    // /boot inside becomes an empty tmpfs of this size instead of a private folder.
    void setBootSize(qint64 bytes);
    // Runs inside see none of these tools of this machine, in any system folder (an empty list shows them all).
    void hideSystemTools(const QStringList &names);
    // /etc/crypttab inside holds this text, or does not exist at all.
    void setCrypttab(const QByteArray &content);
    void hideCrypttab();

    // Every call of a stand-in (pkexec included), in order.
    QList<StubCall> calls() const;
    QStringList toolsCalled() const;
    // For every file that pkexec received as an argument: its permission bits in octal, a space and its path.
    QStringList pkexecFileModes() const;
    // The content of those files, one after the other.
    QByteArray pkexecFileContents() const;

    // Runs a command inside, with the environment given there (otherwise only PATH, HOME and the locale), in "/".
    // A program run this way sees the private /boot, /etc/crypttab and so on itself, and its "pkexec" runs the
    // request directly: the way to test code that inspects the system before it installs.
    bool runInside(const QString &program, const QStringList &arguments, QString *standardOutput = nullptr,
                   QString *standardError = nullptr,
                   const QProcessEnvironment &environment = QProcessEnvironment()) const;

    // The same, started and not waited for: for a test that runs two at once or kills one part-way. Killing the
    // process ends everything it started inside.
    void startInside(QProcess &process, const QString &program, const QStringList &arguments,
                     const QProcessEnvironment &environment = QProcessEnvironment()) const;

    // Where a real system tool is installed, or empty.
    static QString systemTool(const QString &name);

    // Every entry below a folder, by its path relative to the folder: type, permissions, modification time, size,
    // content hash, link target. Equal for a folder and its copy made with "cp -a".
    static QStringList folderFingerprint(const QString &folder);
    // What an installation of the theme folder should put in place: the fingerprint of the files boot needs (the
    // script, the manifest and what it names, the descriptor, which root writes anew, without its time).
    static QStringList installedFingerprint(const QString &folder);

    // A summary of the real places that the root script may change (content, modes, times, link targets), and
    // nothing else: a log that an unrelated package installation writes meanwhile is no fault of a test.
    static QStringList systemFingerprint();

private:
    QString statePath(const QString &relativePath) const;
    QStringList insideArguments(const QString &program, const QStringList &arguments,
                                const QProcessEnvironment &environment) const;

    QTemporaryDir work;
    QString state;
    QByteArray savedPath;
    QByteArray savedTemporaryFolder;
    bool hadTemporaryFolder = false;
    bool environmentChanged = false;
};

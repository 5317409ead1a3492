// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/installsandbox.h"

#include "base/processrunner.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

namespace {

// Runs programs against private copies of system folders, so that a test can install without
// changing the machine. A helper script does the work, and the state folder connects it with this
// class: the setters write its config files, privatePath finds the copies under root/, and calls()
// and the pkexec readers take in its records. create() has to succeed before the other members
// that use the state folder. It also changes this process's PATH and TMPDIR, which the destructor
// puts back. The static fingerprints read the folders they are given or the machine itself, for
// comparing before and after.
const QString helperScript = QStringLiteral(LUMIVANE_INSTALL_SANDBOX_SCRIPT);

// Private copies kept under the state folder, by the system path they stand for inside.
const QList<std::pair<QString, QString>> privateRoots = {
    {QStringLiteral("/usr/share/plymouth/themes"), QStringLiteral("root/themes")},
    {QStringLiteral("/etc"), QStringLiteral("root/etc")},
    {QStringLiteral("/var/lib/dpkg/alternatives"), QStringLiteral("root/dpkg-alternatives")},
    {QStringLiteral("/boot"), QStringLiteral("root/boot")},
    {QStringLiteral("/tmp"), QStringLiteral("root/tmp")},
    {QStringLiteral("/var/tmp"), QStringLiteral("root/var-tmp")},
    {QStringLiteral("/var/lib/lumivane"), QStringLiteral("root/var-lib-lumivane")},
};

// Creating the sandbox copies a few folders; entering it builds a few hundred mounts. Both take well under a second.
const ProcessLimits helperLimits{10000, 120000};

// Replaces what the file held and counts a short write as a failure. It creates no folders, and
// error may be null.
bool writeFile(const QString &path, const QByteArray &content, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size()) {
        if (error)
            *error = QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

// A missing or unreadable file gives the same empty result as an empty one, so records that do not
// exist yet read as no records.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the state of one path into a line of text, so that two fingerprints compare as plain string
// lists and a failed comparison shows what changed.
QString describeEntry(const QFileInfo &info, bool withContent)
{
    // Links are tested first because exists() follows them: a link to nothing would otherwise be
    // reported as absent.
    if (info.isSymLink())
        return QStringLiteral("link → ") + info.symLinkTarget();
    if (!info.exists())
        return QStringLiteral("absent");
    // The permissions are Qt's flags in hexadecimal: owner, current user, group, others. A file of
    // mode 0644 reads 6644 for its owner and 6444 for another ordinary user, so compare
    // fingerprints taken by the same user.
    QString description =
        QStringLiteral("mode %1 modified %2")
            .arg(QString::number(info.permissions(), 16), info.lastModified().toString(Qt::ISODateWithMs));
    if (info.isDir())
        return QStringLiteral("folder, ") + description;
    description = QStringLiteral("file of %1 bytes, ").arg(info.size()) + description;
    if (withContent) {
        // The hash shows a change that keeps both size and time. A file that cannot be read is
        // noted as such and does not stop the listing.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
            description += QStringLiteral(", sha256 ") + QString::fromLatin1(hash.result().toHex());
        else
            description += QStringLiteral(", unreadable");
    }
    return description;
}

QStringList describeTree(const QString &root, bool withContent, bool relative)
{
    // Hidden and System bring in dot files, broken links and special files. Links to folders are
    // listed but not entered, since FollowSymlinks is not set.
    QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    QStringList tree;
    while (entries.hasNext()) {
        entries.next();
        // The extra 1 drops the slash, so root must not end in one: below /a, the file /a/b/c.png
        // becomes b/c.png.
        const QString path = relative ? entries.filePath().mid(root.size() + 1) : entries.filePath();
        tree << path + QStringLiteral(": ") + describeEntry(entries.fileInfo(), withContent);
    }
    // The iterator promises no order, and two listings of the same tree must come out equal.
    tree.sort();
    return tree;
}

void fingerprintTree(QStringList &lines, const QString &root, bool withContent)
{
    const QFileInfo rootInfo(root);
    // The root has a line of its own, so a folder that appears or disappears shows even when it is
    // empty.
    lines << root + QStringLiteral(": ") + describeEntry(rootInfo, withContent);
    if (rootInfo.isDir() && !rootInfo.isSymLink())
        lines << describeTree(root, withContent, false);
}

} // namespace

// Qt Test finds this overload by the argument's type when a comparison fails, and frees the text
// with delete[], which is why it comes from qstrdup.
char *toString(const StubCall &call)
{
    return qstrdup((call.tool + QStringLiteral(" [") + call.arguments.join(QStringLiteral(", ")) + QLatin1Char(']'))
                       .toUtf8()
                       .constData());
}

InstallSandbox::InstallSandbox() = default;

InstallSandbox::~InstallSandbox()
{
    // Set only at the end of create(), so a sandbox that failed earlier leaves the environment
    // alone.
    if (!environmentChanged)
        return;
    qputenv("PATH", savedPath);
    // An unset variable and an empty one both read as empty, so whether TMPDIR was set is
    // remembered separately.
    if (hadTemporaryFolder)
        qputenv("TMPDIR", savedTemporaryFolder);
    else
        qunsetenv("TMPDIR");
}

bool InstallSandbox::create(QString *error)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return false;
    };
    if (!work.isValid())
        return fail(QStringLiteral("Cannot create a scratch folder: ") + work.errorString());
    state = work.filePath(QStringLiteral("state"));
    if (!QDir().mkpath(state) || !QDir().mkpath(workPath(QStringLiteral("tmp"))))
        return fail(QStringLiteral("Cannot create the sandbox folders in ") + work.path());

    const Result<ProcessOutput> init = runProcess(helperScript, {QStringLiteral("init"), state}, helperLimits);
    if (!init.succeeded())
        return fail(QStringLiteral("install-sandbox.sh init failed: ") + init.value().standardError);
    // The sandbox has a /tmp of its own; a checkout or build tree that lives under /tmp must stay reachable for the
    // programs a test runs inside.
    const QByteArray exposed =
        work.path().toUtf8() + '\n' + QByteArray(LUMIVANE_SOURCE_DIR) + '\n' + QByteArray(LUMIVANE_BINARY_DIR) + '\n';
    // Comes after init because writeFile needs the config folder to exist, and before the trial
    // run so that this run already has the list.
    if (!writeFile(statePath(QStringLiteral("config/expose")), exposed, error))
        return false;

    // Prove the sandbox works before a test relies on it: bwrap needs namespaces that a container may not grant.
    QString output;
    QString errors;
    if (!runInside(QStringLiteral("true"), {}, &output, &errors))
        return fail(QStringLiteral("Cannot enter the install sandbox (bwrap): ") + errors);

    // Saved only after every step that can fail. Call create() once for each object: a second call
    // would save the sandbox's own values as the ones to restore.
    savedPath = qgetenv("PATH");
    hadTemporaryFolder = qEnvironmentVariableIsSet("TMPDIR");
    savedTemporaryFolder = qgetenv("TMPDIR");
    // The state's bin folder goes in front, so a tool placed there is found before the machine's
    // tool of the same name.
    qputenv("PATH", QFile::encodeName(statePath(QStringLiteral("bin"))) + ':' + savedPath);
    qputenv("TMPDIR", QFile::encodeName(temporaryFolder()));
    environmentChanged = true;
    return true;
}

QString InstallSandbox::workPath(const QString &relativePath) const
{
    return relativePath.isEmpty() ? work.path() : work.filePath(relativePath);
}

QString InstallSandbox::temporaryFolder() const
{
    return workPath(QStringLiteral("tmp"));
}

QString InstallSandbox::statePath(const QString &relativePath) const
{
    return QDir(state).filePath(relativePath);
}

QString InstallSandbox::privatePath(const QString &systemPath) const
{
    // Cleaning removes doubled slashes, dots and a trailing slash, which would otherwise defeat
    // the comparison with the roots.
    const QString path = QDir::cleanPath(systemPath);
    for (const auto &[root, copy] : privateRoots) {
        if (path == root)
            return statePath(copy);
        // The added slash keeps /etcetera from matching /etc. For /etc/default/grub the rest is
        // /default/grub, put behind root/etc. No root lies inside another, so the order of the
        // list does not matter.
        if (path.startsWith(root + QLatin1Char('/')))
            return statePath(copy) + path.mid(root.size());
    }
    // Empty means that the path has no private copy; the callers that write or read files check
    // for it, so the machine's file is not used instead.
    return QString();
}

bool InstallSandbox::writePrivateFile(const QString &systemPath, const QByteArray &content, QString *error) const
{
    const QString path = privatePath(systemPath);
    if (path.isEmpty()) {
        if (error)
            *error = systemPath + QStringLiteral(" is not private to the sandbox");
        return false;
    }
    // The copy may lack the parent folders. If they cannot be made, writeFile fails and reports
    // it.
    QDir().mkpath(QFileInfo(path).path());
    // Most of the private /etc links to this machine's, read-only; a file written there takes the link's place.
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    return writeFile(path, content, error);
}

QByteArray InstallSandbox::readPrivateFile(const QString &systemPath) const
{
    const QString path = privatePath(systemPath);
    // A private entry that still links to the machine's file is followed, so this returns the
    // machine's content until a test writes its own.
    return path.isEmpty() ? QByteArray() : readFile(path);
}

bool InstallSandbox::addTool(const QString &name, int exitCode, QString *error)
{
    return addScriptedTool(name, QString(), exitCode, error);
}

bool InstallSandbox::addScriptedTool(const QString &name, const QString &action, int exitCode, QString *error)
{
    QStringList arguments = {QStringLiteral("stub"), state, name, QString::number(exitCode)};
    // Left out when empty, so the helper gets no blank argument in its place.
    if (!action.isEmpty())
        arguments << action;
    const Result<ProcessOutput> stub = runProcess(helperScript, arguments, helperLimits);
    if (!stub.succeeded()) {
        if (error)
            *error = stub.value().standardError;
        return false;
    }
    return true;
}

void InstallSandbox::setPkexecExitCode(int exitCode)
{
    // Config files can be rewritten between runs; each call replaces the earlier value. The same
    // holds for the two setters below.
    writeFile(statePath(QStringLiteral("config/pkexec-exit")), QByteArray::number(exitCode), nullptr);
}

void InstallSandbox::setBootSize(qint64 bytes)
{
    writeFile(statePath(QStringLiteral("config/boot-size")), QByteArray::number(bytes), nullptr);
}

void InstallSandbox::hideSystemTools(const QStringList &names)
{
    // One name to a line, the last one ended too. An empty list empties the file, which takes back
    // an earlier call.
    const QByteArray lines = names.isEmpty() ? QByteArray() : names.join(QLatin1Char('\n')).toUtf8() + '\n';
    writeFile(statePath(QStringLiteral("config/hidden-tools")), lines, nullptr);
}

bool InstallSandbox::useRealInitramfsTools(QString *error)
{
    // The helper is given nothing but the state folder, so create() must have come first.
    const Result<ProcessOutput> real = runProcess(helperScript, {QStringLiteral("real"), state}, helperLimits);
    if (real.succeeded())
        return true;
    if (error)
        *error = QStringLiteral("install-sandbox.sh real failed: ") + real.value().standardError;
    return false;
}

bool InstallSandbox::useDpkg(QString *error)
{
    const Result<ProcessOutput> made = runProcess(helperScript, {QStringLiteral("dpkg"), state}, helperLimits);
    if (made.succeeded())
        return true;
    if (error)
        *error = QStringLiteral("install-sandbox.sh dpkg failed: ") + made.value().standardError;
    return false;
}

void InstallSandbox::setCrypttab(const QByteArray &content)
{
    // Going through writePrivateFile matters here: it replaces a link, where writing through the
    // link would aim at the machine's own crypttab.
    writePrivateFile(QStringLiteral("/etc/crypttab"), content);
}

void InstallSandbox::hideCrypttab()
{
    // Removing a link deletes the link and not its target, so the machine's crypttab stays.
    QFile::remove(privatePath(QStringLiteral("/etc/crypttab")));
}

QList<StubCall> InstallSandbox::calls() const
{
    // Records are NUL-terminated fields: the tool, the number of arguments, then the arguments.
    QList<QByteArray> fields = readFile(statePath(QStringLiteral("records/calls"))).split('\0');
    // Every field ends in a NUL, so splitting leaves one empty piece at the end. A missing or
    // empty file also gives one piece, so there is always one to remove and the result is then no
    // calls.
    fields.removeLast();
    QList<StubCall> result;
    // The fields "tool", "2", "a", "b" make one call: at goes from 0 to 2 past the header, then to
    // 4 past the arguments, where the next record would start.
    for (qsizetype at = 0; at + 1 < fields.size();) {
        StubCall call{QString::fromUtf8(fields.at(at)), {}};
        const int count = fields.at(at + 1).toInt();
        at += 2;
        // The second condition ends a record that was cut short, which then keeps the arguments it
        // has.
        for (int i = 0; i < count && at < fields.size(); ++i, ++at)
            call.arguments << QString::fromUtf8(fields.at(at));
        result << call;
    }
    return result;
}

QStringList InstallSandbox::toolsCalled() const
{
    // Keeps the order of the calls and their repeats, so a test can check the sequence.
    QStringList tools;
    for (const StubCall &call : calls())
        tools << call.tool;
    return tools;
}

QStringList InstallSandbox::pkexecFileModes() const
{
    return QString::fromUtf8(readFile(statePath(QStringLiteral("records/pkexec-file-modes"))))
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QByteArray InstallSandbox::pkexecFileContents() const
{
    return readFile(statePath(QStringLiteral("records/pkexec-files")));
}

QStringList InstallSandbox::insideArguments(const QString &program, const QStringList &arguments,
                                            const QProcessEnvironment &environment) const
{
    QStringList command = {QStringLiteral("run"), state};
    const QStringList names = environment.keys();
    for (const QString &name : names)
        command << QStringLiteral("--setenv") << name << environment.value(name);
    // The double dash ends the helper's options, so arguments of the program that begin with a
    // dash are not taken for them.
    command << QStringLiteral("--") << program << arguments;
    return command;
}

bool InstallSandbox::runInside(const QString &program, const QStringList &arguments, QString *standardOutput,
                               QString *standardError, const QProcessEnvironment &environment) const
{
    // Waits until the program ends or the time limit in helperLimits is reached.
    const Result<ProcessOutput> run =
        runProcess(helperScript, insideArguments(program, arguments, environment), helperLimits);
    // Handed over whether or not the run succeeded, so a test can examine what a failing program
    // printed.
    if (standardOutput)
        *standardOutput = run.value().standardOutput;
    if (standardError)
        *standardError = run.value().standardError;
    return run.succeeded();
}

void InstallSandbox::startInside(QProcess &process, const QString &program, const QStringList &arguments,
                                 const QProcessEnvironment &environment) const
{
    // Returns without waiting and without helperLimits. The caller owns the process and has to
    // wait for it or end it.
    process.start(helperScript, insideArguments(program, arguments, environment));
}

QString InstallSandbox::systemTool(const QString &name)
{
    // Searches fixed folders and not PATH, where create() has put the sandbox's tools first. The
    // result is empty when none of the folders has the program.
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/local/sbin"), QStringLiteral("/usr/local/bin"),
                                                 QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                 QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

QStringList InstallSandbox::folderFingerprint(const QString &folder)
{
    // Paths are relative to the folder, so a theme and its copy elsewhere can be compared line by
    // line. Cleaning takes off a trailing slash, which describeTree cannot have.
    return describeTree(QDir::cleanPath(folder), true, true);
}

QStringList InstallSandbox::installedFingerprint(const QString &folder)
{
    // Reduces a theme folder's fingerprint to what should match after an install: the files named
    // in files.txt, that list itself, the script, the descriptor and the folders.
    const QDir theme(folder);
    QSet<QString> wanted;
    const QStringList manifest = QString::fromUtf8(readFile(theme.filePath(QStringLiteral("files.txt"))))
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &file : manifest) {
        wanted.insert(file);
        // Climbs from the file to the top: frames/a.png adds frames and then stops at the dot. The
        // names in files.txt must therefore be relative, as an absolute one never reaches the dot.
        for (QString parent = QFileInfo(file).path(); parent != QLatin1String("."); parent = QFileInfo(parent).path())
            wanted.insert(parent);
    }
    wanted.insert(QStringLiteral("files.txt"));
    QStringList lines;
    // Cuts from the word to the next comma or the end of the line, so the size and mode before it
    // and the hash after it are still compared.
    static const QRegularExpression time(QStringLiteral(" modified [^,]*"));
    for (const QString &line : folderFingerprint(folder)) {
        // The path is the text before the first colon and space, so a file name containing that
        // pair would be cut short.
        const QString path = line.section(QStringLiteral(": "), 0, 0);
        // Root writes the descriptor anew, and a folder's time changes with what is left out of it.
        if (path.endsWith(QLatin1String(".plymouth")) || line.contains(QLatin1String(": folder, ")))
            lines << QString(line).remove(time);
        else if (wanted.contains(path) || path.endsWith(QLatin1String(".script")))
            lines << line;
    }
    return lines;
}

QStringList InstallSandbox::systemFingerprint()
{
    // These are the machine's real paths, not the private copies. Equal lists before and after a
    // test show that none of the recorded details changed.
    QStringList lines;
    for (const QString &file : {QStringLiteral("/etc/default/grub"), QStringLiteral("/etc/crypttab"),
                                QStringLiteral("/etc/alternatives/default.plymouth"),
                                QStringLiteral("/var/lib/dpkg/alternatives/default.plymouth"),
                                QStringLiteral("/etc/kernel/cmdline"), QStringLiteral("/etc/mkinitcpio.conf")})
        lines << file + QStringLiteral(": ") + describeEntry(QFileInfo(file), true);
    // Folders that do not exist add a single absent line, so the list also works on a machine
    // without them and shows if a test creates one.
    fingerprintTree(lines, QStringLiteral("/etc/plymouth"), true);
    fingerprintTree(lines, QStringLiteral("/usr/share/plymouth/themes"), true);
    fingerprintTree(lines, QStringLiteral("/etc/initramfs-tools"), true);
    fingerprintTree(lines, QStringLiteral("/etc/default/grub.d"), true);
    fingerprintTree(lines, QStringLiteral("/run/lumivane"), true);
    // Kernels and initramfs images are large; their sizes and times show a rebuild well enough.
    fingerprintTree(lines, QStringLiteral("/boot"), false);
    return lines;
}

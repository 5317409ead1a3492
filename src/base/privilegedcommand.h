// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A program and its arguments, to be started as they are, without a shell.
struct PrivilegedCommand
{
    QString program;
    QStringList arguments;
};

// The one way anything of Lumivane runs as root: a root script, run once through pkexec, with one password prompt.
//
// Where Lumivane is installed, the script is a helper of its own under the libexec folder of the install prefix
// (lumivane-boot-splash, lumivane-plymouth-live-test), root's, and named by a polkit action of Lumivane's, whose
// dialog says what is about to change: "pkexec HELPER ARGUMENT…". A helper is used only when it, and every folder
// above it, is root's and nobody else may change it (isTrustedHelper).
//
// Run from its build folder, there is no such helper, and nothing that the user can write may be run as root: the
// script's text goes from the program's memory straight into bash's command line, "pkexec bash -c TEXT HELPER-NAME
// ARGUMENT…", where no other process can change it while the password dialog waits. The script finds its own text
// in BASH_EXECUTION_STRING where it has to start itself again.
//
// Either way the values travel as separate arguments, never inside the script's text. pkexec and bash are named
// by their absolute paths: nothing on the user's PATH decides what asks for the password or what runs as root.
namespace Privileged {

// Where every distribution keeps them (on merged-/usr systems /bin is /usr/bin).
inline QString pkexecProgram()
{
    return QStringLiteral("/usr/bin/pkexec");
}

inline QString bashProgram()
{
    return QStringLiteral("/bin/bash");
}

// pkexec's own exit codes when it did not run the command: the dialog was dismissed, or authorisation failed.
constexpr int pkexecDismissed = 126;
constexpr int pkexecNotAuthorised = 127;

// Where the installed helper of that name lives, next to the running program: <prefix>/libexec/lumivane/NAME for a
// program in <prefix>/bin.
QString installedHelper(const QString &name);

// True when `path` is a regular file that only root can change: owned by root, writable by nobody else, and so is
// every folder above it (a sticky folder such as /tmp counts as safe, since nobody else can rename what root keeps
// there).
bool isTrustedHelper(const QString &path);

// The command that runs the helper `name` (or, without a trusted one, `scriptText`) as root with these arguments.
// `helper` overrides where the installed helper is looked for.
PrivilegedCommand command(const QString &name, const QByteArray &scriptText, const QStringList &arguments,
                          const QString &helper = QString());

} // namespace Privileged

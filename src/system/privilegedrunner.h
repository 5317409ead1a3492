// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/cancellation.h"
#include "base/logsink.h"
#include "base/result.h"
#include "base/scriptmessage.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Runs a root script once through pkexec, the way Privileged::command builds it (the installed helper, or the
// script's text from memory), so the user is asked for the password a single time and nothing the user can write
// runs as root. Its merged output is logged line by line while it runs, each line once. A dismissed password
// dialog gives Outcome::Cancelled: pkexec never ran the script, nothing changed. pkexec's refusal (not authorized,
// or no authentication agent) is a failure that says so.
class PrivilegedRunner
{
    Q_DECLARE_TR_FUNCTIONS(PrivilegedRunner)

public:
    // Every line the scripts print starts with scriptTag ("[install]"), or with its tagged form for a report
    // token ("[install:TOKEN]"): pkexec's 126 (dismissed) or 127 (refused) before the
    // first such line means the script never ran; the first counts as cancelled, the second as failed. A cancelled
    // token stops pkexec while it still asks for the password; once the script runs as root it is beyond our
    // signals and ends by itself (a terminal's Ctrl-C reaches it directly, and it cleans up after itself).
    PrivilegedRunner(LogSink log, QString scriptTag, CancellationToken cancellation = CancellationToken());

    // Blocks until the script has ended: the password dialog waits for the user, and an initramfs takes a while.
    // `helperName` names the installed helper that holds the same script; `helper` overrides where it is looked for.
    Result<> run(const QString &helperName, const QString &script, const QStringList &arguments = QStringList(),
                 const QString &helper = QString()) const;
    // The same for a script that takes "--report TOKEN" before its other arguments and then sends its messages on
    // lines of its tag with this run's token ("[install:TOKEN] …"), which no path, name or tool output it prints
    // can know in advance: each is logged as the script would print it, in the user's language (`wording`). After
    // a run that got to its end, the result's stillToDo holds each step the script could not do.
    Result<> runReporting(const ScriptWording &wording, const QString &helperName, const QString &script,
                          const QStringList &arguments, const QString &helper = QString()) const;

private:
    const LogSink log;
    const QString scriptTag;
    const CancellationToken cancellation;
};

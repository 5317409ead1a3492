// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/logsink.h"
#include "base/result.h"

#include <QString>
#include <QStringList>

// The one way to run something as root: a bash script, once, as "pkexec bash <file> ARGUMENT…", so the user is
// asked for the password a single time. The script goes into a file of the system's temporary folder that only its
// owner may read or change, gone again when run() returns; its values travel as arguments, never inside its text.
// Its merged output is logged line by line while it runs, each line once. A dismissed password dialog (or a refusal)
// gives Outcome::Cancelled: pkexec never ran the script, nothing changed.
class PrivilegedRunner
{
public:
    // Every line the scripts print starts with scriptTag: pkexec's 126 (dismissed) or 127 (refused) before the
    // first such line means the script never ran, and the run counts as cancelled rather than failed.
    PrivilegedRunner(LogSink log, QString scriptTag);

    // Blocks until the script has ended: the password dialog waits for the user, and an initramfs takes a while.
    Result<> run(const QString &script, const QStringList &arguments = QStringList()) const;

private:
    const LogSink log;
    const QString scriptTag;
};

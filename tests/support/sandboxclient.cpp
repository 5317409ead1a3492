// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/sandboxclient.h"

#include <QProcessEnvironment>

bool runSandboxClient(const InstallSandbox &sandbox, const QStringList &arguments, QString *output, QString *errors)
{
    // The sandbox's /tmp is private and writable; root's home there is neither.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp/client-home"));
    return sandbox.runInside(QStringLiteral(LUMIVANE_SANDBOX_CLIENT), arguments, output, errors, environment);
}

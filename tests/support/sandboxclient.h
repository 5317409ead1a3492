// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/installsandbox.h"

#include <QString>
#include <QStringList>

// Runs lumivane-sandbox-client (sandboxclientmain.cpp) inside the sandbox with a home folder of its own in the
// sandbox's /tmp, so the settings it records stay there. The output holds its log lines; true for exit code 0.
bool runSandboxClient(const InstallSandbox &sandbox, const QStringList &arguments, QString *output = nullptr,
                      QString *errors = nullptr);

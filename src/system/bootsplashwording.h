// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/scriptmessage.h"

#include <QCoreApplication>
#include <QString>

// The words of boot-splash.sh's messages, by the codes the script sends with --report.
class BootSplashWording
{
    Q_DECLARE_TR_FUNCTIONS(BootSplashWording)

public:
    static const ScriptWording &wording();
    // The log line that names a step still to do once more, after the "[install] " of the script's lines.
    static QString stillToDoLine(const QString &step);
};

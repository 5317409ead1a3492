// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/scriptmessage.h"

#include <QCoreApplication>

// The words of boot-splash.sh's messages, by the codes the script sends with --report.
class BootSplashWording
{
    Q_DECLARE_TR_FUNCTIONS(BootSplashWording)

public:
    static const ScriptWording &wording();
};

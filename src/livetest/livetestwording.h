// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/scriptmessage.h"

// The words of plymouth-live-test.sh's messages, by the codes the script sends with --report.
class LiveTestWording
{
public:
    static const ScriptWording &wording();
};

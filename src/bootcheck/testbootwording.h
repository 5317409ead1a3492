// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/scriptmessage.h"

// The words of test-boot.sh's messages, by the codes the script sends with --report.
class TestBootWording
{
public:
    static const ScriptWording &wording();
};

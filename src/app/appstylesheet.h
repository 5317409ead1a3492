// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The program's dark style sheet.
QString appStyleSheet();

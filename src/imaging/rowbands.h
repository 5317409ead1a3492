// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

// A large still picture is worked on in bands of rows, one per core: its rows are independent within a pass.

// The first row of a band when `rows` rows are cut into `bands` bands of nearly equal height.
int bandStart(int rows, int bands, int band);

// The number of bands worth starting threads for: one per core, at most one per `rowsPerBand` rows, at least one.
int bandsFor(int rows, int rowsPerBand);

// Runs `work` for every band from 0 to `bands` - 1 and returns once all have run: the first on the caller's thread,
// each other on a thread of its own. A band whose thread cannot start runs on the caller's thread afterwards.
void runInBands(int bands, const std::function<void(int band)> &work);

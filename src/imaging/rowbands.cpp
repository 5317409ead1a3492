// SPDX-License-Identifier: GPL-3.0-or-later
#include "imaging/rowbands.h"

#include <QThread>

#include <algorithm>
#include <future>
#include <system_error>
#include <vector>

// Cuts rows into contiguous bands and runs one task per band, returning only once none is still
// running, so tasks may borrow the caller's locals.
int bandStart(int rows, int bands, int band)
{
    // 100 rows in 3 bands start at 0, 33 and 66; band 3 gives 100, the last band's end.
    return int(qint64(rows) * band / std::max(1, bands));
}

int bandsFor(int rows, int rowsPerBand)
{
    return std::clamp(rows / std::max(1, rowsPerBand), 1, std::max(1, QThread::idealThreadCount()));
}

void runInBands(int bands, const std::function<void(int band)> &work)
{
    std::vector<std::future<void>> others;
    others.reserve(size_t(std::max(0, bands - 1)));
    for (int band = 1; band < bands; ++band) {
        try {
            others.push_back(std::async(std::launch::async, work, band));
        } catch (const std::system_error &) {
            others.push_back(std::async(std::launch::deferred, work, band));
        }
    }
    if (bands > 0)
        work(0);
    // A deferred band runs inside get(), which also rethrows a band's exception to the caller.
    for (std::future<void> &other : others)
        other.get();
}

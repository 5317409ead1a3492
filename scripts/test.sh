#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine, builds Lumivane with its tests and runs all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=setup-debian.sh
source scripts/setup-debian.sh
lumivane_ensure_packages "${lumivane_packages_build[@]}" "${lumivane_packages_runtime[@]}" "${lumivane_packages_test[@]}"

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build-tests --parallel "$(nproc)"
cd build-tests
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 900 "$@"

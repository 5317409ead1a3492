#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine, builds Lumivane and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=setup-debian.sh
source scripts/setup-debian.sh
lumivane_ensure_packages "${lumivane_packages_build[@]}" "${lumivane_packages_runtime[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target lumivane lumivane-cli

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Built build/src/app/lumivane, but there is no display to show its window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
    echo "Start it from a desktop session, or use build/src/cli/lumivane-cli --help on the command line." >&2
    exit 1
fi
exec build/src/app/lumivane "$@"
